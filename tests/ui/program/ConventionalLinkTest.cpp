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

#include "LinkFixture.h"
#include "PanelSim.h"
#include "ProgramFixture.h"
#include "comm/Communication.h"
#include "comm/ComportChoice.h"
#include "comm/links/QtLines.h"
#include "comm/windows/FormComport.h"
#include "comm/windows/FormCommunication.h"
#include "panels/BromPanel.h"
#include "panels/ConvPanel.h"
#include "ui/windows/MainWindowConvComm.h"

namespace qorv {
namespace {

using namespace test;

// Where the program's port is before the user chooses another: no device is there.
const char *const GonePort = "ttyGone";
// Where socat puts the pseudo-terminal joined to a simulator.
const char *const SimPort = "ttyQORV";

// The program started with the direct cable on StartPort (in its folder).
THarnessSetup ConventionalSetup(const char *StartPort)
{
    THarnessSetup setup;
    setup.Prepare = [StartPort](const QString &App) {
        QFile ini(App + QStringLiteral("QORV.INI"));
        if (ini.open(QIODevice::WriteOnly))
            ini.write("[Communication]\nComPort=COM1\nUseComport=Yes\nUseNetwork=No\nComPortPath=" + App.toUtf8()
                      + StartPort + "\n");
        ini.close();
        // A request without an answer fails within the tests' deadlines.
        const QString settings = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Orvel/Zelvane.ini");
        QDir().mkpath(QFileInfo(settings).path());
        QFile file(settings);
        if (file.open(QIODevice::WriteOnly))
            file.write("[Settings]\nConvReplyTimeoutMs=8000\n");
    };
    return setup;
}

// The program starts on a port with no device behind it.
class ConventionalLink : public TProgramFixture
{
protected:
    explicit ConventionalLink(const char *StartPort = GonePort) : TProgramFixture(ConventionalSetup(StartPort)) {}

    void SetUp() override
    {
        TProgramFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(Sim.Started());
        OpenNewProject(QStringLiteral("Harbour"));
        ASSERT_FALSE(HasFatalFailure());
        // PANEL1 of the second family, on the direct cable; PANEL2 of the first, by modem.
        AddPanel(QStringLiteral("mnuAddBromB"));
        AddPanel(QStringLiteral("mnuAddKelmA"));
        ASSERT_TRUE(PanelNode(QStringLiteral("PANEL2")).isValid());
        ASSERT_NO_FATAL_FAILURE(Select(QStringLiteral("PANEL2")));
        CurrentPanel()->Dialer().SetPropText(QStringLiteral("Phone_Number"), QStringLiteral("5551234"));
        ASSERT_TRUE(CurrentPanel()->Save());
        ASSERT_NO_FATAL_FAILURE(Select(QStringLiteral("PANEL1")));
    }

    QString Port(const char *Name) const { return Harness.AppFolder() + QLatin1String(Name); }
    TPanelBase *CurrentPanel() { return View().Panels().CurrentPanel(); }
    void Select(const QString &Panel)
    {
        View().SelectNode(PanelNode(Panel));
        ASSERT_TRUE(CurrentPanel());
        ASSERT_EQ(CurrentPanel()->GetPanelName(), Panel);
    }
    QString Passcode()
    {
        if (auto *kelm = dynamic_cast<TConvPanel *>(CurrentPanel()))
            return kelm->PanelSettings().Passcode();
        return dynamic_cast<TBromPanel &>(*CurrentPanel()).PanelSettings().Passcode();
    }
    // The simulator answers as the current panel.
    void Answer(TPanelSim &As)
    {
        ASSERT_TRUE(As.Control(QStringLiteral("set password ") + Passcode()));
        const bool kelm = dynamic_cast<TConvPanel *>(CurrentPanel()) != nullptr;
        ASSERT_TRUE(As.Control(QStringLiteral("set model ") + (kelm ? QStringLiteral("3") : QStringLiteral("6"))));
    }
    // socat's pseudo-terminal at SimPort, joined to the simulator; the one of an earlier call goes
    // first, as a cable is moved from one device to another.
    void PlugInto(const TPanelSim &Device)
    {
        Socat.reset();
        QFile::remove(Port(SimPort));
        Socat = std::make_unique<TSocatPty>();
        ASSERT_TRUE(Socat->Start(Device, Port(SimPort)));
    }

    TFormCommunication &LogWindow() { return Window().ConvComm().LogWindow(); }
    QStringList LogLines() { return LogWindow().Log().Lines(); }
    TCommunication &Link() { return *Window().Context().Communication(); }
    // Communication > "&Change Passcode" on the current panel; true once the panel has taken it.
    bool ChangePasscode(int DeadlineMs = 20000)
    {
        Choose(QStringLiteral("mnuChangeAccessCode"));
        return WaitUntil([&] { return LogLines().contains(QStringLiteral("Access Code Changed")); }, DeadlineMs);
    }
    // Communication > "Se&tting": the port typed into the port box, then OK.
    void ChoosePort(const QString &Device)
    {
        bool shown = false;
        OnModalOf<TFormComport>([&](TFormComport *Dialog) {
            shown = true;
            QLineEdit *edit = Dialog->PortBox()->lineEdit();
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, Device);
            QTest::mouseClick(Dialog->OkButton(), Qt::LeftButton);
            if (Dialog->isVisible())
                Dialog->reject();
        });
        Choose(QStringLiteral("mnuComPort"));
        ASSERT_TRUE(shown);
    }
    // What the system says of opening a device that is not there.
    static QString MissingDeviceReason(const QString &Device)
    {
        QSerialPort probe(Device);
        return probe.open(QIODevice::ReadWrite) ? QString() : SerialOpenFailureText(Device, probe.errorString());
    }

    TPanelSim Sim{{QStringLiteral("--family"), QStringLiteral("conventional")}};
    std::unique_ptr<TSocatPty> Socat;
};

TEST_F(ConventionalLink, APortChosenWhileTheProgramRunsIsTheOneTheNextJobOpens)
{
    ASSERT_NO_FATAL_FAILURE(Answer(Sim));
    ASSERT_NO_FATAL_FAILURE(PlugInto(Sim));
    // On the port of the start, the job ends at once.
    Choose(QStringLiteral("mnuChangeAccessCode"));
    ASSERT_TRUE(WaitUntil([&] { return LogLines().contains(QStringLiteral("Initiating Session")) && !Link().IsWaiting(); }))
        << LogLines().join('\n').toStdString();
    ASSERT_FALSE(LogLines().contains(QStringLiteral("Access Code Changed")));

    ASSERT_NO_FATAL_FAILURE(ChoosePort(Port(SimPort)));
    EXPECT_EQ(TPropComPort(Harness.AppFolder()).ComPortPath(), Port(SimPort));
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
    EXPECT_EQ(TPropComPort(Harness.AppFolder()).ComPortPath(), QStringLiteral("COM3"));
}

// The program starts on the port where socat puts the simulator.
class ConventionalLinkOnTheCable : public ConventionalLink
{
protected:
    ConventionalLinkOnTheCable() : ConventionalLink(SimPort) {}
};

TEST_F(ConventionalLinkOnTheCable, AFirstFamilyPanelDialsAfterASecondFamilySession)
{
    // The second-family panel on the direct cable.
    ASSERT_NO_FATAL_FAILURE(Answer(Sim));
    ASSERT_NO_FATAL_FAILURE(PlugInto(Sim));
    ASSERT_TRUE(ChangePasscode()) << LogLines().join('\n').toStdString();

    // The same port now leads to a modem, behind which the first-family panel answers.
    TPanelSim modem{{QStringLiteral("--family"), QStringLiteral("conventional"), QStringLiteral("--modem")}};
    ASSERT_TRUE(modem.Started());
    ASSERT_NO_FATAL_FAILURE(PlugInto(modem));
    ASSERT_NO_FATAL_FAILURE(Select(QStringLiteral("PANEL2")));
    ASSERT_NO_FATAL_FAILURE(Answer(modem));
    ASSERT_TRUE(ChangePasscode(30000)) << LogLines().join('\n').toStdString() << modem.Log().join('\n').toStdString();
    EXPECT_TRUE(modem.Log().contains(QStringLiteral("at ATDT5551234"))) << modem.Log().join('\n').toStdString();
}

TEST_F(ConventionalLinkOnTheCable, ASecondFamilyPanelStaysOnTheCableAfterAFirstFamilyJob)
{
    // The first-family panel is reached by modem, which leaves the user's choice of line as it was.
    TPanelSim modem{{QStringLiteral("--family"), QStringLiteral("conventional"), QStringLiteral("--modem")}};
    ASSERT_TRUE(modem.Started());
    ASSERT_NO_FATAL_FAILURE(PlugInto(modem));
    ASSERT_NO_FATAL_FAILURE(Select(QStringLiteral("PANEL2")));
    ASSERT_NO_FATAL_FAILURE(Answer(modem));
    ASSERT_TRUE(ChangePasscode(30000)) << LogLines().join('\n').toStdString() << modem.Log().join('\n').toStdString();
    EXPECT_EQ(TPropComPort(Harness.AppFolder()).UseComPort(), TNoYes::Yes);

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

} // namespace
} // namespace qorv
