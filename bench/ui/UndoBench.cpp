// An edit in the inspector of the real main window and its undo and redo, on a two-loop addressable
// panel with 500 devices (250 per loop): a banner line typed and taken with Enter, then Edit > Undo
// and Edit > Redo, each until the event loop is idle again. Typing the text is not timed; the
// three acts together are, and each on its own is reported as a counter (milliseconds per act).
// Runs offscreen.
#include "LargePanelProject.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "panels/TovraModels.h"
#include "panels/TovraPanel.h"
#include "properties/inspector/FormObjectInspector.h"
#include "ui/tree/ProjectTreeModel.h"
#include "ui/tree/TreeNodes.h"
#include "ui/windows/MainWindowProject.h"
#include "ui/windows/MenuStateApply.h"

namespace {

using namespace qorv;
using Clock = std::chrono::steady_clock;

// The row of the property Name of the inspector's object, or -1.
int RowOf(const TFormObjectInspector &Inspector, const QString &Name)
{
    const TPropBase *object = Inspector.CurrentObject();
    for (int i = 0; object && i < object->GetPropertyCount(); ++i)
        if (object->GetPropertyName(i) == Name)
            return i;
    return -1;
}

double Milliseconds(Clock::duration Time)
{
    return std::chrono::duration<double, std::milli>(Time).count();
}

void EditUndoRedo(benchmark::State &State)
{
    test::TMainWindowHarness harness;
    QTemporaryDir projects;
    if (!test::OpenLargePanelProject(State, harness, projects.path()))
        return;
    TFormQORV &window = harness.Window();
    TMainWindowProject &view = window.ProjectView();
    const QModelIndex panelNode = test::LargePanelNode(view);
    view.SelectNode(panelNode);
    QApplication::processEvents();
    // The banner's node (code 91) shows the banner lines in the inspector.
    const QModelIndex banner = FindByCode(panelNode, 91);
    for (QModelIndex above = banner.parent(); above.isValid(); above = above.parent())
        view.Tree()->expand(above);
    view.SelectNode(banner);
    QApplication::processEvents();
    TTovraPanel *panel = view.Panels().CurrentTovraPanel();
    TFormObjectInspector &inspector = *window.Inspector();
    QAction *undo = FindMenuItem(window, QStringLiteral("mnuUndo"));
    QAction *redo = FindMenuItem(window, QStringLiteral("mnuRedo"));
    const int row = RowOf(inspector, QStringLiteral("Line_1"));
    if (!panel || panel->Devices().DeviceCount(1) + panel->Devices().DeviceCount(2) != 500 || row < 0 || !undo || !redo) {
        State.SkipWithError("the banner of the large panel is not in the inspector");
        return;
    }
    window.activateWindow();

    Clock::duration edits{}, undos{}, redos{};
    int typed = 0;
    for (auto _ : State) {
        State.PauseTiming();
        const QString text = QStringLiteral("Desk %1").arg(++typed);
        inspector.SelectRow(row);
        QLineEdit *field = qobject_cast<QLineEdit *>(inspector.OpenEditor());
        if (!field) {
            State.SkipWithError("the line has no text field");
            break;
        }
        field->selectAll();
        QTest::keyClicks(field, text);
        State.ResumeTiming();

        const Clock::time_point start = Clock::now();
        QTest::keyClick(field, Qt::Key_Return);
        QApplication::processEvents();
        const Clock::time_point edited = Clock::now();
        undo->trigger();
        QApplication::processEvents();
        const Clock::time_point undone = Clock::now();
        redo->trigger();
        QApplication::processEvents();
        const Clock::time_point redone = Clock::now();
        edits += edited - start;
        undos += undone - edited;
        redos += redone - undone;

        State.PauseTiming();
        if (panel->Banner().Line_1() != text || undo->text() != QStringLiteral("Undo Line 1")) {
            State.SkipWithError("the edit was not undone and redone");
            break;
        }
        State.ResumeTiming();
    }
    const double acts = std::max(1, typed);
    State.counters["edit_ms"] = Milliseconds(edits) / acts;
    State.counters["undo_ms"] = Milliseconds(undos) / acts;
    State.counters["redo_ms"] = Milliseconds(redos) / acts;
}
BENCHMARK(EditUndoRedo)->Unit(benchmark::kMillisecond);

} // namespace
