// The main window with a project open, an addressable panel's front on show and the inspector's
// help pane docked under the project tree, with the tree's and the help pane's buttons.
#include "ShotSetup.h"
#include "ShotRegistry.h"
#include "foundation/BuiltinFiles.h"
#include "foundation/TovraFiles.h"
#include "projects/PanelFiles.h"
#include "projects/ProjectUser.h"
#include "projects/PropProject.h"
#include "properties/helppane/FormWebHelp.h"
#include "properties/inspector/FormObjectInspector.h"
#include "ui/tree/TreeNodes.h"
#include "ui/windows/FormQORV.h"
#include "ui/windows/MainWindowProject.h"

#include <QDir>
#include "ui/tree/ProjectTreeModel.h"
#include <QTreeView>

namespace qorv {
namespace {

class TAdministratorLevel : public IUserAuthority
{
public:
    TAuthority ShownAuthority() const override { return TAuthority::Administrator; }
};

std::unique_ptr<QWidget> MainWindowWithProject()
{
    std::unique_ptr<TFormQORV> window = MainWindowOfFirstAdministrator(4);
    const QString version = TovraFiles->ProjectsDir() + QStringLiteral("Demo/01_00_00/");
    QDir().mkpath(version);
    WriteTextFileIfMissing(version + QStringLiteral("Project.XML"),
                           DefaultProjectXml(QStringLiteral("Demo"), QStringLiteral("01_00_00")));
    static const TProjectUserStandIn user(TAuthority::Administrator, {QStringLiteral("Demo")});
    static TPropProject project;
    project.OpenProjectFile(version + QStringLiteral("Project.XML"));
    project.SetFolder(version);
    project.SetUser(&user);
    TovraFiles->SetProject(&project);
    project.InsertPanelInNewRegion(0, QStringLiteral("PANEL1"), TPanelType::RuvoA);
    WritePanelFiles(version, TPanelType::RuvoA, QStringLiteral("PANEL1"));

    TMainWindowProject &view = window->ProjectView();
    view.Workspace().SetProject(&project);
    static const TAdministratorLevel administrator;
    view.SetAuthority(&administrator);
    view.BuildProjectTree(QStringLiteral("Demo"));
    window->resize(1100, 760);
    window->show();
    const QModelIndex panel = view.TreeModel()->index(0, 0, view.TreeModel()->index(0, 0));
    view.SelectNode(panel);
    view.Tree()->expand(panel);

    // The inspector's help pane, undocked and dropped on the project viewer, docks under the tree.
    TFormObjectInspector &inspector = *window->Inspector();
    inspector.UndockHelp();
    TFormWebHelp *pane = inspector.HelpPane();
    pane->move(view.ProjViewer()->mapToGlobal(QPoint(0, view.ProjViewer()->height() / 2)));
    view.HelpPane().Dock(pane);
    return window;
}

const TShotRegistration MainWindowEventsShotsRegistration({{"MainWindowProjectHelpDocked", MainWindowWithProject}});

} // namespace
} // namespace qorv
