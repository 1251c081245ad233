#pragma once
// The assembled program with conventional panels, and the conventional panel simulator that socat
// joins to a pseudo-terminal at a path of the test's choosing.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSerialPort>
#include <QTest>

#include <memory>

#include "ForwardClock.h"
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

namespace qorv::test {

// Where the program's port is before the user chooses another: no device is there.
inline const char *const GonePort = "ttyGone";
// Where socat puts the pseudo-terminal joined to a simulator.
inline const char *const SimPort = "ttyQORV";

// A request without an answer fails within the tests' deadlines.
inline constexpr int TestReplyTimeoutMs = 8000;

// The program started with the direct cable on StartPort (in its folder), its conventional link on
// Clock.
inline THarnessSetup ConventionalSetup(const char *StartPort, IClock &Clock)
{
    THarnessSetup setup;
    setup.ConvClock = &Clock;
    setup.Prepare = [StartPort](const QString &App) {
        QFile ini(UserSettingsFolder() + QStringLiteral("QORV.INI"));
        if (ini.open(QIODevice::WriteOnly))
            ini.write("[Communication]\nComPort=COM1\nUseComport=Yes\nUseNetwork=No\nComPortPath=" + App.toUtf8()
                      + StartPort + "\n");
        ini.close();
        PresetProgramSettings({QStringLiteral("ConvReplyTimeoutMs=%1").arg(TestReplyTimeoutMs)});
    };
    return setup;
}

// The program with project "Harbour": PANEL1 of the second family on the direct cable, current, and
// PANEL2 of the first, reached by modem; the direct cable on StartPort, where no device is unless
// the test plugs a simulator in there (PlugInto(SimPort)). The link's timers run on the system's
// time until the test moves Clock on (a wait for a silent panel ends when the test says so).
struct TConventionalClock
{
    TForwardClock Clock;
};

class TConventionalProgram : protected TConventionalClock, public TProgramFixture
{
protected:
    explicit TConventionalProgram(const char *StartPort = GonePort)
        : TProgramFixture(ConventionalSetup(StartPort, Clock))
    {
    }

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

// The program with the simulator answering as the panel on the direct cable from the start.
class TConventionalSimProgram : public TConventionalProgram
{
protected:
    TConventionalSimProgram() : TConventionalProgram(SimPort) {}

    void SetUp() override
    {
        TConventionalProgram::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NO_FATAL_FAILURE(Answer(Sim));
        ASSERT_NO_FATAL_FAILURE(PlugInto(Sim));
    }
    void TearDown() override
    {
        Sim.Control(QStringLiteral("clear"));
        TConventionalProgram::TearDown();
    }
};

} // namespace qorv::test
