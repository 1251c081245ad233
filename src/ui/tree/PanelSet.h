#pragma once
// The panel objects of the current panel: CurrentPanel (its ".XML", the project's configuration) and,
// for an addressable panel, ReadPanel (".ACT"), MappingPanel (".AMP") and DiagnosticsPanel (".DIA").
// Selecting a panel reads its own document only: each copy is read when it is first asked for (the
// read and difference report, mapping, diagnostics, a connection and its jobs), through its
// accessor, so that no user of a copy can see one not yet read.
// Only the loaders here create them and only the Free operations release them: this is the one path
// by which a panel object is freed. Before it frees one it tells its host (the workspace says
// PanelReleasing: the windows that show the open panels' objects close), then the set's notice (what
// follows whichever panels are open: the link and session, their pending steps) and the panel's own
// notice. Callers look the panels up again after anything that runs a nested event loop: a pointer
// kept across one may be gone.
#include "documents/ITovraPanel.h"
#include "foundation/IBusyNotice.h"
#include "foundation/IPrompter.h"
#include "foundation/ReleaseNotice.h"
#include "properties/PropertyType.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace qorv {

class TPanelBase;
class TTovraPanel;

// What loading and freeing panels needs of the main window (TWorkspace turns what it is told into
// signals). Every operation has a harmless default.
class IPanelSetHost
{
public:
    virtual ~IPanelSetHost() = default;
    // The addressable session.
    virtual bool SessionConnected() { return false; }
    virtual void StartDisconnect() {}
    // Saves (as far as the user may) and closes the open panels before another panel is loaded.
    // False when a save failed and the user stays with the open panels: nothing is freed.
    virtual bool SaveAndCloseOpenPanels() { return true; }
    // After a good load of the current panel: the LCD labels follow its banner, its change and
    // validate callbacks, the help-topic folder.
    virtual void CurrentPanelLoaded(TPanelBase &) {}
    // After every load and when the current panel is freed: the communication log window follows the
    // current panel (none: no panel).
    virtual void BindCommunicationLog(TPanelBase *) {}
    // After an addressable load with a current panel: its menus, controls and callbacks.
    virtual void TovraPanelReady(TTovraPanel &) {}
    // Before the panel is freed or replaced, while it is whole: the windows that show the open
    // panels' objects let go first.
    virtual void ReleasingPanel(TPanelBase &) {}
};

// Why a panel name from the project file cannot name the panel's files ("Cannot open panel <name>"
// and the rule it breaks); empty when it can.
QString PanelNameRefusal(const QString &Name);

class TPanelSet
{
public:
    // Prompter: where a panel that cannot be opened is said; Busy: the waiting notice with a busy
    // cursor around the addressable loader.
    TPanelSet(IPanelSetHost &Host, IPrompter &Prompter, IBusyNotice &Busy = QuietBusyNotice());
    ~TPanelSet();

    TPanelBase *CurrentPanel() const { return FCurrent.get(); }
    TTovraPanel *CurrentTovraPanel() const;
    // Each copy, read now when it was not yet; none when it did not load (said to the user then) or
    // was freed.
    TTovraPanel *ReadPanel() { return Copy(FRead); }
    TTovraPanel *MappingPanel() { return Copy(FMapping); }
    TTovraPanel *DiagnosticsPanel() { return Copy(FDiagnostics); }
    // What a save writes: the current panel and the read and diagnostics copies, those of them in
    // memory (a copy never read has nothing to write).
    QList<TPanelBase *> PanelsToSave() const;
    // None when no panel is current, else whether it is addressable.
    std::optional<bool> CurrentAddressable() const;
    // Whether activating Name needs a load: no panel is current or the current one has another name.
    bool NeedsLoad(const QString &Name) const;

    // Conventional loaders (page types 0-2 and 6-8; the models TarnA-C and DuntA-C load as BromA-C).
    // False when the document did not load: "Cannot open panel <name>" with the file and the reason
    // was shown and no panel is current. A name that cannot name a file is refused before any file
    // is touched. False too when the open panel could not be saved and the user stays with it: it is
    // still current.
    bool LoadConvPanel(int PageType, const QString &Name);
    // The addressable loader: the panel's own document is read once for the data-version check and
    // the panel. A failure is said once the waiting window has gone as "Cannot open panel <name>"
    // with its file and the reason (a copy's, when it is first asked for). True when the panel's own
    // document loaded. Nothing is loaded when the open panel could not be saved and the user stays
    // with it.
    bool LoadTovraPanel(TPanelType Model, const QString &Name);

    // After the current addressable panel was renamed: the read, mapping and diagnostics copies
    // from the files of the new name, their documents saved under the new panel name.
    void ReloadCopies(TPanelType Model, const QString &Name);

    void FreeCurrentPanel();
    void FreeReadPanel();
    void FreeMappingPanel();
    void FreeDiagnosticsPanel();
    void FreeAllPanels();

    // A read from the panel has started filling the read copy and has not completed: the copy is
    // not the panel's and is never saved. Cleared when the read copy goes.
    bool ReadIncomplete() const { return FReadIncomplete; }
    void SetReadIncomplete(bool Incomplete) { FReadIncomplete = Incomplete; }

    // Told before any panel of the set is freed or replaced.
    TReleaseNotice &Releasing() { return FReleasing; }

    // Loading writes nothing into the project (for work that only reads it, such as the commands
    // run without a window): a panel whose data is of an earlier version is refused with its reason
    // instead of being brought up to date, and a missing mapping copy stays missing.
    void SetLeaveFilesAsTheyAre(bool Leave) { FLeaveFilesAsTheyAre = Leave; }

    QString CurrentPanelName;

private:
    // Before another panel becomes current: once the host has saved and closed the open panels,
    // all four are freed. False when the user stays with them (a save failed): nothing is freed.
    bool ReleaseForNewPanel();
    void LoadTovraCopies(TPanelType Model, const QString &Name);
    // An error box.
    void ShowError(const QString &Text);
    // Shows the failures collected since the last call, in one message.
    void ShowFailures();
    // Read: the document already read from FileName.
    std::unique_ptr<TTovraPanel> LoadCopy(TPanelType Model, const QString &FileName, const QString &Name,
                                          ITovraPanel::IXMLTovraPanel Read = {});
    // A copy of the current panel: its object, and its file while it is still to be read.
    struct TCopy
    {
        std::unique_ptr<TTovraPanel> Panel;
        QString Unread;
    };
    TTovraPanel *Copy(TCopy &Copy);
    // Tells the holders, then frees the panel (or puts Next in its place).
    template <class P>
    void Release(std::unique_ptr<P> &Panel, std::unique_ptr<P> Next = nullptr);
    void Release(TCopy &Copy, std::unique_ptr<TTovraPanel> Next = nullptr);

    IPanelSetHost &FHost;
    IPrompter &FPrompter;
    IBusyNotice &FBusy;
    TReleaseNotice FReleasing;
    std::unique_ptr<TPanelBase> FCurrent;
    TCopy FRead;
    TCopy FMapping;
    TCopy FDiagnostics;
    // The model and name the copies still to be read are loaded as.
    TPanelType FCopiesModel{};
    QString FCopiesName;
    bool FReadIncomplete = false;
    bool FLeaveFilesAsTheyAre = false;
    QStringList FFailures;
};

} // namespace qorv
