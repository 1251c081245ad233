// Test entry point: Qt's timers, signals and file helpers want an application object.
#include "foundation/Now.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#ifdef QORV_TEST_GUI
#include "foundation/controls/ButtonShortcutRule.h"
#include "foundation/controls/DefaultButtonRule.h"
#include "foundation/controls/WindowGeometry.h"

#include <QApplication>
using AppType = QApplication;
#else
#include <QCoreApplication>
using AppType = QCoreApplication;
#endif

#ifdef __SANITIZE_ADDRESS__
// A finding of UndefinedBehaviorSanitizer stops the test with the stack that led to it.
extern "C" const char *__ubsan_default_options()
{
    return "print_stacktrace=1";
}
#endif

int main(int argc, char **argv)
{
    // The user's data and config folders of this run only: no test reads or writes the real home,
    // and the test programs that run side by side do not share a folder.
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/qorv-test-home-XXXXXX"));
    if (!home.isValid())
        return 1;
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    AppType app(argc, argv);
#ifdef QORV_TEST_GUI
    // The windows answer Return and their buttons' keys, and open as wide as their titles, as in
    // the program.
    qorv::InstallDefaultButtonRule(app);
    qorv::InstallButtonShortcutRule(app);
    qorv::InstallTitleWidthRule(app);
#endif
    // Reports, logs and documents stamp this time: what a test compares never depends on when it
    // runs. A test that needs another time fixes its own.
    qorv::FixCurrentDateTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
