#pragma once
// The abstract panel: it owns the panel's document and the property objects that show it. Every
// property object reads and writes the document through a pair of this panel's handlers, so the
// document is the only store of the configuration. The base holds what every panel has: contact,
// dialer and its timing, two accounts, the NAC zones, the banner and the status document.
#include "documents/IStatus.h"
#include "foundation/Exception.h"
#include "foundation/ReleaseNotice.h"
#include "panels/PanelServices.h"
#include "properties/PropKelmDialer.h"
#include "properties/PropKelmPanel.h"
#include "properties/PropKelmZones.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace qorv {

// The panel's documents as text, exactly as they would be saved; a document the panel does not
// have is empty.
struct TDocumentTexts
{
    QByteArray Panel;
    QByteArray Extension;
    bool operator==(const TDocumentTexts &) const = default;
};

class TPanelBase
{
public:
    using TErrorMessageEvent = std::function<void(TPanelBase *Sender, const QString &Text)>;

    TPanelBase();
    virtual ~TPanelBase();
    TPanelBase(const TPanelBase &) = delete;
    TPanelBase &operator=(const TPanelBase &) = delete;

    virtual int NACZoneCount() const { return int(FNACZones.size()); }
    virtual int IDCZoneCount() const { return 0; }
    virtual QString GetPanelName() { return QString(); }
    virtual void SetPanelName(const QString &) {}

    virtual void CreateContact();
    virtual void CreateAccounts();
    virtual void CreateDialerConfig();
    virtual void CreateDialer();
    virtual void CreateNACZones();
    virtual void CreateBanner();

    virtual bool Rename(const QString &OldName, const QString &NewName) = 0;
    virtual bool LoadFromFile(const QString &FileName) = 0;
    // Writes what the user changed since the panel's files were read or written; viewing a panel
    // writes nothing.
    virtual bool Save() = 0;
    // A save the user asks for (the Save command, or a command that reads the panel's files next):
    // it also writes what opening completed in memory where the files lacked it.
    virtual bool SaveAsked() { return Save(); }
    virtual bool SaveAs(const QString &FileName) = 0;
    // The documents as they stand, as text, exactly as they would be saved.
    TDocumentTexts DocumentTexts() const;
    // The documents the user's edits go through: the panel's, then its extension's where it has
    // one. Empty without a loaded document.
    virtual std::vector<XmlDocumentPtr> EditedDocuments() const { return {}; }
    // Puts Documents back as the panel's documents, after Move brought each of them to the state
    // wanted: they are the panel's documents now, or ones it had before a load or a rename. The
    // property objects read them at once; documents that replace others take their file names and
    // whether they differ from what those files hold. True when objects bound below the documents
    // (loop devices) were built anew.
    virtual bool RestoreDocuments(const std::vector<XmlDocumentPtr> &Documents, const std::function<void()> &Move);
    // Told around a save of the panel's own files that writes: before the documents are stamped,
    // and after they were written and remembered as saved.
    std::function<void()> BeforeOwnSave;
    std::function<void()> AfterOwnSave;
    // Creates a missing status file from the default text, loads it and binds it to the status holder.
    // Failures to write or load reach the caller.
    virtual bool LoadStatus(const QString &FileName);
    // Saves the status document to its own file; a file deleted meanwhile is not recreated (true).
    virtual bool SaveStatus();

    // Contact, accounts, dialer timing, dialer, NAC zones, banner; only after a document was loaded.
    virtual void CreateProperties();

    // The handler pairs. A change handler answers whether it knew the name; a value handler leaves
    // the text as it came for a name it does not know. The base knows none.
    virtual bool PanelChanged(TPropBase *Sender, const QString &Name, const QString &Text);
    virtual bool ContactChanged(TPropBase *Sender, const QString &Name, const QString &Text);
    virtual bool DialerConfigChanged(TPropBase *Sender, const QString &Name, const QString &Text);
    virtual bool DialerChanged(TPropBase *Sender, const QString &Name, const QString &Text);
    virtual bool BromDialerChanged(TPropBase *Sender, const QString &Name, const QString &Text);
    virtual bool AccountChanged(int Index, const QString &Name, const QString &Text);
    virtual bool BromAccountChanged(int Index, const QString &Name, const QString &Text);
    virtual bool NACZoneChanged(int Index, const QString &Name, const QString &Text);
    virtual bool BannerChanged(int Index, const QString &Name, const QString &Text);
    virtual void PanelGetValue(TPropBase *Sender, const QString &Name, QString &Text);
    virtual void ContactGetValue(TPropBase *Sender, const QString &Name, QString &Text);
    virtual void DialerConfigGetValue(TPropBase *Sender, const QString &Name, QString &Text);
    virtual void DialerGetValue(TPropBase *Sender, const QString &Name, QString &Text);
    virtual void BromDialerGetValue(TPropBase *Sender, const QString &Name, QString &Text);
    virtual void AccountGetValue(int Index, const QString &Name, QString &Text);
    virtual void BromAccountGetValue(int Index, const QString &Name, QString &Text);
    virtual void NACZoneGetValue(int Index, const QString &Name, QString &Text);
    virtual void BannerGetValue(int Index, const QString &Name, QString &Text);

    // Reports; FileName is the full path from the file-name catalogue. The base prints only the
    // conventional history.
    virtual void PrintHistoryReport(const QString &FileName);
    virtual void PrintPanelReport(const QString &) {}
    // True when a report was shown (a panel without releasing devices shows none).
    virtual bool PrintRELReport(const QString &) { return false; }
    virtual void PrintStatusReport(const QString &) {}
    virtual void PrintDiffReport(const QString &) {}
    virtual TPanelType GetModel() { return TPanelType(0); }
    // The validate-after-change flag of contact, dialer, timing, accounts, NAC zones 1 and 2, banner.
    virtual void SetValidateOnChange(bool Enabled);
    virtual void PrintWalkTestReport(const QString &) {}
    virtual void PrintDeviceStatusReport(const QString &) {}
    virtual void PrintValidationReport() {}
    virtual void PrintSensitivityReport(const QString &) {}
    virtual void PrintDialerReport(const QString &) {}

    // 1-based; any other number throws qorv::Exception.
    TPropAccount &AccountAt(int Index);
    TPropNACZone &NACZoneAt(int Index);
    TPropBanner &Banner() { return *FBanner; }
    TPropPanelContact &Contact() { return *FContact; }
    TPropDialer &Dialer() { return *FDialer; }
    TPropDialerConfig &DialerConfig() { return *FDialerConfig; }

    QString GetLastErrorText() const { return FLastErrorText; }
    const IStatus::IXMLStatus &StatusDocument() const { return FStatusDocument; }
    // Closes the report-waiting notice; report windows call it when they are ready.
    void CloseWaitingNotice();
    void DoErrorMessage(const QString &Text);
    TErrorMessageEvent OnErrorMessage;
    // Where loading (LoadFromFile) says why a document did not load; none: the panels' prompter.
    // The loader of the panel sets it for the load alone.
    IPrompter *LoadMessages = nullptr;
    // Told by the panel's owner before the panel is freed: windows, the link and pending steps that
    // keep the panel or its objects across the event loop hold here.
    TReleaseNotice &Releasing() { return FReleasing; }
    // The file of the panel's main document (empty without one): what names the panel's files
    // where the panel object itself does not last (a panel loaded again after another one).
    QString DocumentFileName() const;

protected:
    IPrompter &LoadPrompter() const { return LoadMessages ? *LoadMessages : PanelPrompter(); }
    // The panel settings' Version, which the history report shows; empty in the base.
    virtual QString PanelVersion() { return QString(); }

    // Binds an object's pair to two handlers of this panel (or of a subclass P).
    template <class P>
    void BindPair(TPropBase &Object, bool (P::*Changed)(TPropBase *, const QString &, const QString &),
                  void (P::*GetValue)(TPropBase *, const QString &, QString &))
    {
        P *panel = static_cast<P *>(this);
        Object.OnChange = [panel, Changed](TPropBase *s, const QString &n, const QString &t) {
            return (panel->*Changed)(s, n, t);
        };
        Object.OnGetValue = [panel, GetValue](TPropBase *s, const QString &n, QString &t) {
            (panel->*GetValue)(s, n, t);
        };
    }
    template <class P>
    TPropIndexed::TIndexChangeEvent IndexChange(bool (P::*Changed)(int, const QString &, const QString &))
    {
        P *panel = static_cast<P *>(this);
        return [panel, Changed](int i, const QString &n, const QString &t) { return (panel->*Changed)(i, n, t); };
    }
    template <class P>
    TPropIndexed::TIndexGetValueEvent IndexGetValue(void (P::*GetValue)(int, const QString &, QString &))
    {
        P *panel = static_cast<P *>(this);
        return [panel, GetValue](int i, const QString &n, QString &t) { (panel->*GetValue)(i, n, t); };
    }
    template <class P>
    void BindIndexed(TPropIndexed &Object, int Index, const QString &ObjectName,
                     bool (P::*Changed)(int, const QString &, const QString &),
                     void (P::*GetValue)(int, const QString &, QString &))
    {
        Object.OnIndexChange = IndexChange(Changed);
        Object.OnIndexGetValue = IndexGetValue(GetValue);
        Object.SetIndex(Index);
        Object.SetName(ObjectName);
    }

    // Runs a report request: the waiting notice (when asked) is shown first and closed at the end,
    // also when the report fails; the report window closes it when it is ready.
    void PreviewReport(TPanelReportRequest Request, bool WithNotice);

    QString FLastErrorText;
    TReleaseNotice FReleasing;
    std::unique_ptr<TPropPanelContact> FContact;
    std::unique_ptr<TPropDialerConfig> FDialerConfig;
    std::unique_ptr<TPropDialer> FDialer;
    std::vector<std::unique_ptr<TPropAccount>> FAccounts;
    std::vector<std::unique_ptr<TPropNACZone>> FNACZones;
    std::unique_ptr<TPropBanner> FBanner;
    IStatus::IXMLStatus FStatusDocument;

};

// The item Index (1-based) of a list of objects; qorv::Exception outside the list.
template <class T>
T &ItemAt(const std::vector<std::unique_ptr<T>> &List, int Index, const char *What)
{
    if (Index < 1 || Index > int(List.size()))
        throw Exception(QStringLiteral("%1 %2 does not exist").arg(QLatin1String(What)).arg(Index));
    return *List[size_t(Index - 1)];
}

// The texts of a panel's documents (the panel's, then its extension's).
TDocumentTexts DocumentTextsOf(const std::vector<XmlDocumentPtr> &Documents);

// Document's root, taking the place of Old's document: named as it, and changed as far as it
// differs from what Old's file holds. Old may be null (Document then stays as it is) or of
// Document itself.
XmlElement ReplacingDocument(const XmlElement &Old, const XmlDocumentPtr &Document);

// A releasing-circuit check finding.
struct TRELError
{
    qint32 First = -1;
    qint32 Second = -1;
    QString Text;
};

struct TRELErrors
{
    std::vector<TRELError> First;
    std::vector<TRELError> Second;
};

} // namespace qorv
