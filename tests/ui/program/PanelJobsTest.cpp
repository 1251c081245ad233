// The communication jobs a user starts from the menus and the loop map, in the assembled program
// against the panel simulator (TCP on 127.0.0.1; the device status over a socat pseudo-terminal):
// the report uploads and their files, the status polling of a two-loop panel, the mapping upload
// while the panel maps, the loop map's status history, and a job started while another waits.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QTextEdit>

#include "LinkFixture.h"
#include "PanelSim.h"
#include "ProgramFixture.h"
#include "ScopedSettings.h"
#include "StackingUser.h"
#include "Watchdog.h"
#include "comm/TovraSessionManager.h"
#include "comm/TovraSessionPanelAdapter.h"
#include "comm/windows/BusyForm.h"
#include "comm/windows/CommStatusForm.h"
#include "comm/windows/FormCommunication.h"
#include "diagnostics/DiagnosticsRegistry.h"
#include "diagnostics/IDiagnostics.h"
#include "diagnostics/windows/FormActualExpected.h"
#include "diagnostics/windows/FormDiagnostics.h"
#include "diagnostics/windows/FormMap.h"
#include "foundation/controls/OrvelColorStringGrid.h"
#include "properties/PropTCPIP.h"
#include "reportengine/render/ReportPreviewDialog.h"
#include "reports/windows/FormBaseFilter.h"
#include "ui/windows/MainWindowConvComm.h"

namespace qorv {
namespace {

using namespace test;

// Generous: a job connects, pages and disconnects; one that loses a reply waits for its
// retransmission.
constexpr int JobMs = 30000;

class PanelJobs : public TProgramFixture
{
protected:
    void SetUp() override
    {
        // The program starts without a loop-status history; so does each test.
        FRegistry = ReplaceDiagnosticsRegistry();
        TProgramFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        OpenProjectWithDetector();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(Sim.Started());
        ASSERT_TRUE(Sim.Control(QStringLiteral("set brand 2")));
        ASSERT_TRUE(Sim.Control(QStringLiteral("set password ") + AddressablePanel->Panel().Password()));
        ReachOverTcp(*AddressablePanel, 60);
    }
    void TearDown() override
    {
        TTovraSessionManager &manager = Manager();
        if (manager.State() != TTovraSessionManager::ssIdle) {
            manager.DisconnectFromPanel({});
            WaitUntil([&] { return manager.State() == TTovraSessionManager::ssIdle; });
        }
        GetCommStatusForm().hide();
        TProgramFixture::TearDown();
        ReplaceDiagnosticsRegistry(std::move(FRegistry));
    }

    TTovraSessionManager &Manager() { return *Window().Context().SessionManager(); }
    static QString StatusLog() { return GetCommStatusForm().EventLog()->toPlainText(); }
    // The requests the simulator took that match Pattern.
    QStringList Requests(const QString &Pattern) { return Sim.Requests().filter(QRegularExpression(Pattern)); }

    // The panel's TCP/IP connection goes to the simulator, polling every RefreshSeconds.
    void ReachOverTcp(TTovraPanel &Panel, int RefreshSeconds)
    {
        Panel.Panel().SetConnection_Type(TConnectionType::ctTcpIp);
        for (const auto &[name, value] : {std::pair("IP1", "127"), {"IP2", "0"}, {"IP3", "0"}, {"IP4", "1"}})
            Panel.TCPIP().SetPropText(QLatin1String(name), QLatin1String(value));
        Panel.TCPIP().SetTCP_IP_Port(Sim.TcpPort());
        Panel.TCPIP().SetRefresh_Rate(RefreshSeconds);
    }
    // The panel's COM port 1 is the simulator's pseudo-terminal, through socat.
    void ReachOverComPort(TTovraPanel &Panel)
    {
        const QString device = PtyDir.filePath(QStringLiteral("ttyQORV"));
        ASSERT_TRUE(Pty.Start(Sim, device));
        Settings = std::make_unique<TScopedSettings>(QStringList{QStringLiteral("ComPortDevice1=") + device});
        Panel.Panel().SetConnection_Type(TConnectionType::ctComPort);
        Panel.ComPort().SetCom_Port_Number(TComPort(0));
    }

    bool Connect()
    {
        Choose(QStringLiteral("TovraConnect"));
        return WaitUntil([&] { return Manager().State() == TTovraSessionManager::ssConnected; });
    }

    // Chooses a report of uploaded data, uploads new data (connecting first), confirms the report's
    // filter and returns the text of the report shown.
    QString UploadAndPreview(const QString &Menu)
    {
        Harness.Prompter.Answers = {TPromptAnswer::Yes, TPromptAnswer::Yes};
        auto shown = std::make_shared<QString>();
        OnModalOf<TFormBaseFilter>([](TFormBaseFilter *Filter) { Filter->OkButton()->click(); },
                                   QDeadlineTimer(JobMs));
        OnModalOf<ReportPreviewDialog>(
            [shown](ReportPreviewDialog *Report) {
                *shown = ReportPreviewText(Report);
                Report->reject();
            },
            QDeadlineTimer(JobMs));
        Choose(Menu);
        EXPECT_TRUE(WaitUntil([&] { return !shown->isEmpty(); }, JobMs))
            << StatusLog().toStdString() << ShownTexts().join('|').toStdString();
        EXPECT_TRUE(WaitUntil([&] { return Manager().State() == TTovraSessionManager::ssIdle; }));
        return *shown;
    }

    // The texts of the message boxes the program opens in the next seconds, each closed (a box left
    // open would hold the test).
    static std::shared_ptr<QStringList> CloseMessageBoxes()
    {
        auto texts = std::make_shared<QStringList>();
        OnModalOf<QMessageBox>([texts](QMessageBox *Box) {
            *texts << Box->text();
            Box->close();
        });
        return texts;
    }

    // How often Text is in the file.
    static int CountIn(const QString &FileName, const QString &Text)
    {
        QFile file(FileName);
        return file.open(QIODevice::ReadOnly) ? int(QString::fromLatin1(file.readAll()).count(Text)) : -1;
    }
    static int LoopStatusItems(const QString &Panel)
    {
        return IDiagnostics::LoadLoopStatus(StartedTovraFiles().PanelLoopStatusPath(Panel)).Count();
    }

    TPanelSim Sim{{QStringLiteral("--family"), QStringLiteral("addressable")}};
    QTemporaryDir PtyDir;
    TSocatPty Pty;
    std::unique_ptr<TScopedSettings> Settings;

private:
    std::unique_ptr<TDiagnosticsRegistry> FRegistry;
};

struct TUploadCase
{
    const char *Menu;
    const char *Panel;                                    // the simulator's data
    QString (TTovraFiles::*File)(const QString &) const; // the report's data file
    const char *Row;                                      // in every row of the file
    int Rows;                                             // of one upload
    const char *Last;                                     // the last row's text, in the report
};

TEST_F(PanelJobs, EachReportUploadLandsInItsFileAndReplacesTheLastOne)
{
    const TUploadCase cases[] = {
        {"mnuReportPanelHistory", "events 130 4", &TTovraFiles::PanelHistoryPath, "Event ", 4, "Event 4"},
        {"mnuReportPanelWalkTest", "events 144 5", &TTovraFiles::PanelWalkTestPath, "Event ", 5, "Event 5"},
        {"mnuReportDeviceSensitivity", "devices 1 3", &TTovraFiles::PanelSensitivityPath, "Device ", 3, "Device 1.3"},
    };
    for (const TUploadCase &c : cases) {
        SCOPED_TRACE(c.Menu);
        ASSERT_TRUE(Sim.Control(QLatin1String(c.Panel)));
        const QString file = (StartedTovraFiles().*c.File)(QStringLiteral("PANEL1"));
        for (int upload = 1; upload <= 2; ++upload) {
            SCOPED_TRACE(upload);
            const QString report = UploadAndPreview(QLatin1String(c.Menu));
            EXPECT_TRUE(report.contains(QLatin1String(c.Last))) << report.toStdString();
            // Each upload replaces what the last one left.
            EXPECT_EQ(CountIn(file, QLatin1String(c.Row)), c.Rows);
        }
    }
}

// The device status ends only on a reply without data, which the serial link carries.
TEST_F(PanelJobs, TheDeviceStatusUploadedTwiceGivesTheSameRows)
{
    ASSERT_NO_FATAL_FAILURE(ReachOverComPort(*AddressablePanel));
    ASSERT_TRUE(Sim.Control(QStringLiteral("devices 1 3")));
    const QString file = StartedTovraFiles().PanelDeviceStatusPath(QStringLiteral("PANEL1"));
    for (int upload = 1; upload <= 2; ++upload) {
        SCOPED_TRACE(upload);
        const QString report = UploadAndPreview(QStringLiteral("mnuReportPanelDeviceStatus"));
        EXPECT_TRUE(report.contains(QStringLiteral("Device 1.3"))) << report.toStdString();
        EXPECT_EQ(CountIn(file, QStringLiteral("Device ")), 3);
    }
}

TEST_F(PanelJobs, StatusPollingAsksForTheProgressOfBothLoopsOfATwoLoopPanel)
{
    ASSERT_TRUE(Sim.Control(QStringLiteral("set loops 2")));
    ReachOverTcp(*AddressablePanel, 1);
    ASSERT_TRUE(Connect()) << StatusLog().toStdString() << ShownTexts().join('|').toStdString();
    // The diagnostics window polls the loop progress besides the status.
    bool polled = false;
    OnModalOf<TFormDiagnostics>([&](TFormDiagnostics *Diagnostics) {
        polled = WaitUntil([&] { return !Requests(QStringLiteral(" cmd 152 .* arguments 02$")).isEmpty(); }, JobMs);
        Diagnostics->close();
    });
    Choose(QStringLiteral("mnuStatusDiagnostic"));
    EXPECT_TRUE(polled) << Sim.Requests().join('\n').toStdString();
    EXPECT_FALSE(Requests(QStringLiteral(" cmd 152 .* arguments 01$")).isEmpty());
}

TEST_F(PanelJobs, AMappingUploadIsRefusedWhileThePanelMaps)
{
    ASSERT_TRUE(Sim.Control(QStringLiteral("set mapping on")));
    Harness.Prompter.Answers = {TPromptAnswer::Yes}; // connect
    const QString refusal = QStringLiteral("Mapping in progress... Please try again later.\r"
                                           "Use \"Diagnostics -> Loop Status\" to monitor mapping progress");
    const auto boxes = CloseMessageBoxes();
    bool refused = false;
    OnModalOf<TFormMap>([&](TFormMap *Map) {
        QTest::mouseClick(Map->btnRetrieveData(), Qt::LeftButton);
        refused = WaitUntil([&] { return ShownTexts().contains(refusal); }, JobMs);
        Map->reject();
    });
    SelectCode(992, PanelNode(QStringLiteral("PANEL1")));
    EXPECT_TRUE(refused) << StatusLog().toStdString() << ShownTexts().join('|').toStdString();
    EXPECT_TRUE(boxes->isEmpty()) << boxes->join('|').toStdString();
    EXPECT_TRUE(Requests(QStringLiteral(" cmd 132 ")).isEmpty());
    EXPECT_TRUE(Manager().ErrorSeen());
}

// The map of a panel keeps the panel's status in the panel's own history, whether there was none
// before or another panel's.
TEST_F(PanelJobs, TheMapNodeKeepsThePanelsStatusInItsOwnHistory)
{
    // The panel's configuration, which the mapping upload reads first (of the database version the
    // simulator answers with).
    AddressablePanel->Panel().SetDatabase_Version(QStringLiteral("16"));
    const QByteArray image = TTovraSessionPanel(*AddressablePanel).EncodePanelImage();
    ASSERT_TRUE(Sim.Control(QStringLiteral("answer 132 00000000 ") + QString::fromLatin1(image.toHex())));
    AddPanel(QStringLiteral("mnuAddTovraSmall"));
    ASSERT_TRUE(PanelNode(QStringLiteral("PANEL2")).isValid());
    const int panel2 = LoopStatusItems(QStringLiteral("PANEL2"));
    struct TCase
    {
        const char *Name;
        bool NoHistory;
        const char *Status; // a status unlike the one before, so that the history takes an item
    };
    const TCase cases[] = {{"no history yet", true, "set loops 1"}, {"another panel's history", false, "set loops 2"}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        View().SelectNode(c.NoHistory ? Root() : PanelNode(QStringLiteral("PANEL2")));
        if (c.NoHistory)
            ReplaceDiagnosticsRegistry();
        ASSERT_TRUE(Sim.Control(QLatin1String(c.Status)));
        const int before = LoopStatusItems(QStringLiteral("PANEL1"));
        Harness.Prompter.Prompts.clear();
        Harness.Prompter.Answers = {TPromptAnswer::Yes}; // connect
        const auto boxes = CloseMessageBoxes();
        bool uploaded = false;
        OnModalOf<TFormMap>([&](TFormMap *Map) {
            QTest::mouseClick(Map->btnRetrieveData(), Qt::LeftButton);
            uploaded = WaitUntil([&] { return StatusLog().contains(QStringLiteral("Mapping Upload Complete")); }, JobMs);
            Map->reject();
        });
        SelectCode(992, PanelNode(QStringLiteral("PANEL1")));
        EXPECT_TRUE(uploaded) << StatusLog().toStdString() << ShownTexts().join('|').toStdString();
        EXPECT_TRUE(boxes->isEmpty()) << boxes->join('|').toStdString();
        EXPECT_EQ(ShownTexts(), QStringList{QStringLiteral("Not connected to the panel, would you like to connect?")});
        EXPECT_EQ(LoopStatusItems(QStringLiteral("PANEL1")), before + 1);
        EXPECT_TRUE(WaitUntil([&] { return Manager().State() == TTovraSessionManager::ssIdle; }));
    }
    EXPECT_EQ(LoopStatusItems(QStringLiteral("PANEL2")), panel2);
}

TEST_F(PanelJobs, AJobStartedWhileAnotherWaitsShowsThePleaseWaitWindowWhoseCancelDropsIt)
{
    ASSERT_TRUE(Sim.Control(QStringLiteral("events 130 4")));
    ASSERT_TRUE(Sim.Control(QStringLiteral("events 144 4")));
    // The history's first page gets no answer until the link sends the request again.
    ASSERT_TRUE(Sim.Control(QStringLiteral("fault silence next 1 cmd 130")));
    // The filter of every report that comes is cancelled: the reports are not looked at here.
    int reports = 0;
    QTimer filters;
    QObject::connect(&filters, &QTimer::timeout, [&reports] {
        if (auto *filter = qobject_cast<TFormBaseFilter *>(QApplication::activeModalWidget())) {
            ++reports;
            filter->reject();
        }
    });
    filters.start(10);
    ASSERT_TRUE(Connect()) << StatusLog().toStdString() << ShownTexts().join('|').toStdString();
    Harness.Prompter.Answers = {TPromptAnswer::Yes};
    Choose(QStringLiteral("mnuReportPanelHistory"));
    ASSERT_TRUE(WaitUntil([&] { return !Requests(QStringLiteral(" cmd 130 ")).isEmpty(); }));

    // The history upload is a job: the menus offer no other upload while it runs. A job that comes
    // another way (the session's own entry, as the diagnostics windows reach it) waits in the busy
    // window.
    EXPECT_FALSE(Offered(QStringLiteral("mnuReportPanelWalkTest")));
    Manager().ReadWalkTest([] {});
    TBusyForm *busy = nullptr;
    EXPECT_TRUE(WaitUntil([&] {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (auto *form = qobject_cast<TBusyForm *>(window); form && form->isVisible())
                busy = form;
        return busy != nullptr;
    })) << StatusLog().toStdString();
    if (busy) {
        EXPECT_EQ(busy->windowTitle(), QStringLiteral("Please Wait"));
        EXPECT_EQ(QApplication::activeModalWidget(), busy);
        QTest::mouseClick(busy->CancelButton(), Qt::LeftButton);
        EXPECT_FALSE(busy->isVisible());
        EXPECT_TRUE(StatusLog().contains(QStringLiteral("User aborted Mapping Upload from Busy Form")));
    }

    // The history goes on once its request is sent again; the walk test never starts.
    EXPECT_TRUE(WaitUntil([&] { return reports > 0; }, JobMs)) << StatusLog().toStdString();
    EXPECT_EQ(CountIn(StartedTovraFiles().PanelHistoryPath(QStringLiteral("PANEL1")), QStringLiteral("Event ")), 4);
    EXPECT_TRUE(Requests(QStringLiteral(" cmd 144 ")).isEmpty());
    EXPECT_EQ(reports, 1);
}

// The mapping upload, started from the modal loop map: its status window stands over the map, where
// the user sees its progress and its end, and its Close button takes the user's click although the
// map refuses input to every window that does not stand over it.
TEST_F(PanelJobs, TheMappingUploadsStatusWindowStandsOverTheMapAndTakesItsClose)
{
    AddressablePanel->Panel().SetDatabase_Version(QStringLiteral("16"));
    const QByteArray image = TTovraSessionPanel(*AddressablePanel).EncodePanelImage();
    ASSERT_TRUE(Sim.Control(QStringLiteral("answer 132 00000000 ") + QString::fromLatin1(image.toHex())));
    Harness.Prompter.Answers = {TPromptAnswer::Yes}; // connect
    const auto boxes = CloseMessageBoxes();
    TCommStatusForm &status = GetCommStatusForm();
    bool uploaded = false;
    bool overTheMap = false;
    bool closed = false;
    OnModalOf<TFormMap>([&](TFormMap *Map) {
        QTest::mouseClick(Map->btnRetrieveData(), Qt::LeftButton);
        uploaded = WaitUntil([&] { return StatusLog().contains(QStringLiteral("Mapping Upload Complete")); }, JobMs);
        overTheMap = status.isVisible() && status.windowHandle()->transientParent() == Map->windowHandle();
        ExpectStacked(Window(), QStringLiteral("the upload ended"));
        EXPECT_EQ(status.MultiButton()->text(), QStringLiteral("Close"));
        QTest::mouseClick(status.MultiButton(), Qt::LeftButton);
        closed = !status.isVisible();
        Map->reject();
    });
    SelectCode(992, PanelNode(QStringLiteral("PANEL1")));
    EXPECT_TRUE(uploaded) << StatusLog().toStdString() << ShownTexts().join('|').toStdString();
    EXPECT_TRUE(overTheMap);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(boxes->isEmpty()) << boxes->join('|').toStdString();
    EXPECT_TRUE(WaitUntil([&] { return Manager().State() == TTovraSessionManager::ssIdle; }));
}

// A map cell chosen with the mouse shows its device's comparison over the map, the window that asked
// for it, however often it is chosen again while the comparison is up.
TEST_F(PanelJobs, AMapCellsComparisonStandsOverTheMap)
{
    TTovraPanel *mapping = View().Panels().MappingPanel();
    ASSERT_TRUE(mapping);
    TPropDevice *device = mapping->Devices().CreateDevice({1, 1, 1, true, Ord(TDeviceModel::Wexo_M01)});
    ASSERT_TRUE(device);
    device->SetCard_Address(1);
    device->SetCommunicating(true);
    device->SetShort_Address(1);
    // As an upload leaves it: the map reads the mapping copy as saved.
    mapping->Save();
    int shown = 0;
    bool found = false;
    int over = 0;
    OnModalOf<TFormMap>([&](TFormMap *Map) {
        int col = 0, row = 0;
        found = Map->Map() && Map->Map()->FindByAddr(1, col, row);
        if (found) {
            TOrvelColorStringGrid *grid = Map->GridMap();
            const QPoint at = grid->visualRect(grid->model()->index(row, col)).center();
            for (int time = 0; time < 2; ++time) {
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
                const TFormActualExpected *compare = Map->Comparison();
                shown += compare->isVisible();
                over += compare->windowHandle() && compare->windowHandle()->transientParent() == Map->windowHandle();
                ExpectStacked(Window(), QStringLiteral("a map cell chosen"));
            }
        }
        Map->reject();
    });
    SelectCode(992, PanelNode(QStringLiteral("PANEL1")));
    ASSERT_TRUE(found);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(over, 2);
}

// Questions and boxes shown, closed and shown again in turn over each window the program keeps up
// while the user works: the conventional communication log, the communication status, the
// diagnostics and the loop map; a window that is not modal is also hidden and shown again under an
// open question. However they come, each window's chain of transient parents ends at the main
// window and none loops (the program froze, spinning, on one that did).
TEST_F(PanelJobs, DialogsShownInTurnOverEveryKeptWindowStandInOneChain)
{
    TWatchdog watchdog;
    TRealBoxes real;
    const auto inTurn = [&](const QString &Name, QWidget &Kept) {
        watchdog.Arm(std::chrono::seconds(90), "dialogs shown in turn over " + Name.toStdString());
        for (int round = 1; round <= 2; ++round) {
            const QString at = QStringLiteral("%1, round %2: ").arg(Name).arg(round);
            bool asked = false;
            OnModalOf<QMessageBox>([&](QMessageBox *Question) {
                asked = true;
                ExpectStacked(Window(), at + QStringLiteral("the question open"));
                if (!Kept.isModal()) {
                    Kept.hide();
                    Kept.show();
                    ExpectStacked(Window(), at + QStringLiteral("the window shown again under the question"));
                }
                OnModalOf<QMessageBox>([&](QMessageBox *Box) {
                    ExpectStacked(Window(), at + QStringLiteral("a box over the question"));
                    ClickBoxButton(*Box, QMessageBox::Ok);
                });
                real.Boxes().Warning(Name, QStringLiteral("Told"));
                ExpectStacked(Window(), at + QStringLiteral("the box closed"));
                ClickBoxButton(*Question, QMessageBox::No);
            });
            EXPECT_FALSE(real.Boxes().YesNo(Name, QStringLiteral("Asked?")));
            EXPECT_TRUE(asked) << at.toStdString();
            ExpectStacked(Window(), at + QStringLiteral("the question answered"));
        }
        watchdog.Disarm();
    };

    TFormCommunication &log = Window().ConvComm().LogWindow();
    log.show();
    inTurn(QStringLiteral("the communication log"), log);
    log.hide();

    ASSERT_TRUE(Connect()) << StatusLog().toStdString() << ShownTexts().join('|').toStdString();
    // As a job shows it.
    GetCommStatusForm().ShowForJob();
    inTurn(QStringLiteral("the communication status"), GetCommStatusForm());

    bool diagnosed = false;
    OnModalOf<TFormDiagnostics>([&](TFormDiagnostics *Diagnostics) {
        diagnosed = true;
        inTurn(QStringLiteral("the diagnostics"), *Diagnostics);
        Diagnostics->close();
    });
    Choose(QStringLiteral("mnuStatusDiagnostic"));
    EXPECT_TRUE(diagnosed);

    bool mapped = false;
    OnModalOf<TFormMap>([&](TFormMap *Map) {
        mapped = true;
        inTurn(QStringLiteral("the loop map"), *Map);
        Map->reject();
    });
    SelectCode(992, PanelNode(QStringLiteral("PANEL1")));
    EXPECT_TRUE(mapped);
    ExpectStacked(Window(), QStringLiteral("at the end"));
}

} // namespace
} // namespace qorv
