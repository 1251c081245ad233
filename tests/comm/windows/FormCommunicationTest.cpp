// The window "Communication": its controls, the memo following the log, messages kept out of it,
// and its buttons.
#include "comm/windows/FormCommunication.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace qorv {
namespace {

// Records what the window asks of the communication object.
class TRecordingCommunication : public IConvCommunication
{
public:
    void SetPanel(TPanelBase *) override { Calls.append("panel"); }
    void SetOperation(int code) override { Calls.append("operation " + QString::number(code)); }
    void Connect() override { Calls.append("connect"); }
    void TerminateSession() override { Calls.append("terminate"); }
    void HangUp() override { Calls.append("hangup"); }
    bool UseComport() const override { return true; }

    QStringList Calls;
};

TEST(FormCommunication, ShowsTheLogAndForwardsItsButtons)
{
    TRecordingCommunication comm;
    TCollectingPrompter prompter;
    TFormCommunication form(prompter);
    form.SetCommunication(&comm);
    EXPECT_EQ(form.windowTitle(), "Communication");
    EXPECT_EQ(form.HangUpButton()->text(), "Hang Up");
    EXPECT_EQ(form.ExitButton()->text(), "Exit");
    EXPECT_TRUE(form.Memo()->isReadOnly());
    // It stands over the window it belongs to; the dialogs it raises can come in front of it.
    EXPECT_FALSE(form.windowFlags() & Qt::WindowStaysOnTopHint);

    form.SetPendingOperation(2);
    // Nothing of the link reaches the log before the window shows.
    emit comm.Display("Before");
    form.show();
    // Shown again, the window still hears each text once.
    form.hide();
    form.show();
    emit comm.Display("Initiating Session");
    emit comm.Error(6, true, "Passcode Incorrect");
    emit comm.Error(3, false, "Packet CRC Error");
    emit comm.Packet(QByteArray::fromHex("7e0481"), true);
    EXPECT_EQ(form.Memo()->toPlainText(), "Initiating Session\nPacket CRC Error\nReceived:\n[7E][04][81]");
    EXPECT_EQ(prompter.Told, QStringList{"Passcode Incorrect"});

    form.ClearLogAndConnect(); // no panel: nothing to connect
    EXPECT_TRUE(form.Memo()->toPlainText().isEmpty());
    form.HangUpButton()->click();
    EXPECT_EQ(comm.Calls, (QStringList{"operation 2", "terminate"}));
    form.ExitButton()->click();
    EXPECT_FALSE(form.isVisible());

    // Another communication object: the one before is no longer heard.
    TRecordingCommunication next;
    form.SetCommunication(&next);
    form.show();
    emit comm.Display("Old link");
    emit next.Display("New link");
    EXPECT_EQ(form.Log().Lines(), QStringList{"New link"});
}

TEST(FormCommunication, MemoKeepsTheLast5000Lines)
{
    TCollectingPrompter prompter;
    TFormCommunication form(prompter);
    for (int i = 1; i <= 5001; ++i)
        form.Log().AddLine(QString::number(i));
    EXPECT_EQ(form.Memo()->blockCount(), 5000);
    EXPECT_TRUE(form.Memo()->toPlainText().startsWith("2\n"));
}

} // namespace
} // namespace qorv
