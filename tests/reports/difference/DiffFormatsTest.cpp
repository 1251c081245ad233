// The difference reports' comparisons and value formats.
#include "reportengine/DataSetReader.h"
#include "reportengine/PrintedText.h"
#include "reports/difference/DiffCompare.h"
#include "reports/difference/DiffFormats.h"
#include "reports/difference/DiffRows.h"

#include "FailureOf.h"
#include "QStringPrinter.h"

#include <gtest/gtest.h>

namespace qorv::test {

// The mask is hexadecimal and bit 0 is correlation 1, so "5" (binary 101) gives 1 and 3.
// Neighbours join into a range, even when there are just two of them. Bits limits how far the mask
// is read: with 0, the set bit of "1" is not listed. Text that is not hexadecimal gives an empty
// list.
TEST(DiffFormats, CorrelationLists)
{
    const struct
    {
        const char *Mask;
        int Bits;
        const char *List;
    } cases[] = {
        {"17", 199, "1-3,5"},      // bits 0, 1, 2 and 4
        {"0", 199, ""},
        {"", 199, ""},
        {"5", 199, "1,3"},
        {"3", 199, "1-2"},
        {"1", 0, ""},
        {"zz", 199, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CorrelationList(QLatin1String(c.Mask), c.Bits), QLatin1String(c.List)) << c.Mask;
    // Bits 198 and 199 of 200: bit 199 would be correlation 200, beyond the list.
    EXPECT_EQ(CorrelationList(QStringLiteral("C") + QString(49, QLatin1Char('0')), 200), QStringLiteral("199"));
}

TEST(DiffFormats, LinesOfThirtyCharacters)
{
    // These are 42 characters. The cut goes by length and not by number: the first 30 end with
    // "23", and the continuation is the remaining 12, ",25,27,29,31", with its leading comma.
    const QString forty = QStringLiteral("1,3,5,7,9,11,13,15,17,19,21,23,25,27,29,31");
    EXPECT_EQ(FirstLine(forty), forty.left(30));
    EXPECT_EQ(ContinuationLine(forty), forty.mid(30));
    EXPECT_EQ(ContinuationLine(forty.left(30)), QString());
    EXPECT_EQ(FirstLine(QStringLiteral("1-3")), QStringLiteral("1-3"));
}

// Unlike the correlation masks, a zone mask is decimal text, here 1 + 4 + 524288 = 524293. The two
// numbers after it are the first and last zone to list, and a zone keeps its own number in the
// second range: bit 19 prints as 20, not as 4.
TEST(DiffFormats, ZoneLists)
{
    // Zones 1, 3 and 20.
    const QString zones = QString::number((1 << 0) | (1 << 2) | (1 << 19));
    EXPECT_EQ(ZoneList(zones, 1, 16), QStringLiteral("1,3"));
    EXPECT_EQ(ZoneList(zones, 17, 32), QStringLiteral("20"));
    EXPECT_EQ(ZoneList(QStringLiteral("abc"), 1, 16), QString());
    EXPECT_EQ(ZoneList(QString(), 1, 16), QString());
}

// The accounts count from the top bit of a byte: 160 is 128 + 32, which is accounts 1 and 3. 256
// does not fit in a byte and prints as it stands. WholeNumber returns its second argument when the
// text is not a number.
TEST(DiffFormats, IPAccountsAndTranslation)
{
    EXPECT_EQ(IPAccountText(QStringLiteral("160")), QStringLiteral("1,3"));
    EXPECT_EQ(IPAccountText(QStringLiteral("0")), QStringLiteral("None"));
    EXPECT_EQ(IPAccountText(QStringLiteral("256")), QStringLiteral("256"));
    EXPECT_EQ(IPAccountText(QStringLiteral("Account_1")), QStringLiteral("Account 1"));
    EXPECT_EQ(WholeNumber(QStringLiteral(" 14 "), 1), 14);
    EXPECT_EQ(WholeNumber(QStringLiteral("14a"), 1), 1);
}

// Underscores become blanks, and a blank goes between a number and "Minute" or "Minutes". That
// needs the whole text to fit, so "20MinutesX" and "3D" stay as they are.
TEST(DiffFormats, StoredValuesPrintAsWords)
{
    const std::pair<const char *, const char *> cases[] = {
        {"Follow_Head", "Follow Head"}, {"1Minute", "1 Minute"}, {"20Minutes", "20 Minutes"},
        {"1_Minute", "1 Minute"},       {"3D", "3D"},             {"Wexo2_M80", "Wexo2 M80"},
        {"20MinutesX", "20MinutesX"},   {"", ""},
    };
    for (const auto &[stored, printed] : cases)
        EXPECT_EQ(PrintedText(QString::fromLatin1(stored)), QString::fromLatin1(printed)) << stored;
}

TEST(DiffCompare, CaseAndOuterBlanksAreEqual)
{
    EXPECT_TRUE(SameText(QStringLiteral(" Yes "), QStringLiteral("YES")));
    EXPECT_TRUE(SameText(QString(), QStringLiteral("  ")));
    EXPECT_FALSE(SameText(QStringLiteral("Y es"), QStringLiteral("YES")));
}

namespace {

// Wraps the zones in the smallest panel document and takes the zone rows below its one panel row.
// Returning by value lets them outlive the temporary data set.
TDataSet Zones(const QByteArray &Body)
{
    return ReadTovraPanelDataSet(XmlDocument::LoadFromText("<TovraPanel><Zones>" + Body + "</Zones></TovraPanel>"))
        .Nested(0, QStringLiteral("Zone"));
}

} // namespace

TEST(DiffCompare, PruningKeepsOnlyRowsThatDiffer)
{
    // The first rows are equal, as "a " and " A" differ in case and outer blanks alone. Dropping
    // them takes this side from 3 rows to 2; the other side also loses its empty row and goes from
    // 5 to 3.
    TDataSet actual = Zones("<Zone Number=\"1\" ZoneName=\"a \"/><Zone Number=\"2\" ZoneName=\"b\"/>"
                            "<Zone Number=\"3\"><Events><Event Name=\"x\" Printer=\"Yes\"/></Events></Zone>");
    TDataSet expected = Zones("<Zone Number=\"1\" ZoneName=\" A\"/><Zone Number=\"2\" ZoneName=\"c\"/>"
                              "<Zone Number=\"3\"><Events><Event Name=\"x\" Printer=\"No\"/></Events></Zone>"
                              "<Zone Number=\"4\"/><Zone/>");
    EXPECT_EQ(PruneEqualRows(actual, expected, QStringLiteral("zones")), 2);
    // Zone 2 differs by name, zone 3 by an event; zone 4 is on the project's side only; the empty
    // row of the project's side equals no row at all.
    ASSERT_EQ(actual.RowCount(), 2);
    ASSERT_EQ(expected.RowCount(), 3);
    EXPECT_EQ(actual.Value(1, QStringLiteral("Number")), QStringLiteral("3"));
    EXPECT_EQ(actual.Nested(1, QStringLiteral("Event")).RowCount(), 1);
    EXPECT_EQ(expected.Value(2, QStringLiteral("Number")), QStringLiteral("4"));

    // The pair counts the longer side, here 3 rows against 2. Beyond the end of the shorter side a
    // value reads as empty, as an unknown field does.
    const TDiffPair pair(actual, expected);
    EXPECT_EQ(pair.Count(), 3);
    EXPECT_EQ(pair.At(2).Actual(QStringLiteral("Number")), QString());
    EXPECT_EQ(pair.At(2).Expected(QStringLiteral("Number")), QStringLiteral("4"));
    EXPECT_EQ(pair.At(0).Actual(QStringLiteral("NoSuchField")), QString());
    EXPECT_TRUE(pair.At(1).Nested(QStringLiteral("Event")).RowDiffers());
    EXPECT_EQ(pair.At(2).Nested(QStringLiteral("Event")).Count(), 0);
}

// RowDiffers is stricter than the pruning: a trailing blank makes the second rows differ, although
// SameText would call the names equal. The third argument selects the row.
TEST(DiffCompare, RowDiffersCountsBlanksButNotCase)
{
    const TDataSet a = Zones("<Zone Number=\"1\" ZoneName=\"abc\"/><Zone Number=\"1\" ZoneName=\"abc\"/>");
    const TDataSet b = Zones("<Zone Number=\"1\" ZoneName=\"ABC\"/><Zone Number=\"1\" ZoneName=\"abc \"/>");
    EXPECT_FALSE(TDiffPair(a, b, 0).RowDiffers());
    EXPECT_TRUE(TDiffPair(a, b, 1).RowDiffers());
}

} // namespace qorv::test

namespace qorv::test {

TEST(DiffRows, BlocksOfTheBuiltInTable)
{
    const QString table = QStringLiteral("reports/TovraDiffRows.txt");
    const std::vector<TDiffRowSpec> &dialer = DiffRows(table, QStringLiteral("dialer"));
    ASSERT_EQ(dialer.size(), 15u);
    EXPECT_EQ(dialer[12].Caption, QStringLiteral("Dial Tone Time Out"));
    // The two columns have formats of their own: the panel's side keeps the underscore, the
    // project's side prints a blank.
    EXPECT_EQ(dialer[12].ShowActual(QStringLiteral("Ten_Seconds")), QStringLiteral("Ten_Seconds"));
    EXPECT_EQ(dialer[12].ShowExpected(QStringLiteral("Ten_Seconds")), QStringLiteral("Ten Seconds"));
    EXPECT_EQ(DiffRows(table, QStringLiteral("panel")).size() + DiffRows(table, QStringLiteral("panel-dst")).size(), 29u);
    EXPECT_EQ(DiffRows(table, QStringLiteral("event"))[2].ShowActual(QStringLiteral("128")), QStringLiteral("1"));
    EXPECT_EQ(FailureOf([&] { DiffRows(table, QStringLiteral("nothing")); }),
              QStringLiteral("reports/TovraDiffRows.txt has no rows of \"nothing\""));
    EXPECT_THROW(DiffRows(QStringLiteral("reports/Missing.txt"), QStringLiteral("panel")), Exception);
}

} // namespace qorv::test
