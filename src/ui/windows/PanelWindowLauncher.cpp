#include "ui/windows/PanelWindowLauncher.h"

#include <QApplication>
#include <QScopeGuard>
#include <QTimer>
#include <QTreeView>

#include <memory>

#include "comm/windows/CommStatusForm.h"
#include "foundation/Common.h"
#include "diagnostics/PanelStatus.h"
#include "foundation/Exception.h"
#include "foundation/PanelWindowHold.h"
#include "foundation/TovraFiles.h"
#include "panels/TovraPanel.h"
#include "projects/Formatted.h"
#include "projects/PropProject.h"
#include "ui/Prompter.h"
#include "ui/SeamRegistry.h"
#include "ui/tree/Workspace.h"
#include "ui/windows/CommandActions.h"
#include "ui/windows/FormWaiting.h"
#include "ui/windows/InspectorRenames.h"
#include "ui/windows/MainWindowProject.h"

namespace qorv {

void PointLoopStatusAt(TTovraPanel &Panel)
{
    TPanelStatus::Create().SetFileName(StartedTovraFiles().PanelLoopStatusPath(Panel.GetPanelName()));
}

TPanelWindowLauncher::TPanelWindowLauncher(TMainWindowProject &View, TInspectorRenames &Renames,
                                           TCommandActions &Actions, TSeamRegistry &Seams, QObject *Parent)
    : QObject(Parent), FView(View), FRenames(Renames)
{
    Hand(Seams, QStringLiteral("view.NodeWindows"), View, &TMainWindowProject::SetNodeWindows,
         static_cast<INodeWindows *>(this));
    Actions.On(QStringLiteral("mnuStatusDiagnostic"), *this, [this] { mnuStatusDiagnosticClick(); });
    connect(View.Tree()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { guarded(QString(), [this] { fcTVProjectChange(); }); });
    connect(&View.Workspace(), &TWorkspace::PanelReleasing, this, [] { guarded(QString(), LetWindowsGo); });
}

void TPanelWindowLauncher::LetWindowsGo()
{
    const QStringList closed = TPanelWindowHold::LetAllGo();
    if (closed.isEmpty())
        return;
    QStringList named;
    for (const QString &title : closed)
        named << (title.isEmpty() ? QStringLiteral("A window") : u'"' + title + u'"');
    // Said once the freeing is over: a box must not open while a panel is let go.
    UserPrompter().TellLater(
        Formatted(QStringLiteral("%s closed with the panel it showed: what was changed there was not kept."),
                  named.join(QStringLiteral(", "))));
}

TPanelWindowLauncher::~TPanelWindowLauncher()
{
    if (FView.NodeWindows() == this)
        FView.SetNodeWindows(nullptr);
}

void TPanelWindowLauncher::fcTVProjectChange()
{
    // After the tree's own change handler, which shows the node's view.
    if (FormWaiting)
        return;
    if (TTovraPanel *panel = FView.Panels().CurrentTovraPanel())
        PointLoopStatusAt(*panel);
}

IPanelWindows &TPanelWindowLauncher::WindowsFor(const char *What) const
{
    if (!FWindows)
        NotAvailable(What);
    return *FWindows;
}

void TPanelWindowLauncher::OpenRelationEditor(TRelationEditor Editor)
{
    TTovraPanel *panel = FView.Panels().CurrentTovraPanel();
    if (!panel) {
        if (IPrompter *prompter = Prompter())
            prompter->Information(MessageCaption(),
                                  TranslateText(QStringLiteral("No Panel Selected or Selected Panel is not a Tovra Panel")));
        return;
    }
    WindowsFor(RelationEditorName(Editor)).OpenRelationEditor(Editor, *panel);
}

void TPanelWindowLauncher::ShowDeviceConfigurationForm()
{
    guarded(TranslateText(QStringLiteral("ShowDeviceConfigurationForm ")), [this] {
        FRenames.ReloadIfRenamed();
        TTovraPanel *panel = FView.Panels().CurrentTovraPanel();
        if (!panel)
            throw Exception(TranslateText(QStringLiteral("No Panel Selected or Selected Panel is not a Tovra Panel")));
        WindowsFor("The loop device window").OpenLoopDeviceWindow(*panel);
    });
}

void TPanelWindowLauncher::ShowLoopMap()
{
    TPanelSet &panels = FView.Panels();
    TTovraPanel *panel = panels.CurrentTovraPanel();
    if (!panel)
        return;
    IPanelWindows &windows = WindowsFor("The loop map");
    // The map's mapping upload keeps the panel's status: the history must be this panel's before the
    // map's modal loop runs (the tree's change handler comes only after it).
    PointLoopStatusAt(*panel);
    // The map shows the loops of the mapping copy before any upload has filled it.
    TTovraPanel *mapping = panels.MappingPanel();
    if (mapping)
        mapping->EnsureProperties();
    // The hourglass until the map window is on show (its modal loop runs the timer), the arrow after.
    auto restored = std::make_shared<bool>(false);
    const auto restore = [restored] {
        if (!*restored) {
            *restored = true;
            QApplication::restoreOverrideCursor();
        }
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QTimer::singleShot(0, this, restore);
    const auto back = qScopeGuard(restore);
    windows.OpenLoopMap(*panel, mapping);
}

void TPanelWindowLauncher::mnuStatusDiagnosticClick()
{
    // Without an open project there is nothing to show (the menu withholds it too).
    if (!FView.Workspace().Project() || !FView.Workspace().Project()->IsOpen())
        return;
    GetCommStatusForm().hide();
    TPanelSet &panels = FView.Panels();
    if (panels.CurrentTovraPanel() && panels.DiagnosticsPanel())
        WindowsFor("The diagnostics window").OpenDiagnostics(*panels.DiagnosticsPanel());
    FView.ShowNodeView();
}

} // namespace qorv

#include "moc_PanelWindowLauncher.cpp"
