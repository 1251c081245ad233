#pragma once
// The inspector objects of the project tree: the shared rows of project, region and site, and the
// region and site objects, which show one item of the open project at a time.
#include "properties/PropBase.h"
#include "properties/PropertyType.h"

namespace qorv {

class TPropProject;

#define QORV_PROPERTIES_TPropStorageItem(P, C, R) \
    P(QString, ItemName)                          \
    P(QString, Start_Date)                        \
    P(QString, Contact_Name)                      \
    P(QString, Address_Line_1)                    \
    P(QString, Address_Line_2)                    \
    P(QString, City)                              \
    P(QString, State)                             \
    P(QString, Postal_Code)                       \
    P(TCountry, Country)                          \
    P(QString, Phone)                             \
    P(QString, Fax)                               \
    P(QString, E_Mail_Address)                    \
    P(QString, Comment)

class TPropStorageItem : public TPropBase
{
    QORV_PUBLISHED(TPropStorageItem, TPropBase)
public:
    // ItemCaption: the caption of ItemName; TopicPrefix: the help topics' prefix ("Region_").
    TPropStorageItem(const TPropClass &cls, const QString &ItemCaption, const QString &TopicPrefix);
};

// One region of the open project; the project tree sets its position before showing it.
class TPropRegion : public TPropStorageItem
{
public:
    explicit TPropRegion(TPropProject &Project);
    // Publishes nothing of its own; a table of its own keeps it apart in the inspector's selection.
    static const TPropClass &Class();
    int Region() const { return FRegion; }
    void SetRegion(int Region) { FRegion = Region; }

    void DoChange(const QString &Name) override;
    bool DoGetValue(const QString &Name, QString &ValueText) override;

private:
    TPropProject &FProject;
    int FRegion = 0;
};

// One site of one region of the open project.
class TPropSite : public TPropStorageItem
{
public:
    explicit TPropSite(TPropProject &Project);
    static const TPropClass &Class();
    int Region() const { return FRegion; }
    int Site() const { return FSite; }
    void SetPosition(int Region, int Site)
    {
        FRegion = Region;
        FSite = Site;
    }

    void DoChange(const QString &Name) override;
    bool DoGetValue(const QString &Name, QString &ValueText) override;

private:
    TPropProject &FProject;
    int FRegion = 0;
    int FSite = 0;
};

// The data that the project tree attaches to a panel node: the panel's three positions.
class TRegionItem
{
public:
    explicit TRegionItem(int Region) : FRegion(Region) {}
    virtual ~TRegionItem() = default;
    int Region() const { return FRegion; }

private:
    int FRegion;
};

class TSiteItem : public TRegionItem
{
public:
    TSiteItem(int Region, int Site) : TRegionItem(Region), FSite(Site) {}
    int Site() const { return FSite; }

private:
    int FSite;
};

class TPanelItem : public TSiteItem
{
public:
    TPanelItem(int Region, int Site, int Panel) : TSiteItem(Region, Site), FPanel(Panel) {}
    int Panel() const { return FPanel; }

private:
    int FPanel;
};

} // namespace qorv
