/*
 * Checks how a filter choice becomes the filter text and caption of a report, and how TTovraPanel
 * turns a print call into a preview request. The dialogs are replaced by prepared answers and the
 * previews by a recorder, so no window opens and no report is drawn. Each print call is judged by
 * two traces: the requests in Reports.Previews and the order of window actions in Ui.Calls. SetUp
 * clears the second list after opening the panel, so a test sees only what its own calls add.
 */
#include "PanelFixture.h"

#include "documents/DefaultTovraPanel.h"
#include "foundation/UsFormat.h"
#include "panels/TovraPanel.h"
#include "panels/TovraReportFilters.h"

namespace qorv::test {

namespace {

// The filter dialogs as a user would answer them.
class TFakeFilters : public ITovraReportFilters
{
public:
    // An empty optional stands for a dialog that was cancelled, which is also the state each test
    // starts in. The history and walk test dialogs share one answer.
    std::optional<TDateFilterChoice> DateChoice;
    std::optional<TDeviceStatusChoice> StatusChoice;
    std::optional<int> SensitivityChoice;
    std::optional<TDateFilterChoice> AskHistoryFilter() override { return DateChoice; }
    std::optional<TDateFilterChoice> AskWalkTestFilter() override { return DateChoice; }
    std::optional<TDeviceStatusChoice> AskDeviceStatusFilter() override { return StatusChoice; }
    std::optional<int> AskSensitivityFilter() override { return SensitivityChoice; }
};

// Filter texts are compared character by character, so spacing and order in this condition matter.
const QString Others = "State <> '' and State <> 'Monitor' and State <> 'Alarm*' and State <> 'Supervisory' and "
                       "State <> 'Trouble' and State <> 'Disable' and State <> 'LatchedOut'";

TDeviceStatusChoice Ticked(std::initializer_list<int> Boxes)
{
    // The braces set every box to false, so only the boxes named by the caller are ticked.
    TDeviceStatusChoice choice{};
    for (int box : Boxes)
        choice[size_t(box)] = true;
    return choice;
}

TEST(TovraReportFilterTest, FiltersAndCaptions)
{
    const QDate date(2026, 3, 9);
    const TReportFilter alarms = HistoryFilter({1, true, date});
    EXPECT_EQ(alarms.EventTypeFilter, "Alarm");
    EXPECT_TRUE(alarms.Filtered);
    // The expected date uses the same local format as the code under test, so the check does not
    // depend on the machine's settings.
    EXPECT_EQ(alarms.Caption, "All Alarm Events from " + date.toString(LocalDateFormat()));
    EXPECT_EQ(alarms.FromDate, date);
    // With the flag off the date is ignored, even though one is given: FromDate stays null and the
    // caption has no from part.
    const TReportFilter all = HistoryFilter({0, false, date});
    EXPECT_FALSE(all.Filtered);
    EXPECT_EQ(all.Caption, "All Events");
    EXPECT_TRUE(all.FromDate.isNull());
    EXPECT_EQ(HistoryFilter({2, false, date}).EventTypeFilter, "Trouble");

    const TReportFilter troubles = WalkTestFilter({2, false, date});
    // History filters carry an event type, while walk test filters carry a condition on State. The
    // brackets around Trouble and their absence for Alarm are part of the expected text.
    EXPECT_EQ(troubles.FilterText, "(State = 'Trouble')");
    EXPECT_EQ(troubles.Caption, "All Trouble Events");
    EXPECT_EQ(WalkTestFilter({1, false, date}).FilterText, "State = 'Alarm*'");
    EXPECT_FALSE(WalkTestFilter({0, false, date}).Filtered);

    struct Case
    {
        std::initializer_list<int> Boxes;
        QString Filter;
        QString Caption;
    };
    // Boxes 0 to 7 are Monitor, Alarm, Supervisory, Trouble, Disable, other conditions, LatchedOut
    // and Disabled Groups. Plain states are joined by or with no space before it; when box 5 is
    // ticked as well, both halves are put in brackets, as for boxes 0 and 5.
    const Case cases[] = {
        {{1, 3}, "State = 'Alarm*'or State = 'Trouble'", "Alarm, Trouble"},
        {{5}, Others, "Other Conditions"},
        {{0, 5}, "(State = 'Monitor') or (" + Others + ")", "Monitor, Other Conditions"},
        {{2, 4, 6, 7}, "State = 'Supervisory'or State = 'Disable'or State = 'LatchedOut'or State = 'Disabled Groups'",
         "Supervisory, Disable, Latched, Disabled Group"},
    };
    for (const Case &c : cases) {
        const auto filter = DeviceStatusFilter(Ticked(c.Boxes));
        ASSERT_TRUE(filter);
        EXPECT_TRUE(filter->Filtered);
        EXPECT_EQ(filter->FilterText, c.Filter);
        EXPECT_EQ(filter->Caption, c.Caption);
    }
    // No box ticked gives no filter at all, which is not the same as an unfiltered report.
    EXPECT_FALSE(DeviceStatusFilter(Ticked({})));

    EXPECT_EQ(SensitivityFilter(1).FilterText, "Dirty >= 20");
    EXPECT_EQ(SensitivityFilter(2).Caption, "Devices >= 80% Dirty");
    // Choice 0 means all devices and sets no condition, while 1 and 2 stand for limits of 20 and
    // 80 percent.
    EXPECT_FALSE(SensitivityFilter(0).Filtered);
    EXPECT_EQ(SensitivityFilter(0).Caption, "All Devices");
}

class TovraReportsTest : public PanelFixture
{
protected:
    // Declared before the panel and therefore destroyed after it. The services keep only a pointer
    // to this object, so it has to outlive any use by the panel.
    TFakeFilters Filters;
    std::unique_ptr<TTovraPanel> Panel;

    void SetUp() override
    {
        PanelFixture::SetUp();
        PanelServices().TovraFilters = &Filters;
        Panel = Open<TTovraPanel>("P1", ITovraPanel::BuildDefaultTovraPanelXml("P1", "TarnD"));
        Panel->SetPanelName("P1");
        Panel->Panel().SetFirmware_Version("4.20");
        Ui.Calls.clear();
    }
    // The content is a mere placeholder: what the print calls need is that the file exists, since
    // the recorder never draws a report from it.
    QString DataFile(const char *Extension)
    {
        const QString path = Dir.filePath(QStringLiteral("P1.") + QLatin1String(Extension));
        Write(path, "x");
        return path;
    }
};

TEST_F(TovraReportsTest, HistoryNeedsItsFileAndAFilter)
{
    Filters.DateChoice = TDateFilterChoice{1, true, QDate(2026, 3, 9)};
    Panel->PrintHistoryReport(Dir.filePath("None.HST"));
    const QString history = DataFile("HST");
    // The file now exists but the dialog is cancelled. Either condition alone has to stop the
    // report silently, with no preview and no message.
    Filters.DateChoice.reset();
    Panel->PrintHistoryReport(history);
    EXPECT_TRUE(Reports.Previews.empty());
    EXPECT_TRUE(Ui.Calls.isEmpty());

    Filters.DateChoice = TDateFilterChoice{1, true, QDate(2026, 3, 9)};
    Panel->PrintHistoryReport(history);
    ASSERT_EQ(Reports.Previews.size(), 1u);
    const TPanelReportRequest &request = Reports.Previews[0];
    EXPECT_EQ(request.Kind, TReportKind::TovraHistory);
    EXPECT_EQ(request.ProjectName, "Project X");
    EXPECT_EQ(request.DataFile, history);
    EXPECT_EQ(request.PanelVersion, "4.20");
    EXPECT_EQ(request.EventTypeFilter, "Alarm");
    EXPECT_EQ(request.FromDate, QDate(2026, 3, 9));
    EXPECT_TRUE(request.FilterCaption.startsWith("All Alarm Events from "));
    // The whole list is compared, so the notice must come before the preview and nothing else may
    // happen. The expected sequence ends with two close calls.
    EXPECT_EQ(Ui.Calls, (QStringList{"notice", "preview", "close", "close"}));
}

TEST_F(TovraReportsTest, FilteredReportsCarryTheirFilter)
{
    // The date is left empty because the flag is off. Choice 2 selects the Trouble events.
    Filters.DateChoice = TDateFilterChoice{2, false, {}};
    Panel->PrintWalkTestReport(DataFile("WAT"));
    Filters.StatusChoice = Ticked({1, 3});
    Panel->PrintDeviceStatusReport(DataFile("ADS"));
    Filters.SensitivityChoice = 1;
    Panel->PrintSensitivityReport(DataFile("SEN"));
    ASSERT_EQ(Reports.Previews.size(), 3u);
    EXPECT_EQ(Reports.Previews[0].Kind, TReportKind::TovraWalkTest);
    EXPECT_EQ(Reports.Previews[0].FilterText, "(State = 'Trouble')");
    EXPECT_EQ(Reports.Previews[1].Kind, TReportKind::TovraDeviceStatus);
    EXPECT_EQ(Reports.Previews[1].FilterCaption, "Alarm, Trouble");
    EXPECT_EQ(Reports.Previews[2].Kind, TReportKind::TovraSensitivity);
    EXPECT_EQ(Reports.Previews[2].FilterText, "Dirty >= 20");
    EXPECT_EQ(Reports.Previews[2].Panel, Panel.get());
    for (const TPanelReportRequest &request : Reports.Previews) {
        EXPECT_TRUE(request.Filtered);
        EXPECT_EQ(request.ProjectName, "Project X");
    }
}

TEST_F(TovraReportsTest, DeviceStatusWithoutConditionShowsNoReport)
{
    // The dialog was answered here, but with nothing ticked. Unlike a cancelled dialog, this has
    // to tell the user why no report appears.
    Filters.StatusChoice = Ticked({});
    Panel->PrintDeviceStatusReport(DataFile("ADS"));
    EXPECT_TRUE(Reports.Previews.empty());
    EXPECT_EQ(Ui.Calls, QStringList{"message:None of the option is selected"});
}

TEST_F(TovraReportsTest, WithoutFilterDialogsNoFilteredReportRuns)
{
    // Without a filter provider the print calls behave as if the dialog had been cancelled and
    // must not use the null pointer.
    PanelServices().TovraFilters = nullptr;
    Panel->PrintHistoryReport(DataFile("HST"));
    Panel->PrintSensitivityReport(DataFile("SEN"));
    EXPECT_TRUE(Reports.Previews.empty());
}

TEST_F(TovraReportsTest, ReleasingReportNeedsAReleasingModule)
{
    QStringList errors;
    Panel->OnErrorMessage = [&](TPanelBase *, const QString &text) { errors.append(text); };
    // The default document has no releasing module, so the call returns false, reports through the
    // callback and still closes its notice.
    EXPECT_FALSE(Panel->PrintRELReport(XmlPath("P1")));
    EXPECT_EQ(errors, QStringList{"No Rel Devices"});
    EXPECT_TRUE(Reports.Previews.empty());
    EXPECT_EQ(Ui.Calls.last(), "close");

    Panel->Document().Devices().Loops().item(0).Modules().Add().SetText("Model", "Wexo_M43");
    // Saved so that the file whose path is passed to the report holds the new module too, not just
    // the document in memory.
    ASSERT_TRUE(Panel->Save());
    EXPECT_TRUE(Panel->PrintRELReport(XmlPath("P1")));
    ASSERT_EQ(Reports.Previews.size(), 1u);
    EXPECT_EQ(Reports.Previews[0].Kind, TReportKind::Releasing);
    EXPECT_TRUE(Reports.Previews[0].HasReleasingDevices);
    EXPECT_EQ(Reports.Previews[0].ProjectName, "Project Object");
    EXPECT_EQ(Reports.Previews[0].Panel, Panel.get());
    // Still the one error from the first attempt, so the successful run added none.
    EXPECT_EQ(errors.size(), 1);
}

TEST_F(TovraReportsTest, ValidationReport)
{
    Panel->PrintValidationReport();
    EXPECT_EQ(Ui.Calls, QStringList{"message:P1 Project Validation file not found!"});
    Ui.Calls.clear();
    Write(Files->PanelValidationPath("P1"), "x");
    Panel->PrintValidationReport();
    ASSERT_EQ(Reports.Previews.size(), 1u);
    EXPECT_EQ(Reports.Previews[0].Kind, TReportKind::ProjectValidation);
    EXPECT_TRUE(Reports.Previews[0].NoMinimise);
    EXPECT_EQ(Reports.Previews[0].Panel, Panel.get());
    // The main window is disabled before anything else and enabled last, so it cannot be used
    // while the report is open.
    EXPECT_EQ(Ui.Calls.first(), "disable");
    EXPECT_EQ(Ui.Calls.last(), "enable");
    // A failing preview still enables the main window and closes the notice.
    Reports.Fail = true;
    Ui.Calls.clear();
    EXPECT_THROW(Panel->PrintValidationReport(), std::runtime_error);
    EXPECT_EQ(Ui.Calls.mid(Ui.Calls.size() - 2), (QStringList{"close", "enable"}));
}

TEST_F(TovraReportsTest, ConfigurationDialerDifferenceAndStatus)
{
    // The status report does nothing even though its file exists, so it adds neither a window
    // action nor a preview.
    Panel->PrintStatusReport(DataFile("STA"));
    EXPECT_TRUE(Ui.Calls.isEmpty());
    Panel->PrintPanelReport(XmlPath("P1"));
    Panel->PrintDialerReport(XmlPath("P1"));
    Panel->PrintDiffReport("P1");
    ASSERT_EQ(Reports.Previews.size(), 3u);
    EXPECT_EQ(Reports.Previews[0].Kind, TReportKind::TovraPanel);
    EXPECT_EQ(Reports.Previews[0].ProjectName, "Project Object");
    EXPECT_EQ(Reports.Previews[0].Panel, Panel.get());
    EXPECT_EQ(Reports.Previews[1].Kind, TReportKind::TovraDialer);
    EXPECT_EQ(Reports.Previews[1].ProjectName, "Project Object");
    EXPECT_EQ(Reports.Previews[2].Kind, TReportKind::TovraDiff);
    // The difference report passes on the panel name it was given, where the history report passes
    // a file path.
    EXPECT_EQ(Reports.Previews[2].DataFile, "P1");
    EXPECT_EQ(Reports.Previews[2].ProjectName, "Project X");
    // The slice starts at the first busy and runs to the end of the list. A match therefore also
    // proves that the two reports before it never set the busy state.
    EXPECT_EQ(Ui.Calls.mid(Ui.Calls.indexOf("busy")), (QStringList{"busy", "notice", "restore", "preview", "close", "close"}));
}

TEST_F(TovraReportsTest, FailingPreviewClosesTheNotice)
{
    Reports.Fail = true;
    // The exception has to reach the caller, and the notice has to be closed on the way out or it
    // would stay on screen.
    EXPECT_THROW(Panel->PrintPanelReport(XmlPath("P1")), std::runtime_error);
    EXPECT_EQ(Ui.Calls.last(), "close");
    // Cleared so that the close left by the first report cannot satisfy the check for the second.
    Ui.Calls.clear();
    EXPECT_THROW(Panel->PrintDiffReport("P1"), std::runtime_error);
    EXPECT_EQ(Ui.Calls.last(), "close");
}

} // namespace
} // namespace qorv::test
