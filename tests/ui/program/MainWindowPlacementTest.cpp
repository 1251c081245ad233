// The main window comes back as the user left it at Exit: maximised at Exit, maximised at the next
// start; left in its normal state, normal again.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>

#include "ModalDriver.h"
#include "ProgramFixture.h"

namespace qorv {
namespace {

// A start of the program in Folder; Leave runs on its window, then File > Exit ends it. Answers
// whether the window of the next start is maximised.
bool MaximisedAfter(const QString &Folder, const std::function<void(TFormQORV &)> &Leave)
{
    {
        test::THarnessSetup setup;
        setup.AppFolder = Folder;
        test::TMainWindowHarness harness(setup);
        EXPECT_TRUE(harness.Active);
        const TProgramAssembly assembly(harness.Window());
        Leave(harness.Window());
        FindMenuItem(harness.Window(), QStringLiteral("mnuExit"))->trigger();
        EXPECT_FALSE(harness.Window().isVisible());
    }
    test::THarnessSetup setup;
    setup.AppFolder = Folder;
    test::TMainWindowHarness harness(setup);
    EXPECT_TRUE(harness.Active);
    const TProgramAssembly assembly(harness.Window());
    return harness.Window().isMaximized();
}

TEST(MainWindowPlacement, MaximisedAtExitIsMaximisedAtTheNextStart)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString app = folder.path() + u'/';
    EXPECT_TRUE(MaximisedAfter(app, [](TFormQORV &Window) {
        Window.showMaximized();
        EXPECT_TRUE(QTest::qWaitFor([&] { return Window.isMaximized(); }));
    }));
    // Left in its normal state, it starts so again.
    EXPECT_FALSE(MaximisedAfter(app, [](TFormQORV &Window) {
        Window.showNormal();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !Window.isMaximized(); }));
    }));
}

} // namespace
} // namespace qorv
