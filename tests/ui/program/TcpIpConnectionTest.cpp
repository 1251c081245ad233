// The TCP/IP connection of the assembled program against the panel simulator on 127.0.0.1: the
// address the user typed into the connection settings is the one every connection uses and the one
// the settings show, after a write and after a read; the panel's own network address is another
// setting, written to the panel and read back from it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFile>
#include <QGroupBox>
#include <QTemporaryDir>
#include <QTextEdit>

#include "../windows/ProjectWindowFixture.h"
#include "LinkFixture.h"
#include "ModalDriver.h"
#include "PanelSim.h"
#include "QStringPrinter.h"
#include "comm/TovraSessionManager.h"
#include "comm/windows/CommStatusForm.h"
#include "diagnostics/PanelStatus.h"
#include "panels/TovraModels.h"
#include "panels/TovraPanel.h"
#include "properties/inspector/InspectorModel.h"
#include "reportengine/render/ReportPreviewDialog.h"
#include "reports/Reports.h"
#include "ui/connection/TovraSession.h"
#include "ui/loopdevices/LoopDeviceEditor.h"
#include "ui/loopdevices/windows/FormConfig.h"
#include "ui/program/ProgramAssembly.h"
#include "ui/startup/AppContext.h"
#include "ui/tree/TreeNodes.h"
#include "ui/windows/PanelWindowLauncher.h"
#include "ui/windows/MenuStateApply.h"
#include "ui/windows/replicas/ReplicaPageControl.h"

namespace qorv {
namespace {

using namespace test;

class TcpIpConnection : public TProjectWindowFixture
{
protected:
    void SetUp() override
    {
        RegisterReports();
        ASSERT_NO_FATAL_FAILURE(
            OpenProject({{TPanelType::RuvoA, QStringLiteral("PANEL1")}, {TPanelType::RuvoB, QStringLiteral("PANEL2")}}));
        Select(QStringLiteral("PANEL1"));
        ASSERT_TRUE(View().Panels().CurrentTovraPanel());
        ASSERT_TRUE(Sim.Started());
        ASSERT_TRUE(Sim.Control(QStringLiteral("set brand 2")));
        ASSERT_TRUE(Sim.Control(QStringLiteral("set password ") + Panel().Panel().Password()));
        ASSERT_TRUE(Sim.Control(QStringLiteral("load " QORV_TEST_FIXTURES "/sim/addressable/write-one-loop")));
        TPanelStatus::Create().SetFileName(TovraFiles->PanelLoopStatusPath(QStringLiteral("PANEL1")));
    }
    void TearDown() override
    {
        if (Manager().State() != ITovraSession::ssIdle) {
            Manager().DisconnectFromPanel({});
            WaitUntil([&] { return Manager().State() == ITovraSession::ssIdle; });
        }
        View().Panels().FreeAllPanels();
    }

    TTovraPanel &Panel() { return *View().Panels().CurrentTovraPanel(); }
    TTovraSessionManager &Manager() { return *Harness.Window().Context().SessionManager(); }
    QString StatusLog() { return GetCommStatusForm().EventLog()->toPlainText(); }
    QAbstractButton *Button(const char *Name) { return Control<QAbstractButton>(QLatin1String(Name)); }

    // The current panel's connection method becomes TCP/IP, to the simulator on 127.0.0.1.
    void ReachTheSimulator()
    {
        ASSERT_TRUE(View().Replicas().Tovra()->ShowSheet(QStringLiteral("tsTovraCommunication")));
        Control<QGroupBox>(QStringLiteral("rgTovraConnectionMethod"))->findChild<QButtonGroup *>()->button(2)->click();
        ASSERT_EQ(Panel().Connection_Type(), TConnectionType::ctTcpIp);
        for (const auto &[name, value] : {std::pair("IP1", "127"), {"IP2", "0"}, {"IP3", "0"}, {"IP4", "1"}})
            Panel().TCPIP().SetPropText(QLatin1String(name), QLatin1String(value));
        Panel().TCPIP().SetTCP_IP_Port(Sim.TcpPort());
    }
    // Write To Panel, connecting first; the validation warnings of a new panel are passed.
    void WriteToPanel()
    {
        Harness.Prompter.Answers = {TPromptAnswer::Yes, TPromptAnswer::Yes};
        OnModalOf<ReportPreviewDialog>([](ReportPreviewDialog *Report) { Report->reject(); });
        Button("btnWriteToPanel")->click();
        ASSERT_TRUE(WaitUntil([&] { return StatusLog().contains("Write to panel complete"); }, 30000))
            << StatusLog().toStdString() << Harness.Prompter.Texts().join('|').toStdString();
        ASSERT_TRUE(WaitUntil([&] { return Button("btnReadFromPanel")->isEnabled(); }));
    }
    // Read From Panel, connecting first when not connected, and the panel's data taken over.
    void ReadFromPanel()
    {
        Harness.Prompter.Answers = {TPromptAnswer::Yes, TPromptAnswer::Yes};
        Button("btnReadFromPanel")->click();
        ASSERT_TRUE(WaitUntil([&] { return Harness.Prompter.Texts().contains("Read from panel complete"); }, 30000))
            << StatusLog().toStdString() << Harness.Prompter.Texts().join('|').toStdString();
        ASSERT_TRUE(Harness.Prompter.Texts().contains("Overwrite QORV data with panel data?"));
    }
    // Runs Inside on the loop device window of the current panel, then closes it.
    void WithLoopDeviceWindow(const std::function<void(TFormConfig &Config)> &Inside)
    {
        bool opened = false;
        OnModalOf<TFormConfig>([&](TFormConfig *Config) {
            opened = true;
            Inside(*Config);
            Config->reject();
        });
        Harness.Window().PanelWindows().ShowDeviceConfigurationForm();
        EXPECT_TRUE(opened);
    }

    // The four octets and the port of the panel's TCP/IP connection settings.
    QString ConnectionAddress(TTovraPanel &Of)
    {
        TPropTCPIP &tcpip = Of.TCPIP();
        return QStringLiteral("%1.%2.%3.%4:%5")
            .arg(tcpip.IP1()).arg(tcpip.IP2()).arg(tcpip.IP3()).arg(tcpip.IP4()).arg(tcpip.TCP_IP_Port());
    }
    // The address row of the settings in the inspector, as the user reads it.
    QString ShownAddress()
    {
        const TInspectorModel &rows = *Inspector().Model();
        for (int row = 0; row < rows.rowCount(); ++row)
            if (rows.PropertyName(row) == QStringLiteral("IP1"))
                return rows.index(row, TInspectorModel::ValueColumn).data().toString();
        return QStringLiteral("(no address row)");
    }

    TPanelSim Sim{{QStringLiteral("--family"), QStringLiteral("addressable")}};
};

TEST_F(TcpIpConnection, TheTypedAddressIsKeptAndUsedAfterAWriteAndARead)
{
    const TProgramAssembly assembly(Harness.Window());
    ASSERT_TRUE(View().Replicas().Tovra()->ShowSheet(QStringLiteral("tsTovraCommunication")));
    Control<QGroupBox>(QStringLiteral("rgTovraConnectionMethod"))->findChild<QButtonGroup *>()->button(2)->click();
    ASSERT_EQ(Panel().Connection_Type(), TConnectionType::ctTcpIp);
    ASSERT_EQ(Inspector().CurrentObject(), &Panel().TCPIP());
    // The panel's own address on its network, and the address this machine reaches it by.
    for (const auto &[name, value] : {std::pair("IP1", "127"), {"IP2", "0"}, {"IP3", "0"}, {"IP4", "2"}})
        Panel().Panel().SetPropText(QLatin1String(name), QLatin1String(value));
    for (const auto &[name, value] : {std::pair("IP1", "127"), {"IP2", "0"}, {"IP3", "0"}, {"IP4", "1"}})
        Panel().TCPIP().SetPropText(QLatin1String(name), QLatin1String(value));
    Panel().TCPIP().SetTCP_IP_Port(Sim.TcpPort());
    const QString typed = QStringLiteral("127.0.0.1:%1").arg(Sim.TcpPort());
    ASSERT_EQ(ConnectionAddress(Panel()), typed);

    Button("btnConnect")->click();
    ASSERT_TRUE(WaitUntil([&] { return Manager().State() == ITovraSession::ssConnected; }))
        << StatusLog().toStdString() << Harness.Prompter.Texts().join('|').toStdString();

    // A new panel's correlations give validation warnings: write all the same, after their report.
    Harness.Prompter.Answers = {TPromptAnswer::Yes};
    OnModalOf<ReportPreviewDialog>([](ReportPreviewDialog *Report) { Report->reject(); });
    Button("btnWriteToPanel")->click();
    ASSERT_TRUE(WaitUntil([&] { return StatusLog().contains("Write to panel complete"); }, 30000))
        << Harness.Prompter.Texts().join('|').toStdString();
    ASSERT_TRUE(WaitUntil([&] { return Button("btnReadFromPanel")->isEnabled(); }));
    EXPECT_EQ(ConnectionAddress(Panel()), typed);
    EXPECT_EQ(Inspector().CurrentObject(), &Panel().TCPIP());
    EXPECT_EQ(ShownAddress(), QStringLiteral("127.0.0.1"));
    // The panel was given its own address.
    QTemporaryDir dump;
    ASSERT_TRUE(Sim.Control(QStringLiteral("dump ") + dump.path()));
    QFile image(dump.filePath(QStringLiteral("image-0-0-0.bin")));
    ASSERT_TRUE(image.open(QIODevice::ReadOnly));
    EXPECT_EQ(image.readAll().mid(76, 4).toHex(), "7f000002");

    // A connection after the write goes to the typed address.
    Button("btnConnect")->click();
    ASSERT_TRUE(WaitUntil([&] { return Manager().State() == ITovraSession::ssIdle; }));
    // The read connects by itself ("Not connected to the panel, would you like to connect?") and
    // replaces the project's panel with the panel's data.
    Harness.Prompter.Answers = {TPromptAnswer::Yes, TPromptAnswer::Yes};
    Button("btnReadFromPanel")->click();
    ASSERT_TRUE(WaitUntil([&] { return Harness.Prompter.Texts().contains("Read from panel complete"); }, 30000))
        << StatusLog().toStdString() << Harness.Prompter.Texts().join('|').toStdString();
    ASSERT_TRUE(Harness.Prompter.Texts().contains("Overwrite QORV data with panel data?"));
    EXPECT_EQ(ConnectionAddress(Panel()), typed);
    EXPECT_EQ(Panel().Panel().IP4(), 2);
    auto saved = CreateTovraPanel(TPanelType::RuvoA);
    ASSERT_TRUE(saved->LoadFromFile(Folder + QStringLiteral("PANEL1.XML")));
    saved->CreateProperties();
    EXPECT_EQ(ConnectionAddress(*saved), typed);
    EXPECT_EQ(saved->Panel().IP4(), 2);
    saved->Devices().ClearAllDevices();
}

TEST_F(TcpIpConnection, DeviceStatusUploadEndsOnTheReplyWithoutData)
{
    const TProgramAssembly assembly(Harness.Window());
    ASSERT_NO_FATAL_FAILURE(ReachTheSimulator());
    Button("btnConnect")->click();
    ASSERT_TRUE(WaitUntil([&] { return Manager().State() == ITovraSession::ssConnected; }))
        << StatusLog().toStdString() << Harness.Prompter.Texts().join('|').toStdString();
    // The panel has no device to report: its first page is a reply without data.
    ASSERT_TRUE(Sim.Control(QStringLiteral("answer 145 -")));
    Harness.Prompter.Answers = {TPromptAnswer::Yes}; // "Would you like to upload new data from panel?"
    // The report that follows asks for its filter first.
    OnModalOf<QDialog>([](QDialog *Filter) { Filter->reject(); });
    FindMenuItem(Harness.Window(), QStringLiteral("mnuReportPanelDeviceStatus"))->trigger();
    EXPECT_TRUE(WaitUntil([&] { return StatusLog().contains("Device Status Report Upload Complete"); }, 20000))
        << StatusLog().toStdString();
    EXPECT_FALSE(StatusLog().contains("Packet Size Error")) << StatusLog().toStdString();
}

TEST_F(TcpIpConnection, ATwoAddressModuleKeepsItsLinkThroughAWriteAndARead)
{
    const TProgramAssembly assembly(Harness.Window());
    Select(QStringLiteral("PANEL2"));
    ASSERT_EQ(Panel().GetModel(), TPanelType::RuvoB);
    ASSERT_NO_FATAL_FAILURE(ReachTheSimulator());
    ASSERT_TRUE(Sim.Control(QStringLiteral("set model 102")));
    // The panel knows the two addresses it was written: loop 1, device indexes 127 and 128.
    QByteArray valid(66, '\0');
    valid[1 + 127 / 8] = char(0x01);
    valid[1 + 128 / 8] = char(0x80);
    ASSERT_TRUE(Sim.Control(QStringLiteral("answer 156 01 ") + QString::fromLatin1(valid.toHex())));

    const int m20 = Ord(TDeviceModel::Wexo_M20);
    const auto rowOf = [](TFormConfig &Config, int Address) { return Config.Editor().CurrentGrid().RowOfAddress(Address); };
    WithLoopDeviceWindow([&](TFormConfig &Config) {
        Config.Pages()->setCurrentIndex(1); // the modules of loop 1
        EXPECT_TRUE(Config.DropModel(rowOf(Config, 128), m20));
    });
    const auto link = [&](int Address) {
        TPropDevice *device = Panel().Devices().DeviceByAddress(1, Address);
        return device ? QStringLiteral("%1/%2/%3").arg(device->Child_Address()).arg(device->Parent_Address()).arg(device->Start_Address())
                      : QStringLiteral("none");
    };
    ASSERT_EQ(link(128), QStringLiteral("129/0/128"));
    ASSERT_EQ(link(129), QStringLiteral("0/128/128"));

    ASSERT_NO_FATAL_FAILURE(WriteToPanel());
    ASSERT_NO_FATAL_FAILURE(ReadFromPanel());
    EXPECT_EQ(link(128), QStringLiteral("129/0/128"));
    EXPECT_EQ(link(129), QStringLiteral("0/128/128"));

    // The pair goes as one.
    WithLoopDeviceWindow([&](TFormConfig &Config) {
        Config.Pages()->setCurrentIndex(1);
        Config.SelectCell(rowOf(Config, 128), false);
        Config.DeleteSelectedClick();
    });
    EXPECT_EQ(link(128), QStringLiteral("none"));
    EXPECT_EQ(link(129), QStringLiteral("none"));
}

} // namespace
} // namespace qorv
