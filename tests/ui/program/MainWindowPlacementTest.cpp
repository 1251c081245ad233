// The main window comes back as the user left it at Exit: maximised at Exit, maximised at the next
// start; left in its normal state, normal again. Restored from maximised, it fits its screen.
#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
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
        setup.ConfigFolder = Folder + QStringLiteral("config");
        test::TMainWindowHarness harness(setup);
        EXPECT_TRUE(harness.Active);
        const TProgramAssembly assembly(harness.Window());
        Leave(harness.Window());
        FindMenuItem(harness.Window(), QStringLiteral("mnuExit"))->trigger();
        EXPECT_FALSE(harness.Window().isVisible());
    }
    test::THarnessSetup setup;
    setup.AppFolder = Folder;
    setup.ConfigFolder = Folder + QStringLiteral("config");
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

// Maximised at the last Exit, on a screen smaller than the window's first size: the user restores
// it, and it stands whole on the screen instead of hanging off its edges.
TEST(MainWindowPlacement, RestoredFromMaximisedItFitsTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    test::THarnessSetup setup;
    setup.Prepare = [](const QString &) {
        QFile ini(UserSettingsFolder() + QStringLiteral("FORMS.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[TFormQORV]\r\nState=2\r\n");
    };
    test::TMainWindowHarness harness(setup);
    ASSERT_TRUE(harness.Active);
    const TProgramAssembly assembly(harness.Window());
    TFormQORV &window = harness.Window();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isMaximized(); }));
    window.showNormal();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isMaximized(); }));
    EXPECT_TRUE(screen.contains(window.frameGeometry()))
        << window.frameGeometry().width() << "x" << window.frameGeometry().height() << " on " << screen.width() << "x"
        << screen.height();
}

} // namespace
} // namespace qorv
