// The conventional Communication menu end to end: the real main window logged on, a project with a
// BromB panel, and the panel simulator on a pseudo-terminal as the COM port (QORV.INI: direct
// cable; the setting ComPortDevice1: the simulator's terminal). The report operations are a
// recording fake.
#include <gtest/gtest.h>

#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include "ui/tree/ProjectTreeModel.h"
#include <QTest>

#include "../conventional/ConvCommFakes.h"
#include "LinkFixture.h"
#include "ProjectWindowFixture.h"
#include "PanelSim.h"
#include "QStringPrinter.h"
#include "comm/Communication.h"
#include "comm/windows/FormCommunication.h"
#include "panels/BromPanel.h"
#include "projects/PropProject.h"
#include "ui/tree/TreeNodes.h"
#include "ui/windows/FormQORV.h"
#include "ui/connection/ConnectionController.h"
#include "ui/startup/AppContext.h"
#include "ui/windows/MainWindowConnection.h"
#include "ui/windows/MainWindowConvComm.h"
#include "ui/windows/MainWindowProject.h"
#include "ui/windows/MenuStateApply.h"
#include "ui/windows/replicas/ReplicaDragging.h"

namespace qorv {
namespace {

QByteArray FileBytes(const QString &Path)
{
    QFile file(Path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteText(const QString &Path, const QByteArray &Text)
{
    QDir().mkpath(QFileInfo(Path).path());
    QFile file(Path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Text);
}

class MainWindowConvComm : public ::testing::Test
{
protected:
    test::THarnessSetup MakeSetup()
    {
        test::THarnessSetup setup;
        setup.Prepare = [this](const QString &) {
            WriteText(UserSettingsFolder() + QStringLiteral("QORV.INI"), "[Communication]\nComPort=COM1\nUseComport=Yes\nUseNetwork=No\n");
            WriteText(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Orvel/Zelvane.ini"),
                      "[Settings]\nComPortDevice1=" + Sim.PtyPath().toUtf8() + "\nConvReplyTimeoutMs=20000\n");
        };
        return setup;
    }

    void SetUp() override
    {
        ASSERT_TRUE(Sim.Started());
        ASSERT_TRUE(Harness.Active);
        ASSERT_NO_FATAL_FAILURE(Opened.Open(Harness.Window(), {{TPanelType::BromB, Name}}));
        Conv().SetReportCommands(&Reports);
        QObject::connect(&Harness.Window().Connection().Controller(), &TConnectionController::ConvStatusLedsDue,
                         &Listening, [this] { Log << "leds"; });
    }
    void TearDown() override { Conv().SetReportCommands(nullptr); }

    TMainWindowProject &View() { return Harness.Window().ProjectView(); }
    TMainWindowConvComm &Conv() { return Harness.Window().ConvComm(); }
    TPanelBromB *Panel() { return dynamic_cast<TPanelBromB *>(View().Panels().CurrentPanel()); }
    QAction *Item(const char *Name) { return FindMenuItem(Harness.Window(), QLatin1String(Name)); }
    // Selects a node of the panel (the panel node itself for none); the panel loads.
    void SelectPanel(std::optional<int> Code = std::nullopt)
    {
        TProjectTreeModel &model = *View().TreeModel();
        const QModelIndex root = model.index(0, 0);
        const QModelIndex panel = FindByCode(root, 7);
        ASSERT_TRUE(panel.isValid());
        const QModelIndex node = Code ? FindByCode(panel, *Code) : panel;
        ASSERT_TRUE(node.isValid());
        View().SelectNode(node);
    }
    bool RulesOn() { return Panel() && Panel()->IDCZoneAt(1).ValidateOnChange(); }
    bool Logged(const char *Line, int Count = 1)
    {
        return test::WaitUntil([&] { return Log.count(QLatin1String(Line)) >= Count; }, 30000);
    }

    // Declared first: the window reads the simulator's terminal when it is made.
    test::TPanelSim Sim{{QStringLiteral("--family"), QStringLiteral("conventional")}};
    test::TMainWindowHarness Harness{MakeSetup()};
    test::TProjectInWindow Opened;
    const QString Name = QStringLiteral("PANEL1");
    QStringList Log;
    test::TRecordingReportCommands Reports{Log};
    QObject Listening;
};

TEST_F(MainWindowConvComm, SelectorsComeFromTheItemTags)
{
    // The panel's reports are offered with a panel.
    SelectPanel();
    Item("mnuSensitivityDirty80")->trigger();
    EXPECT_EQ(Conv().Link().SensitivitySelector(), 2);
    Item("mnuDeviceStatusOther")->trigger();
    EXPECT_EQ(Conv().Link().DeviceStatusSelector(), 9);
}

TEST_F(MainWindowConvComm, WriteThenReadAnsweredNoThroughTheSimulator)
{
    SelectPanel();
    ASSERT_TRUE(Panel());
    ASSERT_TRUE(Sim.Control("set password " + Panel()->PanelSettings().Passcode()));
    ASSERT_TRUE(Sim.Control(QStringLiteral("set model 6")));
    TFormCommunication &log = Conv().LogWindow();

    // Write: the panel is saved, closed and shown again from its file.
    Panel()->IDCZoneAt(3).SetPropText(QStringLiteral("Description"), QStringLiteral("Stairs"));
    Item("mnuWritePanelDialer")->trigger();
    EXPECT_TRUE(log.isVisible());
    EXPECT_TRUE(View().ModemLight().TimerModemLight.isActive());
    // The reload is counted where the window reports it: a freed panel's address may be the new
    // one's, so comparing pointers would not tell.
    int loads = 0;
    const QObject listening;
    QObject::connect(&View().Workspace(), &TWorkspace::PanelLoaded, &listening, [&] { ++loads; });
    ASSERT_TRUE(test::WaitUntil([&] { return loads > 0 && Panel(); }, 30000))
        << log.Log().Lines().join('\n').toStdString();
    EXPECT_EQ(Panel()->IDCZoneAt(3).GetPropText(QStringLiteral("Description")), QStringLiteral("Stairs"));

    // Read, answered No: the project's data stay, byte for byte: the file as it was, the edit not
    // yet saved in the panel.
    Panel()->IDCZoneAt(3).SetPropText(QStringLiteral("Description"), QStringLiteral("Hall"));
    const QByteArray before = FileBytes(TovraFiles->PanelXmlPath(Name));
    EXPECT_EQ(Panel()->RemoteModule().GetPropText(QStringLiteral("Drimo1_A")), QStringLiteral("Not_Present"));
    ASSERT_TRUE(Sim.Control(QStringLiteral("set remote 5 0")));
    Harness.Prompter.Answers = {TPromptAnswer::No};
    Item("mnuReadPanelDialer")->trigger();
    // The read works into a copy: the user's panel keeps its checks.
    EXPECT_TRUE(RulesOn());
    ASSERT_TRUE(Logged("ReportDifference")) << log.Log().Lines().join('\n').toStdString();
    ASSERT_TRUE(test::WaitUntil([&] { return Harness.Prompter.Texts().contains("Overwrite QORV data with panel data?"); }));
    QCoreApplication::processEvents();
    const QByteArray original = FileBytes(TovraFiles->PanelOriginalPath(Name));
    EXPECT_FALSE(original.isEmpty());
    EXPECT_EQ(FileBytes(TovraFiles->PanelXmlPath(Name)), before);
    EXPECT_EQ(Panel()->IDCZoneAt(3).GetPropText(QStringLiteral("Description")), QStringLiteral("Hall"));
    // The remote module the read found stays in the panel object.
    EXPECT_EQ(Panel()->RemoteModule().GetPropText(QStringLiteral("Drimo1_A")), QStringLiteral("Present"));
    EXPECT_TRUE(RulesOn());
    EXPECT_TRUE(log.isVisible());

    // The log window's Hang Up ends the session.
    QTest::mouseClick(log.HangUpButton(), Qt::LeftButton);
    ASSERT_TRUE(test::WaitUntil([&] { return !Sim.Requests().filter(QStringLiteral("cmd 133")).isEmpty(); }));
}

TEST_F(MainWindowConvComm, ReadEndedByAnErrorLeavesTheRulesOn)
{
    SelectPanel();
    ASSERT_TRUE(Panel());
    ASSERT_TRUE(Sim.Control("set password " + Panel()->PanelSettings().Passcode()));
    ASSERT_TRUE(Sim.Control(QStringLiteral("set model 6")));
    ASSERT_TRUE(Sim.Control(QStringLiteral("fault nack 2 cmd 132")));
    Item("mnuReadPanelDialer")->trigger();
    ASSERT_TRUE(Conv().Link().JobRunning());
    ASSERT_TRUE(test::WaitUntil([&] { return !Conv().Link().JobRunning(); }, 30000));
    EXPECT_TRUE(RulesOn());
    QCoreApplication::processEvents();
    EXPECT_FALSE(Log.contains("ReportDifference"));
    EXPECT_TRUE(Harness.Prompter.Prompts.isEmpty());
}

TEST_F(MainWindowConvComm, StatusReadEndsInLedsAndTheStatusReport)
{
    SelectPanel();
    ASSERT_TRUE(Panel());
    ASSERT_TRUE(Sim.Control("set password " + Panel()->PanelSettings().Passcode()));
    ASSERT_TRUE(Sim.Control(QStringLiteral("set model 6")));
    Item("mnuReadPanelStatus")->trigger();
    ASSERT_TRUE(Logged("ReportStatus")) << Conv().LogWindow().Log().Lines().join('\n').toStdString();
    QCoreApplication::processEvents();
    // The panel check and the status request each decode a status: two LED updates, one report.
    EXPECT_EQ(Log.count("ReportStatus"), 1);
    EXPECT_GE(Log.count("leds"), 1);

    // The menu's Hang Up: light off, Terminate, the log window hidden.
    Item("mnuHangUp")->trigger();
    EXPECT_FALSE(View().ModemLight().TimerModemLight.isActive());
    EXPECT_FALSE(Conv().LogWindow().isVisible());
    ASSERT_TRUE(test::WaitUntil([&] { return !Sim.Requests().filter(QStringLiteral("cmd 133")).isEmpty(); }));
}

TEST_F(MainWindowConvComm, ClosingTheLogWindowSwitchesTheRulesOn)
{
    SelectPanel();
    ASSERT_TRUE(Panel());
    Panel()->SetValidateOnChange(false);
    Conv().LogWindow().show();
    Conv().LogWindow().ExitButton()->click();
    EXPECT_TRUE(RulesOn());
}

// An error of the link is in the log window (or told) before the commands hear of it.
TEST_F(MainWindowConvComm, ALinkErrorReachesTheLogBeforeTheCommands)
{
    SelectPanel();
    TCommunication &comm = *Harness.Window().Context().Communication();
    TFormCommunication &log = Conv().LogWindow();
    log.show();
    QStringList heard;
    const QObject listening;
    QObject::connect(&log.Log(), &TCommunicationLog::LineAdded, &listening, [&](const QString &Line) { heard << Line; });
    QObject::connect(&Conv().Link(), &IConvCommLink::ErrorReported, &listening,
                     [&](int Code) { heard << QString::number(Code); });
    Harness.Prompter.OnPrompt = [&](const TScriptedPrompter::TPrompt &Prompt) { heard << "told " + Prompt.Text; };
    emit comm.Error(3, false, QStringLiteral("Packet CRC Error"));
    emit comm.Error(6, true, QStringLiteral("Passcode Incorrect"));
    Harness.Prompter.OnPrompt = nullptr;
    EXPECT_EQ(heard, (QStringList{"Packet CRC Error", "3", "told Passcode Incorrect", "6"}));
}

TEST_F(MainWindowConvComm, ModemPopupShowsOnlyWhatTheMenusShow)
{
    SelectPanel();
    QMenu *popup = Conv().ModemPopup();
    ASSERT_TRUE(popup);
    Item("mnuWritePanelDialer")->setVisible(false);
    auto *modem = View().Client()->findChild<QLabel *>(QStringLiteral("imgModem"));
    ASSERT_TRUE(modem);
    modem->show();
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(2, 2), modem->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(modem, &menu);
    ASSERT_TRUE(test::WaitUntil([&] { return popup->isVisible(); }, 5000));
    EXPECT_FALSE(FindMenuItem(*popup, QStringLiteral("PopupWriteToPanel"))->isVisible());
    EXPECT_TRUE(FindMenuItem(*popup, QStringLiteral("PopupReadFromPanel"))->isVisible());
    popup->hide();
    // A pop-up item does what its menu item does.
    FindMenuItem(*popup, QStringLiteral("PopupHangUp"))->trigger();
    EXPECT_FALSE(Conv().LogWindow().isVisible());
}

} // namespace
} // namespace qorv
