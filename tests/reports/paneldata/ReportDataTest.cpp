// The report-data objects of the addressable panel: the history and walk-test records, the
// sensitivity and device-status records, their documents and files, and the dispatcher's hand-over.
#include "PanelFixture.h"
#include "PanelRecords.h"

#include "FailureOf.h"
#include "diagnostics/DiagnosticDispatcher.h"
#include "diagnostics/DiagnosticsGlobals.h"
#include "documents/DefaultTovraPanel.h"
#include "panels/PropDetector.h"
#include "panels/PropModule.h"
#include "panels/TovraPanel.h"
#include "reports/paneldata/FilterDialogRules.h"
#include "reports/paneldata/PanelDataDevices.h"
#include "reports/paneldata/PanelReportData.h"
#include "reports/paneldata/ReportsGlobals.h"

namespace qorv::test {

// Feeds hand-built panel answers to the report-data objects and checks the rows, attributes and
// files that result. The bytes enter through a Parse call and become rows of an in-memory
// document. The history tests write that document with an explicit save, while the sensitivity and
// device-status tests find it on disk straight after parsing. A data file has to be opened first,
// and saving a history or sensitivity object empties its in-memory document. One test goes through
// the dispatcher instead, using shared objects and a registry that must be put back.
inline namespace report_data_test {

// A marker stands for an attribute the row lacks, so a test can tell a missing attribute from one
// that holds an empty string.
QString Attr(const XmlElement &Row, const char *Name)
{
    return Row.HasAttribute(QLatin1String(Name)) ? Row.AttributeValue(QLatin1String(Name)) : QStringLiteral("<none>");
}

// A file that cannot be opened reads as empty, so a check that some text is absent would pass on a
// missing file too. Such checks are paired with one that finds expected text in the same file.
QByteArray FileBytes(const QString &Path)
{
    QFile file(Path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ReportDataTest : public PanelFixture
{
protected:
    // Declared before History and so destroyed after it: History gets only the bare pointer in
    // SetUp, and the ownership stays here.
    std::unique_ptr<TTovraPanel> Panel;
    TReports_History History;

    void SetUp() override
    {
        PanelFixture::SetUp();
        Panel = Open<TTovraPanel>("P1", ITovraPanel::BuildDefaultTovraPanelXml("P1", "TarnD"));
        // Addresses here count from 1, while the address word of a loop device's history record
        // counts from 0. The detector placed at 1/6 is the one a record names with loop 1 and word
        // 5.
        Place<TPropDetector>(1, 6, TDeviceModel::Wexo_M02);
        Place<TPropDetector>(2, 6, TDeviceModel::Wexo2_M82);
        Place<TPropDetector>(1, 9, TDeviceModel::Wexo_M01);
        Place<TPropModule>(1, 10, TDeviceModel::Wexo_M03);
        History.SetPanel(Panel.get());
        History.OpenHistoryFile(Dir.filePath("P1.HST"));
    }

    template <class Kind>
    void Place(int Loop, int Address, TDeviceModel Model)
    {
        // The model is set before the move, because afterwards this pointer is empty and the panel
        // holds the device.
        auto device = std::make_unique<Kind>();
        device->SetModel(Model);
        Panel->Devices().AddDevice(Loop, Address, 0, false, std::move(device));
    }

    QString Path(const char *Name) const { return Dir.filePath(QLatin1String(Name)); }
    // Fetches the document anew on each call, so the row reflects the latest clear, parse or save.
    // Several tests assert the count first, so that no absent row is read.
    IReports_History::IXMLRecordType Row(int Index) const { return History.Document().item(Index); }
};

} // namespace

TEST_F(ReportDataTest, HistoryRecordFields)
{
    struct Case
    {
        THistoryFields Fields;
        const char *Attribute;
        const char *Expected;
    };
    // A case sets only the fields it names; the others keep their defaults. Date and time parts
    // have no leading zeros. Address word 5 shows as 6 on loop 1 but stays 5 on loop 0. With
    // several state bits the highest names the state, so bits 14 and 11 give Trouble. The text
    // index is 15 minus the bit: bit 5 leads to entry 10, Maintenance Alert. Bit 15 alone, or no
    // bit, leaves the State attribute out.
    const Case cases[] = {
        {{}, "Date", "7/3/2009"},
        {{}, "Time", "9:5:7"},
        {{.Day = 31, .Month = 12, .Year = 2008}, "Date", "31/12/2008"},
        {{.Loop = 1, .Address = 5}, "Address", "6"},
        {{.Loop = 0, .Address = 5}, "Address", "5"},
        {{.Loop = 2}, "Loop", "2"},
        {{.States = 1 << 11 | 1 << 14}, "State", "Trouble"},
        {{.States = 1 << 10}, "State", "Alarm Verify"},
        {{.States = 1 << 5}, "State", "Maintenance Alert"},
        {{.States = 0x8000}, "State", "<none>"},
        {{.States = 0}, "State", "<none>"},
        {{.Active = true}, "Status", "Active"},
        {{.Active = false}, "Status", "Restore"},
        {{.Active = false, .Troubles = 1u << 27}, "Status", "Restore Open"},
    };
    for (const Case &c : cases) {
        History.ClearHistoryData();
        History.ParseHistoryStream(HistoryRecord(c.Fields));
        ASSERT_EQ(History.Document().Count(), 1);
        EXPECT_EQ(Attr(Row(0), c.Attribute), QLatin1String(c.Expected)) << c.Attribute;
    }
}

TEST_F(ReportDataTest, HistoryTroubleBitsGiveOneRowEach)
{
    // Rows run from the highest trouble bit down, and the text index is 31 minus the bit: bit 31
    // takes entry 0, bit 27 entry 4 and bit 0 entry 31. The state, date and address are repeated
    // in each row.
    History.ParseHistoryStream(HistoryRecord({.States = 1 << 14, .Troubles = 1u << 27 | 1u << 0 | 1u << 31}));
    ASSERT_EQ(History.Document().Count(), 3);
    EXPECT_EQ(Row(0).Status(), "Active Internal Software Fault");
    EXPECT_EQ(Row(1).Status(), "Active Open");
    EXPECT_EQ(Row(2).Status(), "Active Duplicate Address");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Row(i).State(), "Trouble");
        EXPECT_EQ(Row(i).Date(), "7/3/2009");
        EXPECT_EQ(Row(i).Address(), "5");
    }
    // The attributes in the order the rows are filled.
    History.SaveHistoryFile();
    // Raw bytes are compared because reading attributes by name would not show their order. The
    // message keeps its whole padded field, trailing blanks included.
    EXPECT_TRUE(FileBytes(Path("P1.HST"))
                    .contains("<Record Status=\"Active Internal Software Fault\" State=\"Trouble\" Address=\"5\" "
                              "Message=\"Lobby smoke                              \" Loop=\"1\" Date=\"7/3/2009\" "
                              "Time=\"9:5:7\"/>"))
        << FileBytes(Path("P1.HST")).toStdString();
}

TEST_F(ReportDataTest, HistoryAnswerLengths)
{
    const QByteArray record = HistoryRecord({});
    // One byte after a whole record is ignored without an error, and so is a lone record cut to 78
    // bytes.
    History.ParseHistoryStream(record + record.left(1));
    EXPECT_EQ(History.Document().Count(), 1);
    History.ClearHistoryData();
    History.ParseHistoryStream(record.left(78));
    EXPECT_EQ(History.Document().Count(), 0);
    History.ParseHistoryStream(QByteArray());
    EXPECT_EQ(History.Document().Count(), 0);
    // A record without trouble bits gives one row and one with all 32 bits set gives 32, so the
    // total is 1 + 32 + 1 = 34.
    History.ParseHistoryStream(record + HistoryRecord({.Troubles = 0xFFFFFFFF}) + record);
    EXPECT_EQ(History.Document().Count(), 34);
}

TEST_F(ReportDataTest, SensorBypassAndCOEndOfLineByDevice)
{
    struct Case
    {
        quint8 Loop;
        quint16 AddressWord;
        const char *Status;
    };
    // Trouble bit 16 reads General Fault unless the device found at the address calls for its own
    // text. Words 8 and 9 on loop 1 find the detector at 1/9 and the module at 1/10, which keep
    // the general text. Lookups that find no device fall back to it as well and do not fail.
    const Case cases[] = {
        {1, 5, "Active Sensor Bypass"}, // Wexo_M02 at 1/6
        {2, 5, "Active CO EOL"},        // Wexo2_M82 at 2/6
        {1, 8, "Active General Fault"}, // another detector
        {1, 9, "Active General Fault"}, // a module of another model
        {1, 20, "Active General Fault"}, // no device
        {0, 5, "Active General Fault"}, // not a loop device
        {3, 5, "Active General Fault"}, // a loop the panel lacks
    };
    for (const Case &c : cases) {
        History.ClearHistoryData();
        History.ParseHistoryStream(HistoryRecord({.Loop = c.Loop, .Address = c.AddressWord, .Troubles = 1u << 16}));
        ASSERT_EQ(History.Document().Count(), 1);
        EXPECT_EQ(Row(0).Status(), QLatin1String(c.Status)) << int(c.Loop) << "/" << c.AddressWord;
        EXPECT_EQ(Row(0).Message().size(), 41);
    }
    // With no panel there is no device to look up, so 1/6, which gave Sensor Bypass above, falls
    // back to the general text.
    History.SetPanel(nullptr);
    History.ClearHistoryData();
    History.ParseHistoryStream(HistoryRecord({.Loop = 1, .Address = 5, .Troubles = 1u << 16}));
    EXPECT_EQ(Row(0).Status(), "Active General Fault");
}

TEST_F(ReportDataTest, ControlBytesInMessagesBecomeBlanksAndTheFileLoadsAgain)
{
    // The length is given because the literal has a NUL after "Room", where a length worked out
    // from the text would stop.
    QByteArray message("Room\0A\x01\x0b\x1f\tB\xe9", 12);
    History.ParseHistoryStream(HistoryRecord({.Message = message}));
    const QString stored = Row(0).Message();
    EXPECT_EQ(stored.size(), 41);
    // The NUL and the bytes 0x01, 0x0B and 0x1F become one blank each, so later characters keep
    // their positions; the tab and 0xE9 stay. XML 1.0 does not allow those four control
    // characters, so a file holding them could not be relied on to load again.
    EXPECT_EQ(stored.left(12), QString::fromLatin1("Room A   \tB\xe9"));
    History.SaveHistoryFile();
    // The save has emptied the document, which is why the message was copied into a local before
    // it.
    EXPECT_EQ(History.Document().Count(), 0);

    TReports_History again;
    again.OpenHistoryFile(Path("P1.HST"));
    ASSERT_EQ(again.Document().Count(), 1);
    EXPECT_EQ(again.Document().item(0).Message(), stored);
}

TEST_F(ReportDataTest, ARowThatCannotBeFilledSaysSo)
{
    // Called directly, because ParseHistoryStream drops a short record before a row is made for
    // it. Here the row is still added, with the error text as its message and without Date and
    // Status.
    History.ConvertHistoryRecord(HistoryRecord({}).left(20), 3);
    ASSERT_EQ(History.Document().Count(), 1);
    EXPECT_EQ(Row(0).Message(), "Error Retrieving Record");
    EXPECT_EQ(Attr(Row(0), "Date"), "<none>");
    EXPECT_EQ(Attr(Row(0), "Status"), "<none>");
}

TEST_F(ReportDataTest, CharArrayToTextKeepsEveryByte)
{
    // Only the two ends of the 41-byte field are filled. The 39 NULs between them must become
    // blanks and not end the text, and the last byte must come out as the character U+00FF.
    QByteArray field(41, '\0');
    field[0] = 'A';
    field[40] = char(0xFF);
    const QString text = CharArrayToText(field);
    EXPECT_EQ(text.size(), 41);
    EXPECT_EQ(text.front(), QLatin1Char('A'));
    EXPECT_EQ(text.back(), QChar(0xFF));
    EXPECT_EQ(text.mid(1, 39), QString(39, QLatin1Char(' ')));
    // Carriage return and line feed are legal in XML and pass unchanged, while 0x0C and 0x0E turn
    // into blanks.
    EXPECT_EQ(CharArrayToText(QByteArray("\r\n\x0c\x0e", 4)), "\r\n  ");
}

TEST_F(ReportDataTest, ASecondFileTakesTheNextUploadOnly)
{
    History.ParseHistoryStream(HistoryRecord({.Message = "First"}));
    History.SaveHistoryFile();
    // Opening a second file moves the object to the new path, and later saves leave P1.HST as it
    // was.
    History.OpenHistoryFile(Path("P2.HST"));
    EXPECT_EQ(History.FileName(), Path("P2.HST"));
    History.ClearHistoryData();
    History.ParseHistoryStream(HistoryRecord({.Message = "Second"}));
    History.SaveHistoryFile();
    EXPECT_TRUE(FileBytes(Path("P1.HST")).contains("First"));
    EXPECT_FALSE(FileBytes(Path("P1.HST")).contains("Second"));
    EXPECT_TRUE(FileBytes(Path("P2.HST")).contains("Second"));
    EXPECT_FALSE(FileBytes(Path("P2.HST")).contains("First"));
    EXPECT_EQ(History.Document().Count(), 0);
}

TEST_F(ReportDataTest, OpeningWritesTheEmptyDocumentAndRefusesAnother)
{
    // SetUp opened this file and nothing has been parsed since, so these bytes were written by
    // opening alone.
    EXPECT_EQ(FileBytes(Path("P1.HST")), DefaultHistoryReportXml());
    TReports_History unopened;
    EXPECT_EQ(FailureOf([&] { unopened.ParseHistoryStream(HistoryRecord({})); }), NoReportDataFile);
    EXPECT_EQ(FailureOf([&] { unopened.SaveHistoryFile(); }), NoReportDataFile);

    // A file that already exists is loaded and not replaced by the empty document, so its content
    // matters. Broken XML has to fail with some message, and a document of another report kind
    // with this exact one.
    Write(Path("Broken.WAT"), "<History><Record");
    TReports_History broken;
    EXPECT_FALSE(FailureOf([&] { broken.OpenHistoryFile(Path("Broken.WAT")); }).isEmpty());
    Write(Path("Other.SEN"), DefaultSensitivityReportXml());
    TReports_History other;
    EXPECT_EQ(FailureOf([&] { other.OpenHistoryFile(Path("Other.SEN")); }), "Interface not supported");
}

TEST_F(ReportDataTest, SensitivityRecords)
{
    TReports_Sensitivity data;
    data.OpenSensitivityFile(Path("P1.SEN"));
    struct Case
    {
        TSensitivityFields Fields;
        const char *Attribute;
        const char *Expected;
    };
    // COLifeTime comes from comparing the age with day limits from the top down: 2190 and above
    // give 0, 2160 to 2189 give <1, 2159 already gives >1, and an age below the last limit, 182,
    // gives >66. The age 65535 must be recognised before that comparison, or it would read 0 as
    // 5000 does. A code above 5 is shown with its number.
    const Case cases[] = {
        {{.Address = 0}, "Address", "1"},      {{.Loop = 2}, "Loop", "2"},
        {{.Dirty = 80}, "Dirty", "80"},        {{.Code = 0}, "Sensitivity", "N/A"},
        {{.Code = 1}, "Sensitivity", "Most"},  {{.Code = 5}, "Sensitivity", "Least"},
        {{.Code = 6}, "Sensitivity", "Invalid 6"}, {{.Code = 255}, "Sensitivity", "Invalid 255"},
        {{.Age = 2190}, "COLifeTime", "0"},    {{.Age = 5000}, "COLifeTime", "0"},
        {{.Age = 2189}, "COLifeTime", "<1"},   {{.Age = 2160}, "COLifeTime", "<1"},
        {{.Age = 2159}, "COLifeTime", ">1"},   {{.Age = 1460}, "COLifeTime", ">12"},
        {{.Age = 182}, "COLifeTime", ">60"},   {{.Age = 181}, "COLifeTime", ">66"},
        {{.Age = 0}, "COLifeTime", ">66"},     {{.Age = 65535}, "COLifeTime", "N/A"},
    };
    for (const Case &c : cases) {
        data.ClearSensitivityData();
        data.ParseSensitivityStream(AnswerHeader() + SensitivityRecord(c.Fields));
        ASSERT_EQ(data.Document().Count(), 1);
        EXPECT_EQ(Attr(data.Document().item(0), c.Attribute), QLatin1String(c.Expected)) << c.Attribute;
    }
    // No save call comes before this check: parsing has already written the file. It holds the row
    // of the last case, the one with age 65535.
    EXPECT_TRUE(FileBytes(Path("P1.SEN"))
                    .contains("<Record Dirty=\"12\" Sensitivity=\"Normal\" Message=\"Hall detector                  "
                              "          \" Address=\"1\" Loop=\"1\" COLifeTime=\"N/A\"/>"));
}

TEST_F(ReportDataTest, SensitivityAnswerLengthsAndSaves)
{
    TReports_Sensitivity data;
    data.OpenSensitivityFile(Path("P1.SEN"));
    const QByteArray record = SensitivityRecord({.Message = "Kept"});
    data.ParseSensitivityStream(AnswerHeader() + record + record.left(57));
    EXPECT_EQ(data.Document().Count(), 1);
    EXPECT_TRUE(FileBytes(Path("P1.SEN")).contains("Kept"));

    // With the file gone, an answer that is only a header must bring it back, so that an upload
    // without records still leaves a document that opens.
    QFile::remove(Path("P1.SEN"));
    data.ClearSensitivityData();
    data.ParseSensitivityStream(AnswerHeader());
    EXPECT_EQ(data.Document().Count(), 0);
    ASSERT_TRUE(QFile::exists(Path("P1.SEN")));
    TReports_Sensitivity empty;
    empty.OpenSensitivityFile(Path("P1.SEN"));
    EXPECT_EQ(empty.Document().Count(), 0);

    // A header cut to two bytes is a read error, while a whole header with no records is a valid
    // empty answer.
    EXPECT_EQ(FailureOf([&] { data.ParseSensitivityStream(AnswerHeader().left(2)); }), StreamReadError);
    data.ParseSensitivityStream(AnswerHeader() + record + record);
    data.SaveSensitivityFile();
    EXPECT_EQ(data.Document().Count(), 0);
    TReports_Sensitivity reread;
    reread.OpenSensitivityFile(Path("P1.SEN"));
    EXPECT_EQ(reread.Document().Count(), 2);
}

TEST_F(ReportDataTest, DeviceStatusRecords)
{
    TReports_DeviceStatus data;
    data.OpenDeviceStatusFile(Path("P1.ADS"));
    // A record gives a row for each state bit that is reported, so the first gives two. Bit 27
    // fills one of those on loop 2, yet the loop 3 record with the same bit adds no row. The
    // address goes up by one even on loop 0, from 4 to 5, where a history record would keep its
    // number.
    data.ParseDeviceStatusStream(AnswerHeader() + StatusRecord({.Address = 7, .Loop = 2, .States = 1u << 27 | 1u << 30})
                                 + StatusRecord({.States = 1u << 31}) + StatusRecord({.States = 0})
                                 + StatusRecord({.Loop = 3, .States = 1u << 27})
                                 + StatusRecord({.Address = 4, .Loop = 0, .States = 1u << 10 | 1u << 13 | 1u << 19}));
    const auto rows = data.Document();
    ASSERT_EQ(rows.Count(), 5);
    EXPECT_EQ(rows.item(0).State(), "Alarm");
    EXPECT_EQ(rows.item(1).State(), "Trouble");
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(rows.item(i).Loop(), "2");
        EXPECT_EQ(rows.item(i).Address(), "8");
        EXPECT_EQ(rows.item(i).Message(), QString::fromLatin1(MessageField("Pump room")));
    }
    EXPECT_EQ(rows.item(2).State(), "Is Active3 ");
    EXPECT_EQ(rows.item(3).State(), "LatchedOut");
    EXPECT_EQ(rows.item(4).State(), "Maintenance Alert");
    EXPECT_EQ(rows.item(4).Loop(), "0");
    EXPECT_EQ(rows.item(4).Address(), "5");
    EXPECT_TRUE(FileBytes(Path("P1.ADS")).contains("<Record Loop=\"2\" Address=\"8\" Message=\"Pump room"));

    data.ClearDeviceStatusData();
    // The cut applies to the record and not to the header, so the answer is merely empty. Without
    // the header the next call throws.
    data.ParseDeviceStatusStream(AnswerHeader() + StatusRecord({.States = 1}).left(59));
    EXPECT_EQ(data.Document().Count(), 0);
    EXPECT_EQ(FailureOf([&] { data.ParseDeviceStatusStream(QByteArray()); }), StreamReadError);
}

TEST_F(ReportDataTest, TextTables)
{
    // There is one text per bit, highest bit first: entry 15 of the trouble texts belongs to bit
    // 16, since 31 - 16 = 15.
    EXPECT_EQ(EventStateTexts().size(), 16);
    EXPECT_EQ(EventStateTexts().at(10), "Maintenance Alert");
    EXPECT_EQ(EventStateTexts().at(11), "N/A");
    EXPECT_EQ(TroubleTexts().size(), 32);
    EXPECT_EQ(TroubleTexts().at(15), "General Fault");
    EXPECT_EQ(DeviceStateTexts().size(), 32);
    EXPECT_EQ(DeviceStateTexts().at(22), "SecElem Disable");
    EXPECT_EQ(COLifeDayLimits().size(), 14u);
    EXPECT_EQ(COLifeDayLimits().back().Days, 182);
}

// Every text the reports store or print and the dialogs show is in the display-text catalogue, so a
// language file can translate it; the statuses are looked up whole.
TEST_F(ReportDataTest, TheTextsAreInTheCatalogue)
{
    // The file is read without line-end conversion and contains() compares whole entries, so a
    // carriage return or a missing trailing blank, as in "Is Active3 ", would make a lookup fail.
    QFile file(QStringLiteral(QORV_DATA_DIR "/lang/DisplayTexts.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList catalogue = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    QStringList texts = EventStateTexts() + TroubleTexts() + DeviceStateTexts() + TDateFilterRules::TypeCaptions()
                        + TSensitivityFilterRules::TypeCaptions() + TDeviceStatusFilterRules::BoxCaptions();
    for (const QString &trouble : TroubleTexts() + QStringList{"Sensor Bypass", "CO EOL"})
        texts << "Active " + trouble << "Restore " + trouble;
    // Codes above 5 have no fixed text, since their name is built around the number, as in
    // "Invalid 6".
    for (int code = 0; code <= 5; ++code)
        texts << SensitivityName(code);
    texts << TFilterDialogTexts::HistoryCaption() << TFilterDialogTexts::WalkTestCaption()
          << TFilterDialogTexts::SensitivityCaption() << TFilterDialogTexts::DeviceStatusCaption()
          << TDateFilterRules::TypesTitle() << TDateFilterRules::FromDateCaption() << TSensitivityFilterRules::TypesTitle()
          << TDeviceStatusFilterRules::TypesTitle() << TDeviceStatusFilterRules::SelectAllCaption()
          << TDeviceStatusFilterRules::SelectNoneCaption() << "Panel History Report" << "Walk Test Report"
          << "Panel Device Status Report" << "Panel Device Maintenance/Sensitivity Report" << "Project:" << "Panel Name:"
          << "Panel Version:" << "Report Filter:" << "Time" << "Message" << "Loop" << "Address" << "% Dirty"
          << "CO Life Left Months" << "Error Retrieving Record";
    for (const QString &text : texts)
        EXPECT_TRUE(catalogue.contains(text)) << text.toStdString();
}

TEST_F(ReportDataTest, TheDispatcherHandsTypesSevenToTenToTheObjects)
{
    // The registry and the four report objects outlive this test. The old registry is kept here
    // and put back on the last line, and the objects are cleared before and after, so that no rows
    // pass between tests.
    auto saved = ReplaceDiagnosticsRegistry();
    RegisterPanelDataParsers();
    HistoryReportData().OpenHistoryFile(Path("D.HST"));
    WalkTestReportData().OpenHistoryFile(Path("D.WAT"));
    SensitivityReportData().OpenSensitivityFile(Path("D.SEN"));
    DeviceStatusReportData().OpenDeviceStatusFile(Path("D.ADS"));
    for (TReports_History *data : {&HistoryReportData(), &WalkTestReportData()})
        data->ClearHistoryData();
    SensitivityReportData().ClearSensitivityData();
    DeviceStatusReportData().ClearDeviceStatusData();

    // Types 7 and 8 go to two objects of the same class, so type 8 gets two records to tell them
    // apart by count. The state value 7 has three bits set and gives three rows.
    TDiagnosticDispatcher dispatcher;
    dispatcher.DispatchDiagnosticStream(7, HistoryRecord({}));
    dispatcher.DispatchDiagnosticStream(8, HistoryRecord({}) + HistoryRecord({}));
    dispatcher.DispatchDiagnosticStream(9, AnswerHeader() + SensitivityRecord({}));
    dispatcher.DispatchDiagnosticStream(10, AnswerHeader() + StatusRecord({.States = 7}));
    EXPECT_EQ(HistoryReportData().Document().Count(), 1);
    EXPECT_EQ(WalkTestReportData().Document().Count(), 2);
    EXPECT_EQ(SensitivityReportData().Document().Count(), 1);
    EXPECT_EQ(DeviceStatusReportData().Document().Count(), 3);
    EXPECT_NE(&HistoryReportData(), &WalkTestReportData());
    for (TReports_History *data : {&HistoryReportData(), &WalkTestReportData()})
        data->ClearHistoryData();
    SensitivityReportData().ClearSensitivityData();
    DeviceStatusReportData().ClearDeviceStatusData();
    ReplaceDiagnosticsRegistry(std::move(saved));
}

TEST_F(ReportDataTest, NonCODetectorsByDevice)
{
    // The test takes panel addresses, counted from 1, and not a record's address word. It answers
    // false for an empty address, a loop the panel lacks and a null panel, so a caller need not
    // check for these first.
    const auto test = NonCODetectorTest(Panel.get());
    EXPECT_TRUE(test(1, 9));   // Wexo_M01 detector
    EXPECT_TRUE(test(1, 6));   // Wexo_M02 detector
    EXPECT_FALSE(test(2, 6));  // a carbon-monoxide detector
    EXPECT_FALSE(test(1, 10)); // a module
    EXPECT_FALSE(test(1, 30)); // no device
    EXPECT_FALSE(test(3, 6));  // a loop the panel lacks
    EXPECT_FALSE(NonCODetectorTest(nullptr)(1, 9));
}

} // namespace qorv::test
