// Datasets read from documents: rows, missing values, whole texts, typed reads, filters, sorting,
// key lookups, and the document layer's error for a damaged document.
#include "reportengine/DataSetReader.h"

#include "foundation/Exception.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qorv;

namespace {

// Turns a raised Exception into its message so that a test can compare texts. Exceptions of other
// types pass through and fail the calling test.
QString FailureOf(const std::function<void()> &Action)
{
    try {
        Action();
    } catch (const Exception &e) {
        return e.Message();
    }
    // A text of its own, so that "nothing was raised" differs from an exception with an empty
    // message.
    return QStringLiteral("(no failure)");
}

} // namespace

TEST(DataSetTest, OneRowPerElementInDocumentOrderAndMissingValuesEmpty)
{
    const TDataSet panel = ReadDataSetFromText(
        "<TovraPanel><Zones><Zone Number=\"1\" ZoneName=\"Lobby\"/><Zone Number=\"2\"/></Zones></TovraPanel>",
        QStringLiteral("TovraPanel.xtr"));
    // The document root is the panel's single row 0, and its Zone elements form a nested dataset.
    // The reference points into panel, which must outlive it.
    const TDataSet &zones = panel.Nested(0, QStringLiteral("Zone"));
    ASSERT_EQ(zones.RowCount(), 2);
    EXPECT_EQ(zones.Value(0, QStringLiteral("Number")), QStringLiteral("1"));
    EXPECT_EQ(zones.Value(1, QStringLiteral("Number")), QStringLiteral("2"));
    EXPECT_EQ(zones.Value(0, QStringLiteral("ZoneName")), QStringLiteral("Lobby"));
    // QString treats null and empty as equal, so this check accepts either for the missing
    // attribute.
    EXPECT_EQ(zones.Value(1, QStringLiteral("ZoneName")), QString());
    EXPECT_EQ(panel.Value(0, QStringLiteral("ContactName")), QString());
    // A field the layout knows but the document leaves out reads as empty, as ContactName does
    // above; a name the layout does not know raises an exception.
    EXPECT_EQ(FailureOf([&] { zones.Value(0, QStringLiteral("Nope")); }), QStringLiteral("Field 'Nope' not found"));
}

TEST(DataSetTest, ValuesAreHeldWholeWhateverTheirDeclaredWidth)
{
    const QString phone = QStringLiteral("1234567890123456789012345678901234567890");
    const TDataSet panel = ReadDataSetFromText(
        "<TovraPanel><Contact Phone=\"" + phone.toLatin1() + "\"/><Events/></TovraPanel>", QStringLiteral("TovraPanel.xtr"));
    // The declared width is 15 although the value has 40 characters: the width describes the field
    // and does not cut its text. The index found in the dataset is used on the transform's field
    // list, so both must keep the same order.
    EXPECT_EQ(BuiltinTransform(QStringLiteral("TovraPanel.xtr")).Rows().Fields[panel.FieldIndex(QStringLiteral("ContactPhone"))].Width, 15);
    EXPECT_EQ(panel.Value(0, QStringLiteral("ContactPhone")), phone);
    // Two phones that differ only after the declared width still differ.
    const TDataSet other = ReadDataSetFromText(
        "<TovraPanel><Contact Phone=\"1234567890123457\"/></TovraPanel>", QStringLiteral("TovraPanel.xtr"));
    // Both texts have 16 characters and share the first 15, so the last one alone tells them
    // apart.
    EXPECT_NE(other.Value(0, QStringLiteral("ContactPhone")), QStringLiteral("1234567890123456"));
}

TEST(DataSetTest, FilterKeepsWhatThePredicateAccepts)
{
    TDataSet records = ReadDataSetFromText("<Sensitivity><Record Dirty=\"20\" Address=\"1\"/><Record Dirty=\"19\" "
                                           "Address=\"2\"/><Record Dirty=\"\" Address=\"3\"/></Sensitivity>",
                                           QStringLiteral("SensitivityTovra.xtr"));
    EXPECT_EQ(records.AsI4(0, QStringLiteral("Dirty")), 20);
    // An empty text is no number at all, which the typed read reports as nullopt rather than as 0.
    EXPECT_EQ(records.AsI4(2, QStringLiteral("Dirty")), std::nullopt);
    // The limit is inclusive: 20 stays and 19 goes. The empty value counts as 0 through value_or
    // and goes too. Filter works in place, and the rows kept are numbered from 0 again.
    records.Filter([](const TDataSet &Set, int Row) { return Set.AsI4(Row, QStringLiteral("Dirty")).value_or(0) >= 20; });
    ASSERT_EQ(records.RowCount(), 1);
    EXPECT_EQ(records.Value(0, QStringLiteral("Address")), QStringLiteral("1"));
}

TEST(DataSetTest, TheReportsFilterExpressionsAsPredicates)
{
    TDataSet panel = ReadTovraPanelDataSet(XmlDocument::LoadFromText(
        "<TovraPanel><Zones><Zone><Events><Event Name=\"a\" Account=\"Account_1\" IPAccount=\"32\"/>"
        "<Event Name=\"b\" Account=\"Account_2\" IPAccount=\"0\"/><Event Name=\"c\" Account=\"Account_1_2\" "
        "IPAccount=\"36\"/></Events></Zone></Zones></TovraPanel>"));
    // Adds the IPAccountString field that the last two predicates name, so it has to come before
    // they are used.
    AddIPAccountStrings(panel);
    const TDataSet &events = panel.Nested(0, QStringLiteral("Zone")).Nested(0, QStringLiteral("Event"));
    // Takes the dataset by value because Filter drops rows in place; the same events can then
    // serve all three calls.
    auto names = [](TDataSet Set, const TDataSet::Predicate &Keep) {
        Set.Filter(Keep);
        QStringList kept;
        for (int row = 0; row < Set.RowCount(); ++row)
            kept << Set.Value(row, QStringLiteral("Name"));
        return kept.join(QLatin1Char(' '));
    };
    // Account = 'Account_1' OR Account = 'Account_1_2'
    EXPECT_EQ(names(events, FieldIsOneOf(QStringLiteral("Account"), {QStringLiteral("Account_1"), QStringLiteral("Account_1_2")})),
              QStringLiteral("a c"));
    // IPAccountString LIKE '%3%' (32 is account 3; 36 accounts 3 and 6)
    EXPECT_EQ(names(events, FieldContains(QStringLiteral("IPAccountString"), QStringLiteral("3"))), QStringLiteral("a c"));
    // Accounts are counted from the top bit: 128 is account 1, 32 is account 3 and 4 is account 6,
    // so 36 = 32 + 4 gives "3,6,". Event b has 0 and reads "None", which contains neither digit.
    // Searching for one digit is enough, as the accounts run from 1 to 8.
    EXPECT_EQ(names(events, FieldContains(QStringLiteral("IPAccountString"), QStringLiteral("6"))), QStringLiteral("c"));
}

// The rows' nested datasets start from one layout: a field calculated in one of them is that one's
// alone, and a copy or a dataset moved from keeps the fields it had.
TEST(DataSetTest, ACalculatedFieldBelongsToTheNestedDatasetGivenIt)
{
    TDataSet panel = ReadDataSetFromText(
        "<TovraPanel><Zones><Zone Number=\"1\"><Events><Event Name=\"a\"/></Events></Zone>"
        "<Zone Number=\"2\"><Events><Event Name=\"b\"/></Events></Zone></Zones></TovraPanel>",
        QStringLiteral("TovraPanel.xtr"));
    TDataSet &zones = panel.Nested(0, QStringLiteral("Zone"));
    ASSERT_EQ(zones.RowCount(), 2);
    TDataSet &first = zones.Nested(0, QStringLiteral("Event"));
    // The count before the change is the measure for the sibling and for the row appended later.
    const int fields = first.FieldCount();
    // The function is handed the dataset and row it works on and reads Name from there, so "a"
    // becomes "A".
    first.AddCalculatedField(QStringLiteral("Upper"), -1, 10,
                             [](const TDataSet &Set, int Row) { return Set.Value(Row, QStringLiteral("Name")).toUpper(); });
    EXPECT_EQ(first.FieldCount(), fields + 1);
    EXPECT_EQ(first.Value(0, QStringLiteral("Upper")), QStringLiteral("A"));
    EXPECT_EQ(zones.Nested(1, QStringLiteral("Event")).FieldCount(), fields);
    EXPECT_FALSE(zones.Nested(1, QStringLiteral("Event")).HasField(QStringLiteral("Upper")));
    // AppendRow returns the new row's index, and the nested dataset there starts without Upper.
    // Since first is used again below, references to nested datasets have to survive an append.
    EXPECT_EQ(zones.Nested(zones.AppendRow(), QStringLiteral("Event")).FieldCount(), fields);

    // The copy is made before the move, so it is checked against a source that still has its rows.
    const TDataSet copy = first;
    TDataSet moved = std::move(first);
    EXPECT_EQ(copy.FieldCount(), fields + 1);
    EXPECT_EQ(moved.Value(0, QStringLiteral("Upper")), QStringLiteral("A"));
    EXPECT_EQ(first.FieldCount(), fields + 1); // NOLINT(bugprone-use-after-move): still a whole layout
}

TEST(DataSetTest, SortByNumberPutsTwoBeforeTenAndTextSortsAsText)
{
    TDataSet keys = ReadDataSetFromText("<UserKeys><UserKey Id=\"1\"><correlations><correlation number=\"10\"/>"
                                        "<correlation number=\"2\"/><correlation number=\"1\"/></correlations>"
                                        "</UserKey></UserKeys>",
                                        QStringLiteral("UserKeys.xtr"));
    TDataSet &correlations = keys.Nested(0, QStringLiteral("correlation"));
    // SortBy gets no hint about the kind of order, so the field itself decides. Compared as text,
    // the order would be 1, 10, 2.
    correlations.SortBy(QStringLiteral("number"));
    EXPECT_EQ(correlations.Value(0, 0), QStringLiteral("1"));
    EXPECT_EQ(correlations.Value(1, 0), QStringLiteral("2"));
    EXPECT_EQ(correlations.Value(2, 0), QStringLiteral("10"));
    // No correlation has an option, so all three texts are empty and equal. An unstable sort could
    // undo the order 1, 2, 10 reached above.
    correlations.SortBy(QStringLiteral("option")); // equal texts keep their order
    EXPECT_EQ(correlations.Value(2, 0), QStringLiteral("10"));
    correlations.Remove(0);
    EXPECT_EQ(correlations.RowCount(), 2);
    // After the removal the valid rows are 0 and 1, so 5 is out of range and raises an exception
    // instead of being ignored.
    EXPECT_THROW(correlations.Remove(5), Exception);
}

TEST(DataSetTest, LookupByKeyAndWithoutKey)
{
    const QString folder = QStringLiteral(QORV_DATA_DIR "/lookup");
    const TDataSet lookup = ReadLookupDataSet(folder, QStringLiteral("LoopStatus_Lookup"), QStringLiteral("ID"));
    const int row = lookup.FindKey(61);
    // A missing key gives -1, which must not be used as a row, so the test stops here before it
    // reads values.
    ASSERT_GE(row, 0);
    EXPECT_EQ(lookup.Value(row, QStringLiteral("Description")), QStringLiteral("Loop 2 Available"));
    EXPECT_EQ(lookup.AsI2(row, QStringLiteral("Bit")), qint16(3));
    EXPECT_EQ(lookup.FindKey(99999), -1);
    // Asked to use Value as its key, the dataset ends up with none. FindKey(61) then gives -1,
    // although the read keyed by ID finds that number.
    const TDataSet keyless = ReadLookupDataSet(folder, QStringLiteral("LoopStatus_Lookup"), QStringLiteral("Value"));
    EXPECT_EQ(keyless.KeyField(), QString());
    EXPECT_EQ(keyless.FindKey(61), -1);
}

TEST(DataSetTest, ADamagedOrMissingDocumentRaisesTheDocumentError)
{
    QTemporaryDir folder;
    // Three kinds of damage: no text at all, an end tag that closes the wrong element, and an
    // attribute given twice.
    for (const QByteArray &text : {QByteArray(), QByteArray("<TovraPanel>\r\n<Zones>\r\n</TovraPanel>"),
                                   QByteArray("<TovraPanel><Zone A=\"1\" A=\"2\"/></TovraPanel>")}) {
        const QString message = FailureOf([&] { ReadDataSetFromText(text, QStringLiteral("TovraPanel.xtr")); });
        EXPECT_TRUE(message.contains(QStringLiteral("\nLine: "))) << message.toStdString();
    }
    // The wrong end tag stands on the third line, and the message gives both that number and the
    // line's text. The pair \r\n counts as one line break.
    EXPECT_TRUE(FailureOf([&] { ReadDataSetFromText("<TovraPanel>\r\n<Zones>\r\n</TovraPanel>", QStringLiteral("TovraPanel.xtr")); })
                    .contains(QStringLiteral("\nLine: 3\n</TovraPanel>")));
    // The temporary folder is empty, so the lookup document is missing. The check asks for some
    // Exception and leaves its wording open.
    EXPECT_NE(FailureOf([&] { ReadLookupDataSet(folder.path(), QStringLiteral("LoopStatus_Lookup"), QStringLiteral("ID")); }),
              QStringLiteral("(no failure)"));
    // Another document than the transform reads gives no rows, not a failure.
    EXPECT_EQ(ReadDataSetFromText("<Other/>", QStringLiteral("TovraPanel.xtr")).RowCount(), 0);
}

TEST(DataSetTest, IPAccountStringNamesTheAccountsOfTheBits)
{
    const struct
    {
        // Empty text stays empty, while 0 and the unreadable "x" both give "None". Every account
        // is followed by a comma, the last one too: 128 gives "1," and 1 gives "8,".
        const char *Value;
        const char *Expected;
    } cases[] = {{"", ""}, {"0", "None"}, {"128", "1,"}, {"1", "8,"}, {"255", "1,2,3,4,5,6,7,8,"}, {"x", "None"}};
    for (const auto &c : cases)
        EXPECT_EQ(IPAccountString(QString::fromLatin1(c.Value)), QString::fromLatin1(c.Expected)) << c.Value;
}
