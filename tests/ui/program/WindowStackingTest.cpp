// How the program's windows stand over each other: each over the window that asked for it, in a
// chain that ends at the main window; none stays on top, so that a dialog is never kept under a
// window of the program, and no two windows can become each other's parent.
#include "ProgramFixture.h"
#include "StackingUser.h"
#include "Watchdog.h"

#include <QWindow>

#include "comm/windows/FormComport.h"
#include "comm/windows/FormCommunication.h"
#include "ui/windows/MainWindowConvComm.h"

namespace qorv {
namespace {

using namespace test;

using WindowStacking = TProgramFixture;

TEST_F(WindowStacking, ComPortSettingStandsOverTheMainWindowWithTheCommunicationLogOpenOrNot)
{
    ASSERT_NO_FATAL_FAILURE(OpenNewProject(QStringLiteral("Harbour")));
    ASSERT_NO_FATAL_FAILURE(AddPanel(QStringLiteral("mnuAddKelmA")));
    TFormCommunication &log = Window().ConvComm().LogWindow();
    for (const bool logOpen : {false, true}) {
        SCOPED_TRACE(logOpen);
        log.setVisible(logOpen);
        EXPECT_FALSE(log.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        bool shown = false;
        OnModalOf<TFormComport>([&](TFormComport *Dialog) {
            shown = true;
            QWindow *handle = Dialog->windowHandle();
            EXPECT_FALSE(handle->flags().testFlag(Qt::WindowStaysOnTopHint));
            EXPECT_EQ(handle->transientParent(), Window().windowHandle());
            ExpectStacked(Window(), QStringLiteral("the setting open"));
            Dialog->reject();
        });
        Choose(QStringLiteral("mnuComPort"));
        EXPECT_TRUE(shown);
    }
    log.hide();
}

// The walk's fault that froze the program: a window of the program shown again while a question
// is open, then a box over both; each must stand over the one that asked, never the other way.
TEST_F(WindowStacking, AWindowShownAgainUnderAnOpenQuestionNeverBecomesItsParent)
{
    TWatchdog watchdog;
    watchdog.Arm(std::chrono::seconds(60), "the communication log shown again under an open question");
    ASSERT_NO_FATAL_FAILURE(OpenNewProject(QStringLiteral("Harbour")));
    ASSERT_NO_FATAL_FAILURE(AddPanel(QStringLiteral("mnuAddKelmA")));
    TFormCommunication &log = Window().ConvComm().LogWindow();
    log.show();
    TRealBoxes real;
    QStringList seen;
    OnModalOf<QMessageBox>([&](QMessageBox *Question) {
        seen << Question->text();
        ExpectStacked(Window(), QStringLiteral("the question open"));
        log.hide();
        log.show();
        ExpectStacked(Window(), QStringLiteral("the log shown again"));
        EXPECT_EQ(log.windowHandle()->transientParent(), Question->windowHandle());
        OnModalOf<QMessageBox>([&](QMessageBox *Box) {
            seen << Box->text();
            ExpectStacked(Window(), QStringLiteral("a box over the question"));
            EXPECT_EQ(Box->windowHandle()->transientParent(), Question->windowHandle());
            ClickBoxButton(*Box, QMessageBox::Ok);
        });
        real.Boxes().Information(QStringLiteral("Communication"), QStringLiteral("Told"));
        ExpectStacked(Window(), QStringLiteral("the box closed"));
        ClickBoxButton(*Question, QMessageBox::No);
    });
    EXPECT_FALSE(real.Boxes().YesNo(QStringLiteral("Communication"), QStringLiteral("Asked?")));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Asked?"), QStringLiteral("Told")}));
    // The question gone, the log stands over what the question stood over.
    EXPECT_EQ(log.windowHandle()->transientParent(), Window().windowHandle());
    ExpectStacked(Window(), QStringLiteral("the question answered"));
    log.hide();
}

} // namespace
} // namespace qorv
