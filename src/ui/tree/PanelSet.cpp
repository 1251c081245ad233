#include "ui/tree/PanelSet.h"

#include "documents/DefaultTovraPanel.h"
#include "foundation/AtomicFile.h"
#include "foundation/Common.h"
#include "foundation/Exception.h"
#include "foundation/TovraFiles.h"
#include "panels/BromPanel.h"
#include "panels/ConvPanel.h"
#include "panels/DataCompatibility.h"
#include "panels/DefaultDevices.h"
#include "panels/TovraModels.h"
#include "properties/Conversions.h"

#include <QFile>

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

} // namespace

TPanelSet::TPanelSet(IPanelSetHost &Host) : FHost(Host) {}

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
        FReleasing.Tell();
        Panel->Releasing().Tell();
    }
    Panel = std::move(Next);
}

void TPanelSet::FreeCurrentPanel()
{
    if (!FCurrent)
        return;
    // The holders let go first: a pending step of this panel's session must not run once the
    // disconnection below has been asked for.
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
    bool loaded = panel->LoadFromFile(StartedTovraFiles().PanelXmlPath(Name));
    if (!loaded) {
        FHost.ShowError(panel->GetLastErrorText());
    } else {
        panel->CreateProperties();
        panel->SetPanelName(Name);
        FCurrent = std::move(panel);
        CurrentPanelName = Name;
        FHost.CurrentPanelLoaded(*FCurrent);
    }
    FHost.BindCommunicationLog(FCurrent.get());
    return loaded;
}

std::unique_ptr<TTovraPanel> TPanelSet::LoadCopy(TPanelType Model, const QString &FileName, const QString &Name)
{
    std::unique_ptr<TTovraPanel> panel = CreateTovraPanel(Model);
    if (!panel)
        throw Exception(QStringLiteral("Not an addressable panel model: ") + PanelTypeToStr(Model));
    if (panel->LoadPanelFile(FileName, true))
        return panel;
    QString folder = ProjectFolder();
    if (folder.endsWith(u'/'))
        folder.chop(1);
    FHost.ShowError(TranslateText(QStringLiteral("Cannot open panel: ")) + folder + u'/' + Name);
    return nullptr;
}

void TPanelSet::ReloadCopies(TPanelType Model, const QString &Name)
{
    TTovraFiles &files = StartedTovraFiles();
    Release(FDiagnostics, LoadCopy(Model, files.PanelDiagnosticsCopyPath(Name), Name));
    Release(FRead, LoadCopy(Model, files.PanelActualPath(Name), Name));
    FReadIncomplete = false;
    Release(FMapping, LoadCopy(Model, files.PanelMappingCopyPath(Name), Name));
    // The copies carry the panel's name in their documents, and the windows over them find the
    // panel's files by it: they take the new name at once, also in the files an export takes.
    for (TTovraPanel *copy : {FDiagnostics.get(), FRead.get(), FMapping.get()})
        if (copy && copy->GetPanelName() != Name) {
            copy->SetPanelName(Name);
            if (!copy->Save())
                FHost.ShowError(copy->GetLastErrorText());
        }
}

void TPanelSet::LoadTovraPanel(TPanelType Model, const QString &Name)
{
    // Before the waiting window: a save that fails asks the user whether to stay.
    if (!ReleaseForNewPanel())
        return;
    FHost.BeginWaiting(TranslateText(QStringLiteral("Loading panel data. . .")));
    try {
        UpgradePanelData(ProjectFolder(), Name);
        TTovraFiles &files = StartedTovraFiles();

        std::unique_ptr<TTovraPanel> current = LoadCopy(Model, files.PanelXmlPath(Name), Name);
        if (current) {
            current->CreateProperties();
            current->SetPanelName(Name);
            CurrentPanelName = Name;
            FCurrent = std::move(current);
            FHost.CurrentPanelLoaded(*FCurrent);
        }
        FRead = LoadCopy(Model, files.PanelActualPath(Name), Name);
        const QString mapping = files.PanelMappingCopyPath(Name);
        // A missing mapping copy starts from the new document of the model being loaded.
        if (!QFile::exists(mapping)) {
            QString error;
            if (!WriteFileAtomically(mapping, ITovraPanel::BuildDefaultTovraPanelXml(Name, PanelTypeToStr(Model)), &error))
                throw Exception(error);
        }
        FMapping = LoadCopy(Model, mapping, Name);
        FDiagnostics = LoadCopy(Model, files.PanelDiagnosticsCopyPath(Name), Name);

        if (TTovraPanel *panel = CurrentTovraPanel())
            FHost.TovraPanelReady(*panel);
        FHost.BindCommunicationLog(FCurrent.get());
        // The devices' property lists follow the device database, without default values.
        if (TTovraPanel *panel = CurrentTovraPanel(); panel && DefaultDevices)
            for (int loop = 1; loop <= panel->LoopCount(); ++loop)
                for (int i = 0; i < panel->Devices().DeviceCount(loop); ++i)
                    if (TPropDevice *device = panel->Devices().DeviceAt(loop, i))
                        DefaultDevices->ApplyDeviceTypeDefaults(*device, false);
    } catch (const std::exception &e) {
        FHost.ShowError(QString::fromUtf8(e.what()));
        FHost.CloseProjectView();
    }
    FHost.EndWaiting();
}

} // namespace qorv
