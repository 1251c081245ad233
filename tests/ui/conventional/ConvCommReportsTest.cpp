// The Reports menu over a fake main window, fake uploads and recording report commands.
#include "ConvCommFakes.h"
#include "PanelFixture.h"
#include "QStringPrinter.h"

#include "panels/TovraModels.h"
#include "panels/TovraPanel.h"
#include "ui/MainMessageBus.h"
#include "ui/ScriptedPrompter.h"
#include "ui/conventional/ConvCommMenus.h"
#include "ui/conventional/ConvCommReports.h"


namespace qorv {
namespace {

using namespace test;

// Clicks the handlers of a TReportMenuController and compares what its collaborators recorded. The
// fake host and the fake uploads write to one shared Log, so a single list shows the order of
// their calls across both. A test picks the panel through Host.Panel where the outcome depends on
// it, sets the prompter's answers before the click, and clears Log between steps. Where an upload
// may be involved, Drain() runs before Log is compared.
class ConvCommReportsTest : public PanelFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because Open belongs to the base fixture.
        PanelFixture::SetUp();
        SetPrompter(&Prompter);
        Kelm = Open<TPanelKelmC>(QStringLiteral("PANEL1"), DefaultKelmCPanelXml());
    }
    void TearDown() override
    {
        // The prompter installed in SetUp is a member of this fixture, so it has to be withdrawn
        // before the fixture is destroyed.
        SetPrompter(nullptr);
        PanelFixture::TearDown();
    }

    // Declaration order matters here: Host and Uploads are built on Log, and Menus on Host,
    // Uploads and Bus. Members are built top to bottom and destroyed bottom to top, so Log
    // outlives those that write to it.
    QStringList Log;
    TScriptedPrompter Prompter;
    TFakeConvHost Host{Log};
    TFakeUploads Uploads{Log};
    MainMessageBus Bus;
    TReportMenuController Menus{Host, Uploads, Bus};
    std::unique_ptr<TPanelKelmC> Kelm;
    std::unique_ptr<TTovraPanel> Tovra = CreateTovraPanel(TPanelType::RuvoA);
};

TEST_F(ConvCommReportsTest, ConventionalHistoryPrintsAtOnce)
{
    Host.Panel = Kelm.get();
    Menus.mnuReportPanelHistoryClick();
    // One entry is the whole log: a conventional panel gets no hiding of floating windows, no
    // opening of data and no question.
    EXPECT_EQ(Log, QStringList{"ReportHistory"});
    EXPECT_TRUE(Prompter.Prompts.isEmpty());
}

TEST_F(ConvCommReportsTest, AddressableUploadsAskFirstAndEndInTheirMessages)
{
    struct TCase
    {
        const char *Name;
        void (TReportMenuController::*Click)();
        // This number must appear in both the "open data" and the "upload" entry. Selector appears
        // in the upload entry alone and is 3 for device status, 0 for the other rows.
        int Report;
        int Selector;
        const char *Printed;
    };
    const std::vector<TCase> cases = {
        {"history", &TReportMenuController::mnuReportPanelHistoryClick, int(TReportUpload::History), 0, "ReportHistory"},
        {"walk test", &TReportMenuController::mnuReportPanelWalkTestClick, int(TReportUpload::WalkTest), 0,
         "ReportWalkTest"},
        {"sensitivity", &TReportMenuController::mnuReportDeviceSensitivityClick, int(TReportUpload::Sensitivity), 0,
         "ReportSensitivity"},
        {"device status", &TReportMenuController::mnuReportPanelDeviceStatusClick, int(TReportUpload::DeviceStatus),
         3, "ReportDeviceStatus"},
    };
    Host.Panel = Tovra.get();
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const QStringList printed = {"hide floating", c.Printed, "restore floating", "hide comm status"};
        // No: the stored data at once.
        Log.clear();
        Prompter.Answers = {TPromptAnswer::No};
        (Menus.*c.Click)();
        // Prompts pile up over the whole loop, so the last text is the one that belongs to this
        // click.
        EXPECT_EQ(Prompter.Texts().last(), QStringLiteral("Would you like to upload new data from panel?"));
        Drain();
        EXPECT_EQ(Log, QStringList{QStringLiteral("open data %1").arg(c.Report)} + printed);
        // Yes: the upload, and the report when it has finished.
        Log.clear();
        Prompter.Answers = {TPromptAnswer::Yes};
        (Menus.*c.Click)();
        Drain();
        // The log stops at the upload, with no printing yet. The extra parentheses are needed
        // because the preprocessor would split the braced list at its commas.
        EXPECT_EQ(Log, (QStringList{QStringLiteral("open data %1").arg(c.Report),
                                    QStringLiteral("upload %1 selector %2").arg(c.Report).arg(c.Selector)}));
        Log.clear();
        // Done() plays the end of the upload. Log was cleared just before, so the printing steps
        // can come from nothing but that.
        Uploads.Done();
        Drain();
        EXPECT_EQ(Log, printed);
    }
}

TEST_F(ConvCommReportsTest, ConfigurationReportsSaveFirst)
{
    Host.Panel = Kelm.get();
    const std::vector<std::pair<void (TReportMenuController::*)(), const char *>> cases = {
        {&TReportMenuController::mnuPanelConfigurationClick, "ReportConfiguration"},
        {&TReportMenuController::mnuReportRELClick, "ReportReleasing"},
        {&TReportMenuController::mnuDialerReportClick, "ReportDialer"},
    };
    for (const auto &[click, report] : cases) {
        Log.clear();
        (Menus.*click)();
        // Both saves lie between "busy" and "not busy" and before the report, so the report is
        // made from saved data. The floating windows come back last.
        EXPECT_EQ(Log, (QStringList{"hide floating", "busy", "save project", "save panels", "not busy", report,
                                    "restore floating"}));
    }
}

TEST_F(ConvCommReportsTest, StatusAndSystemReports)
{
    // Host.Panel is left unset in this test, and the status report still goes out, without the
    // hide and restore steps of the reports below.
    Menus.mnuReportPanelStatusClick();
    EXPECT_EQ(Log, QStringList{"ReportStatus"});
    const std::vector<std::pair<void (TReportMenuController::*)(), const char *>> cases = {
        {&TReportMenuController::mnuReportSystemProjectClick, "ReportProject"},
        {&TReportMenuController::mnuReportSystemUserClick, "ReportUsers"},
        {&TReportMenuController::mnuReportSystemActivityClick, "ReportActivity"},
    };
    for (const auto &[click, report] : cases) {
        Log.clear();
        (Menus.*click)();
        EXPECT_EQ(Log, (QStringList{"hide floating", report, "restore floating"}));
    }
}

TEST_F(ConvCommReportsTest, DifferenceReport)
{
    // Conventional: at once.
    Host.Panel = Kelm.get();
    Menus.mnuReportDifferenceClick();
    EXPECT_EQ(Log, QStringList{"ReportDifference"});
    EXPECT_TRUE(Prompter.Prompts.isEmpty());

    // Addressable, never read, No: nothing.
    Host.Panel = Tovra.get();
    Log.clear();
    Prompter.Answers = {TPromptAnswer::No};
    Menus.mnuReportDifferenceClick();
    EXPECT_EQ(Prompter.Texts(), QStringList{"Do you want to read data from panel?"});
    EXPECT_TRUE(Log.isEmpty());

    // Read before, No: the report of what is stored.
    Host.WasRead = true;
    Prompter.Answers = {TPromptAnswer::No};
    Menus.mnuReportDifferenceClick();
    EXPECT_EQ(Log, (QStringList{"hide floating", "ReportDifference", "restore floating", "hide comm status"}));

    // Yes: a read first.
    Log.clear();
    Prompter.Answers = {TPromptAnswer::Yes};
    Menus.mnuReportDifferenceClick();
    // With Yes the click ends at the read request; the report itself is not part of this click's
    // log.
    EXPECT_EQ(Log, QStringList{"read for difference"});

    // A failure is shown under the handler's name.
    Host.FailReadQuery = true;
    Prompter.Answers = {TPromptAnswer::No};
    Menus.mnuReportDifferenceClick();
    EXPECT_EQ(Prompter.Texts().last(), QStringLiteral("mnuReportDifferenceClick no project entry"));
}

TEST_F(ConvCommReportsTest, ModemPopupFollowsItsMenuItems)
{
    const QList<TPopupLink> links = ModemPopupLinks();
    QStringList menuItems;
    for (const TPopupLink &link : links)
        menuItems << link.MenuItem;
    EXPECT_EQ(menuItems, (QStringList{"mnuReadPanelDialer", "mnuWritePanelDialer", "mnuReadPanelStatus",
                                      "mnuReadPanelHistory", "mnuChangeAccessCode", "mnuComPort", "mnuHangUp"}));
    // An Operator's menus hide Write to Panel: the pop-up hides it too.
    const MenuState state = ModemPopupState([](const QString &item) {
        // Stands in for the main menu: everything is enabled, and one item is hidden.
        TMenuItemState s;
        s.Visible = item != QLatin1String("mnuWritePanelDialer");
        s.Enabled = true;
        return s;
    });
    // The arrow binds tighter than the star, so it is Visible that is dereferenced, not the result
    // of Find. The hidden mnuWritePanelDialer must come out as a hidden PopupWriteToPanel.
    EXPECT_FALSE(*state.Find(QStringLiteral("PopupWriteToPanel"))->Visible);
    EXPECT_TRUE(*state.Find(QStringLiteral("PopupReadFromPanel"))->Visible);
    EXPECT_TRUE(*state.Find(QStringLiteral("PopupHangUp"))->Enabled);
}

} // namespace
} // namespace qorv
