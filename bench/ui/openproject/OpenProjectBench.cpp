// Opening a project of many regions (one site and one panel each) in the real main window, as the
// user does: Project > "&Open...", the project chosen in the project manager, its Open button. Timed
// from the click on Open to the tree built and the project shown; the dialog's own showing is left
// out. The panel files are absent: opening reads only Project.XML. Reported per region too
// ("per_region"), so that a flat figure across the series shows the open is linear in its size.
// A project refused by the program fails the run with the message it showed. Each open is followed
// by a close (untimed), so that every open after the first comes after a close, as the user's next
// action does. Beside the time: the peak of resident memory while the project was opened
// ("peak_MB"), the resident memory with it open ("open_MB") and after its close ("closed_MB").
// After each close, the user's next action is timed too ("next_ms", the mean): a small project of
// one panel opened the same way and its panel node clicked; flat across the series, a close leaves
// nothing behind that slows what comes after it.
#include "MainWindowHarness.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include "projects/IProject.h"
#include "projects/PanelFiles.h"
#include "projects/ProjectManager.h"
#include "projects/PropProject.h"
#include "projects/windows/FormProject.h"
#include "ui/program/ProgramAssembly.h"
#include "ui/startup/AppContext.h"
#include "ui/windows/FormQORV.h"
#include "ui/tree/ProjectTreeModel.h"
#include "ui/windows/MainWindowProject.h"
#include "ui/windows/MenuStateApply.h"

namespace {

using namespace qorv;

// Fills the project's Project.XML with Regions regions, each with one named site holding one panel.
bool FillProject(const QString &FileName, int Regions)
{
    try {
        const IProject::IXMLProject project = IProject::LoadProject(FileName);
        const QString country = project.Country();
        const auto fill = [&](const XmlElement &Item, const QString &Name) {
            Item.SetText("Name", Name);
            Item.SetText("StartDate", QStringLiteral("45000.5"));
            for (const char *attribute : {"ContactName", "Address1", "Address2", "City", "State", "PostalCode"})
                Item.SetText(attribute, QString());
            Item.SetText("Country", country);
            for (const char *attribute : {"Phone", "FAX", "EMail", "Comment"})
                Item.SetText(attribute, QString());
        };
        for (int r = 0; r < Regions; ++r) {
            const IProject::IXMLRegion region = project.Add();
            fill(region, QStringLiteral("Region %1").arg(r + 1));
            const IProject::IXMLSite site = region.Add();
            fill(site, QStringLiteral("Site %1").arg(r + 1));
            const IProject::IXMLPanel panel = site.Add();
            panel.SetName(QStringLiteral("PANEL%1").arg(r + 1));
            panel.SetPanelType(QStringLiteral("RuvoB"));
            panel.SetStatus(QStringLiteral("Draft"));
        }
        project.OwnerDocument()->SaveToFile();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

// Megabytes of the process's resident memory now, or at its peak since ResetPeakMemory.
double ResidentMB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? double(fields[1].toLongLong()) * double(sysconf(_SC_PAGESIZE)) / 1048576.0 : 0;
}

double PeakResidentMB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return double(line.mid(6).trimmed().split(' ').value(0).toLongLong()) / 1024.0;
    return 0;
}

void ResetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

void OpenProject(benchmark::State &State)
{
    const int regions = int(State.range(0));
    test::TMainWindowHarness harness;
    if (!harness.Active) {
        State.SkipWithError("the main window did not start");
        return;
    }
    TFormQORV &window = harness.Window();
    TProgramAssembly assembly(window);
    QString name;
    TProjectManager maker(*window.Context().Users(), *window.Context().Project(), StartedTovraFiles().ProjectsDir());
    maker.Dialogs.AskProjectName = [&name] { return std::optional<QString>(name); };
    // The small project's one panel has its files, for its node to show the panel.
    const auto make = [&](const QString &Name, int Regions) {
        name = Name;
        const QString folder = StartedTovraFiles().ProjectsDir() + name + QStringLiteral("/01_00_00/");
        return maker.NewProject() && FillProject(folder + QStringLiteral("Project.XML"), Regions)
               && (Regions > 1 || WritePanelFiles(folder, TPanelType::RuvoB, QStringLiteral("PANEL1")));
    };
    if (!make(QStringLiteral("Small"), 1) || !make(QStringLiteral("Large"), regions)) {
        State.SkipWithError("cannot make the projects");
        return;
    }
    window.Context().Project()->Close();
    QAction *open = FindMenuItem(window, QStringLiteral("mnuOpenProject"));
    QAction *closeProject = FindMenuItem(window, QStringLiteral("mnuClose"));
    TProjectTreeModel &tree = *window.ProjectView().TreeModel();
    double peak = 0, opened = 0, closed = 0, next = 0;
    int nextCount = 0;

    QString refusal;
    // Opens Project through the manager, Clock started at the click on Open.
    const auto openProject = [&](const QString &Project, QElapsedTimer &Clock) {
        test::OnModalOf<TFormProject>([&](TFormProject *Manager) {
            const QList<QTreeWidgetItem *> found = Manager->lvProject->findItems(Project, Qt::MatchExactly);
            if (!found.isEmpty())
                Manager->lvProject->setCurrentItem(found.first());
            // A project the program refuses says why in a message box.
            test::OnModalOf<QMessageBox>([&](QMessageBox *Box) {
                refusal = Box->text();
                Box->reject();
            });
            Clock.start();
            Manager->btnOpen->click();
            if (Manager->isVisible())
                Manager->reject();
        });
        open->trigger();
        QApplication::processEvents();
    };
    for (auto _ : State) {
        ResetPeakMemory();
        QElapsedTimer clock;
        openProject(name, clock);
        State.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        const QModelIndex root = tree.index(0, 0);
        if (!clock.isValid() || root.data().toString() != name || tree.rowCount(root) != regions) {
            static std::string message;
            message = ("the project was not opened with its regions: " + refusal).toStdString();
            State.SkipWithError(message.c_str());
            break;
        }
        peak = std::max(peak, PeakResidentMB());
        opened = std::max(opened, ResidentMB());
        closeProject->trigger();
        QApplication::processEvents();
        closed = std::max(closed, ResidentMB());

        QElapsedTimer nextClock;
        openProject(QStringLiteral("Small"), nextClock);
        const QModelIndex panel = tree.FindPanel(QStringLiteral("PANEL1"));
        if (!nextClock.isValid() || !panel.isValid()) {
            State.SkipWithError("the small project was not opened after the close");
            break;
        }
        window.ProjectView().SelectNode(panel);
        QApplication::processEvents();
        next += double(nextClock.nsecsElapsed()) / 1e6;
        ++nextCount;
        closeProject->trigger();
        QApplication::processEvents();
    }
    State.counters["peak_MB"] = peak;
    State.counters["open_MB"] = opened;
    State.counters["closed_MB"] = closed;
    State.counters["next_ms"] = next / std::max(nextCount, 1);
    State.counters["per_region"] = benchmark::Counter(double(regions), benchmark::Counter::kIsIterationInvariantRate
                                                                            | benchmark::Counter::kInvert);
}
BENCHMARK(OpenProject)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Arg(16000)->Arg(32000)->Arg(64000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
