// The panels' report service over the report engine: every panel kind has its builder, a panel's
// request reaches the engine whole, and the real engine previews and saves through it.
// The engine's request is named before the panels' header comes in (see EngineReportRequest.h).
#include "reports/windows/EngineReportRequest.h"

#include "ReportReadBack.h"
#include "ScopedSettings.h"
#include "projects/ActivityLog.h"
#include "reportengine/render/ReportPreviewDialog.h"
#include "reports/Reports.h"
#include "reports/difference/TovraDiffReport.h"

#include "QStringPrinter.h"
#include "reports/windows/PanelReportBridge.h"

#include <gtest/gtest.h>

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

namespace qorv {
namespace {

// The list is written out by hand, so a new kind is covered by the test below only once it is
// added here.
const TReportKind AllKinds[] = {
    TReportKind::ConvHistory,  TReportKind::ConvPanel,         TReportKind::BromPanel,
    TReportKind::PanelStatus,  TReportKind::ConvDiff,          TReportKind::BromDiff,
    TReportKind::TovraHistory, TReportKind::TovraWalkTest,     TReportKind::TovraDeviceStatus,
    TReportKind::TovraSensitivity, TReportKind::TovraPanel,    TReportKind::TovraDialer,
    TReportKind::TovraDiff,    TReportKind::Releasing,         TReportKind::ProjectValidation,
    TReportKind::Project,      TReportKind::User,              TReportKind::Activity,
};

// Collects the names as it goes, because two kinds mapped to one name would both find a builder
// and the first check alone would pass.
TEST(PanelReportBridge, EveryPanelKindHasABuilder)
{
    // Runs here and again in the fixture's SetUp, so it must bear being repeated within one
    // process.
    RegisterReports();
    QStringList kinds;
    for (TReportKind kind : AllKinds) {
        const QString name = EngineReportKind(kind);
        EXPECT_TRUE(HasReportBuilder(name)) << name.toStdString();
        EXPECT_FALSE(kinds.contains(name)) << name.toStdString();
        kinds << name;
    }
    // The loop accepts whatever distinct names have builders; these two pin the actual spelling.
    EXPECT_EQ(EngineReportKind(TReportKind::ConvHistory), QStringLiteral("ConvHistory"));
    EXPECT_EQ(EngineReportKind(TReportKind::TovraPanel), QStringLiteral("TovraPanel"));
}

// The field values differ from one another, so a swapped pair, such as the counts 2 and 4, shows
// up as well as a dropped field.
TEST(PanelReportBridge, TheRequestReachesTheEngineWhole)
{
    int ready = 0;
    TPanelReportRequest request;
    request.Kind = TReportKind::TovraDiff;
    request.ProjectName = "Demo";
    request.DataFile = "PANEL1";
    request.PanelVersion = "1.2";
    request.NACCount = 2;
    request.IDCCount = 4;
    request.FilterText = "State = 'Alarm'";
    request.Filtered = true;
    request.FilterCaption = "Alarms";
    request.EventTypeFilter = "Alarm";
    request.FromDate = QDate(2024, 3, 1);
    request.OnReady = [&] { ++ready; };
    // These addresses are only compared, never followed, so EngineRequest may carry the panel
    // pointers along but must not read through them.
    auto *actual = reinterpret_cast<TTovraPanel *>(0x10);
    auto *expected = reinterpret_cast<TTovraPanel *>(0x20);

    const engine::TEngineReportRequest made = EngineRequest(request, actual, expected);
    EXPECT_EQ(made.Kind, QStringLiteral("TovraDiff"));
    EXPECT_EQ(made.ProjectName, QStringLiteral("Demo"));
    EXPECT_EQ(made.DataFile, QStringLiteral("PANEL1"));
    EXPECT_EQ(made.PanelVersion, QStringLiteral("1.2"));
    EXPECT_EQ(made.NACCount, 2);
    EXPECT_EQ(made.IDCCount, 4);
    EXPECT_EQ(made.FilterText, QStringLiteral("State = 'Alarm'"));
    EXPECT_TRUE(made.Filtered);
    EXPECT_EQ(made.FilterCaption, QStringLiteral("Alarms"));
    EXPECT_EQ(made.EventTypeFilter, QStringLiteral("Alarm"));
    EXPECT_EQ(made.FromDate, QDate(2024, 3, 1));
    // The caller's OnReady must be reachable through the engine's OnStart: one call takes the
    // counter from 0 to 1.
    made.OnStart();
    EXPECT_EQ(ready, 1);
    // The pointer form of any_cast gives null on another type instead of throwing, and the ASSERT
    // stops the test before that null is used.
    const auto *panels = std::any_cast<TDiffReportPanels>(&made.Subject);
    ASSERT_TRUE(panels);
    EXPECT_EQ(panels->Actual, actual);
    EXPECT_EQ(panels->Expected, expected);

    // With the same two pointers but another kind the subject stays empty, so it is the kind that
    // decides, not whether panels were passed.
    request.Kind = TReportKind::ConvDiff;
    EXPECT_FALSE(EngineRequest(request, actual, expected).Subject.has_value());
}

// Gives each test a log file with one entry and a request for it. The member order matters:
// LogFile is built from Temp and Bridge from Settings, and Bridge is destroyed before the settings
// it was given.
class PanelReportBridgeEngine : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterReports();
        // A fatal failure in SetUp keeps the test body from running on a log that was never
        // written.
        ASSERT_TRUE(Log.Open(LogFile));
        ASSERT_TRUE(Log.Add(QStringLiteral("admin"), QStringLiteral("Bridge Check")));
        Request.Kind = TReportKind::Activity;
        Request.DataFile = LogFile;
    }

    QTemporaryDir Temp;
    QString LogFile = Temp.filePath(QStringLiteral("Activity.XML"));
    TActivityLog Log;
    TPanelReportRequest Request;
    test::TScopedSettings Settings;
    TPanelReportBridge Bridge{Settings.Store()};
};

TEST_F(PanelReportBridgeEngine, PreviewShowsTheReportAndRunsItsReadyCallback)
{
    int ready = 0;
    Request.OnReady = [&] { ++ready; };
    Request.NoMinimise = true;
    // Both flags start as true, so the checks at the end also fail if PreviewOpening is never
    // emitted.
    bool onTop = true;
    bool minimise = true;
    QObject::connect(&Bridge, &TPanelReportBridge::PreviewOpening, &Bridge, [&](ReportPreviewDialog &Preview) {
        onTop = Preview.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        minimise = Preview.windowFlags().testFlag(Qt::WindowMinimizeButtonHint);
        // The zero timer fires once the dialog's event loop runs, which closes the preview without
        // a user. Preview still has to return true, so its result does not mean that the dialog
        // was accepted.
        QTimer::singleShot(0, &Preview, &QDialog::reject);
    });
    EXPECT_TRUE(Bridge.Preview(Request));
    EXPECT_EQ(ready, 1);
    EXPECT_FALSE(onTop);
    EXPECT_FALSE(minimise);
}

TEST_F(PanelReportBridgeEngine, PrepareAndSaveWritesThePages)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QString pdf = Temp.filePath(QStringLiteral("Activity.pdf"));
    // "Bridge Check" is the entry SetUp wrote, so finding it shows that the log's data, not just
    // the heading, got onto the pages.
    EXPECT_TRUE(Bridge.PrepareAndSave(Request, pdf));
    const QString text = test::PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Bridge Check"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Activity Report"))) << text.toStdString();
}

TEST_F(PanelReportBridgeEngine, AReportThatCannotBeBuiltReachesTheCaller)
{
    // Nothing creates this file. The exception must pass through Preview to the caller, and must
    // come before PreviewOpening is emitted.
    Request.DataFile = Temp.filePath(QStringLiteral("missing.XML"));
    bool shown = false;
    QObject::connect(&Bridge, &TPanelReportBridge::PreviewOpening, &Bridge, [&] { shown = true; });
    EXPECT_ANY_THROW(Bridge.Preview(Request));
    EXPECT_FALSE(shown);
}

} // namespace
} // namespace qorv
