// What the user waits for in the assembled program, from the click that starts it to the window
// shown and painted (UserWait.h): opening a project (one 500-device addressable panel, and an empty
// one) with the project manager's "&Open Project" button, clicked or by its Alt+O; selecting that
// panel's node in the tree (to the tree and the inspector painted; the panel's page paints in the
// same pass); opening the loop device window (250 and 500 devices) with the Devices page's button;
// opening the configuration report preview from Reports > Panel; closing the project with
// Project > "&Close"; logging on, from the logon window's Return to the main window painted.
// Beside them the floors they are compared with: an empty Qt dialog opened by a click the same way,
// and the same XML parsed by pugixml alone.
//
// One process, offscreen; the projects are made once, in folders the process keeps. Real time, the
// clock running only from the user's event to the paint; run with --benchmark_repetitions=5 (or
// more) and read the medians.
#include "LargePanel.h"
#include "MainWindowHarness.h"
#include "MainWindowUser.h"
#include "UserWait.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include "ui/tree/ProjectTreeModel.h"
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <map>
#include <memory>

#include "panels/DefaultDevices.h"
#include "panels/TovraPanel.h"
#include "projects/ProjectManager.h"
#include "projects/PropProject.h"
#include "projects/windows/FormLogon.h"
#include "projects/windows/FormProject.h"
#include "properties/inspector/FormObjectInspector.h"
#include "reportengine/render/ReportPreviewDialog.h"
#include "ui/loopdevices/windows/FormConfig.h"
#include "ui/program/ProgramAssembly.h"
#include "ui/startup/AppContext.h"
#include "ui/tree/TreeNodes.h"
#include "ui/windows/FormQORV.h"
#include "ui/windows/MainWindowProject.h"
#include "ui/windows/MenuStateApply.h"
#include "ui/windows/replicas/ReplicaRegistry.h"

namespace qorv::bench {
namespace {

// The projects, each with at most one addressable panel of Loops loops of PerLoop devices.
struct TBenchProject
{
    const char *Name;
    int Loops;
    int PerLoop;
};
constexpr TBenchProject LargeProject{"LARGE", 2, 250};
constexpr TBenchProject HalfProject{"HALF", 1, 250};
constexpr TBenchProject EmptyProject{"EMPTY", 0, 0};
// The name Configure > "Add Panel" gives the first panel of a project.
const char *const PanelName = "PANEL1";

// The folders the process keeps: the program's application and configuration folders, with the
// projects made in them by the first program started, and where their documents are.
struct TKeptFolders
{
    QTemporaryDir App;
    QTemporaryDir Config;
    bool Made = false;
    std::map<QString, QString> ProjectXml;
    QString PanelXml;
};

TKeptFolders &Kept()
{
    static TKeptFolders folders;
    return folders;
}

test::THarnessSetup KeptSetup()
{
    test::THarnessSetup setup;
    setup.AppFolder = Kept().App.path() + u'/';
    setup.ConfigFolder = Kept().Config.path();
    return setup;
}

// The program as its main puts it together, logged on as the administrator, on the kept folders.
class TProgram
{
public:
    TProgram() : FHarness(KeptSetup())
    {
        if (FHarness.Active)
            FAssembly = std::make_unique<TProgramAssembly>(FHarness.Window());
    }
    ~TProgram() { FAssembly.reset(); }
    TProgram(const TProgram &) = delete;
    TProgram &operator=(const TProgram &) = delete;

    // Empty when the program runs with the projects made and none open, else why not.
    QString Start()
    {
        if (!FHarness.Active || !DefaultDevices)
            return QStringLiteral("the main window did not start");
        if (Project().IsOpen() && !CloseProject(nullptr))
            return QStringLiteral("cannot close the project the program started with");
        if (!Kept().Made) {
            for (const TBenchProject &made : {LargeProject, HalfProject, EmptyProject})
                if (const QString error = MakeProject(made); !error.isEmpty())
                    return error;
            Kept().Made = true;
        }
        return {};
    }

    TFormQORV &Window() { return FHarness.Window(); }
    TMainWindowProject &View() { return Window().ProjectView(); }
    TPropProject &Project() { return *Window().Context().Project(); }
    QTreeView &Tree() { return *View().Tree(); }
    QWidget *TreeArea() { return Tree().viewport(); }
    TFormObjectInspector &Inspector() { return *Window().Inspector(); }
    QString RootCaption() { return View().TreeModel()->index(0, 0).data().toString(); }
    QModelIndex PanelNode()
    {
        for (const QModelIndex &node : View().TreeModel()->FindNodes(QLatin1String(PanelName)))
            if (PanelNodeOf(node) == node)
                return node;
        return {};
    }
    // The panel of Node selected, with all its devices, and shown in the inspector.
    bool ShowsPanel(const QModelIndex &Node, int Devices)
    {
        TTovraPanel *panel = View().Panels().CurrentTovraPanel();
        return panel && View().SelectedNode() == Node && Inspector().CurrentObject() == &panel->Panel()
               && panel->Devices().DeviceCount(1) + panel->Devices().DeviceCount(2) == Devices;
    }
    // What the program has said to the user (a message or a question), none when all went well.
    QString Said() const { return FHarness.Prompter.Texts().join(u'|'); }

    // Opens project Name as the user does: Project > "&Open..." with the mouse, the project's row
    // clicked in the project manager, then its "&Open Project" button clicked (or, ByKey, its
    // shortcut Alt+O). With Wait, the click or key starts the timed wait (its Finish is the
    // caller's). False when the project did not open.
    bool OpenProject(const QString &Name, TUserWait *Wait, bool ByKey = false)
    {
        QAction *item = FindMenuItem(Window(), QStringLiteral("mnuOpenProject"));
        QMenu *menu = item ? OpenMenusTo(Window(), item) : nullptr;
        if (!menu)
            return false;
        bool clicked = false;
        TPaintWatch manager({WindowOf<TFormProject>()});
        manager.Painted = [&] {
            QPointer<TFormProject> form = qobject_cast<TFormProject *>(QApplication::activeModalWidget());
            if (!form)
                return;
            const QList<QTreeWidgetItem *> rows = form->lvProject->findItems(Name, Qt::MatchExactly);
            if (rows.size() == 1) {
                form->lvProject->scrollToItem(rows.first());
                ClickAt(*form->lvProject->viewport(), form->lvProject->visualItemRect(rows.first()));
            }
            if (rows.size() == 1 && form->lvProject->currentItem() == rows.first()) {
                clicked = true;
                const QRect button = form->btnOpen->rect();
                PointAt(*form->btnOpen, button);
                const auto open = [&] {
                    if (ByKey)
                        QTest::keyClick(form, Qt::Key_O, Qt::AltModifier);
                    else
                        ClickOn(*form->btnOpen, button);
                };
                Wait ? Wait->Begin(open) : open();
            }
            // A button's shortcut clicks it once its press has been shown.
            if (form && form->isVisible() && !(clicked && ByKey))
                form->reject();
        };
        manager.Arm();
        // A manager that never paints is closed at the deadline.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&clicked] {
            if (!clicked)
                CloseModalWindow();
        });
        guard.start(WaitDeadline);
        ClickAt(*menu, menu->actionGeometry(item));
        return clicked && (Wait || (Project().IsOpen() && RootCaption() == Name));
    }
    // Closes the open project with Project > "&Close"; with Wait, the click on the item starts the
    // timed wait (its Finish is the caller's). False when the menu did not open.
    bool CloseProject(TUserWait *Wait)
    {
        QAction *item = FindMenuItem(Window(), QStringLiteral("mnuClose"));
        QMenu *menu = item ? OpenMenusTo(Window(), item) : nullptr;
        if (!menu)
            return false;
        const QRect place = menu->actionGeometry(item);
        PointAt(*menu, place);
        const auto click = [&] { ClickOn(*menu, place); };
        Wait ? Wait->Begin(click) : click();
        return Wait || !Project().IsOpen();
    }
    // Clicks Node in the tree and waits until the tree has painted it selected (a node selected
    // already is left as it is: a click on it changes nothing to paint).
    bool SelectNode(const QModelIndex &Node)
    {
        if (Node.isValid() && View().SelectedNode() == Node)
            return true;
        TPaintWatch selected({[this, Node](QObject *Painted) { return Painted == TreeArea() && View().SelectedNode() == Node; }});
        selected.Arm();
        return test::ClickTreeNode(Tree(), Node) && selected.Wait();
    }

private:
    // Makes project Made in the projects folder with the project manager, and its panel with
    // Configure > "Add Panel" > RuvoB, grown to its devices on disk.
    QString MakeProject(const TBenchProject &Made)
    {
        const QString name = QLatin1String(Made.Name);
        TProjectManager maker(*Window().Context().Users(), Project(), StartedTovraFiles().ProjectsDir());
        maker.Dialogs.AskProjectName = [name] { return std::optional<QString>(name); };
        if (!maker.NewProject() || !OpenProject(name, nullptr))
            return QStringLiteral("cannot make and open project ") + name;
        Kept().ProjectXml[name] = QDir(Project().Folder()).filePath(QStringLiteral("Project.XML"));
        if (Made.Loops > 0) {
            View().SelectNode(View().TreeModel()->index(0, 0));
            if (QAction *add = FindMenuItem(Window(), QStringLiteral("mnuAddTovraLarge")))
                add->trigger();
            if (!PanelNode().isValid())
                return QStringLiteral("cannot add a panel to project ") + name;
            // The project node lets the new panel's documents go before they are replaced.
            View().SelectNode(View().TreeModel()->index(0, 0));
            if (const QString error = test::WriteLargePanel(QLatin1String(PanelName), Made.Loops, Made.PerLoop); !error.isEmpty())
                return error;
            if (Made.Loops * Made.PerLoop == 500)
                Kept().PanelXml = StartedTovraFiles().PanelXmlPath(QLatin1String(PanelName));
        }
        if (!CloseProject(nullptr))
            return QStringLiteral("cannot close project ") + name;
        return {};
    }

    test::TMainWindowHarness FHarness;
    std::unique_ptr<TProgramAssembly> FAssembly;
};

// False, with the benchmark skipped, once the program has said something to the user: what was
// timed was then not the plain action.
bool Quiet(benchmark::State &State, const TProgram &Program)
{
    if (Program.Said().isEmpty())
        return true;
    SkipBecause(State, QStringLiteral("the program said: ") + Program.Said());
    return false;
}

// The program started on the kept folders, with project Name open (none: no project) and, with
// Select, its panel's node selected; null with the benchmark skipped when that failed.
std::unique_ptr<TProgram> StartProgram(benchmark::State &State, const char *Name = nullptr, bool Select = false)
{
    auto program = std::make_unique<TProgram>();
    if (const QString error = program->Start(); !error.isEmpty()) {
        SkipBecause(State, error);
        return nullptr;
    }
    if (Name && !program->OpenProject(QLatin1String(Name), nullptr)) {
        SkipBecause(State, QStringLiteral("cannot open project ") + QLatin1String(Name));
        return nullptr;
    }
    if (Select && !program->SelectNode(program->PanelNode())) {
        SkipBecause(State, QStringLiteral("cannot select the panel of ") + QLatin1String(Name));
        return nullptr;
    }
    if (!Quiet(State, *program))
        return nullptr;
    return program;
}

// ---- The program ----

void OpenProjectWith(benchmark::State &State, const TBenchProject &Opened, bool ByKey)
{
    const std::unique_ptr<TProgram> program = StartProgram(State);
    if (!program)
        return;
    const QString name = QLatin1String(Opened.Name);
    for (auto _ : State) {
        State.PauseTiming();
        if (program->Project().IsOpen() && !program->CloseProject(nullptr)) {
            SkipBecause(State, QStringLiteral("cannot close the project"));
            break;
        }
        TProgram &p = *program;
        TUserWait wait(State, {[&p, name](QObject *Painted) {
                           return Painted == p.TreeArea() && p.Project().IsOpen() && p.RootCaption() == name;
                       }});
        if (!program->OpenProject(name, &wait, ByKey)) {
            SkipBecause(State, QStringLiteral("the project manager did not open the project"));
            break;
        }
        if (!wait.Finish("the project's tree was not painted") || !Quiet(State, *program))
            break;
        State.ResumeTiming();
    }
}
void OpenProject(benchmark::State &State, const TBenchProject &Opened) { OpenProjectWith(State, Opened, false); }
void OpenProjectByKey(benchmark::State &State, const TBenchProject &Opened) { OpenProjectWith(State, Opened, true); }
BENCHMARK_CAPTURE(OpenProject, Panel500, LargeProject)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(OpenProject, Empty, EmptyProject)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(OpenProjectByKey, Empty, EmptyProject)->Unit(benchmark::kMillisecond)->UseRealTime();

// From the click on the panel's node to the tree and the inspector painted with the panel.
void SelectPanelNode(benchmark::State &State)
{
    const std::unique_ptr<TProgram> program = StartProgram(State, LargeProject.Name);
    if (!program)
        return;
    TProgram &p = *program;
    const QModelIndex root = p.View().TreeModel()->index(0, 0);
    const QModelIndex node = p.PanelNode();
    const auto shown = [&p, node](QWidget *Area) {
        return [&p, node, Area](QObject *Painted) { return Painted == Area && p.ShowsPanel(node, 500); };
    };
    for (auto _ : State) {
        State.PauseTiming();
        // The project node between the clicks lets the panel's documents go.
        if (!p.SelectNode(root)) {
            SkipBecause(State, QStringLiteral("cannot select the project node"));
            break;
        }
        p.Tree().scrollTo(node);
        const QRect place = p.Tree().visualRect(node);
        PointAt(*p.TreeArea(), place);
        TUserWait wait(State, {shown(p.TreeArea()), shown(p.Inspector().Grid()->viewport())});
        if (!wait.Measure([&] { ClickOn(*p.TreeArea(), place); }, "the panel was not painted in the tree and the inspector")
            || !Quiet(State, p))
            break;
        State.ResumeTiming();
    }
}
BENCHMARK(SelectPanelNode)->Unit(benchmark::kMillisecond)->UseRealTime();

// A paint of the loop device window's grid with its devices in it.
bool DeviceRowsOf(QObject *Painted)
{
    auto *widget = qobject_cast<QWidget *>(Painted);
    auto *window = widget ? qobject_cast<TFormConfig *>(widget->window()) : nullptr;
    QTableView *grid = window ? window->Grid(window->CurrentTab()) : nullptr;
    return grid && Painted == grid->viewport() && grid->model() && grid->model()->rowCount() > 0;
}

// A paint of the report preview's page.
bool PreviewPageOf(QObject *Painted)
{
    auto *label = qobject_cast<QLabel *>(Painted);
    return label && qobject_cast<ReportPreviewDialog *>(label->window()) && !label->pixmap().isNull();
}

// From the click on the Devices page's "Device Configuration" button to the window painted with
// its grid of devices.
void OpenLoopDeviceWindow(benchmark::State &State, const TBenchProject &Opened)
{
    const std::unique_ptr<TProgram> program = StartProgram(State, Opened.Name);
    if (!program)
        return;
    TProgram &p = *program;
    auto *button = p.View().Replicas().Find<QAbstractButton>(QStringLiteral("fcBtnTovraDevicesConfigure"));
    if (!button || !p.SelectNode(FindByCode(p.PanelNode(), 99)) || !button->isVisible()) {
        SkipBecause(State, QStringLiteral("the panel's Devices page did not show its button"));
        return;
    }
    const int devices = Opened.Loops * Opened.PerLoop;
    bool filled = false;
    for (auto _ : State) {
        State.PauseTiming();
        PointAt(*button, button->rect());
        TUserWait wait(State, {DeviceRowsOf}, [&] {
            TTovraPanel *panel = p.View().Panels().CurrentTovraPanel();
            filled = panel && panel->Devices().DeviceCount(1) + panel->Devices().DeviceCount(2) == devices;
            CloseWindowsOf<TFormConfig>();
        });
        if (!wait.Measure([&] { ClickOn(*button, button->rect()); }, "the loop device window was not painted"))
            break;
        if (!Quiet(State, p))
            break;
        if (!filled) {
            SkipBecause(State, QStringLiteral("the loop device window did not show the panel's %1 devices").arg(devices));
            break;
        }
        // What the window's end set going runs before the next click.
        QCoreApplication::processEvents();
        State.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(OpenLoopDeviceWindow, Devices250, HalfProject)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(OpenLoopDeviceWindow, Devices500, LargeProject)->Unit(benchmark::kMillisecond)->UseRealTime();

// From the click on Reports > Panel > "&Configuration" to the preview painted with its page, the
// panel of 500 devices selected.
void OpenConfigurationReport(benchmark::State &State)
{
    const std::unique_ptr<TProgram> program = StartProgram(State, LargeProject.Name, true);
    if (!program)
        return;
    TProgram &p = *program;
    QAction *item = FindMenuItem(p.Window(), QStringLiteral("mnuPanelConfiguration"));
    for (auto _ : State) {
        State.PauseTiming();
        QMenu *menu = item ? OpenMenusTo(p.Window(), item) : nullptr;
        if (!menu) {
            SkipBecause(State, QStringLiteral("Reports > Panel > Configuration did not open"));
            break;
        }
        const QRect place = menu->actionGeometry(item);
        PointAt(*menu, place);
        TUserWait wait(State, {PreviewPageOf}, CloseWindowsOf<ReportPreviewDialog>);
        if (!wait.Measure([&] { ClickOn(*menu, place); }, "the configuration report preview was not painted") || !Quiet(State, p))
            break;
        QCoreApplication::processEvents();
        State.ResumeTiming();
    }
}
BENCHMARK(OpenConfigurationReport)->Unit(benchmark::kMillisecond)->UseRealTime();

// From the click on Project > "&Close" to the main window painted without the project; the panel's node selected when
// the project has one.
void CloseProject(benchmark::State &State, const TBenchProject &Closed)
{
    const std::unique_ptr<TProgram> program = StartProgram(State);
    if (!program)
        return;
    TProgram &p = *program;
    const QString name = QLatin1String(Closed.Name);
    for (auto _ : State) {
        State.PauseTiming();
        if (!p.OpenProject(name, nullptr) || (Closed.Loops > 0 && !p.SelectNode(p.PanelNode()))) {
            SkipBecause(State, QStringLiteral("cannot open project ") + name);
            break;
        }
        // The tree's dock goes with the project: the main window paints where it was.
        TUserWait wait(State, {[&p](QObject *Painted) { return Painted == &p.Window() && !p.Project().IsOpen(); }});
        if (!p.CloseProject(&wait)) {
            SkipBecause(State, QStringLiteral("Project > Close did not open"));
            break;
        }
        if (!wait.Finish("the main window was not painted without the project") || !Quiet(State, p))
            break;
        State.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(CloseProject, Panel500, LargeProject)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(CloseProject, Empty, EmptyProject)->Unit(benchmark::kMillisecond)->UseRealTime();

// The program as its main starts it, on the kept folders, with the program's own logon windows: the
// main window (whose start runs the logon), the program's assembly, then the window shown.
class TLoggedOnProgram
{
public:
    TLoggedOnProgram() : FOldConfig(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", Kept().Config.path().toLocal8Bit());
        TovraFiles = new TTovraFiles(Kept().App.path() + u'/');
        ResStrings = TovraFiles->Translator();
        SetPrompter(&FPrompter);
        TFormQORVOptions options;
        options.Edition = 4;
        FWindow = std::make_unique<TFormQORV>(options);
        if (FWindow->StartResult() != TStartupResult::LoggedOn)
            return;
        FAssembly = std::make_unique<TProgramAssembly>(*FWindow);
        FWindow->show();
    }
    ~TLoggedOnProgram()
    {
        FAssembly.reset();
        FWindow.reset();
        FreeTovraFiles();
        SetPrompter(nullptr);
        qputenv("XDG_CONFIG_HOME", FOldConfig);
    }
    TLoggedOnProgram(const TLoggedOnProgram &) = delete;
    TLoggedOnProgram &operator=(const TLoggedOnProgram &) = delete;

    bool LoggedOn() const { return FAssembly != nullptr; }
    QString Said() const { return FPrompter.Texts().join(u'|'); }

private:
    QByteArray FOldConfig;
    TScriptedPrompter FPrompter;
    std::unique_ptr<TFormQORV> FWindow;
    std::unique_ptr<TProgramAssembly> FAssembly;
};

// From the Return key in the logon window, the administrator's name and password typed, to the main
// window painted.
void LogonToMainWindow(benchmark::State &State)
{
    // The kept folders hold the administrator ("admin", password "admin") and the projects.
    if (!Kept().Made && !StartProgram(State))
        return;
    for (auto _ : State) {
        State.PauseTiming();
        TUserWait wait(State, {WindowOf<TFormQORV>()});
        bool pressed = false;
        TPaintWatch logon({WindowOf<TFormLogonBase>()});
        logon.Painted = [&] {
            auto *form = qobject_cast<TFormLogonBase *>(QApplication::activeModalWidget());
            if (!form)
                return;
            form->meUserID->setFocus();
            form->meUserID->selectAll();
            QTest::keyClicks(form->meUserID, QStringLiteral("admin"));
            form->mePassword->setFocus();
            QTest::keyClicks(form->mePassword, QStringLiteral("admin"));
            pressed = true;
            wait.Begin([form] { QTest::keyClick(form->mePassword, Qt::Key_Return); });
        };
        logon.Arm();
        {
            const TLoggedOnProgram program;
            if (!pressed || !program.LoggedOn()) {
                SkipBecause(State, QStringLiteral("the logon did not reach the main window: ") + program.Said());
                break;
            }
            if (!wait.Finish("the main window was not painted after the logon"))
                break;
            if (!program.Said().isEmpty()) {
                SkipBecause(State, QStringLiteral("the program said: ") + program.Said());
                break;
            }
        }
        State.ResumeTiming();
    }
}
BENCHMARK(LogonToMainWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- The floors ----

// From the click on a button to an empty dialog, opened modally, painted: what showing any window
// costs.
void EmptyDialogFloor(benchmark::State &State)
{
    QWidget host;
    auto *button = new QPushButton(QStringLiteral("Open"), &host);
    (new QVBoxLayout(&host))->addWidget(button);
    QObject::connect(button, &QPushButton::clicked, &host, [&host] {
        QDialog dialog(&host);
        dialog.exec();
    });
    TPaintWatch shown({[&host](QObject *Painted) { return Painted == &host; }});
    shown.Arm();
    host.show();
    QApplication::setActiveWindow(&host);
    if (!shown.Wait()) {
        SkipBecause(State, QStringLiteral("the window with the button was not painted"));
        return;
    }
    for (auto _ : State) {
        State.PauseTiming();
        PointAt(*button, button->rect());
        TUserWait wait(State, {WindowOf<QDialog>()}, CloseWindowsOf<QDialog>);
        if (!wait.Measure([&] { ClickOn(*button, button->rect()); }, "the empty dialog was not painted"))
            break;
        State.ResumeTiming();
    }
}
BENCHMARK(EmptyDialogFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

// The document read and parsed by pugixml alone: what reading it costs at least.
void ParseFloor(benchmark::State &State, const QString &Path)
{
    for (auto _ : State) {
        pugi::xml_document document;
        if (!document.load_file(QFile::encodeName(Path).constData())) {
            SkipBecause(State, QStringLiteral("pugixml cannot parse ") + Path);
            break;
        }
        benchmark::DoNotOptimize(document.first_child());
    }
}

// The projects' Project.XML, the floor of opening them.
void ProjectParseFloor(benchmark::State &State, const TBenchProject &Parsed)
{
    if (!Kept().Made && !StartProgram(State))
        return;
    ParseFloor(State, Kept().ProjectXml[QLatin1String(Parsed.Name)]);
}
BENCHMARK_CAPTURE(ProjectParseFloor, Panel500, LargeProject)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(ProjectParseFloor, Empty, EmptyProject)->Unit(benchmark::kMillisecond)->UseRealTime();

// The 500-device panel's document, the floor of selecting its node.
void PanelParseFloor(benchmark::State &State)
{
    if (!Kept().Made && !StartProgram(State))
        return;
    ParseFloor(State, Kept().PanelXml);
}
BENCHMARK(PanelParseFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace qorv::bench
