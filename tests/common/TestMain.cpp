// Test entry point: Qt's timers, signals and file helpers want an application object.
#include <gtest/gtest.h>
#ifdef QORV_TEST_GUI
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    AppType app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
