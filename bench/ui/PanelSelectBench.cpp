// Selecting the panel node of a two-loop addressable panel with 500 devices (250 per loop) in the
// real main window: from the click on the node to the tree and the inspector showing "PANEL", its own
// document loaded. The read, mapping and diagnostics copies are read when first asked for: the check
// after each click (not timed) asks for them. Runs offscreen.
#include "LargePanelProject.h"

#include <QApplication>
#include "ui/tree/ProjectTreeModel.h"
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <benchmark/benchmark.h>

#include "panels/TovraModels.h"
#include "panels/TovraPanel.h"
#include "properties/inspector/FormObjectInspector.h"
#include "ui/windows/MainWindowProject.h"

namespace {

using namespace qorv;

void SelectPanelNode(benchmark::State &State)
{
    test::TMainWindowHarness harness;
    QTemporaryDir projects;
    if (!test::OpenLargePanelProject(State, harness, projects.path()))
        return;
    TFormQORV &window = harness.Window();
    TMainWindowProject &view = window.ProjectView();
    QTreeView *tree = view.Tree();
    const QModelIndex node = test::LargePanelNode(view);
    TFormObjectInspector &inspector = *window.Inspector();

    for (auto _ : State) {
        // The project node between the clicks lets the panel's documents go.
        State.PauseTiming();
        view.SelectNode(node.parent());
        QApplication::processEvents();
        State.ResumeTiming();

        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(node).center());
        QApplication::processEvents();

        State.PauseTiming();
        TTovraPanel *panel = view.Panels().CurrentTovraPanel();
        if (view.SelectedNode() != node || !panel || panel->Devices().DeviceCount(1) + panel->Devices().DeviceCount(2) != 500
            || !view.Panels().ReadPanel() || !view.Panels().MappingPanel() || !view.Panels().DiagnosticsPanel()
            || !inspector.CurrentObject() || !inspector.isVisible()) {
            State.SkipWithError("the panel was not shown with its four documents");
            break;
        }
        State.ResumeTiming();
    }
}
BENCHMARK(SelectPanelNode)->Unit(benchmark::kMillisecond);

} // namespace
