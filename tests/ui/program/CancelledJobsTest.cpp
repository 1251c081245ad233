// A job that is cancelled or fails changes no value of the project, in the assembled program against
// the panel simulator: only a write that completed gives the session the password it wrote.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>

#include "AddressableSession.h"
#include "MainWindowUser.h"
#include "comm/windows/CommStatusForm.h"
#include "reportengine/render/ReportPreviewDialog.h"

namespace qorv {
namespace {

using namespace test;

class WriteToPanel : public TAddressableSession
{
protected:
    void SetUp() override
    {
        TAddressableSession::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        // The session's password is the panel's; the level 2 password in the document is another,
        // which the panel takes as its password only from a write that completes.
        Panel().Panel().SetPropText(QStringLiteral("Level_2_Password"), QStringLiteral("0000"));
        ASSERT_TRUE(Panel().Save());
        ASSERT_TRUE(ConnectFromTheMenu()) << StatusLog().toStdString();
    }
    QString Password() { return Panel().Panel().Password(); }
    // Write to Panel, through its questions.
    void StartWrite()
    {
        Harness.Prompter.Answers = {TPromptAnswer::Yes, TPromptAnswer::Yes};
        OnModalOf<ReportPreviewDialog>([](ReportPreviewDialog *Report) { Report->reject(); });
        Choose(QStringLiteral("TovraWriteToPanel"));
        ASSERT_TRUE(WaitUntil([&] { return Manager().WriteRunning() && RequestCount(131) >= 1; }))
            << StatusLog().toStdString();
    }
};

// Defect: the write gave the session the level 2 password as it sent the panel image: cancelled
// part-way, it left the project with a password the panel never took, and every session after it
// was refused.
TEST_F(WriteToPanel, CancelledPartWayLeavesThePasswordAsItWas)
{
    // The panel takes the panel image but never answers it.
    ASSERT_TRUE(Sim.Control(QStringLiteral("fault silence always cmd 131")));
    ASSERT_NO_FATAL_FAILURE(StartWrite());
    // Cancel, Yes.
    OnModalOf<QMessageBox>([](QMessageBox *Question) { Question->button(QMessageBox::Yes)->click(); });
    QTest::mouseClick(GetCommStatusForm().MultiButton(), Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return StatusLog().contains(QStringLiteral("Write to Panel cancelled")); }, 30000))
        << StatusLog().toStdString();
    ASSERT_TRUE(WaitUntil([&] { return Manager().State() == TTovraSessionManager::ssIdle; }, 30000));
    EXPECT_EQ(Password(), QStringLiteral("1234"));
    // What a save would write keeps it too, and the panel lets the next session in.
    ASSERT_TRUE(Panel().Save());
    ASSERT_TRUE(Sim.Control(QStringLiteral("clear")));
    EXPECT_TRUE(ConnectFromTheMenu()) << StatusLog().toStdString();
    EXPECT_EQ(Password(), QStringLiteral("1234"));
}

TEST_F(WriteToPanel, ACompletedWriteGivesTheSessionTheLevel2Password)
{
    ASSERT_NO_FATAL_FAILURE(StartWrite());
    ASSERT_TRUE(WaitUntil([&] { return !Manager().WriteRunning(); }, 60000)) << StatusLog().toStdString();
    EXPECT_FALSE(Manager().ErrorSeen()) << StatusLog().toStdString();
    EXPECT_EQ(Password(), QStringLiteral("0000"));
}

} // namespace
} // namespace qorv
