// A dialog opened while a window of the program that stays on top is open (the communication log)
// comes in front of that window too: it is made transient for it and stays on top itself, so the
// window manager never puts it underneath.
#include "ProgramFixture.h"

#include <QWindow>

#include "comm/windows/FormComport.h"
#include "comm/windows/FormCommunication.h"
#include "ui/windows/MainWindowConvComm.h"

namespace qorv {
namespace {

using namespace test;

using DialogsInFront = TProgramFixture;

TEST_F(DialogsInFront, ComPortSettingOpensInFrontOfTheCommunicationLog)
{
    ASSERT_NO_FATAL_FAILURE(OpenNewProject(QStringLiteral("Harbour")));
    ASSERT_NO_FATAL_FAILURE(AddPanel(QStringLiteral("mnuAddKelmA")));
    TFormCommunication &log = Window().ConvComm().LogWindow();
    // Without the log window the dialog is an ordinary one over the main window.
    for (const bool logOpen : {false, true}) {
        SCOPED_TRACE(logOpen);
        log.setVisible(logOpen);
        ASSERT_EQ(log.windowFlags().testFlag(Qt::WindowStaysOnTopHint), true);
        bool shown = false;
        OnModalOf<TFormComport>([&](TFormComport *Dialog) {
            shown = true;
            QWindow *handle = Dialog->windowHandle();
            EXPECT_EQ(handle->flags().testFlag(Qt::WindowStaysOnTopHint), logOpen);
            EXPECT_EQ(handle->transientParent(), logOpen ? log.windowHandle() : Window().windowHandle());
            Dialog->reject();
        });
        Choose(QStringLiteral("mnuComPort"));
        EXPECT_TRUE(shown);
    }
    log.hide();
}

} // namespace
} // namespace qorv
