// The four panel-data reports as report models: frame, columns, shading, translation, the filters
// the request carries and the sensitivity report's cell-life column by edition and device.
#include "FailureOf.h"
#include "QStringPrinter.h"
#include "foundation/ResStrings.h"
#include "foundation/UsFormat.h"
#include "panels/TovraReportFilters.h"
#include "reportengine/PrintedText.h"
#include "reports/Reports.h"
#include "reports/paneldata/PanelDataFilters.h"
#include "reports/paneldata/PanelDataReports.h"

#include <QScopedValueRollback>

namespace qorv::test {

// Each test turns rows of name/value pairs into a small XML file in a temporary folder, wraps it
// in a report request, has the builder make a report document and reads that back as plain string
// lists to compare. The helpers split into two groups: some write input, and others take captions,
// rows, single columns and frame lines out of the finished document. Filter tests build a filter
// first and copy its fields by hand into the request. The date, expression and clock tests call
// their function directly, without a file.
inline namespace panel_data_reports_test {

// A report-data document of Root with one Record per entry, attributes as given ("Name=value" pairs;
// an empty pair list gives a record without attributes).
QByteArray DataDocument(const char *Root, const std::vector<std::vector<std::pair<QString, QString>>> &Records)
{
    // Values go in unescaped, so a quote, ampersand or less-than sign in one would make the XML
    // malformed; a ">" as in ">12" is allowed inside an attribute. Encoding with toLatin1 has to
    // agree with the ISO-8859-1 declaration. With no records the result is just an empty root
    // element, which the frame tests use.
    QByteArray text = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<" + QByteArray(Root) + ">\r\n";
    for (const auto &record : Records) {
        text += "<Record";
        for (const auto &[name, value] : record)
            text += ' ' + name.toLatin1() + "=\"" + value.toLatin1() + '"';
        text += "/>\r\n";
    }
    return text + "</" + QByteArray(Root) + ">\r\n";
}

using TDataRecord = std::vector<std::pair<QString, QString>>;

// The attribute order differs on purpose from the printed column order, so a report that copied
// attributes in file order would fail. The time is unpadded: "9:5:7" must come out as "09:05:07".
TDataRecord HistoryRow(const QString &Date, const QString &State, const QString &Status = QStringLiteral("Active"))
{
    return {{"Status", Status}, {"State", State}, {"Address", "6"}, {"Message", "Lobby"},
            {"Loop", "1"},      {"Date", Date},   {"Time", "9:5:7"}};
}

// The texts of the list rows (every row after the column captions), one list per row.
std::vector<QStringList> ListRows(const TReportDoc &Doc)
{
    // Captions sit in an ikOpenContext item and not in an ikRow item, so skipping the other kinds
    // leaves the data rows alone. Just the first line of each row is read, and at(0) requires that
    // it exists.
    std::vector<QStringList> rows;
    for (const TReportItem &item : Doc.Items()) {
        if (item.Kind != TItemKind::ikRow)
            continue;
        QStringList texts;
        for (const TReportCell &cell : item.Row.Lines.at(0))
            texts << cell.Text;
        rows.push_back(texts);
    }
    return rows;
}

// Index is zero-based in printed column order. QStringList::value gives an empty string for an
// index past the end, so a missing column shows up as a failed comparison instead of a crash.
QStringList Column(const TReportDoc &Doc, int Index)
{
    QStringList texts;
    for (const QStringList &row : ListRows(Doc))
        texts << row.value(Index);
    return texts;
}

// Reads the first line of the first caption row of the first opened context. A document that opens
// no context gives an empty list, which then fails against the expected captions.
QStringList Captions(const TReportDoc &Doc)
{
    for (const TReportItem &item : Doc.Items()) {
        if (item.Kind == TItemKind::ikOpenContext) {
            QStringList texts;
            for (const TReportCell &cell : item.Captions.at(0).Lines.at(0))
                texts << cell.Text;
            return texts;
        }
    }
    return {};
}

QString FrameLine(const TReportDoc &Doc, const QString &Caption)
{
    for (const auto &[caption, value] : Doc.Frame.Lines) {
        if (caption == Caption)
            return value;
    }
    return QStringLiteral("<none>");
}

class PanelDataReportsTest : public ::testing::Test
{
protected:
    // GoogleTest makes a new fixture for each test, so every test gets its own folder, and it is
    // removed with the fixture. Tests can therefore reuse names such as P1.HST without meeting
    // each other's data.
    QTemporaryDir Dir;

    // Writes Document under File and returns a request pointing at it, with no filter set. Calling
    // it again with the same name truncates and replaces the earlier content.
    TReportRequest Request(const char *Kind, const char *File, const QByteArray &Document)
    {
        TReportRequest request;
        request.Kind = QLatin1String(Kind);
        request.DataFile = Dir.filePath(QLatin1String(File));
        request.ProjectName = QStringLiteral("Harbour");
        request.PanelVersion = QStringLiteral("4.20");
        QFile file(request.DataFile);
        // EXPECT is needed here because GoogleTest's ASSERT macros return without a value and
        // cannot be used in a function that returns one. The local QFile closes when the function
        // returns, so the content is on disk before Build reads it.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Document);
        return request;
    }
    // Goes straight to the panel-data builder, bypassing the report registry that the last test
    // covers. NonCO takes a loop and an address; leaving it out passes an empty std::function.
    static TReportDoc Build(const TReportRequest &Request, int Edition = 4,
                            const std::function<bool(int, int)> &NonCO = {})
    {
        return BuildPanelDataReport(Request, Edition, NonCO);
    }
};

} // namespace

TEST_F(PanelDataReportsTest, HistoryFrameColumnsAndShading)
{
    TReportRequest request = Request(TovraHistoryKind, "P1.HST",
                                     DataDocument("History", {HistoryRow("7/3/2009", "Maintenance Alert"),
                                                              HistoryRow("8/3/2009", "Alarm")}));
    request.FilterCaption = QStringLiteral("All Events");
    const TReportDoc doc = Build(request);
    EXPECT_EQ(doc.Frame.Title, "Panel History Report");
    EXPECT_EQ(doc.Frame.TitlePoints, 14);
    EXPECT_TRUE(doc.Page.Landscape);
    EXPECT_EQ(doc.Frame.PageNumber, TFramePlace::fpFooter);
    EXPECT_EQ(doc.Frame.Date, TFramePlace::fpHeader);
    EXPECT_EQ(FrameLine(doc, "Project:"), "Harbour");
    EXPECT_EQ(FrameLine(doc, "Panel Name:"), "P1.HST");
    EXPECT_EQ(FrameLine(doc, "Panel Version:"), "4.20");
    EXPECT_EQ(FrameLine(doc, "Report Filter:"), "All Events");
    EXPECT_EQ(Captions(doc), (QStringList{"Date", "Time", "Message", "Status", "State", "Loop", "Address"}));
    const auto rows = ListRows(doc);
    // Must be an ASSERT: the lines below index rows[0] and the first two row cells, which would be
    // out of bounds if rows were missing.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (QStringList{"7/3/2009", "09:05:07", "Lobby", "Active", "Maintenance Alert", "1", "6"}));
    // Grey from the first row, the loop and address centred.
    const std::vector<TReportItem> &items = doc.Items();
    // The pointers refer to cells inside doc, which is const and outlives them, so they stay valid
    // to the end of the test.
    std::vector<const TReportCell *> firstCells;
    for (const TReportItem &item : items)
        if (item.Kind == TItemKind::ikRow)
            firstCells.push_back(&item.Row.Lines[0][0]);
    EXPECT_EQ(firstCells[0]->Fill, TCellFill::cfGrey);
    EXPECT_EQ(firstCells[1]->Fill, TCellFill::cfWhite);
    for (const TReportItem &item : items)
        if (item.Kind == TItemKind::ikRow) {
            // Indexes 5 and 6 are Loop and Address in the caption order checked above; index 2 is
            // Message, the left-aligned contrast.
            EXPECT_EQ(item.Row.Lines[0][5].Align, TCellAlign::caCenter);
            EXPECT_EQ(item.Row.Lines[0][6].Align, TCellAlign::caCenter);
            EXPECT_EQ(item.Row.Lines[0][2].Align, TCellAlign::caLeft);
        }
}

TEST_F(PanelDataReportsTest, FramesOfTheOtherReports)
{
    struct Case
    {
        const char *Kind;
        const char *File;
        const char *Root;
        const char *Title;
        bool Landscape;
        TFramePlace Page;
        QStringList Captions;
    };
    // Root matters as well as Kind: the walk test file uses the same "History" root as the history
    // report, while the other two have their own.
    const Case cases[] = {
        {TovraWalkTestKind, "P1.WAT", "History", "Walk Test Report", true, TFramePlace::fpHeader,
         {"Date", "Time", "Message", "Status", "State", "Loop", "Address"}},
        {TovraDeviceStatusKind, "P1.ADS", "Status", "Panel Device Status Report", false, TFramePlace::fpFooter,
         {"Loop", "Address", "State", "Message"}},
        {TovraSensitivityKind, "P1.SEN", "Sensitivity", "Panel Device Maintenance/Sensitivity Report", false,
         TFramePlace::fpHeader, {"Loop", "Address", "% Dirty", "Sensitivity", "CO Life Left Months", "Message"}},
    };
    for (const Case &c : cases) {
        // A document without records still has to produce a title, page setup and captions, so the
        // layout cannot depend on data being there.
        const TReportDoc doc = Build(Request(c.Kind, c.File, DataDocument(c.Root, {})));
        EXPECT_EQ(doc.Frame.Title, QLatin1String(c.Title));
        EXPECT_EQ(doc.Page.Landscape, c.Landscape) << c.Kind;
        EXPECT_EQ(doc.Frame.PageNumber, c.Page) << c.Kind;
        EXPECT_EQ(Captions(doc), c.Captions);
        EXPECT_TRUE(ListRows(doc).empty()); // the header only
        EXPECT_EQ(FrameLine(doc, "Panel Name:"), QLatin1String(c.File));
    }
    // The data file is valid here, so the unknown kind is the only thing that can cause the
    // failure.
    EXPECT_EQ(FailureOf([&] { Build(Request("Other", "P1.HST", DataDocument("History", {}))); }),
              "No panel-data report of the kind \"Other\"");
    TReportRequest missing = Request(TovraHistoryKind, "P1.HST", {});
    // Request has just written P1.HST; redirecting DataFile to a name that was never written makes
    // the build meet a file that does not exist.
    missing.DataFile = Dir.filePath("None.HST");
    EXPECT_FALSE(FailureOf([&] { Build(missing); }).isEmpty());
}

TEST_F(PanelDataReportsTest, HistoryFilters)
{
    // The dates are chosen so that comparing day before month or year goes wrong: 1/4/2009 has a
    // smaller day than 5/3/2009 but is later, and 31/12/2008 has a larger day and month but is
    // earlier. The last record has neither Date nor State.
    const QByteArray document = DataDocument(
        "History", {HistoryRow("4/3/2009", "Alarm"), HistoryRow("31/12/2008", "Alarm"), HistoryRow("5/3/2009", "Alarm"),
                    HistoryRow("1/4/2009", "Alarm Verify"), HistoryRow("2/4/2009", "Trouble"),
                    TDataRecord{{"Status", "Active"}, {"Message", "Error Retrieving Record"}}});
    TReportRequest request = Request(TovraHistoryKind, "P1.HST", document);
    // With no filter in the request, all six records are listed, the dateless one included.
    EXPECT_EQ(ListRows(Build(request)).size(), 6u);

    // "All Alarms": exactly "Alarm".
    TReportFilter filter = HistoryFilter({1, false, {}});
    request.Filtered = filter.Filtered;
    request.EventTypeFilter = filter.EventTypeFilter;
    request.FilterCaption = filter.Caption;
    TReportDoc doc = Build(request);
    // "Alarm Verify" is dropped because the event type must match in full, not as a prefix. The
    // 2008 row stays since no date limit is set yet.
    EXPECT_EQ(Column(doc, 0), (QStringList{"4/3/2009", "31/12/2008", "5/3/2009"}));
    EXPECT_EQ(FrameLine(doc, "Report Filter:"), "All Alarm Events");

    // "All Events" from 5 March 2009: the dateless row is hidden too.
    filter = HistoryFilter({0, true, QDate(2009, 3, 5)});
    // The request is reused, so every field the previous filter set must be overwritten. If
    // EventTypeFilter kept "Alarm", the rows of 1/4 and 2/4 would vanish from the result below.
    request.Filtered = filter.Filtered;
    request.EventTypeFilter = filter.EventTypeFilter;
    request.FromDate = filter.FromDate;
    request.FilterCaption = filter.Caption;
    doc = Build(request);
    EXPECT_EQ(Column(doc, 0), (QStringList{"5/3/2009", "1/4/2009", "2/4/2009"}));
    // The caption shows the date in the local format, so the expected text is computed with the
    // same format instead of being written out, and the test passes under any regional setting.
    EXPECT_EQ(FrameLine(doc, "Report Filter:"), "All Events from " + QDate(2009, 3, 5).toString(LocalDateFormat()));

    // Both: alarms from the date.
    request.EventTypeFilter = QStringLiteral("Alarm");
    // The date alone leaves 5/3, 1/4 and 2/4, whose states are Alarm, Alarm Verify and Trouble;
    // requiring exactly "Alarm" as well leaves one row.
    EXPECT_EQ(Column(Build(request), 0), QStringList{"5/3/2009"});
}

TEST_F(PanelDataReportsTest, WalkTestDateFilter)
{
    TReportRequest request = Request(TovraWalkTestKind, "P1.WAT",
                                     DataDocument("History", {HistoryRow("4/3/2009", "Test"), HistoryRow("5/3/2009", "Test")}));
    const TReportFilter filter = WalkTestFilter({0, true, QDate(2009, 3, 5)});
    // The walk test filter travels in FilterText and FromDate; unlike the history filter, no event
    // type is copied.
    request.Filtered = filter.Filtered;
    request.FilterText = filter.FilterText;
    request.FromDate = filter.FromDate;
    EXPECT_EQ(Column(Build(request), 0), QStringList{"5/3/2009"});
}

TEST_F(PanelDataReportsTest, TheDateRule)
{
    const QDate from(2009, 3, 5);
    struct Case
    {
        const char *Date;
        bool Kept;
    };
    // Dates are day/month/year and compared as numbers, year first: 1/1/2010 is kept although its
    // day and month are both smaller, and 5/3/20091 counts as a far later year, while 5/3/209 is
    // an early one. Leading zeros are accepted. Text that is not three numbers separated by
    // slashes is rejected, as is a day too large for an int, so an unreadable date hides its row.
    const Case cases[] = {
        {"5/3/2009", true},   {"6/3/2009", true},    {"4/3/2009", false},  {"1/4/2009", true},
        {"31/12/2008", false}, {"1/1/2010", true},   {"05/03/2009", true}, {"5/3/20091", true},
        {"5/3/209", false},   {"", false},           {"5-3-2009", false},  {"a/3/2009", false},
        {"/3/2009", false},   {"5//2009", false},    {"5/3/", false},      {"5/3/20/9", false},
        {"5/3", false},       {"99999999999/3/2009", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DateOnOrAfter(QLatin1String(c.Date), from), c.Kept) << c.Date;
}

TEST_F(PanelDataReportsTest, DeviceStatusFilters)
{
    // The list holds near misses: "Alarm Verify" beside "Alarm", "Disabled Groups Extra" beside
    // "Disabled Groups", an empty state, and "Is Active3 " with a trailing space that the report
    // prints without it.
    const QStringList states = {"Alarm", "Alarm Verify", "LatchedOut", "Monitor", "Trouble", "Heat", "",
                                "Supervisory", "Disable", "Is Active3 ", "Disabled Groups Extra"};
    std::vector<TDataRecord> records;
    for (const QString &state : states)
        records.push_back({{"Loop", "1"}, {"Address", "2"}, {"Message", "M"}, {"State", state}});
    TReportRequest request = Request(TovraDeviceStatusKind, "P1.ADS", DataDocument("Status", records));

    struct Case
    {
        std::vector<int> Boxes;
        QString Expression;
        QString Caption;
        QStringList Kept;
    };
    // Kept follows the order of the records, not of the boxes: the last case names Supervisory
    // first but lists Trouble first. The star in 'Alarm*' lets "Alarm Verify" through, whereas
    // 'Disabled Groups' has none, so "Disabled Groups Extra" does not match it and falls under the
    // other conditions. The empty state is kept by none of these filters. An empty Expression
    // means the filter text itself is not compared.
    const Case cases[] = {
        {{1, 6}, "State = 'Alarm*'or State = 'LatchedOut'", "Alarm, Latched", {"Alarm", "Alarm Verify", "LatchedOut"}},
        {{0, 5}, {}, "Monitor, Other Conditions", {"Monitor", "Heat", "Is Active3", "Disabled Groups Extra"}},
        {{5}, {}, "Other Conditions", {"Heat", "Is Active3", "Disabled Groups Extra"}},
        {{7}, "State = 'Disabled Groups'", "Disabled Group", {}},
        {{2, 3, 4}, "State = 'Supervisory'or State = 'Trouble'or State = 'Disable'", "Supervisory, Trouble, Disable",
         {"Trouble", "Supervisory", "Disable"}},
    };
    for (const Case &c : cases) {
        // The braces clear every box to false; without them the boxes not listed in the case could
        // hold arbitrary values.
        TDeviceStatusChoice choice{};
        for (int box : c.Boxes)
            choice[size_t(box)] = true;
        const std::optional<TReportFilter> filter = DeviceStatusFilter(choice);
        // Stops the test before the optional is dereferenced below.
        ASSERT_TRUE(filter);
        if (!c.Expression.isEmpty()) {
            EXPECT_EQ(filter->FilterText, c.Expression);
        }
        request.Filtered = filter->Filtered;
        request.FilterText = filter->FilterText;
        request.FilterCaption = filter->Caption;
        const TReportDoc doc = Build(request);
        EXPECT_EQ(Column(doc, 2), c.Kept) << filter->FilterText.toStdString();
        EXPECT_EQ(FrameLine(doc, "Report Filter:"), c.Caption);
    }
    // Ticking no box gives no filter at all, rather than one that keeps nothing.
    EXPECT_FALSE(DeviceStatusFilter(TDeviceStatusChoice{}));
}

TEST_F(PanelDataReportsTest, FilterExpressions)
{
    // Dirty is declared as an integer column, State is left at the default type. The fourth row
    // below is empty in both, to show how comparisons treat a missing value.
    TDataSet data({{"State"}, {"Dirty", TFieldType::ftI4}});
    const auto add = [&](const QString &State, const QString &Dirty) {
        const int row = data.AppendRow();
        data.SetValue(row, 0, State);
        data.SetValue(row, 1, Dirty);
    };
    add("Alarm", "19");
    add("Alarm Verify", "20");
    add("O'Neil", "80");
    add("", "");
    struct Case
    {
        const char *Expression;
        std::vector<bool> Kept;
    };
    // Each list of flags follows the four rows added above. An empty Dirty is not treated as zero:
    // "Dirty < 20" leaves the fourth row out. A star works with <> too, a doubled quote stands for
    // one quote, and column names and OR ignore case. In the last case "and" binds tighter than
    // "or": row two passes through the right-hand side alone, and would fail if "or" were grouped
    // first.
    const Case cases[] = {
        {"Dirty >= 20", {false, true, true, false}},
        {"Dirty >= 80", {false, false, true, false}},
        {"Dirty < 20 or Dirty > 79", {true, false, true, false}},
        {"State = 'Alarm'", {true, false, false, false}},
        {"State = 'Alarm*'", {true, true, false, false}},
        {"State <> 'Alarm*' and State <> ''", {false, false, true, false}},
        {"State = 'O''Neil'", {false, false, true, false}},
        {"(State = 'Alarm')or (Dirty = 80)", {true, false, true, false}},
        {"STATE = 'Alarm' OR State = ''", {true, false, false, true}},
        {"State = 'A' and Dirty = 1 or State = 'Alarm Verify'", {false, true, false, false}},
    };
    for (const Case &c : cases) {
        // The expression is parsed once, and the resulting predicate is then run on each row.
        const TDataSet::Predicate keep = FilterExpression(QLatin1String(c.Expression));
        for (int row = 0; row < data.RowCount(); ++row)
            EXPECT_EQ(keep(data, row), c.Kept[size_t(row)]) << c.Expression << " row " << row;
    }
    // Malformed text must fail while it is being parsed, before any row is looked at, and the
    // message quotes the whole expression.
    for (const char *bad : {"State = ", "State 'x'", "(State = 'x'", "State = 'x", "State = 'x' or", "= 'x'", "State ! 'x'"})
        EXPECT_EQ(FailureOf([&] { FilterExpression(QLatin1String(bad)); }),
                  QStringLiteral("Cannot read the filter \"%1\"").arg(QLatin1String(bad)));
}

TEST_F(PanelDataReportsTest, SensitivityFilterAndCellLife)
{
    // Dirty values 19 and 20 sit on either side of the 20% limit. Two devices share address 9 on
    // different loops, so a lookup that ignored the loop would be noticed.
    const std::vector<TDataRecord> records = {
        {{"Dirty", "20"}, {"Sensitivity", "Normal"}, {"Message", "Hall"}, {"Address", "9"}, {"Loop", "1"}, {"COLifeTime", ">12"}},
        {{"Dirty", "19"}, {"Sensitivity", "Most"}, {"Message", "Stairs"}, {"Address", "6"}, {"Loop", "2"}, {"COLifeTime", ">24"}},
        {{"Dirty", "85"}, {"Sensitivity", "Low"}, {"Message", "Store"}, {"Address", "10"}, {"Loop", "1"}, {"COLifeTime", "N/A"}},
        {{"Dirty", "50"}, {"Sensitivity", "Low"}, {"Message", "Far"}, {"Address", "9"}, {"Loop", "3"}, {"COLifeTime", ">2"}},
    };
    TReportRequest request = Request(TovraSensitivityKind, "P1.SEN", DataDocument("Sensitivity", records));
    // A detector of no carbon-monoxide model at 1/9; the others (a module at 1/10, a CO detector at
    // 2/6, nothing on loop 3) keep their text.
    const auto nonCO = [](int Loop, int Address) { return Loop == 1 && Address == 9; };

    TReportDoc doc = Build(request, 4, nonCO);
    // Only the first entry is changed, from ">12" to "N/A", because the callback says yes for 1/9.
    // The third "N/A" is already in the file, and ">2" at 3/9 survives because its loop differs.
    EXPECT_EQ(Column(doc, 4), (QStringList{"N/A", ">24", "N/A", ">2"}));
    EXPECT_EQ(Column(doc, 5), (QStringList{"Hall", "Stairs", "Store", "Far"}));

    const TReportFilter twenty = SensitivityFilter(1);
    request.Filtered = twenty.Filtered;
    request.FilterText = twenty.FilterText;
    request.FilterCaption = twenty.Caption;
    doc = Build(request, 4, nonCO);
    EXPECT_EQ(Column(doc, 2), (QStringList{"20", "85", "50"}));
    EXPECT_EQ(FrameLine(doc, "Report Filter:"), "Devices >= 20% Dirty");

    const TReportFilter eighty = SensitivityFilter(2);
    // Filtered stays true from the previous filter, so replacing the text is enough. The caption
    // is still the old one, which is why it is not checked here.
    request.FilterText = eighty.FilterText;
    EXPECT_EQ(Column(Build(request, 4, nonCO), 2), QStringList{"85"});

    // In these editions the cell-life column is absent, so Message moves from index 5 to index 4.
    // The 80% filter is still in the request, which makes the device at 1/10 the first row.
    for (int edition : {3, 6}) {
        doc = Build(request, edition, nonCO);
        EXPECT_EQ(Captions(doc), (QStringList{"Loop", "Address", "% Dirty", "Sensitivity", "Message"}));
        EXPECT_EQ(ListRows(doc).at(0), (QStringList{"1", "10", "85", "Low", "Store"}));
    }
}

TEST(PanelDataClock, StoredTimesReadAsAClock)
{
    // Padding applies when there are three parts of one or two digits. Anything else, such as two
    // parts, a three-digit part or "N/A", is passed through unchanged.
    const std::pair<const char *, const char *> cases[] = {
        {"12:0:0", "12:00:00"}, {"9:5:7", "09:05:07"}, {"23:59:59", "23:59:59"},
        {"N/A", "N/A"},         {"1:2", "1:2"},        {"1:2:345", "1:2:345"}, {"", ""},
    };
    for (const auto &[stored, shown] : cases)
        EXPECT_EQ(ClockText(QString::fromLatin1(stored)), QString::fromLatin1(shown)) << stored;
}

TEST_F(PanelDataReportsTest, PrintedTextsAreTranslated)
{
    // A French translator over a small catalogue of our own.
    const QString english = Dir.filePath("English.txt");
    const QString french = Dir.filePath("qorv.FRC");
    // The two lists are paired by position: the text on a given line of the French file translates
    // the same line of the English one. Adding or removing an entry in just one of them would
    // shift every translation after it. Adjacent literals join, so "Panel History Report" is a
    // single entry.
    for (const auto &[path, text] :
         {std::pair{english, QByteArray("QORV-STRINGS 1\nActive Open\nMaintenance Alert\nAll Devices\nLow\nPanel History "
                                         "Report\nPump room\nState Latched until Reset\n")},
          std::pair{french, QByteArray("QORV-STRINGS 1\nOuvert actif\nAlerte d'entretien\nTous les appareils\nBas\nHistorique "
                                        "du panneau\nLocal pompe\nEtat verrouille\n")}}) {
        // The file object lives for one pass of the loop, so each list is closed and complete
        // before the translator below is created.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    TResStrings::TSources sources;
    // The locale is supplied by a function, so the test gets French whatever language the machine
    // runs in. BaseName and Folder must agree with the qorv.FRC file written above for it to be
    // found.
    sources.LocaleId = [] { return 1036u; };
    sources.BaseName = QStringLiteral("qorv");
    sources.Folder = Dir.path();
    sources.EnglishList = english;
    TResStrings translator(sources);
    // Puts the test translator in the global pointer and restores the old one on leaving the test.
    // It is declared after translator and so destroyed first, which means the global never points
    // at a dead object.
    const QScopedValueRollback<TResStrings *> scope(ResStrings, &translator);

    // The state is stored with an underscore while the catalogue has "Maintenance Alert" with a
    // space, so the text must be converted before it is looked up.
    TReportDoc doc = Build(Request(TovraHistoryKind, "P1.HST",
                                   DataDocument("History", {HistoryRow("7/3/2009", "Maintenance_Alert", "Active Open")})));
    EXPECT_EQ(doc.Frame.Title, "Historique du panneau");
    EXPECT_EQ(ListRows(doc).at(0).at(3), "Ouvert actif");
    EXPECT_EQ(ListRows(doc).at(0).at(4), "Alerte d'entretien");

    TReportRequest status = Request(TovraDeviceStatusKind, "P1.ADS",
                                    DataDocument("Status", {{{"Loop", "1"}, {"Address", "2"}, {"State", "State_Latched_until_Reset"},
                                                             {"Message", "Pump_room"}}}));
    status.FilterCaption = QStringLiteral("All Devices");
    doc = Build(status);
    // Both State and Message are translated here, each from its underscored form; the loop and
    // address numbers come through as they are.
    EXPECT_EQ(ListRows(doc).at(0), (QStringList{"1", "2", "Etat verrouille", "Local pompe"}));
    EXPECT_EQ(FrameLine(doc, "Report Filter:"), "Tous les appareils");

    // The walk test prints its caption as it was set.
    TReportRequest walk = Request(TovraWalkTestKind, "P1.WAT", DataDocument("History", {}));
    // "All Devices" is in the catalogue and was translated for the status report above, so seeing
    // it in English here shows that the walk test skips the lookup and not that an entry is
    // absent.
    walk.FilterCaption = QStringLiteral("All Devices");
    EXPECT_EQ(FrameLine(Build(walk), "Report Filter:"), "All Devices");
}

TEST_F(PanelDataReportsTest, TheReportServiceKnowsTheFourKinds)
{
    // Registration has to come first, since the checks below look the kinds up among the
    // registered builders.
    RegisterReports();
    for (const char *kind : {TovraHistoryKind, TovraWalkTestKind, TovraDeviceStatusKind, TovraSensitivityKind})
        EXPECT_TRUE(HasReportBuilder(QLatin1String(kind))) << kind;
    TReportRequest request = Request(TovraHistoryKind, "P1.HST", DataDocument("History", {HistoryRow("7/3/2009", "Alarm")}));
    // Builds through the general report service instead of the fixture's Build, showing that a
    // registered kind really leads to the panel-data builder and its one row.
    EXPECT_EQ(ListRows(BuildReport(request)).size(), 1u);
}

} // namespace qorv::test
