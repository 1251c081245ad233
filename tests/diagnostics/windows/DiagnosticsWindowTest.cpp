// The diagnostics window offscreen: opening, polling, the upload, the pages, closing.
#include "DiagnosticsWindowFixture.h"

#include "FailureOf.h"
#include "ModalDriver.h"
#include "TreeWidgetTexts.h"
#include "diagnostics/windows/DiagnosticsWindowLauncher.h"
#include "diagnostics/AnalogStatus.h"
#include "diagnostics/LoopProgress.h"
#include "diagnostics/MappingError.h"
#include "diagnostics/MessageCounter.h"
#include "diagnostics/PanelStatus.h"
#include "diagnostics/windows/FormLoopStatusHistory.h"
#include "foundation/UsFormat.h"
#include "foundation/controls/LomisALed.h"
#include "panels/PropDevice.h"

#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QValueAxis>

using namespace qorv;
using namespace qorv::test;

// Drives the real diagnostics window offscreen through its clicks, keys and lists, and checks what
// it shows, stores and asks of its host. Tests usually prepare the panel, the host and the stored
// records first, because Open() fills the pages while showing the window. A refresh leaves a
// continuation with the fake session: Complete() runs it as a finished upload, while closing the
// window or emptying it stands for one that did not finish. Records reach the window through the
// shared manager instances, and several tests then read the saved files back from disk. The last
// groups cover the device pages, the loop-status history dialog and the modal launcher.
inline namespace diagnostics_window_test {

class DiagnosticsWindow : public DiagnosticsWindowFixture
{
};

} // namespace

TEST_F(DiagnosticsWindow, OpensOnLoopStatusWithHelpPerPage)
{
    TFormDiagnostics &window = Open();
    EXPECT_EQ(FormDiagnostics.data(), &window);
    EXPECT_EQ(window.windowTitle(), "Diagnostics for P1");
    EXPECT_EQ(window.ActivePage(), TDiagnosticsPage::LoopStatus);
    EXPECT_GE(window.minimumWidth(), 640);
    EXPECT_GE(window.minimumHeight(), 480);
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // The number is cast to the page type, so the expected contexts below depend on the order of
    // its values: loop status 6, device faults 7, analog 8, mapping errors 9, counters 6, device
    // history 12.
    for (int page = 0; page < 6; ++page) {
        window.SetActivePage(TDiagnosticsPage(page));
        window.HelpClick();
    }
    EXPECT_EQ(Host.HelpContexts, (QList<int>{6, 7, 8, 9, 6, 12}));
    ShowDiagnosticsCommStatus("Polling Status");
    EXPECT_EQ(window.lblCommStatusValue()->text(), "Polling Status");
    EXPECT_TRUE(Told.Told.isEmpty()) << Told.Told.join('\n').toStdString();
    Close();
    EXPECT_TRUE(FormDiagnostics.isNull());
    // With no window open the call has to return quietly, since a status text can still arrive
    // after closing.
    ShowDiagnosticsCommStatus("nothing to show it");
}

TEST_F(DiagnosticsWindow, PollsAtHalfTheRateWhileOpen)
{
    TFormDiagnostics &window = Open();
    EXPECT_EQ(Session.Interval, 10000);
    EXPECT_FALSE(Session.StatusOnly);
    EXPECT_EQ(window.lblRefreshRate()->text(), "(Refresh Rate: 10 sec)");
    // The host's ToggleConnection puts the interval back to 5000, as a real connect does, so the
    // window has to double it again after the call.
    window.ConnectClick();
    EXPECT_EQ(Host.Toggles, 1);
    EXPECT_EQ(Session.Interval, 10000) << "still doubled after connecting";
    // The window registers itself with the dispatcher when it opens and has to withdraw on
    // closing; otherwise the dispatcher would keep a pointer to a destroyed window.
    EXPECT_EQ(Dispatcher.View(), &window);
    Close();
    EXPECT_EQ(Session.Interval, 5000);
    EXPECT_TRUE(Session.StatusOnly);
    EXPECT_EQ(Dispatcher.View(), nullptr) << "an answer while closed refreshes nothing";
}

TEST_F(DiagnosticsWindow, RefreshRateOfThreeSeconds)
{
    // Only the panel's setting changes; the session still stands at 5000 from the fixture. The
    // 6000 below therefore shows that the window doubles the panel's rate, not the interval it
    // finds.
    Panel().TCPIP().SetRefresh_Rate(3);
    EXPECT_EQ(Open().lblRefreshRate()->text(), "(Refresh Rate: 6 sec)");
    EXPECT_EQ(Session.Interval, 6000);
}

TEST_F(DiagnosticsWindow, TheFooterShowsItsTextsWholeAtTheSmallestWidth)
{
    // Gives the refresh label a text to fit as well, since both labels share the footer with the
    // long status texts.
    Panel().TCPIP().SetRefresh_Rate(3);
    TFormDiagnostics &window = Open();
    window.resize(window.minimumSize());
    for (const char *text : {"Reading Analog Status Done", "Reading Message Counters for Loop 2 Device 250",
                             "Getting Actual Device Loop 2 Device Index 250 of 250"}) {
        ShowDiagnosticsCommStatus(QString::fromLatin1(text));
        // Runs the pending layout, so the widths compared below belong to the new text.
        QCoreApplication::processEvents();
        for (QLabel *label : {window.lblCommStatusValue(), window.lblRefreshRate()})
            EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(label->text()))
                << label->text().toStdString() << " in a window " << window.width() << " wide";
    }
    EXPECT_EQ(window.lblRefreshRate()->text(), "(Refresh Rate: 6 sec)");
}

TEST_F(DiagnosticsWindow, ClosingDuringAnUploadDropsItsCompletion)
{
    TFormDiagnostics &window = Open();
    window.RefreshClick();
    EXPECT_FALSE(window.pcDiagnostics()->isEnabled());
    // Guards the checks below: without a waiting step, Complete() would return false for the wrong
    // reason.
    ASSERT_TRUE(Session.Continuation);
    Close();
    EXPECT_FALSE(Session.Complete()) << "the reply continuation is cleared";
    // A finished upload enables the host's communication controls once; an empty list shows that
    // the completion never ran.
    EXPECT_TRUE(Host.CommControls.isEmpty());
}

// Defect: a refresh cleared and saved the stored mapping errors as it started: one that failed left
// the record empty under the last good refresh's time.
TEST_F(DiagnosticsWindow, ARefreshThatDoesNotCompleteKeepsTheStoredRecord)
{
    TFormDiagnostics &window = Open();
    // One record fills eight mapping errors, and one counter record fills four counters. These are
    // the numbers looked for on disk and in memory at the end.
    TMappingError::Instance().AddFromStream(QByteArray(TMappingError::RecordSize, '\0'));
    TMappingError::Instance().Save();
    TMessageCounter::Instance().AddFromStream(QByteArray(TMessageCounter::RecordSize, '\0'));
    TMessageCounter::Instance().Save();
    window.RefreshClick();
    ASSERT_TRUE(Session.Continuation);
    // The upload fails part-way: one record came, then the window is closed.
    TMappingError::Instance().AddFromStream(QByteArray(TMappingError::RecordSize, '\1'));
    Close();
    QFile errors(PanelPath(".DME"));
    ASSERT_TRUE(errors.open(QIODevice::ReadOnly));
    // The blank after the tag name keeps longer names that begin the same way out of the count.
    EXPECT_EQ(errors.readAll().count("<MappingError "), 8);
    QFile counters(PanelPath(".DMC"));
    ASSERT_TRUE(counters.open(QIODevice::ReadOnly));
    EXPECT_EQ(counters.readAll().count("<MessageCounter "), 4);
    // What the window shows next comes from the stored record.
    EXPECT_EQ(TMappingError::Instance().Document().Count(), 8);
    EXPECT_EQ(TMessageCounter::Instance().Document().Count(), 4);
}

// A refresh that fails while the window stays open: what it changed in memory as it ran (the
// diagnostics copy, the mapping errors) is put back, and nothing of it is saved later.
TEST_F(DiagnosticsWindow, ARefreshThatFailsPutsBackWhatItChangedInMemory)
{
    TFormDiagnostics &window = Open();
    TMappingError::Instance().AddFromStream(QByteArray(TMappingError::RecordSize, '\0'));
    TMappingError::Instance().Save();
    // Taken before the click, so that the comparison covers everything the refresh does, from its
    // first step on.
    const TDocumentTexts copyBefore = Panel().DocumentTexts();
    const bool unsavedBefore = Panel().HasUnsavedChanges();
    window.RefreshClick();
    ASSERT_TRUE(Session.Continuation);
    // What the upload changed before it failed: the copy's configuration, a record.
    Panel().Panel().SetPropText(QStringLiteral("DST_Start_Hour"), Panel().Panel().GetPropText(QStringLiteral("DST_Start_Hour")) == "7" ? "8" : "7");
    TMappingError::Instance().AddFromStream(QByteArray(TMappingError::RecordSize, '\1'));
    // Makes sure the change took hold; otherwise the later comparison would pass without anything
    // having been put back.
    ASSERT_FALSE(Panel().DocumentTexts() == copyBefore);
    // The session drops the step of a refresh that failed, without running it.
    Session.Continuation = {};
    // Lets the window react to the dropped step through the event loop before the state is
    // compared.
    QCoreApplication::processEvents();
    EXPECT_TRUE(Panel().DocumentTexts() == copyBefore);
    // The text alone is not enough: a panel left marked as changed would differ from its state
    // before the refresh.
    EXPECT_EQ(Panel().HasUnsavedChanges(), unsavedBefore);
    EXPECT_EQ(TMappingError::Instance().Document().Count(), 8);
    EXPECT_TRUE(window.pcDiagnostics()->isEnabled());
}

TEST_F(DiagnosticsWindow, UploadSavesCountersEvenWithTheirTabHidden)
{
    // Has to be set before Open(), which decides on the tabs. It hides the counters page only; the
    // upload still reads, lists and saves the counters.
    Host.Diagnostics = false;
    TFormDiagnostics &window = Open();
    EXPECT_FALSE(window.PageTabVisible(TDiagnosticsPage::AdvancedCounters));
    window.RefreshClick();
    // Plays the part of the upload: the record arrives between the click and the completion, after
    // the refresh has begun.
    TMessageCounter::Instance().AddFromStream(QByteArray(TMessageCounter::RecordSize, '\0'));
    ASSERT_TRUE(Session.Complete());
    EXPECT_TRUE(window.pcDiagnostics()->isEnabled());
    EXPECT_EQ(Host.CommControls, QList<bool>{true});
    EXPECT_EQ(window.lvMessageCounters()->topLevelItemCount(), 4);
    QFile saved(PanelPath(".DMC"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll().count("<MessageCounter "), 4);
}

TEST_F(DiagnosticsWindow, DecliningToConnectKeepsTheLastUpload)
{
    TFormDiagnostics &window = Open();
    TMappingError::Instance().AddFromStream(QByteArray(TMappingError::RecordSize, '\0'));
    TMappingError::Instance().Save();
    // Set after opening and just before the click, so the refresh itself meets the declined
    // question. No Complete() follows: the pages must be usable again at once.
    Session.SessionState = 3;
    Session.DeclineConnect = true;
    window.RefreshClick();
    EXPECT_TRUE(window.pcDiagnostics()->isEnabled());
    EXPECT_EQ(TMappingError::Instance().Document().Count(), 8);
    QFile saved(PanelPath(".DME"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll().count("<MappingError "), 8);
}

TEST_F(DiagnosticsWindow, MappingEnabledShowsTheMappingGaugesAndTab)
{
    EditionCode = 4;
    TFormDiagnostics &window = Open();
    EXPECT_FALSE(window.PageTabVisible(TDiagnosticsPage::MappingErrors));
    // The top panel is 95 high without the mapping gauges and 140 with them, so its height has to
    // follow the gauges both ways.
    EXPECT_EQ(window.pnlTop()->height(), 95);
    auto &status = TPanelStatus::Instance();
    // B2 bits 5 and 6 arrive inverted: 0x20 here is Mapping Enabled of loop 1 set, of loop 2 clear.
    QByteArray record(TPanelStatus::RecordSize, '\0');
    record[33] = char(0x20);
    ASSERT_TRUE(status.AddFromStream(record));
    window.ShowLoopStatusChanges();
    EXPECT_TRUE(window.PageTabVisible(TDiagnosticsPage::MappingErrors));
    EXPECT_EQ(window.pnlTop()->height(), 140);
    // isVisibleTo asks whether the gauge would show along with the window, so the answer does not
    // depend on the window itself being on screen.
    EXPECT_TRUE(window.Gauge(1, 2)->isVisibleTo(&window));
    EXPECT_TRUE(window.Gauge(1, 3)->isVisibleTo(&window));
    EXPECT_TRUE(window.Led(TFormDiagnostics::ledLoopStatus)->Value());
    EXPECT_EQ(ColumnTexts(window.lvLoopStatus(), 2), QStringList{"Mapping Enabled"});
    // 0x60 sets both inverted bits, which means mapping is off for both loops. The tab, the
    // gauges, the height and the list row must all go back, not only appear.
    record[33] = char(0x60);
    ASSERT_TRUE(status.AddFromStream(record));
    window.ShowLoopStatusChanges();
    EXPECT_FALSE(window.PageTabVisible(TDiagnosticsPage::MappingErrors));
    EXPECT_EQ(window.pnlTop()->height(), 95);
    EXPECT_FALSE(window.Gauge(1, 2)->isVisibleTo(&window));
    EXPECT_EQ(window.lvLoopStatus()->topLevelItemCount(), 0);
}

TEST_F(DiagnosticsWindow, ReopeningShowsTheNewestStoredBits)
{
    // The manager is bound to the panel's file and given its record before the window exists, so
    // what the list shows can only come from the stored bits.
    TPanelStatus::Create().SetFileName(PanelPath(".DLS"));
    QByteArray record(TPanelStatus::RecordSize, '\0');
    // Both inverted mapping bits are set, that is, off. With a zero byte here "Mapping Enabled"
    // rows would join the one expected fault.
    record[33] = char(0x60);
    record[32] = char(0x40); // ID 2, "Lim Fault" of loop 1
    ASSERT_TRUE(TPanelStatus::Instance().AddFromStream(record));
    TFormDiagnostics &window = Open();
    EXPECT_EQ(ColumnTexts(window.lvLoopStatus(), 2), QStringList{"Lim Fault"});
    EXPECT_EQ(window.lvLoopStatus()->topLevelItem(0)->text(1), "Loop1");
}

TEST_F(DiagnosticsWindow, LoopProgressGaugesAndAnalogValues)
{
    TLoopProgress::Instance().SetFileName(PanelPath(".DLP"));
    const auto item = TLoopProgress::Instance().Document().item(0);
    item.SetActDevices("12");
    item.SetexpDevices("40");
    TAnalogStatus::Instance().SetFileName(PanelPath(".DAS"));
    QByteArray sample(TAnalogStatus::RecordSize, '\0');
    // AC 12034, BV 2711, CC 45, big-endian words.
    sample[0] = char(12034 >> 8), sample[1] = char(12034 & 0xFF);
    sample[2] = char(2711 >> 8), sample[3] = char(2711 & 0xFF);
    sample[4] = 0, sample[5] = 45;
    TAnalogStatus::Instance().AddFromStream(sample);
    TFormDiagnostics &window = Open();
    EXPECT_EQ(window.GaugeLabel(1, 0)->text(), "12/40");
    EXPECT_EQ(window.Gauge(1, 0)->value(), 12);
    // The second gauge has the same 40 expected devices as the first but its own count, still 0.
    // The third has nothing on either side and must cope with a range of 0.
    EXPECT_EQ(window.GaugeLabel(1, 1)->text(), "0/40");
    EXPECT_EQ(window.GaugeLabel(1, 2)->text(), "0/0");
    EXPECT_EQ(window.Gauge(1, 2)->value(), 0);
    EXPECT_FALSE(window.Gauge(1, 0)->isTextVisible());
    EXPECT_EQ(window.AnalogValueLabel(0)->text(), "120.34");
    EXPECT_EQ(window.AnalogValueLabel(1)->text(), "27.11");
    EXPECT_EQ(window.AnalogValueLabel(2)->text(), "450");
    // The axis ends a tenth above the largest value shown: 1.1 * 450 is 495. The scaled value
    // counts here, not the raw 45.
    EXPECT_DOUBLE_EQ(window.AnalogAxis(2)->max(), 495);
    EXPECT_DOUBLE_EQ(window.AnalogAxis(0)->max(), 1.1 * 120.34);

    // The same sample again: equal values must still add a point, since the chart follows time and
    // not changes.
    TAnalogStatus::Instance().AddFromStream(sample);
    window.ShowLatestAnalogSample();
    EXPECT_EQ(window.AnalogSeries(0)->count(), 2);
    window.ClearAnalogClick();
    EXPECT_EQ(window.AnalogSeries(0)->count(), 0);
    // Clearing empties the stored document along with the charts, so the old points do not come
    // back at the next opening.
    EXPECT_EQ(TAnalogStatus::Instance().Document().Count(), 0);
}

TEST_F(DiagnosticsWindow, TheSampleAfter14400DropsTheOldestPoint)
{
    TAnalogStatus::Instance().SetFileName(PanelPath(".DAS"));
    const auto document = TAnalogStatus::Instance().Document();
    // Fills the document right up to its limit, so the next sample is the first that has to push
    // one out.
    for (int i = 0; i < TAnalogStatus::MaxOldItems; ++i) {
        const auto item = document.Add();
        item.SetAC("100"), item.SetBV("100"), item.SetCC("1"), item.SetDateTime("45000");
    }
    TFormDiagnostics &window = Open();
    ASSERT_EQ(window.AnalogSeries(1)->count(), 14400);
    EXPECT_EQ(window.AnalogSeries(1)->at(0).x(), 0);
    // Stored samples run newest first, so the new one goes in at index 0, where the window looks
    // for the latest.
    const auto newest = document.Insert(0);
    newest.SetAC("200"), newest.SetBV("300"), newest.SetCC("2"), newest.SetDateTime("45000");
    window.ShowLatestAnalogSample();
    for (int chart = 0; chart < 3; ++chart) {
        EXPECT_EQ(window.AnalogSeries(chart)->count(), 14400);
        // The remaining points keep their x, so each chart now begins at 1 instead of being
        // numbered anew.
        EXPECT_EQ(window.AnalogSeries(chart)->at(0).x(), 1);
    }
}

// Samples that are all zero (a mains failure reads so) leave each chart a range to draw in and
// label; the bottom axis names the samples' times, as its title says, not their numbers.
TEST_F(DiagnosticsWindow, AnalogChartsOfZeroSamplesKeepTheirRangeAndShowTimes)
{
    TAnalogStatus::Instance().SetFileName(PanelPath(".DAS"));
    const auto document = TAnalogStatus::Instance().Document();
    const auto stamp = [](int Second) {
        return FloatToStrUS(DateTimeToDayCount(QDateTime(QDate(2024, 3, 5), QTime(13, 5, Second))));
    };
    // 21 samples, one a second, that the chart shows from second 0 to second 20.
    for (int second = 20; second >= 0; --second) { // newest first
        const auto item = document.Add();
        item.SetAC("0"), item.SetBV("0"), item.SetCC("0"), item.SetDateTime(stamp(second));
    }
    TFormDiagnostics &window = Open();
    // Zeros give no maximum of their own, so each axis stays at the upper end it was designed with
    // instead of shrinking to nothing.
    const double designMaxima[] = {260, 40, 726};
    for (int chart = 0; chart < 3; ++chart) {
        EXPECT_DOUBLE_EQ(window.AnalogAxis(chart)->max(), designMaxima[chart]) << chart;
        EXPECT_EQ(window.AnalogTimeAxis(chart)->titleText(), "Time(hh:nn:ss)");
        // At most five labels fit: 21 times need a step of five, which gives seconds 0, 5, 10, 15
        // and 20. Points 2 to 6 further down are five in all, and each gets its own.
        EXPECT_EQ(window.AnalogTimeAxis(chart)->categoriesLabels(),
                  (QStringList{"13:05:00", "13:05:05", "13:05:10", "13:05:15", "13:05:20"}))
            << chart;
    }
    // A zoom into part of the chart labels that part.
    window.AnalogTimeAxis(0)->setRange(2, 6);
    EXPECT_EQ(window.AnalogTimeAxis(0)->categoriesLabels(),
              (QStringList{"13:05:02", "13:05:03", "13:05:04", "13:05:05", "13:05:06"}));
}

TEST_F(DiagnosticsWindow, MappingErrorsAndTheirDescription)
{
    Panel().Panel().SetNumber_of_Loops(TNumLoop::nl2);
    TMappingError::Create().SetFileName(PanelPath(".DME"));
    const auto document = TMappingError::Instance().Document();
    // Loop 3 stands for every loop other than the first: its entry has to appear in the second
    // list.
    const std::pair<const char *, const char *> entries[] = {{"1", "0"}, {"3", "0"}};
    for (const auto &[loop, error] : entries) {
        const auto e = document.Add();
        e.SetLoop(loop);
        e.SetError(error);
    }
    TFormDiagnostics &window = Open();
    EXPECT_EQ(window.lvMappingErrorLoop(1)->topLevelItemCount(), 1);
    EXPECT_EQ(window.lvMappingErrorLoop(2)->topLevelItemCount(), 1);
    EXPECT_EQ(window.memMappingErrorsDescription()->toPlainText(), "No Selection");
    // Chosen by the arrows as by a click.
    window.SetActivePage(TDiagnosticsPage::MappingErrors);
    QTreeWidget &list = *window.lvMappingErrorLoop(2);
    // The key goes to the list as from a user, so the description has to follow the selection and
    // not a mouse click.
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_Down);
    ASSERT_TRUE(list.topLevelItem(0)->isSelected());
    EXPECT_EQ(window.memMappingErrorsDescription()->toPlainText(), "No mapping error was detected.");
}

// Puts two devices on loop 1 before any window opens: the first with two fault bits, the second
// with none. The tests count on this order and on the two models, of which the M05 has no CO
// lifetime to show.
class DeviceFaultsWindow : public DiagnosticsWindowFixture
{
protected:
    void SetUp() override
    {
        DiagnosticsWindowFixture::SetUp();
        TPropDevice &a = Image().Create(1, 1, TDeviceModel::Wexo2_M82);
        a.SetSerial_Number("1000000001");
        a.SetResponse_Current(1);
        // The production date is stored as a day count, not as text; the list turns it back into
        // "2024/03/15".
        a.SetProduction_Date(DateTimeToDayCount(QDateTime(QDate(2024, 3, 15), QTime())));
        a.SetState_Bits((1u << 9) | (1u << 10));
        a.SetCoLifeTime(321);
        TPropDevice &b = Image().Create(1, 2, TDeviceModel::Wexo_M05);
        b.SetSerial_Number("1000000002");
        b.SetResponse_Current(38);
        b.SetState_Bits(0);
    }
};

TEST_F(DeviceFaultsWindow, RowsCountersAndTooltip)
{
    TFormDiagnostics &window = Open();
    const QTreeWidget *list = window.lvDeviceStatus();
    // Two devices but three rows, because the first one has bits 9 and 10 set and gets a row for
    // each. Its other cells are repeated in both rows.
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(ColumnTexts(list, 1), (QStringList{"Open Fault", "Ground Fault", "No Faults"}));
    // A response current of 1 out of 38 is 2.6 %, shown as "003"; the full 38 gives "100".
    EXPECT_EQ(ColumnTexts(list, 6), (QStringList{"003", "003", "100"}));
    EXPECT_EQ(ColumnTexts(list, 10), (QStringList{"321", "321", "N/A"}));
    EXPECT_EQ(ColumnTexts(list, 13).first(), "2024/03/15");
    // Two devices, two fault rows, no trouble row: the middle number counts rows, so one device
    // can raise it by more than one.
    EXPECT_EQ(window.lblFaultsTroublesValues()->text(), "2/2/0");
    EXPECT_TRUE(list->topLevelItem(0)->toolTip(3).startsWith("This device has a fault, double click for more details\n"));
    EXPECT_TRUE(list->topLevelItem(2)->toolTip(0).endsWith("No Internal device troubles found\nDouble Click for more detail"));
    // The tooltip is also set as the accessible description, so a screen reader gets the same text
    // as the mouse.
    EXPECT_EQ(list->topLevelItem(2)->data(5, Qt::AccessibleDescriptionRole).toString(), list->topLevelItem(2)->toolTip(5));
}

TEST_F(DeviceFaultsWindow, ReturnOnARowJumpsToTheDeviceHistory)
{
    TFormDiagnostics &window = Open();
    window.SetActivePage(TDiagnosticsPage::DeviceFaults);
    QTreeWidget &list = *window.lvDeviceStatus();
    list.setFocus();
    // Row 2 belongs to the second device, as the first one takes rows 0 and 1. Jumping by row
    // number would therefore pick the wrong entry in the device list.
    list.setCurrentItem(list.topLevelItem(2));
    QTest::keyClick(&list, Qt::Key_Return);
    // In a dialog, Return can press the default button; the list has to use the key up so that the
    // window stays open.
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.ActivePage(), TDiagnosticsPage::DeviceHistory);
    const auto selected = window.lvDevices()->selectedItems();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.first()->text(3), "1000000002");
    EXPECT_EQ(window.DetailLabel(3)->text(), "1000000002");
}

TEST_F(DeviceFaultsWindow, HistoryGrowsPerOpeningAndClearEmptiesIt)
{
    // Each opening adds one sample per device, so this round and the next leave two samples each.
    Open();
    Close();
    TFormDiagnostics &window = Open();
    window.SetActivePage(TDiagnosticsPage::DeviceHistory);
    ASSERT_EQ(window.lvDevices()->topLevelItemCount(), 2);
    window.lvDevices()->topLevelItem(1)->setSelected(true);
    EXPECT_EQ(ColumnTexts(window.lvDeviceHistory(), 0), (QStringList{"Normal", "Normal"}));
    EXPECT_EQ(window.memComments()->toPlainText(), "Add comments here");
    EXPECT_EQ(window.DetailLabel(9)->text(), "0");
    EXPECT_EQ(window.DetailLabel(11)->text(), "N/A");
    EXPECT_EQ(window.HistorySeries(1)->count(), 2);

    // The trouble list belongs to the chosen sample, so a history row has to be selected first.
    window.lvDeviceHistory()->topLevelItem(0)->setSelected(true);
    EXPECT_EQ(ColumnTexts(window.lvInternalTroublebits(), 0), QStringList{"No Internal device troubles found"});

    window.memComments()->setPlainText("Checked");
    window.UpdateCommentsClick();
    QFile saved(PanelPath(".DSH"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray text = saved.readAll();
    EXPECT_TRUE(text.contains("Comments=\"Checked\""));
    // Two devices with two samples each make four, which shows that saving a comment writes the
    // whole history and not just the selected device.
    EXPECT_EQ(text.count("<Value "), 4);

    // The fixture records the question and answers yes, so the deletion goes ahead without a real
    // message box.
    window.ClearHistoryClick();
    EXPECT_EQ(Questions, QStringList{"Are you sure you want to delete the entire device history for this panel?"});
    EXPECT_EQ(window.lvDevices()->topLevelItemCount(), 0);
}

// Defect: at a small height the history charts kept eleven ticks on the left axis, and every label
// shrank to "...". At the smallest height the window allows, each label reads whole.
TEST_F(DeviceFaultsWindow, HistoryChartsLabelTheirAxesWholeAtTheSmallestHeight)
{
    TFormDiagnostics &window = Open();
    window.SetActivePage(TDiagnosticsPage::DeviceHistory);
    window.lvDevices()->topLevelItem(1)->setSelected(true);
    // The width stays as it is, so any label cut short is due to the height alone.
    window.resize(window.width(), window.minimumSize().height());
    QCoreApplication::processEvents();
    for (int chart = 0; chart < 3; ++chart) {
        QChart *shown = window.HistorySeries(chart)->chart();
        ASSERT_TRUE(shown && shown->scene());
        // The axis labels are laid out again only when the chart is redrawn, so the scene is
        // updated and its events are run before the texts are read.
        shown->scene()->update();
        QCoreApplication::processEvents();
        QStringList labels;
        // Qt Charts draws its axis labels as text items in the scene, and a label without enough
        // room ends in "...". The position is added only to make a failure readable.
        for (QGraphicsItem *item : shown->scene()->items())
            if (auto *text = dynamic_cast<QGraphicsTextItem *>(item); text && text->isVisible())
                labels << text->toPlainText() + QStringLiteral("@%1,%2").arg(text->scenePos().x()).arg(text->scenePos().y());
        EXPECT_FALSE(labels.filter(QStringLiteral("...")).size() > 0)
            << chart << ": " << labels.join('|').toStdString() << " in a plot " << shown->plotArea().height() << " high"
            << " chart " << shown->size().width() << "x" << shown->size().height() << " window " << window.width() << "x" << window.height();
        // The left axis is the second one attached to the series. value(1) gives null when there
        // is none, which the assertion below catches.
        auto *left = qobject_cast<QValueAxis *>(window.HistorySeries(chart)->attachedAxes().value(1));
        ASSERT_TRUE(left);
        // Fewer ticks are welcome at a small height, but two must stay so that both ends of the
        // axis are labelled.
        EXPECT_GE(left->tickCount(), 2);
    }
}

TEST_F(DeviceFaultsWindow, UpdatingCommentsWithNoDeviceSelectedSaysSo)
{
    TFormDiagnostics &window = Open();
    window.SetActivePage(TDiagnosticsPage::DeviceHistory);
    // The test needs no device selected whatever the page does on its own, so the selection is
    // removed explicitly.
    window.lvDevices()->clearSelection();
    window.memComments()->setPlainText("Checked");
    window.UpdateCommentsClick();
    EXPECT_EQ(Told.Told, QStringList{"No device is selected: select the device whose comments you want to update."});
}

TEST_F(DeviceFaultsWindow, UnreadableSampleShowsNoData)
{
    TFormDiagnostics &window = Open();
    const auto history = DiagnosticsRegistry().DeviceStatus.DeviceStatusHistoryDoc;
    // Spoils the newest sample after the window has loaded, so the failure appears when the device
    // is selected and not while opening.
    history.item(0).item(0).SetD("dirty");
    window.SetActivePage(TDiagnosticsPage::DeviceHistory);
    window.lvDevices()->topLevelItem(0)->setSelected(true);
    // One message only: the labels, rows and charts all read the same sample, but the user is told
    // once.
    EXPECT_EQ(Told.Told, QStringList{"Could not find any data"});
    EXPECT_EQ(window.DetailLabel(3)->text(), "1000000001") << "the labels set before stay";
}

TEST_F(DeviceFaultsWindow, AVisitorCannotChangeTheHistory)
{
    // Set before Open(), so the window starts with a visitor's rights. The comments can still be
    // read; only changing them is barred.
    Host.Authority = TAuthority::Visitor;
    TFormDiagnostics &window = Open();
    window.SetActivePage(TDiagnosticsPage::DeviceHistory);
    EXPECT_FALSE(window.btnClearHistory()->isEnabled());
    EXPECT_FALSE(window.btnUpdateComments()->isEnabled());
    EXPECT_TRUE(window.memComments()->isReadOnly());
}

TEST_F(DeviceFaultsWindow, RefreshKeepsTheSelectedDevice)
{
    TFormDiagnostics &window = Open();
    window.SetActivePage(TDiagnosticsPage::DeviceHistory);
    window.lvDevices()->topLevelItem(1)->setSelected(true);
    window.RefreshHistoryClick();
    ASSERT_TRUE(Session.Complete());
    const auto selected = window.lvDevices()->selectedItems();
    ASSERT_EQ(selected.size(), 1);
    // The upload rebuilds the list with new items, so the selection has to be found again for the
    // same device.
    EXPECT_EQ(window.lvDevices()->indexOfTopLevelItem(selected.first()), 1);
    EXPECT_EQ(window.lvDeviceHistory()->topLevelItemCount(), 2) << "the upload's rebuild added a sample";
}

class LoopStatusHistoryWindow : public DiagnosticsWindowFixture
{
};

TEST_F(LoopStatusHistoryWindow, ListsTheChangesAndClears)
{
    Open(); // binds the loop-status manager to the panel
    TPanelStatus &status = TPanelStatus::Instance();
    {
        TFormLoopStatus_History history("P1");
        EXPECT_EQ(history.windowTitle(), "LoopStatus History for P1");
        history.show();
        // Rows come from comparing each stored state with the one before it, so a single item
        // yields none.
        EXPECT_EQ(history.lvLoopStatus_History()->topLevelItemCount(), 0) << "a new document has one item";
    }
    QByteArray record(TPanelStatus::RecordSize, '\0');
    // Keeps both inverted mapping bits at "off", so the rows below come only from the byte that
    // changes.
    record[33] = char(0x60);
    // Each value differs from the last in at least one bit: 0x40 to 0x42 sets bit 1, 0x42 to 0x02
    // clears bit 6, and so on, so every step is a change to list.
    const char steps[] = {0x40, 0x42, 0x02, 0x05};
    for (char b1 : steps) {
        record[32] = b1;
        status.AddFromStream(record);
    }
    {
        TFormLoopStatus_History history("P1");
        history.show();
        EXPECT_GT(history.lvLoopStatus_History()->topLevelItemCount(), 2);
        history.Clear();
        EXPECT_EQ(history.lvLoopStatus_History()->topLevelItemCount(), 0);
    }
    // Clearing keeps the newest state and adds the empty item of a new document, so the current
    // bits are not lost with the history.
    EXPECT_EQ(status.Document().Count(), 2);
    TFormLoopStatus_History history("P1");
    history.show();
    const QTreeWidget *list = history.lvLoopStatus_History();
    // Newest 0x05 against the new document's empty item: "Mapping in Progress" (ID 8) and "Map Fault" (ID 6).
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(ColumnTexts(list, 0), (QStringList{"Normal", "Fault"}));
    EXPECT_EQ(ColumnTexts(list, 4), (QStringList{"Active", "Active"}));
    // Emits the header's signal as a click would. The first click sorts by the text from A to Z,
    // the second turns the order round.
    history.lvLoopStatus_History()->header()->sectionClicked(0);
    EXPECT_EQ(ColumnTexts(list, 0), (QStringList{"Fault", "Normal"}));
    history.lvLoopStatus_History()->header()->sectionClicked(0);
    EXPECT_EQ(ColumnTexts(list, 0), (QStringList{"Normal", "Fault"}));
}

TEST_F(LoopStatusHistoryWindow, ShowHistoryOpensItModally)
{
    TFormDiagnostics &window = Open();
    QString caption;
    // Has to be set up before the click: the dialog runs modally and the click returns only once
    // it is closed, which the reject() here does.
    OnModalOf<TFormLoopStatus_History>([&caption](TFormLoopStatus_History *modal) {
        caption = modal->windowTitle();
        modal->reject();
    });
    window.ShowHistoryClick();
    EXPECT_EQ(caption, "LoopStatus History for P1");
}

TEST_F(DiagnosticsWindow, ConnectHintOnlyForAComPortPanel)
{
    TFormDiagnostics &window = Open();
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.btnConnect(), &move);
    EXPECT_EQ(window.btnConnect()->toolTip(), "");
    // Changed while the window is open: the hint is worked out at each mouse move, not once at
    // opening.
    Panel().Panel().SetConnection_Type(TConnectionType::ctComPort);
    QCoreApplication::sendEvent(window.btnConnect(), &move);
    EXPECT_EQ(window.btnConnect()->toolTip(),
              "Set the \"RS232 QORV Enable\" option on the panel before communicating");
}

TEST_F(DiagnosticsWindow, ShownModallyAndNotAtAllWhenADocumentCannotLoad)
{
    bool shown = false;
    // Registered first, because ShowDiagnosticsWindow returns only after the window has closed.
    OnModalOf<TFormDiagnostics>([&shown](TFormDiagnostics *modal) {
        shown = modal->windowTitle() == "Diagnostics for P1";
        modal->reject();
    });
    ShowDiagnosticsWindow(Host, Session, Told, &Dispatcher, Panel());
    EXPECT_TRUE(shown);
    EXPECT_TRUE(FormDiagnostics.isNull());
    EXPECT_EQ(Session.Interval, 5000);

    ReplaceDiagnosticsRegistry(); // the next binding loads the files again
    QFile broken(PanelPath(".DLS"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // An unfinished tag, so the document cannot be parsed. The failure has to reach the caller,
    // and the global window pointer must be null afterwards.
    broken.write("<LoopStatus");
    broken.close();
    EXPECT_NE(FailureOf([&] { ShowDiagnosticsWindow(Host, Session, Told, &Dispatcher, Panel()); }), "no failure");
    EXPECT_TRUE(FormDiagnostics.isNull());
}

TEST_F(DiagnosticsWindow, TheLedTimerDarkensEveryLed)
{
    TFormDiagnostics &window = Open();
    EXPECT_EQ(window.ledTimer()->interval(), 1000);
    // Lights two of the LEDs, so that the check after the tick has something to turn dark.
    window.LightNewDataLed();
    window.ShowLoopStatusRefreshed("03/05/2024");
    EXPECT_TRUE(window.Led(TFormDiagnostics::ledCommStatus)->Value());
    EXPECT_TRUE(window.Led(TFormDiagnostics::ledLoopStatus)->Value());
    EXPECT_EQ(window.lblLastUpdateLS_Value()->text(), "03/05/2024");
    QSignalSpy tick(window.ledTimer(), &QTimer::timeout);
    // Waits for the real timer: with an interval of one second, three seconds leave room for a
    // slow machine.
    ASSERT_TRUE(tick.wait(3000));
    for (int led = 0; led < 7; ++led)
        EXPECT_FALSE(window.Led(led)->Value()) << led;
}
