// The window's rules without a screen: polling and its label, help contexts, the upload's start,
// analog samples, mapping-error and counter rows.
#include <gtest/gtest.h>

#include "../DiagnosticsFixture.h"
#include "FakeDiagnosticsSession.h"
#include "diagnostics/windows/DiagnosticsRules.h"
#include "foundation/UsFormat.h"

using namespace qorv;
using namespace qorv::test;

// Checks the decisions behind the diagnostics window as plain functions and small classes, with a
// fake session in place of a panel connection. Polling runs from Start through AfterConnect to
// Restore: the interval is doubled, doubled again after connecting has reset it, and finally given
// back. An upload disables the pages, asks the session to read, and then either enables them again
// or clears the old records and waits for the reply. The remaining tests turn stored analog
// samples, mapping errors and counters into texts, chart points and list rows. The tests that use
// the managers' shared instances call OpenAllManagers first.
TEST(DiagnosticsPolling, DoublesTheRefreshRateWhileOpenAndRestoresIt)
{
    struct Case
    {
        int RefreshMs;
        int OpenMs;
        const char *Label;
    };
    // 3000 is the refresh rate of a connection type that is none of modem, COM port and TCP/IP.
    for (const Case &c : {Case{5000, 10000, "(Refresh Rate: 10 sec)"}, Case{3000, 6000, "(Refresh Rate: 6 sec)"},
                          Case{2500, 5000, "(Refresh Rate: 5 sec)"}}) {
        TFakeDiagnosticsSession session;
        // Stands for a reply still awaited; without it the check after Restore would pass with
        // nothing dropped.
        session.Continuation = [] {};
        TDiagnosticsPolling polling(session);
        EXPECT_EQ(polling.Start(c.RefreshMs), QString::fromLatin1(c.Label));
        EXPECT_EQ(session.Interval, c.OpenMs);
        EXPECT_FALSE(session.StatusOnly);
        session.Interval = c.RefreshMs; // connecting sets the interval from the panel
        polling.AfterConnect();
        EXPECT_EQ(session.Interval, c.OpenMs);
        polling.Restore();
        EXPECT_EQ(session.Interval, c.RefreshMs);
        EXPECT_TRUE(session.StatusOnly);
        EXPECT_FALSE(session.Continuation) << "closing drops the awaited reply";
    }
}

TEST(DiagnosticsPolling, LabelRoundsHalfSecondsToEven)
{
    // The label takes the interval already doubled. 2.5 s goes down to 2 and 3.5 s goes up to 4,
    // so ordinary rounding up of halves would break the first line.
    EXPECT_EQ(RefreshRateLabel(2500), "(Refresh Rate: 2 sec)");
    EXPECT_EQ(RefreshRateLabel(3500), "(Refresh Rate: 4 sec)");
    EXPECT_EQ(RefreshRateLabel(6000), "(Refresh Rate: 6 sec)");
}

TEST(DiagnosticsHelp, ContextPerPage)
{
    using P = TDiagnosticsPage;
    // Loop status and advanced counters share context 6, so a context does not identify its page.
    const std::pair<P, int> cases[] = {{P::LoopStatus, 6},    {P::DeviceFaults, 7},     {P::AnalogStatus, 8},
                                       {P::MappingErrors, 9}, {P::AdvancedCounters, 6}, {P::DeviceHistory, 12}};
    for (const auto &[page, context] : cases)
        EXPECT_EQ(DiagnosticsHelpContext(page), context);
}

class UploadRules : public DiagnosticsFixture
{
};

TEST_F(UploadRules, DecliningToConnectKeepsTheLastUploadAndEnablesThePages)
{
    OpenAllManagers();
    // One record holds a whole set of entries: eight mapping errors here and four counters in the
    // next line, as the counts below show.
    TMappingError::Instance().AddFromStream(QByteArray(TMappingError::RecordSize, '\1'));
    TMessageCounter::Instance().AddFromStream(QByteArray(TMessageCounter::RecordSize, '\1'));
    // Declining has to run first: the other pass clears both documents, and nothing would be left
    // to show that declining keeps them.
    for (bool decline : {true, false}) {
        TFakeDiagnosticsSession session;
        session.SessionState = 3;
        session.DeclineConnect = decline;
        if (!decline)
            session.SessionState = 0; // the connect question was answered: the chain is connecting
        QStringList steps;
        const bool started = StartDiagnosticsUpload(
            session, {[&](bool on) { steps << (on ? "enable" : "disable"); },
                      [&] {
                          steps << "clear";
                          TMappingError::Instance().Clear();
                          TMessageCounter::Instance().Clear();
                      },
                      [&] { steps << "done"; }});
        EXPECT_EQ(started, !decline);
        // The status window and the read are asked for in both passes; what differs is the
        // session's state afterwards, and that decides between clearing and enabling.
        EXPECT_EQ(session.Calls, (QStringList{"status window", "read"}));
        if (decline) {
            EXPECT_EQ(steps, (QStringList{"disable", "enable"}));
            EXPECT_EQ(TMappingError::Instance().Document().Count(), 8);
            EXPECT_EQ(TMessageCounter::Instance().Document().Count(), 4);
        } else {
            // "done" is still absent here: it comes only when Complete() runs the step left with
            // the session.
            EXPECT_EQ(steps, (QStringList{"disable", "clear"}));
            EXPECT_EQ(TMappingError::Instance().Document().Count(), 0);
            EXPECT_TRUE(session.Complete());
            EXPECT_EQ(steps.last(), "done");
        }
    }
}

class AnalogRules : public DiagnosticsFixture
{
};

TEST_F(AnalogRules, ValuesInVoltsAndMilliamperes)
{
    OpenAllManagers();
    const auto item = TAnalogStatus::Instance().Document().Add();
    item.SetAC("12034");
    item.SetBV("2711");
    item.SetCC("45");
    // The first two raw numbers are hundredths, 12034 giving 120.34, while the third counts tens,
    // 45 giving 450.
    EXPECT_EQ(AnalogValueTexts(AnalogValuesOf(item)), (QStringList{"120.34", "27.11", "450"}));
    item.SetCC("x");
    EXPECT_EQ(FailureOf([&] { AnalogValuesOf(item); }), "'x' is not a valid integer value");
}

TEST(AnalogTrace, SamplesSecondsApartHaveTheirOwnTimeLabels)
{
    // Writes the moment as a day count in text. One second is about 0.0000116 of a day, so the
    // text must keep enough decimals for 7 and 49 seconds to stay apart.
    const auto stamp = [](int Second) { return FloatToStrUS(DateTimeToDayCount(QDateTime(QDate(2024, 3, 5), QTime(13, 5, Second)))); };
    EXPECT_EQ(AnalogPointLabel(stamp(7)), "13:05:07");
    EXPECT_EQ(AnalogPointLabel(stamp(49)), "13:05:49");
    // Text that is no day count is shown as it stands.
    EXPECT_EQ(AnalogPointLabel("N/A"), "N/A");
    EXPECT_EQ(AnalogTimeAxisTitle(), "Time(hh:nn:ss)");
}

TEST(AnalogTrace, KeepsAtMost14400PointsDroppingTheOldest)
{
    TAnalogTrace trace;
    EXPECT_FALSE(trace.AxisMaximum());
    // Append tells whether it dropped a point, so it answers false until all 14400 places are
    // taken.
    for (int i = 0; i < TAnalogTrace::MaxPoints; ++i)
        EXPECT_FALSE(trace.Append(QPointF(i, i % 7), QString::number(i)));
    EXPECT_TRUE(trace.Append(QPointF(14400, 3), "last"));
    ASSERT_EQ(trace.Points().size(), 14400);
    // The points keep their x when the oldest goes: 0 is dropped and the trace now starts at 1,
    // with its label removed alongside.
    EXPECT_EQ(trace.Points().first().x(), 1);
    EXPECT_EQ(trace.Labels().first(), "1");
    EXPECT_EQ(trace.Labels().last(), "last");
    // The values are i % 7, so the largest is 6 and the axis ends a tenth above it, at 6.6.
    EXPECT_DOUBLE_EQ(*trace.AxisMaximum(), 1.1 * 6);
}

TEST(AnalogTrace, ZeroSamplesGiveNoMaximumAndTicksNameTimesOnce)
{
    TAnalogTrace trace;
    EXPECT_TRUE(trace.TimeTicks(0, 10, 5).isEmpty());
    // The x values 10 to 13 get the labels 00, 00, 01, 01, so a new time begins at 10 and at 12,
    // and only those two points may carry a tick.
    for (int i = 0; i < 4; ++i)
        trace.Append(QPointF(10 + i, 0), QStringLiteral("13:05:0%1").arg(i / 2)); // two samples a second
    EXPECT_FALSE(trace.AxisMaximum());
    using TTicks = QList<std::pair<double, QString>>;
    EXPECT_EQ(trace.TimeTicks(10, 13, 5), (TTicks{{10, "13:05:00"}, {12, "13:05:01"}}));
    EXPECT_EQ(trace.TimeTicks(11.5, 12.5, 5), (TTicks{{12, "13:05:01"}}));
    // The third argument caps the number of ticks; with room for one, the first time wins.
    EXPECT_EQ(trace.TimeTicks(0, 100, 1), (TTicks{{10, "13:05:00"}}));
    EXPECT_TRUE(trace.TimeTicks(12.2, 12.8, 5).isEmpty());
    // A range turned round gives no ticks rather than an error.
    EXPECT_TRUE(trace.TimeTicks(13, 10, 5).isEmpty());
    trace.Append(QPointF(14, 2), QStringLiteral("13:05:02"));
    EXPECT_DOUBLE_EQ(*trace.AxisMaximum(), 1.1 * 2);
}

class ListRules : public DiagnosticsFixture
{
};

TEST_F(ListRules, MappingErrorsOfLoopsOtherThanOneGoToTheSecondList)
{
    OpenAllManagers();
    const auto document = TMappingError::Instance().Document();
    const std::pair<const char *, const char *> entries[] = {{"1", "0"}, {"3", "0"}, {"2", "9999"}};
    for (const auto &[loop, error] : entries) {
        const auto e = document.Add();
        e.SetLoop(loop);
        e.SetError(error);
    }
    // Rows keep the document's order and carry their list number: loop 1 goes to list 1, loops 3
    // and 2 to list 2. The unknown error 9999 still gets a row, but with a null element.
    const auto rows = MappingErrorRows(document, TMappingError::Instance().Lookup());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].List, 1);
    EXPECT_EQ(rows[0].Caption, "NO ERROR");
    EXPECT_EQ(TMappingError::Instance().GetDescription(rows[0].Element), "No mapping error was detected.");
    EXPECT_EQ(rows[1].List, 2);
    EXPECT_EQ(rows[2].Caption, "Lookup not found");
    EXPECT_FALSE(rows[2].Element);
}

TEST_F(ListRules, CountersWithErrorsAreRed)
{
    OpenAllManagers();
    const auto document = TMessageCounter::Instance().Document();
    struct Case
    {
        const char *Id, *Error;
        const char *Caption;
        int Image;
    };
    // A count of errors above 0 selects image 4 and none selects image 2. An ID missing from the
    // table gets image -1 and no sub-items, even with an error counted.
    const Case cases[] = {{"5", "2", "Map Device", 4}, {"0", "0", "Query new Status Command", 2},
                          {"9999", "1", "Lookup not found", -1}};
    for (const Case &c : cases) {
        const auto e = document.Add();
        e.SetID(c.Id);
        e.SetLoop("1");
        e.SetCount("17");
        e.SetError(c.Error);
    }
    const auto rows = MessageCounterRows(document, TMessageCounter::Instance().Lookup());
    ASSERT_EQ(rows.size(), 3u);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].Caption, cases[i].Caption);
        EXPECT_EQ(rows[i].ImageIndex, cases[i].Image);
    }
    EXPECT_EQ(rows[0].SubItems, (QStringList{"1", "17", "2"}));
    EXPECT_TRUE(rows[2].SubItems.isEmpty());
}
