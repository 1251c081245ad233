#include "ui/tree/PanelSet.h"

#include "documents/DefaultTovraPanel.h"
#include "foundation/AtomicFile.h"
#include "foundation/Common.h"
#include "foundation/Exception.h"
#include "foundation/FolderFiles.h"
#include "foundation/TovraFiles.h"
#include "panels/BromPanel.h"
#include "panels/ConvPanel.h"
#include "panels/DataCompatibility.h"
#include "panels/DefaultDevices.h"
#include "panels/TovraModels.h"
#include "projects/Formatted.h"
#include "properties/Conversions.h"

#include <QFile>

#include <utility>

namespace qorv {

namespace {

QString ProjectFolder()
{
    const IProjectFolder *project = StartedTovraFiles().Project();
    return project ? project->Folder() : QString();
}

std::unique_ptr<TPanelBase> CreateConvPanel(int PageType)
{
    switch (PageType) {
    case 0: return std::make_unique<TPanelKelmA>();
    case 1: return std::make_unique<TPanelKelmB>();
    case 2: return std::make_unique<TPanelKelmC>();
    case 6: return std::make_unique<TPanelBromA>();
    case 7: return std::make_unique<TPanelBromB>();
    case 8: return std::make_unique<TPanelBromC>();
    default: return nullptr;
    }
}

// While its documents load, what a panel would show at once becomes the reason of its failure:
// shown then, it would stand behind the waiting window, before the user knows which panel it is
// about. Only the panel being loaded says it here; every other panel goes on saying its own.
class TCollectedPanelMessages : public TCollectingPrompter
{
public:
    explicit TCollectedPanelMessages(TPanelBase &Panel) : FPanel(Panel) { FPanel.LoadMessages = this; }
    ~TCollectedPanelMessages() override { FPanel.LoadMessages = nullptr; }
    TCollectedPanelMessages(const TCollectedPanelMessages &) = delete;
    TCollectedPanelMessages &operator=(const TCollectedPanelMessages &) = delete;

    // The messages since the last call.
    QStringList Take() { return std::exchange(Told, {}); }

private:
    TPanelBase &FPanel;
};

// "Cannot open panel <name>", the file and why.
QString CannotOpen(const QString &Name, const QString &File, const QString &Reason)
{
    QStringList lines{Formatted(QStringLiteral("Cannot open panel %s"), Name)};
    if (!File.isEmpty())
        lines << File;
    if (!Reason.isEmpty())
        lines << Reason;
    return lines.join(u'\n');
}

// Why a document did not load: what the panel said, else its last error.
QString LoadFailure(TPanelBase &Panel, TCollectedPanelMessages &Messages, const QString &File)
{
    QStringList said = Messages.Take();
    for (QString &text : said)
        if (text.startsWith(File))
            text = text.mid(File.size());
    said.removeAll(QString());
    const QString reason = said.isEmpty() ? Panel.GetLastErrorText() : said.join(u'\n');
    return reason.trimmed();
}

} // namespace

QString PanelNameRefusal(const QString &Name)
{
    if (IsValidPathName(Name))
        return {};
    return Formatted(QStringLiteral("Cannot open panel %s"), Name) + u'\n'
           + Tx(InvalidPathNameMessage);
}

TPanelSet::TPanelSet(IPanelSetHost &Host, IPrompter &Prompter, IBusyNotice &Busy)
    : FHost(Host), FPrompter(Prompter), FBusy(Busy)
{
}

TPanelSet::~TPanelSet() = default;

TTovraPanel *TPanelSet::CurrentTovraPanel() const { return dynamic_cast<TTovraPanel *>(FCurrent.get()); }

std::optional<bool> TPanelSet::CurrentAddressable() const
{
    if (!FCurrent)
        return std::nullopt;
    return CurrentTovraPanel() != nullptr;
}

bool TPanelSet::NeedsLoad(const QString &Name) const
{
    return !FCurrent || FCurrent->GetPanelName() != Name;
}

bool TPanelSet::ReleaseForNewPanel()
{
    // Saving is the host's: a second attempt here would say its failure twice, and freeing after
    // it would lose what could not be written.
    if (!FHost.SaveAndCloseOpenPanels())
        return false;
    FreeAllPanels();
    return true;
}

template <class P>
void TPanelSet::Release(std::unique_ptr<P> &Panel, std::unique_ptr<P> Next)
{
    if (Panel) {
        FHost.ReleasingPanel(*Panel);
        FReleasing.Tell();
        Panel->Releasing().Tell();
    }
    Panel = std::move(Next);
}

void TPanelSet::Release(TCopy &Copy, std::unique_ptr<TTovraPanel> Next)
{
    Copy.Unread.clear();
    Release(Copy.Panel, std::move(Next));
}

TTovraPanel *TPanelSet::Copy(TCopy &Copy)
{
    if (!Copy.Unread.isEmpty()) {
        const QString file = std::exchange(Copy.Unread, {});
        Copy.Panel = LoadCopy(FCopiesModel, file, FCopiesName);
        ShowFailures();
    }
    return Copy.Panel.get();
}

QList<TPanelBase *> TPanelSet::PanelsToSave() const
{
    QList<TPanelBase *> panels;
    for (TPanelBase *panel : {FCurrent.get(), static_cast<TPanelBase *>(FRead.Panel.get()),
                              static_cast<TPanelBase *>(FDiagnostics.Panel.get())})
        if (panel)
            panels << panel;
    return panels;
}

void TPanelSet::FreeCurrentPanel()
{
    if (!FCurrent)
        return;
    // The holders let go first: a pending step of this panel's session must not run once the
    // disconnection below has been asked for.
    FHost.ReleasingPanel(*FCurrent);
    FReleasing.Tell();
    if (FHost.SessionConnected())
        FHost.StartDisconnect();
    FHost.BindCommunicationLog(nullptr);
    // The set's holders were told above: told again, the session would drop the step the
    // disconnection has just queued.
    FCurrent->Releasing().Tell();
    FCurrent.reset();
}

void TPanelSet::FreeReadPanel()
{
    Release(FRead);
    FReadIncomplete = false;
}
void TPanelSet::FreeMappingPanel() { Release(FMapping); }
void TPanelSet::FreeDiagnosticsPanel() { Release(FDiagnostics); }

void TPanelSet::FreeAllPanels()
{
    // The current panel goes last: the disconnection it starts queues a step that a later notice
    // would drop.
    FreeReadPanel();
    FreeMappingPanel();
    FreeDiagnosticsPanel();
    FreeCurrentPanel();
}

bool TPanelSet::LoadConvPanel(int PageType, const QString &Name)
{
    std::unique_ptr<TPanelBase> panel = CreateConvPanel(PageType);
    if (!panel || !ReleaseForNewPanel())
        return false;
    // A name from the project file becomes a path only when it would be taken as typed.
    if (const QString refusal = PanelNameRefusal(Name); !refusal.isEmpty()) {
        FHost.BindCommunicationLog(nullptr);
        ShowError(refusal);
        return false;
    }
    TCollectedPanelMessages messages(*panel);
    const QString file = StartedTovraFiles().PanelXmlPath(Name);
    bool loaded = false;
    QString reason;
    try {
        loaded = panel->LoadFromFile(file);
        if (!loaded)
            reason = LoadFailure(*panel, messages, file);
    } catch (const std::exception &e) {
        reason = QString::fromUtf8(e.what());
    }
    if (loaded) {
        panel->CreateProperties();
        panel->SetPanelName(Name);
        FCurrent = std::move(panel);
        CurrentPanelName = Name;
        FHost.CurrentPanelLoaded(*FCurrent);
    }
    FHost.BindCommunicationLog(FCurrent.get());
    if (!loaded)
        ShowError(CannotOpen(Name, file, reason));
    return loaded;
}

std::unique_ptr<TTovraPanel> TPanelSet::LoadCopy(TPanelType Model, const QString &FileName, const QString &Name,
                                                ITovraPanel::IXMLTovraPanel Read)
{
    std::unique_ptr<TTovraPanel> panel = CreateTovraPanel(Model);
    if (!panel)
        throw Exception(QStringLiteral("Not an addressable panel model: ") + PanelTypeToStr(Model));
    TCollectedPanelMessages messages(*panel);
    if (panel->LoadPanelFile(FileName, true, Read)) {
        // A document that loaded may still have said something (an extension that did not load):
        // it is shown with the failures, once the waiting window has gone.
        FFailures << messages.Take();
        return panel;
    }
    FFailures << CannotOpen(Name, FileName, LoadFailure(*panel, messages, FileName));
    return nullptr;
}

void TPanelSet::ShowError(const QString &Text)
{
    FPrompter.Error(MessageCaption(), Text);
}

void TPanelSet::ShowFailures()
{
    if (!FFailures.isEmpty())
        ShowError(std::exchange(FFailures, {}).join(QStringLiteral("\n\n")));
}

void TPanelSet::ReloadCopies(TPanelType Model, const QString &Name)
{
    TTovraFiles &files = StartedTovraFiles();
    Release(FDiagnostics, LoadCopy(Model, files.PanelDiagnosticsCopyPath(Name), Name));
    Release(FRead, LoadCopy(Model, files.PanelActualPath(Name), Name));
    FReadIncomplete = false;
    Release(FMapping, LoadCopy(Model, files.PanelMappingCopyPath(Name), Name));
    ShowFailures();
    // The copies carry the panel's name in their documents, and the windows over them find the
    // panel's files by it: they take the new name at once, also in the files an export takes.
    for (TTovraPanel *copy : {FDiagnostics.Panel.get(), FRead.Panel.get(), FMapping.Panel.get()})
        if (copy && copy->GetPanelName() != Name) {
            copy->SetPanelName(Name);
            if (!copy->Save())
                ShowError(copy->GetLastErrorText());
        }
}

bool TPanelSet::LoadTovraPanel(TPanelType Model, const QString &Name)
{
    // Before the waiting window: a save that fails asks the user whether to stay.
    if (!ReleaseForNewPanel())
        return false;
    FBusy.ShowTitledNotice(TranslateText(QStringLiteral("Loading panel data. . .")));
    FBusy.SetBusyCursor();
    try {
        // A name from the project file becomes a path only when it would be taken as typed.
        if (const QString refusal = PanelNameRefusal(Name); !refusal.isEmpty())
            FFailures << refusal;
        else
            LoadTovraCopies(Model, Name);
    } catch (const std::exception &e) {
        // What did load of a panel that failed halfway is let go: the other panels stay usable.
        FreeAllPanels();
        FFailures << CannotOpen(Name, QString(), QString::fromUtf8(e.what()));
    }
    FBusy.RestoreCursor();
    FBusy.CloseWaitingNotice();
    // In front, once the waiting window has gone.
    ShowFailures();
    return FCurrent != nullptr;
}

void TPanelSet::LoadTovraCopies(TPanelType Model, const QString &Name)
{
    TTovraFiles &files = StartedTovraFiles();
    // Read once: the version check and the panel share the document.
    ITovraPanel::IXMLTovraPanel document;
    try {
        if (!FLeaveFilesAsTheyAre) {
            document = UpgradePanelData(ProjectFolder(), Name);
        } else {
            const TDataCompatibility driver(ProjectFolder(), Name);
            if (!driver.IsCurrentVersion())
                throw Exception(Tx("The panel's data is of an earlier version: open the panel in the program "
                                   "once to bring it up to date."));
            document = driver.Document();
        }
    } catch (const std::exception &e) {
        // The upgrade reads the panel's own document first: that is the file that failed.
        FFailures << CannotOpen(Name, files.PanelXmlPath(Name), QString::fromUtf8(e.what()));
        return;
    }

    std::unique_ptr<TTovraPanel> current = LoadCopy(Model, files.PanelXmlPath(Name), Name, document);
    if (current) {
        current->CreateProperties();
        current->SetPanelName(Name);
        CurrentPanelName = Name;
        FCurrent = std::move(current);
        FHost.CurrentPanelLoaded(*FCurrent);
    }
    // The copies are read when they are first asked for.
    FCopiesModel = Model;
    FCopiesName = Name;
    FRead.Unread = files.PanelActualPath(Name);
    const QString mapping = files.PanelMappingCopyPath(Name);
    // A missing mapping copy starts from the new document of the model being loaded.
    if (!QFile::exists(mapping) && !FLeaveFilesAsTheyAre) {
        QString error;
        if (!WriteFileAtomically(mapping, ITovraPanel::BuildDefaultTovraPanelXml(Name, PanelTypeToStr(Model)), &error))
            throw Exception(error);
    }
    if (QFile::exists(mapping))
        FMapping.Unread = mapping;
    FDiagnostics.Unread = files.PanelDiagnosticsCopyPath(Name);

    if (TTovraPanel *panel = CurrentTovraPanel())
        FHost.TovraPanelReady(*panel);
    FHost.BindCommunicationLog(FCurrent.get());
    // The devices' property lists follow the device database, without default values.
    if (TTovraPanel *panel = CurrentTovraPanel(); panel && DefaultDevices)
        for (int loop = 1; loop <= panel->LoopCount(); ++loop)
            for (TPropDevice *device : panel->Devices().Devices(loop))
                DefaultDevices->ApplyDeviceTypeDefaults(*device, false);
}

} // namespace qorv
