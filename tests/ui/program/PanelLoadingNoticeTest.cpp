// Loading an addressable panel in the assembled program: "Loading panel data. . ." stands on screen
// while the panel's documents load, and goes with the load, however many panels the user opens; the
// main window is the active window again afterwards.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "../windows/ProjectWindowFixture.h"
#include "QStringPrinter.h"
#include "panels/TovraPanel.h"
#include "ui/program/ProgramAssembly.h"
#include "ui/tree/PanelSet.h"
#include "ui/windows/FormWaiting.h"

namespace qorv {
namespace {

using PanelLoadingNotice = test::TProjectWindowFixture;

TEST_F(PanelLoadingNotice, ShowsWhileAPanelLoadsAndLeavesNoWindowBehind)
{
    OpenProject({{TPanelType::RuvoA, QStringLiteral("PANEL1")}, {TPanelType::RuvoB, QStringLiteral("PANEL2")}});
    const TProgramAssembly assembly(Harness.Window());
    const auto openNotices = [] {
        int count = 0;
        for (QWidget *window : QApplication::topLevelWidgets())
            count += qobject_cast<TFormWaiting *>(window) && window->isVisible();
        return count;
    };
    // What stood on screen when each panel's own document had been loaded.
    QStringList shown;
    const QObject listening;
    QObject::connect(&View().Workspace(), &TWorkspace::PanelLoaded, &listening, [&] {
        shown << (FormWaiting && FormWaiting->isVisible() ? FormWaiting->Title() : QStringLiteral("(none)"));
    });
    for (const char *name : {"PANEL1", "PANEL2", "PANEL1"}) {
        SCOPED_TRACE(name);
        Select(QLatin1String(name));
        ASSERT_TRUE(View().Panels().CurrentTovraPanel());
        EXPECT_EQ(View().Panels().CurrentTovraPanel()->GetPanelName(), QLatin1String(name));
        EXPECT_FALSE(FormWaiting);
        EXPECT_EQ(openNotices(), 0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &Harness.Window(); }, 5000));
    }
    EXPECT_EQ(shown, QStringList(3, QStringLiteral("Loading panel data. . .")));
}

} // namespace
} // namespace qorv
