// The activity log and the Activity Report's rows.
#include <gtest/gtest.h>

#include "foundation/BuiltinFiles.h"
#include "TestFiles.h"
#include "projects/ActivityLog.h"
#include "projects/ActivityReport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <iterator>

namespace qorv::test {
namespace {

class ActivityLogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Temp.isValid());
        Log.Now = [this] { return Clock; };
    }
    // A log file of Count entries, the newest ("n1") first.
    void WriteLog(int Count)
    {
        QByteArray text = XmlDeclaration() + "\r\n<Activities>";
        for (int i = 1; i <= Count; ++i)
            text += "<Activity Date=\"01/01/2020\" Time=\"1\" UserName=\"u\" Action=\"n" + QByteArray::number(i) + "\"/>";
        WriteBytes(FileName, text + "</Activities>");
    }
    int CountOnDisk() const { return IActivities::LoadActivities(FileName).Count(); }

    QTemporaryDir Temp;
    QString FileName = Temp.filePath("Activity.XML");
    QDateTime Clock{QDate(2024, 3, 1), QTime(14, 5, 9)};
    TActivityLog Log;
};

TEST_F(ActivityLogTest, AMissingLogIsCreatedEmpty)
{
    ASSERT_TRUE(Log.Open(FileName));
    EXPECT_EQ(ReadBytes(FileName), DefaultActivitiesXml());
    ASSERT_TRUE(Log.Add("admin", "Application Started"));
    ASSERT_EQ(CountOnDisk(), 1);
    const IActivities::IXMLActivity entry = IActivities::LoadActivities(FileName).item(0);
    EXPECT_EQ(entry.Date(), "03/01/2024");
    EXPECT_EQ(entry.UserName(), "admin");
    EXPECT_EQ(entry.Action(), "Application Started");
    EXPECT_EQ(entry.AttributeNames(), (QStringList{"Date", "Time", "UserName", "Action"}));
}

TEST_F(ActivityLogTest, AFullLogDropsItsOldestEntry)
{
    WriteLog(1000);
    ASSERT_TRUE(Log.Open(FileName));
    ASSERT_TRUE(Log.Add("u", "a"));
    EXPECT_EQ(CountOnDisk(), 1001);
    ASSERT_TRUE(Log.Add("u", "b"));
    EXPECT_EQ(CountOnDisk(), 1001);
    const IActivities::IXMLActivities root = IActivities::LoadActivities(FileName);
    EXPECT_EQ(root.item(0).Action(), "b");
    EXPECT_EQ(root.item(1).Action(), "a");
    EXPECT_EQ(root.item(1000).Action(), "n999");
}

// Each entry costs one writing out of the log, the save's: the start of the program adds one.
TEST_F(ActivityLogTest, AnEntryWritesTheLogOutOnce)
{
    WriteLog(1000);
    ASSERT_TRUE(Log.Open(FileName));
    for (const char *action : {"a", "b"}) {
        const int before = XmlDocument::SerialiseCount();
        ASSERT_TRUE(Log.Add("u", action));
        EXPECT_EQ(XmlDocument::SerialiseCount() - before, 1) << action;
    }
}

// The start's entry is written out on another thread: the log's next use, and its end, find it in the file.
TEST_F(ActivityLogTest, AnEntryAddedInTheBackgroundIsInTheFileBeforeTheLogIsUsedAgain)
{
    WriteLog(3);
    ASSERT_TRUE(Log.Open(FileName));
    Log.AddInBackground("u", "a");
    EXPECT_EQ(Log.Root().item(0).Action(), "a");
    ASSERT_TRUE(Log.Add("u", "b"));
    const IActivities::IXMLActivities root = IActivities::LoadActivities(FileName);
    ASSERT_EQ(root.Count(), 5);
    EXPECT_EQ(root.item(0).Action(), "b");
    EXPECT_EQ(root.item(1).Action(), "a");
    {
        TActivityLog last;
        ASSERT_TRUE(last.Open(FileName));
        last.AddInBackground("u", "c");
    }
    EXPECT_EQ(IActivities::LoadActivities(FileName).item(0).Action(), "c");
}

TEST_F(ActivityLogTest, TheDateIsMonthFirstUnderEveryLocale)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(ActivityDateText(QDate(2024, 12, 31)), "12/31/2024");
    EXPECT_EQ(ActivityTimeText(QTime(14, 5, 9)), "14:05:09");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString american = ActivityTimeText(QTime(14, 5, 9));
    EXPECT_TRUE(american.startsWith("2:05:09") && american.endsWith("PM")) << american.toStdString();
    QLocale::setDefault(before);
}

TEST_F(ActivityLogTest, EntriesOfOneSecondAreNewestFirst)
{
    ASSERT_TRUE(Log.Open(FileName));
    ASSERT_TRUE(Log.Add("u", "first"));
    ASSERT_TRUE(Log.Add("u", "second"));
    const IActivities::IXMLActivities root = IActivities::LoadActivities(FileName);
    EXPECT_EQ(root.item(0).Action(), "second");
    EXPECT_EQ(root.item(1).Action(), "first");
    EXPECT_EQ(root.item(0).Time(), root.item(1).Time());
    EXPECT_EQ(root.item(0).Date(), root.item(1).Date());
}

TEST_F(ActivityLogTest, AFileThatCannotBeWrittenFailsQuietly)
{
    ASSERT_TRUE(Log.Open(FileName));
    // A folder where the file should be stops root as well.
    ASSERT_TRUE(QFile::remove(FileName));
    ASSERT_TRUE(QDir().mkdir(FileName));
    EXPECT_FALSE(Log.Add("u", "a"));
    EXPECT_FALSE(Log.LastError().isEmpty());
    EXPECT_EQ(Log.Root().Count(), 0); // what the file holds, nothing more
}

// Two writers of one log, each holding it open: neither erases the other's entries.
TEST_F(ActivityLogTest, EveryWriterAddsToWhatTheFileHoldsNow)
{
    TActivityLog other;
    ASSERT_TRUE(Log.Open(FileName));
    ASSERT_TRUE(other.Open(FileName));
    ASSERT_TRUE(Log.Add("window", "a"));
    ASSERT_TRUE(other.Add("command", "b"));
    ASSERT_TRUE(Log.Add("window", "c"));
    const IActivities::IXMLActivities root = IActivities::LoadActivities(FileName);
    ASSERT_EQ(root.Count(), 3);
    EXPECT_EQ(root.item(0).Action(), "c");
    EXPECT_EQ(root.item(1).Action(), "b");
    EXPECT_EQ(root.item(2).Action(), "a");
    EXPECT_FALSE(QFileInfo::exists(FileName + ".lock")); // given back after each entry
}

// A lock left behind by a process that is gone is taken over.
TEST_F(ActivityLogTest, ALockOfAGoneProcessIsTakenOver)
{
    ASSERT_TRUE(Log.Open(FileName));
    // QLockFile's own form: process, program, host; no process has the number 2^31-2.
    WriteBytes(FileName + ".lock", "2147483646\nqorv\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    ASSERT_TRUE(Log.Add("u", "a")) << Log.LastError().toStdString();
    EXPECT_EQ(CountOnDisk(), 1);
}

TEST_F(ActivityLogTest, AMalformedLogIsNotHeld)
{
    for (const QByteArray &text : {QByteArray("<Activities><Activity"), QByteArray("<Users/>"), QByteArray("\xff\xfe")}) {
        WriteBytes(FileName, text);
        EXPECT_FALSE(Log.Open(FileName));
        EXPECT_FALSE(Log.IsOpen());
        EXPECT_FALSE(Log.Add("u", "a"));
        EXPECT_FALSE(Log.Add("u", "b"));
        EXPECT_EQ(ReadBytes(FileName), text);
    }
    EXPECT_FALSE(Log.Open(Temp.filePath("none/Activity.XML")));
}

TEST_F(ActivityLogTest, TheReportListsTheEntriesAndShadesOddRows)
{
    TActivityReport report;
    ASSERT_TRUE(Log.Open(FileName));
    ASSERT_TRUE(report.SetDataFile(FileName));
    EXPECT_EQ(report.Title(), "Activity Report");
    EXPECT_EQ(report.Headings(), (QStringList{"Date", "Time", "User Name", "Activity"}));
    EXPECT_EQ(report.RowCount(), 0);
    EXPECT_EQ(TActivityReport::PageFooter(1), "Page: 1");
    EXPECT_TRUE(report.DateLine(Clock).startsWith("Date: "));

    for (const char *action : {"one", "two", "three"})
        ASSERT_TRUE(Log.Add("u", action));
    ASSERT_TRUE(report.SetDataFile(FileName));
    ASSERT_EQ(report.RowCount(), 3);
    EXPECT_EQ(report.Row(0).Action, "three");
    EXPECT_EQ(report.Row(2).Action, "one");
    EXPECT_EQ(report.Row(0).Date, "03/01/2024");
    EXPECT_EQ((std::vector<bool>{TActivityReport::IsShaded(0), TActivityReport::IsShaded(1), TActivityReport::IsShaded(2)}),
              (std::vector<bool>{true, false, true}));

    // The engine's model: the headings, then the entries shaded grey, white, grey.
    const TReportDoc doc = BuildActivityReport(report, Clock);
    ASSERT_EQ(doc.Items().size(), 4u);
    EXPECT_EQ(doc.Items()[0].Row.Lines[0][3].Text, "Activity");
    EXPECT_TRUE(doc.Items()[0].Row.Lines[0][3].Bold);
    EXPECT_EQ(doc.Items()[1].Row.Lines[0][3].Text, "three");
    EXPECT_EQ(doc.Items()[1].Row.Lines[0][0].Fill, TCellFill::cfGrey);
    EXPECT_EQ(doc.Items()[2].Row.Lines[0][0].Fill, TCellFill::cfWhite);
    EXPECT_EQ(doc.Frame.Title, "Activity Report");
    EXPECT_FALSE(doc.Frame.TitleOnEveryPage);
    EXPECT_EQ(doc.Frame.PageNumber, TFramePlace::fpFooter);

    WriteBytes(FileName, "<Activities><Activity");
    EXPECT_FALSE(report.SetDataFile(FileName));
    EXPECT_EQ(report.RowCount(), 0);
}

// A zero-width no-break space (U+FEFF) at the start of a text is a character of the entry, not a
// byte-order mark: the file, the log and the report give the text back as it was written.
TEST_F(ActivityLogTest, TextsBeginningWithAZeroWidthNoBreakSpaceReadBackWhole)
{
    const QString mark(QChar(0xFEFF));
    const QString texts[] = {mark + "Project Opened", mark + mark + "twice", mark, "in" + mark + "side"};
    ASSERT_TRUE(Log.Open(FileName));
    for (const QString &text : texts)
        ASSERT_TRUE(Log.Add(mark + "u", text));
    const IActivities::IXMLActivities onDisk = IActivities::LoadActivities(FileName);
    TActivityReport report;
    ASSERT_TRUE(report.SetDataFile(FileName));
    ASSERT_EQ(report.RowCount(), int(std::size(texts)));
    for (size_t i = 0; i < std::size(texts); ++i) {
        const int row = int(std::size(texts) - 1 - i);
        EXPECT_EQ(onDisk.item(row).Action(), texts[i]) << i;
        EXPECT_EQ(onDisk.item(row).UserName(), mark + "u") << i;
        EXPECT_EQ(report.Row(row).Action, texts[i]) << i;
    }
}

} // namespace
} // namespace qorv::test
