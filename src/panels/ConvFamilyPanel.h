#pragma once
// What the panels of both conventional families do alike: their document's files (load, save, save
// as, rename), the panel settings, contact, banner and remote modules, the status names and reports.
#include "panels/AttributeMap.h"
#include "panels/PanelBase.h"
#include "properties/PropRemoteModule.h"

namespace qorv {

class TConvFamilyPanel : public TPanelBase
{
public:
    QString GetPanelName() override;
    void SetPanelName(const QString &Name) override;
    TPanelType GetModel() override;
    // Uniqueness, the path-name check and a save come first; a refused rename touches no file.
    bool Rename(const QString &OldName, const QString &NewName) override;
    bool LoadFromFile(const QString &FileName) override;
    bool Save() override;
    bool SaveAs(const QString &FileName) override;
    // Whether the document differs from what the panel's own file holds.
    bool HasUnsavedChanges() const;
    bool RestoreDocuments(const std::vector<XmlDocumentPtr> &Documents, const std::function<void()> &Move) override;
    std::vector<XmlDocumentPtr> EditedDocuments() const override;

    bool ContactChanged(TPropBase *Sender, const QString &Name, const QString &Text) override;
    void ContactGetValue(TPropBase *Sender, const QString &Name, QString &Text) override;
    bool BannerChanged(int Index, const QString &Name, const QString &Text) override;
    void BannerGetValue(int Index, const QString &Name, QString &Text) override;
    virtual bool RemoteModuleChanged(TPropBase *Sender, const QString &Name, const QString &Text);
    virtual void RemoteModuleGetValue(TPropBase *Sender, const QString &Name, QString &Text);

    void PrintPanelReport(const QString &FileName) override;
    void PrintStatusReport(const QString &FileName) override;
    void PrintDiffReport(const QString &PanelName) override;

    virtual void CreateRemoteModule();
    TPropRemoteModule &RemoteModule() { return *FRemoteModule; }

protected:
    struct TFamily
    {
        TReportKind PanelReport;
        TReportKind DiffReport;
        bool StatusReportNotice; // the status report shows the waiting notice
        bool DiffReportNotice;   // the difference report shows the waiting notice
        bool ShowLoadFailures;   // a failed load is also shown as a message
    };
    explicit TConvFamilyPanel(const TFamily &Family) : FFamily(Family) {}

    // Loads a document of the family (throws when it cannot).
    virtual XmlElement LoadDocument(const QString &FileName) = 0;
    // The root of the loaded document; throws while none is loaded.
    XmlElement Root() const;
    QString PanelVersion() override;
    // The element at Path below the root ("Events/System": child names joined by "/"); with an item
    // tag, its Index-th item (1-based; XmlIndexError when there is none).
    XmlElement ElementAt(const char *Path, const char *ItemTag = nullptr, int Index = 0) const;
    // A mapped write or read of the item Index of the list at Path.
    bool WriteItem(const char *Path, const char *ItemTag, int Index, TAttributeTable Table, const QString &Name,
                   const QString &Text);
    void ReadItem(const char *Path, const char *ItemTag, int Index, TAttributeTable Table, const QString &Name,
                  QString &Text);

    // Copies the zone names of the panel document into the status document by position.
    void CopyNamesToStatus(bool IDCNames);

    // Builds Count zones or NACs named Prefix + n, bound to the handler pair; Marks adjusts item n
    // for the model.
    template <class Made, class Item, class P>
    void BuildItems(std::vector<std::unique_ptr<Item>> &List, int Count, const char *Prefix,
                    bool (P::*Changed)(int, const QString &, const QString &),
                    void (P::*GetValue)(int, const QString &, QString &),
                    const std::function<void(Made &, int)> &Marks = nullptr)
    {
        List.clear();
        for (int n = 1; n <= Count; ++n) {
            auto item = std::make_unique<Made>();
            BindIndexed(*item, n, QLatin1String(Prefix) + QString::number(n), Changed, GetValue);
            if (Marks)
                Marks(*item, n);
            List.push_back(std::move(item));
        }
    }

    XmlElement FRoot;
    std::unique_ptr<TPropPanel> FPanel;
    std::unique_ptr<TPropRemoteModule> FRemoteModule;

private:
    TFamily FFamily;
};

// Item Index (1-based) among the children of List named ItemTag; XmlIndexError when there is none.
XmlElement ItemOf(const XmlElement &List, const char *ItemTag, int Index);

// Creates one event object per name: bound by Bind, numbered, named Prefix + name, its Event set
// (which the bound handler writes into the document).
template <class Event, class Names, class Bind>
void BuildEvents(std::vector<std::unique_ptr<Event>> &List, const Names &EventNames, const char *Prefix, Bind &&BindPair)
{
    List.clear();
    int index = 0;
    for (const char *name : EventNames) {
        auto event = std::make_unique<Event>();
        BindPair(*event);
        event->SetIndex(++index);
        event->SetName(QLatin1String(Prefix) + QLatin1String(name));
        event->SetEvent(QLatin1String(name));
        List.push_back(std::move(event));
    }
}

// Defines the handler pair Kind##Changed / Kind##GetValue of Class for the item at an object's position
// in the list at Path (a table of ConvTables maps its names).
#define QORV_CONV_ITEM_HANDLERS(Class, Kind, Path, Item, Table)                                       \
    bool Class::Kind##Changed(int Index, const QString &Name, const QString &Text)                      \
    {                                                                                                   \
        return WriteItem(Path, Item, Index, ConvTables::Table, Name, Text);                             \
    }                                                                                                   \
    void Class::Kind##GetValue(int Index, const QString &Name, QString &Text)                           \
    {                                                                                                   \
        ReadItem(Path, Item, Index, ConvTables::Table, Name, Text);                                     \
    }

template <class T, class Apply>
void ForEach(const std::vector<std::unique_ptr<T>> &List, Apply &&Do)
{
    for (const auto &object : List)
        Do(*object);
}

} // namespace qorv
