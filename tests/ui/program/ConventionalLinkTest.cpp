// The conventional link of the assembled program against the conventional panel simulator on a
// pseudo-terminal that socat gives a path of the test's choosing: a job opens the port that the COM
// Port Setting names when it starts, also one chosen while the program runs; a port that cannot be
// opened is named with the system's reason, on a direct cable and by modem; a first-family panel,
// reached by modem only, dials after a session with a second-family panel on the direct cable, and
// the direct cable stays the user's choice after it; and Hang Up ends a job whose panel never answers.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSerialPort>
#include <QTest>

#include <memory>

#include "ConventionalProgram.h"
#include "comm/ConvHistoryFile.h"

namespace qorv {
namespace {

using namespace test;

// The program starts on a port with no device behind it.
class ConventionalLink : public TConventionalProgram
{
protected:
    using TConventionalProgram::TConventionalProgram;
};

TEST_F(ConventionalLink, APortChosenWhileTheProgramRunsIsTheOneTheNextJobOpens)
{
    ASSERT_NO_FATAL_FAILURE(Answer(Sim));
    ASSERT_NO_FATAL_FAILURE(PlugInto(Sim));
    // On the port of the start, the job ends at once; the commands it withheld come back as the
    // event loop comes round.
    Choose(QStringLiteral("mnuChangeAccessCode"));
    ASSERT_TRUE(WaitUntil([&] {
        return LogLines().contains(QStringLiteral("Initiating Session")) && !Link().IsWaiting()
               && Offered(QStringLiteral("mnuComPort"));
    })) << LogLines().join('\n').toStdString();
    ASSERT_FALSE(LogLines().contains(QStringLiteral("Access Code Changed")));

    ASSERT_NO_FATAL_FAILURE(ChoosePort(Port(SimPort)));
    EXPECT_EQ(TPropComPort(UserSettingsFolder()).ComPortPath(), Port(SimPort));
    ASSERT_TRUE(ChangePasscode()) << LogLines().join('\n').toStdString();
    EXPECT_FALSE(Sim.Requests().filter(QStringLiteral("cmd 134")).isEmpty());
}

TEST_F(ConventionalLink, APortThatCannotBeOpenedIsNamedWithTheSystemsReason)
{
    // PANEL1 on the direct cable; PANEL2 of the first family, which is reached by modem.
    for (const char *panel : {"PANEL1", "PANEL2"}) {
        SCOPED_TRACE(panel);
        ASSERT_NO_FATAL_FAILURE(Select(QLatin1String(panel)));
        Choose(QStringLiteral("mnuChangeAccessCode"));
        const QString reason = MissingDeviceReason(Port(GonePort));
        ASSERT_FALSE(reason.isEmpty());
        EXPECT_TRUE(WaitUntil([&] { return LogLines().contains(reason); })) << LogLines().join('\n').toStdString();
        EXPECT_FALSE(Link().IsWaiting());
    }
}

TEST_F(ConventionalLink, COMPortSettingAsksBeforeItKeepsAPortWithNoDevice)
{
    QStringList asked;
    bool stillOpen = false;
    OnModalOf<TFormComport>([&](TFormComport *Dialog) {
        QLineEdit *edit = Dialog->PortBox()->lineEdit();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("COM3"));
        for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
            OnModalOf<QMessageBox>([&, answer](QMessageBox *Box) {
                asked << Box->text();
                QTest::mouseClick(Box->button(answer), Qt::LeftButton);
            });
            QTest::mouseClick(Dialog->OkButton(), Qt::LeftButton);
            if (answer == QMessageBox::No)
                stillOpen = Dialog->isVisible();
        }
        if (Dialog->isVisible())
            Dialog->reject();
    });
    Choose(QStringLiteral("mnuComPort"));
    EXPECT_EQ(asked, (QStringList{MissingPortQuestion(QStringLiteral("COM3")), MissingPortQuestion(QStringLiteral("COM3"))}));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(TPropComPort(UserSettingsFolder()).ComPortPath(), QStringLiteral("COM3"));
}

// The program starts on the port where socat puts the simulator.
class ConventionalLinkOnTheCable : public ConventionalLink
{
protected:
    ConventionalLinkOnTheCable() : ConventionalLink(SimPort) {}

    // The port now leads to Modem, a modem behind which the first-family panel answers: a passcode
    // changed on PANEL2 dials it.
    void ChangePasscodeThroughTheModem(TPanelSim &Modem)
    {
        ASSERT_TRUE(Modem.Started());
        ASSERT_NO_FATAL_FAILURE(PlugInto(Modem));
        ASSERT_NO_FATAL_FAILURE(Select(QStringLiteral("PANEL2")));
        ASSERT_NO_FATAL_FAILURE(Answer(Modem));
        ASSERT_TRUE(ChangePasscode(30000)) << LogLines().join('\n').toStdString() << Modem.Log().join('\n').toStdString();
    }
};

TEST_F(ConventionalLinkOnTheCable, AFirstFamilyPanelDialsAfterASecondFamilySession)
{
    // The second-family panel on the direct cable.
    ASSERT_NO_FATAL_FAILURE(Answer(Sim));
    ASSERT_NO_FATAL_FAILURE(PlugInto(Sim));
    ASSERT_TRUE(ChangePasscode()) << LogLines().join('\n').toStdString();

    // The same port now leads to a modem, behind which the first-family panel answers.
    TPanelSim modem{{QStringLiteral("--family"), QStringLiteral("conventional"), QStringLiteral("--modem")}};
    ASSERT_NO_FATAL_FAILURE(ChangePasscodeThroughTheModem(modem));
    EXPECT_TRUE(modem.Log().contains(QStringLiteral("at ATDT5551234"))) << modem.Log().join('\n').toStdString();
}

TEST_F(ConventionalLinkOnTheCable, ASecondFamilyPanelStaysOnTheCableAfterAFirstFamilyJob)
{
    // The first-family panel is reached by modem, which leaves the user's choice of line as it was.
    TPanelSim modem{{QStringLiteral("--family"), QStringLiteral("conventional"), QStringLiteral("--modem")}};
    ASSERT_NO_FATAL_FAILURE(ChangePasscodeThroughTheModem(modem));
    EXPECT_EQ(TPropComPort(UserSettingsFolder()).UseComPort(), TNoYes::Yes);

    // The second-family panel has no phone number and needs none on the direct cable.
    ASSERT_NO_FATAL_FAILURE(PlugInto(Sim));
    ASSERT_NO_FATAL_FAILURE(Select(QStringLiteral("PANEL1")));
    ASSERT_NO_FATAL_FAILURE(Answer(Sim));
    EXPECT_TRUE(ChangePasscode()) << LogLines().join('\n').toStdString();
    EXPECT_TRUE(ShownTexts().isEmpty()) << ShownTexts().join('|').toStdString();
}

TEST_F(ConventionalLinkOnTheCable, HangUpEndsAJobWhosePanelNeverAnswers)
{
    ASSERT_NO_FATAL_FAILURE(Answer(Sim));
    ASSERT_TRUE(Sim.Control(QStringLiteral("fault silence always")));
    ASSERT_NO_FATAL_FAILURE(PlugInto(Sim));
    Choose(QStringLiteral("mnuChangeAccessCode"));
    ASSERT_TRUE(WaitUntil([&] { return !Sim.Requests().filter(QStringLiteral("cmd 134")).isEmpty(); }));
    ASSERT_TRUE(Link().IsWaiting());

    QTest::mouseClick(LogWindow().HangUpButton(), Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return LogLines().contains(QStringLiteral("Hang Up")); }))
        << LogLines().join('\n').toStdString();
    EXPECT_FALSE(Link().IsWaiting());
    EXPECT_TRUE(LogLines().contains(QStringLiteral("Terminating Communication")));
    EXPECT_FALSE(LogLines().contains(QStringLiteral("Transmission Failed")));
}

// Read Panel History twice: the panel sends its whole history each time and the history file keeps
// each record once; once the report is closed the inspector shows the panel again.
TEST_F(ConventionalLinkOnTheCable, AHistoryReadTwiceKeepsEachRecordOnceAndTheInspectorComesBack)
{
    ASSERT_NO_FATAL_FAILURE(Answer(Sim));
    for (const char *record : {"030F000E06970C31", "030F000E05970C31", "030F000E05970C31"})
        ASSERT_TRUE(Sim.Control(QStringLiteral("history ") + QLatin1String(record)));
    ASSERT_NO_FATAL_FAILURE(PlugInto(Sim));
    const QString history = StartedTovraFiles().PanelHistoryPath(QStringLiteral("PANEL1"));
    for (int read = 1; read <= 2; ++read) {
        SCOPED_TRACE(read);
        bool previewed = false;
        OnModalOf<ReportPreviewDialog>(
            [&](ReportPreviewDialog *Preview) {
                previewed = true;
                Preview->reject();
            },
            QDeadlineTimer(60000));
        Choose(QStringLiteral("mnuReadPanelHistory"));
        ASSERT_TRUE(WaitUntil([&] { return previewed; }, 60000)) << LogLines().join('\n').toStdString();
        ASSERT_TRUE(WaitUntil([&] { return Window().Inspector()->isVisible(); }));
        const TConvHistoryFile file(history);
        QStringList times;
        for (int n = 1; n <= file.RecordCount(); ++n)
            times << file.Attribute(n, QStringLiteral("Time"));
        EXPECT_EQ(times, (QStringList{"14:06", "14:05", "14:05"}));
        EXPECT_TRUE(Window().Inspector()->CurrentObject());
    }
}

} // namespace
} // namespace qorv
