// The conventional link's modem calls in the assembled program, against the simulator's AT modem on
// a pseudo-terminal, on a clock the test moves: Hang Up from the menu ends the wait for the panel's
// call back and an answered call, a new port chosen during a call ends the call on the old one, a
// dropped call is known as dropped, and a dial that fails is said. A call is made for one panel and
// its number: a job of another panel (or to a new number) ends it and dials its own, and a call whose
// session the panel refused for its passcode is hung up. After each, the next job dials and runs.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include "FakeClock.h"
#include "LinkFixture.h"
#include "PanelSim.h"
#include "ProgramFixture.h"
#include "comm/CommunicationLog.h"
#include "comm/Communication.h"
#include "comm/JobEnd.h"
#include "comm/windows/FormComport.h"
#include "comm/windows/FormCommunication.h"
#include "panels/ConvPanel.h"
#include "ui/windows/MainWindowConvComm.h"
#include "ui/windows/replicas/ReplicaDragging.h"

namespace qorv {
namespace {

using namespace test;
using TState = TConvModem::TState;

// What the program is started with: the simulator's modem and the clock of the conventional link.
struct TModemBench
{
    TPanelSim Sim{{QStringLiteral("--family"), QStringLiteral("conventional"), QStringLiteral("--modem")}};
    TFakeClock Clock;
};

THarnessSetup ModemSetup(TModemBench &Bench)
{
    THarnessSetup setup;
    setup.ConvClock = &Bench.Clock;
    setup.Prepare = [&Bench](const QString &) {
        QFile ini(UserSettingsFolder() + QStringLiteral("QORV.INI"));
        if (ini.open(QIODevice::WriteOnly))
            ini.write("[Communication]\nComPort=COM1\nUseComport=No\nUseNetwork=No\nComPortPath="
                      + Bench.Sim.PtyPath().toUtf8() + "\n");
    };
    return setup;
}

// A first-family panel, reached by modem, with its dialer's number.
class ConventionalModem : protected TModemBench, public TProgramFixture
{
protected:
    ConventionalModem() : TProgramFixture(ModemSetup(*this)) {}

    void SetUp() override
    {
        ASSERT_TRUE(Sim.Started());
        TProgramFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        OpenNewProject(QStringLiteral("Harbour"));
        ASSERT_FALSE(HasFatalFailure());
        AddPanel(QStringLiteral("mnuAddKelmA"));
        View().SelectNode(PanelNode(QStringLiteral("PANEL1")));
        ASSERT_TRUE(Panel());
        Panel()->Dialer().SetPropText(QStringLiteral("Phone_Number"), QStringLiteral("5551234"));
        ASSERT_TRUE(Panel()->Save());
        ASSERT_NO_FATAL_FAILURE(Answer(Sim));
    }

    TConvPanel *Panel() { return dynamic_cast<TConvPanel *>(View().Panels().CurrentPanel()); }
    TCommunication &Link() { return *Window().Context().Communication(); }
    TFormCommunication &LogWindow() { return Window().ConvComm().LogWindow(); }
    QStringList LogLines() { return LogWindow().Log().Lines(); }
    QString Shown() { return LogLines().join('|'); }
    bool Logged(const QString &Line) { return WaitUntil([&] { return LogLines().contains(Line); }); }
    static QStringList AtLog(TPanelSim &Modem)
    {
        return Modem.Log().filter(QRegularExpression(QStringLiteral("^(at |escape|ring|drop)")));
    }
    bool LightOn() { return View().ModemLight().TimerModemLight.isActive(); }
    bool RulesOn() { return Panel()->IDCZoneAt(1).ValidateOnChange(); }
    // The simulator answers as the panel.
    void Answer(TPanelSim &As)
    {
        ASSERT_TRUE(As.Control(QStringLiteral("set password ") + Panel()->PanelSettings().Passcode()));
        ASSERT_TRUE(As.Control(QStringLiteral("set model 3")));
    }
    // The main window has taken the panel's call-back request (a message of its own): the dialled
    // call is being hung up.
    bool HangingUp()
    {
        return WaitUntil([&] { return Link().Modem().State() == TState::HangingUp; });
    }
    // The set-up pauses before a dial.
    void PassSetUp() { Clock.Advance(2 * TCommunication::SetupPauseMs); }
    // Communication > "&Change Passcode", dialled; true once the panel has taken it.
    bool ChangePasscode()
    {
        Choose(QStringLiteral("mnuChangeAccessCode"));
        PassSetUp();
        return Logged(QStringLiteral("Access Code Changed"));
    }
    // Communication > "&Change Passcode" to a panel that calls back; true once the answered call has
    // run the job.
    bool ChangePasscodeOnTheCallBack()
    {
        Choose(QStringLiteral("mnuChangeAccessCode"));
        PassSetUp();
        if (!Logged(QStringLiteral("Waiting for callback")) || !HangingUp())
            return false;
        Clock.Advance(2 * TConvModem::GuardMs);
        if (!WaitUntil([&] { return Link().Modem().State() == TState::AnsweredWait; }))
            return false;
        Clock.Advance(TConvModem::AnswerWaitMs);
        if (!WaitUntil([&] { return Sim.Requests().filter(QStringLiteral("cmd 129")).size() >= 1; }))
            return false;
        Clock.Advance(TConvModem::SettleWaitMs);
        return Logged(QStringLiteral("Access Code Changed"));
    }
    int Dials(TPanelSim &Modem) { return AtLog(Modem).count(QStringLiteral("at ATDT5551234")); }
    // The menu item is offered again once the program has taken in the end of the last job.
    bool Offered(const QString &Item)
    {
        QAction *item = FindMenuItem(Window(), Item);
        return item && WaitUntil([&] { return item->isEnabled(); });
    }
    // Communication > "Se&tting": the port typed into the port box (open only while "Use COM Port"
    // is ticked), the modem kept, then OK.
    void ChoosePort(const QString &Device)
    {
        bool shown = false;
        OnModalOf<TFormComport>([&](TFormComport *Dialog) {
            shown = true;
            const auto tick = [Dialog] {
                Dialog->UseComPortBox()->setFocus();
                QTest::keyClick(Dialog->UseComPortBox(), Qt::Key_Space);
            };
            tick();
            QLineEdit *edit = Dialog->PortBox()->lineEdit();
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, Device);
            tick();
            QTest::mouseClick(Dialog->OkButton(), Qt::LeftButton);
            if (Dialog->isVisible())
                Dialog->reject();
        });
        ASSERT_TRUE(Offered(QStringLiteral("mnuComPort")));
        Choose(QStringLiteral("mnuComPort"));
        ASSERT_TRUE(shown);
    }
};

TEST_F(ConventionalModem, HangUpFromTheMenuEndsTheWaitForTheCallBack)
{
    ASSERT_TRUE(Sim.Control(QStringLiteral("modem callback held")));
    Choose(QStringLiteral("mnuChangeAccessCode"));
    PassSetUp();
    ASSERT_TRUE(Logged(QStringLiteral("Waiting for callback"))) << Shown().toStdString();
    ASSERT_TRUE(HangingUp());
    Clock.Advance(2 * TConvModem::GuardMs);
    ASSERT_TRUE(WaitUntil([&] { return AtLog(Sim).contains(QStringLiteral("at ATE1")); }));
    ASSERT_TRUE(LightOn());

    Choose(QStringLiteral("mnuHangUp"));
    EXPECT_FALSE(LightOn());
    EXPECT_TRUE(LogWindow().isVisible());
    Clock.Advance(TCommunicationLog::HangUpWaitMs);
    // On hook and reset: the modem answers no call any more, and the hang-up is in view.
    ASSERT_TRUE(WaitUntil([&] { return AtLog(Sim).endsWith(QStringLiteral("at ATZ")); }))
        << AtLog(Sim).join('|').toStdString();
    EXPECT_TRUE(LogLines().contains(QStringLiteral("Hang Up")));
    EXPECT_EQ(Link().Modem().State(), TState::Idle);
    ASSERT_TRUE(Sim.Control(QStringLiteral("modem ring")));
    EXPECT_FALSE(AtLog(Sim).contains(QStringLiteral("ring")));

    ASSERT_TRUE(Sim.Control(QStringLiteral("modem callback off")));
    ASSERT_TRUE(ChangePasscode()) << Shown().toStdString();
    EXPECT_EQ(Dials(Sim), 2);
}

TEST_F(ConventionalModem, HangUpFromTheMenuEndsTheAnsweredCall)
{
    ASSERT_TRUE(Sim.Control(QStringLiteral("modem callback on")));
    ASSERT_TRUE(ChangePasscodeOnTheCallBack()) << Shown().toStdString();
    ASSERT_TRUE(Sim.Control(QStringLiteral("modem callback off")));

    Choose(QStringLiteral("mnuHangUp"));
    EXPECT_TRUE(LogWindow().isVisible());
    // Terminate, then the hang-up: back to command mode between the guard times, then on hook.
    ASSERT_TRUE(WaitUntil([&] { return !Sim.Requests().filter(QStringLiteral("cmd 133")).isEmpty(); }));
    Clock.Advance(TCommunicationLog::HangUpWaitMs);
    Clock.Advance(2 * TConvModem::GuardMs);
    ASSERT_TRUE(WaitUntil([&] { return AtLog(Sim).endsWith(QStringLiteral("at ATZ")); }))
        << AtLog(Sim).join('|').toStdString();
    const QStringList atLog = AtLog(Sim);
    EXPECT_EQ(atLog.mid(atLog.indexOf(QStringLiteral("at ATA")) + 1),
              (QStringList{"escape", "at ATH0", "at ATZ"}));
    EXPECT_FALSE(Link().IsLinkUp());

    ASSERT_TRUE(ChangePasscode()) << Shown().toStdString();
    EXPECT_EQ(Dials(Sim), 2);
}

TEST_F(ConventionalModem, ANewPortChosenDuringACallEndsTheCallOnTheOldOne)
{
    ASSERT_TRUE(ChangePasscode()) << Shown().toStdString();
    TPanelSim other{{QStringLiteral("--family"), QStringLiteral("conventional"), QStringLiteral("--modem")}};
    ASSERT_TRUE(other.Started());
    ASSERT_NO_FATAL_FAILURE(Answer(other));
    // The other modem at a path of the test's choosing (a pseudo-terminal's own name would be
    // completed to the first one's in the port box).
    TSocatPty cable;
    const QString otherPort = Harness.AppFolder() + QStringLiteral("ttyOther");
    ASSERT_TRUE(cable.Start(other, otherPort));
    ASSERT_NO_FATAL_FAILURE(ChoosePort(otherPort));
    ASSERT_EQ(TPropComPort(UserSettingsFolder()).ComPortPath(), otherPort);

    Choose(QStringLiteral("mnuChangeAccessCode"));
    Clock.Advance(2 * TConvModem::GuardMs);
    ASSERT_TRUE(WaitUntil([&] { return AtLog(Sim).endsWith(QStringLiteral("at ATH0")); }))
        << AtLog(Sim).join('|').toStdString();
    EXPECT_EQ(AtLog(Sim), (QStringList{"at ATDT5551234", "escape", "at ATH0"}));
    PassSetUp();
    ASSERT_TRUE(Logged(QStringLiteral("Access Code Changed"))) << Shown().toStdString();
    EXPECT_EQ(Dials(other), 1);
}

TEST_F(ConventionalModem, ADroppedCallIsSaidAndTheNextJobDials)
{
    ASSERT_TRUE(ChangePasscode()) << Shown().toStdString();
    ASSERT_TRUE(LightOn());
    ASSERT_TRUE(Sim.Control(QStringLiteral("modem drop")));
    ASSERT_TRUE(Logged(QStringLiteral("Call dropped: NO CARRIER"))) << Shown().toStdString();
    EXPECT_FALSE(Link().IsLinkUp());
    EXPECT_FALSE(LightOn());

    ASSERT_TRUE(ChangePasscode()) << Shown().toStdString();
    EXPECT_EQ(Dials(Sim), 2);
}

TEST_F(ConventionalModem, ADialThatFailsIsSaidAndTheReadLetsGo)
{
    for (int attempt = 0; attempt < TConvModem::MaxAttempts; ++attempt)
        ASSERT_TRUE(Sim.Control(QStringLiteral("modem dial BUSY")));
    Choose(QStringLiteral("mnuReadPanelDialer"));
    // The read works into a copy: the user's panel keeps its checks throughout.
    ASSERT_TRUE(RulesOn());
    ASSERT_TRUE(LightOn());
    PassSetUp();
    for (int attempt = 1; attempt < TConvModem::MaxAttempts; ++attempt) {
        ASSERT_TRUE(WaitUntil([&] { return Link().Modem().State() == TState::RetryWait; })) << attempt;
        Clock.Advance(TConvModem::RetryWaitMs);
    }
    ASSERT_TRUE(Logged(QStringLiteral("Dialing 5551234 failed"))) << Shown().toStdString();
    EXPECT_EQ(Dials(Sim), TConvModem::MaxAttempts);
    EXPECT_TRUE(RulesOn());
    EXPECT_FALSE(LightOn());
}

TEST_F(ConventionalModem, AJobOfAnotherPanelEndsTheCallAndDialsItsOwnNumber)
{
    ASSERT_TRUE(ChangePasscode()) << Shown().toStdString();
    ASSERT_TRUE(Link().Modem().CallUp());
    AddPanel(QStringLiteral("mnuAddKelmA"));
    View().SelectNode(PanelNode(QStringLiteral("PANEL2")));
    ASSERT_TRUE(Panel());
    ASSERT_EQ(Panel()->GetPanelName(), "PANEL2");
    Panel()->Dialer().SetPropText(QStringLiteral("Phone_Number"), QStringLiteral("5559999"));
    ASSERT_TRUE(Panel()->Save());
    ASSERT_NO_FATAL_FAILURE(Answer(Sim));
    const qsizetype before = Sim.Log().size();

    Choose(QStringLiteral("mnuChangeAccessCode"));
    Clock.Advance(2 * TConvModem::GuardMs);
    ASSERT_TRUE(WaitUntil([&] { return AtLog(Sim).endsWith(QStringLiteral("at ATH0")); }))
        << AtLog(Sim).join('|').toStdString();
    PassSetUp();
    ASSERT_TRUE(Logged(QStringLiteral("Access Code Changed"))) << Shown().toStdString();
    EXPECT_EQ(AtLog(Sim), (QStringList{"at ATDT5551234", "escape", "at ATH0", "at ATDT5559999"}));
    // Nothing of PANEL2's job went over PANEL1's call: its first request follows its own dial.
    const QStringList since = Sim.Log().mid(before);
    const qsizetype dial = since.indexOf(QStringLiteral("at ATDT5559999"));
    ASSERT_GE(dial, 0);
    EXPECT_TRUE(since.mid(0, dial).filter(QRegularExpression(QStringLiteral("^request "))).isEmpty())
        << since.join('|').toStdString();
    EXPECT_FALSE(since.mid(dial).filter(QRegularExpression(QStringLiteral("^request "))).isEmpty());
}

TEST_F(ConventionalModem, ACallOfTheSamePanelServesItsNextJobUntilItsNumberChanges)
{
    ASSERT_TRUE(ChangePasscode()) << Shown().toStdString();
    const auto changes = [&] { return Sim.Requests().filter(QStringLiteral("cmd 131 bank 1")).size(); };
    ASSERT_EQ(changes(), 1) << Sim.Requests().join('|').toStdString();
    ASSERT_TRUE(Offered(QStringLiteral("mnuChangeAccessCode")));
    Choose(QStringLiteral("mnuChangeAccessCode"));
    ASSERT_TRUE(WaitUntil([&] { return changes() == 2 && !Link().JobRunning(); })) << Shown().toStdString();
    EXPECT_EQ(AtLog(Sim), QStringList{"at ATDT5551234"});

    Panel()->Dialer().SetPropText(QStringLiteral("Phone_Number"), QStringLiteral("5554321"));
    ASSERT_TRUE(Offered(QStringLiteral("mnuChangeAccessCode")));
    Choose(QStringLiteral("mnuChangeAccessCode"));
    Clock.Advance(2 * TConvModem::GuardMs);
    ASSERT_TRUE(WaitUntil([&] { return AtLog(Sim).endsWith(QStringLiteral("at ATH0")); }))
        << AtLog(Sim).join('|').toStdString();
    PassSetUp();
    ASSERT_TRUE(WaitUntil([&] { return changes() == 3; })) << Shown().toStdString();
    EXPECT_EQ(AtLog(Sim), (QStringList{"at ATDT5551234", "escape", "at ATH0", "at ATDT5554321"}));
}

TEST_F(ConventionalModem, ASessionRefusedForItsPasscodeHangsUp)
{
    ASSERT_TRUE(Sim.Control(QStringLiteral("set password 1357913")));
    ASSERT_NE(Panel()->PanelSettings().Passcode(), "1357913");
    const qsizetype before = ShownTexts().size();
    Choose(QStringLiteral("mnuReadPanelDialer"));
    PassSetUp();
    ASSERT_TRUE(Logged(QStringLiteral("Read from Panel failed"))) << Shown().toStdString();
    EXPECT_EQ(ShownTexts().mid(before), QStringList{"Passcode Incorrect"});
    Clock.Advance(2 * TConvModem::GuardMs);
    ASSERT_TRUE(WaitUntil([&] { return AtLog(Sim).endsWith(QStringLiteral("at ATH0")); }))
        << AtLog(Sim).join('|').toStdString();
    EXPECT_EQ(AtLog(Sim), (QStringList{"at ATDT5551234", "escape", "at ATH0"}));
    EXPECT_TRUE(LogLines().contains(QStringLiteral("Hang Up")));
    EXPECT_TRUE(WaitUntil([&] { return Link().Modem().State() == TState::Idle; }));
    EXPECT_FALSE(Link().IsLinkUp());
    EXPECT_FALSE(LightOn());
    EXPECT_TRUE(RulesOn());

    ASSERT_NO_FATAL_FAILURE(Answer(Sim));
    ASSERT_TRUE(ChangePasscode()) << Shown().toStdString();
    EXPECT_EQ(Dials(Sim), 2);
}

// Defect: right after a write ended by leaving its panel (Yes), a read started while the call of
// the write was still being hung up did not count as running: Project > Close closed the project
// without asking, said nothing and sent nothing; the job was left half alive afterwards.
TEST_F(ConventionalModem, CloseWhileAReadWaitsForTheLastCallToHangUpAsksFirst)
{
    const QString question = QStringLiteral("Communication with panel PANEL1 is running. Do you want to end it?");
    // A write the panel stops answering after its first block.
    ASSERT_TRUE(Sim.Control(QStringLiteral("fault silence always cmd 131 after 1")));
    Choose(QStringLiteral("mnuWritePanelDialer"));
    PassSetUp();
    ASSERT_TRUE(WaitUntil([&] { return Sim.Requests().filter(QStringLiteral("cmd 131")).size() >= 2; }, 20000))
        << Shown().toStdString();
    ASSERT_TRUE(Link().JobRunning());
    // Ended by a click on the project's node, and Yes.
    Harness.Prompter.Answers = {TPromptAnswer::Yes};
    View().SelectNode(Root());
    ASSERT_TRUE(ShownTexts().contains(question)) << ShownTexts().join('|').toStdString();
    ASSERT_TRUE(Logged(QStringLiteral("Write to Panel cancelled"))) << Shown().toStdString();
    for (const char *line : PartlyWrittenLines)
        EXPECT_TRUE(LogLines().contains(QString::fromLatin1(line))) << Shown().toStdString();
    ASSERT_EQ(Link().Modem().State(), TState::HangingUp);
    // The panel heard the session end over the call before its hang-up, as on Hang Up.
    EXPECT_TRUE(WaitUntil([&] { return !Sim.Requests().filter(QStringLiteral("cmd 133")).isEmpty(); }))
        << Sim.Requests().join('|').toStdString();
    ASSERT_TRUE(Sim.Control(QStringLiteral("clear")));

    // Back on the panel, a read: it waits for the hang-up, then dials.
    View().SelectNode(PanelNode(QStringLiteral("PANEL1")));
    Choose(QStringLiteral("mnuReadPanelDialer"));
    ASSERT_EQ(Link().Modem().State(), TState::HangingUp);
    EXPECT_TRUE(Link().JobRunning());
    EXPECT_EQ(Window().ProgramState(), TProgramState::Job);

    Harness.Prompter.Prompts.clear();
    Harness.Prompter.Answers = {TPromptAnswer::Yes};
    Choose(QStringLiteral("mnuClose"));
    EXPECT_TRUE(ShownTexts().contains(question)) << ShownTexts().join('|').toStdString();
    EXPECT_TRUE(Logged(QStringLiteral("Read from Panel cancelled"))) << Shown().toStdString();
    Clock.Advance(2 * TConvModem::GuardMs);
    PassSetUp();
    ASSERT_TRUE(WaitUntil([&] { return Link().Modem().State() == TState::Idle; })) << AtLog(Sim).join('|').toStdString();
    EXPECT_FALSE(Link().JobRunning());
    EXPECT_EQ(Window().ProgramState(), TProgramState::NoProject);
    // Nothing dials for the read that was ended.
    EXPECT_EQ(Dials(Sim), 1);
}

} // namespace
} // namespace qorv
