// The four panel-data reports from the panel's answers to the written page: PDF, Excel and RTF, the
// page sizes, the header, the rows, and a picture of a history page for a person to look at.
#include "PanelRecords.h"
#include "ReportReadBack.h"

#include "reportengine/render/ReportLayout.h"
#include "reportengine/render/ReportOutput.h"
#include "reports/Reports.h"
#include "reports/paneldata/PanelDataReports.h"
#include "reports/paneldata/Reports_DeviceStatus.h"
#include "reports/paneldata/Reports_History.h"
#include "reports/paneldata/Reports_Sensitivity.h"

#include <QFileInfo>
#include <QImage>

namespace qorv::test {

// Takes panel-data reports the whole way: made-up answer records are parsed and saved by the
// TReports classes, BuildReport reads the saved file, and Write stores the result in three formats
// for the tests to read back. The file on disk is the only link between the two halves, so
// opening, parsing and saving must come in that order and before the report is built. The tests
// then look for texts, cell types and page sizes in the output. The last one stops before the
// files and checks the page division itself.
inline namespace panel_data_report_output_test {

class PanelDataReportOutputTest : public ::testing::Test
{
protected:
    QTemporaryDir Dir;

    // The reports are found by their kind, so they have to be registered before a test builds one.
    // In a run of several tests this call is repeated.
    void SetUp() override { RegisterReports(); }

    QString Path(const QString &Name) const { return Dir.filePath(Name); }

    // The history-format file of two answers: an alarm, a maintenance alert with two troubles.
    QString EventFile(const QString &Name)
    {
        TReports_History data;
        data.OpenHistoryFile(Path(Name));
        // Two answers make three rows: the first gives one, and the second gives one for each of
        // its two troubles. The count of number cells further down depends on this.
        data.ParseHistoryStream(HistoryRecord({.States = 1 << 11, .Message = "Lobby smoke"})
                                + HistoryRecord({.States = 1 << 5, .Day = 8, .Troubles = 1u << 27 | 1u << 20,
                                                 .Message = "Kitchen heat"}));
        data.SaveHistoryFile();
        return Path(Name);
    }

    // The caption is merely the text printed as the report's filter. Rows are left out only when a
    // test also sets Filtered and FilterText.
    TReportRequest Request(const char *Kind, const QString &File, const QString &Caption)
    {
        TReportRequest request;
        request.Kind = QLatin1String(Kind);
        request.DataFile = File;
        request.ProjectName = QStringLiteral("Harbour");
        request.PanelVersion = QStringLiteral("4.20");
        request.FilterCaption = Caption;
        return request;
    }

    // The report written three ways; the PDF's text.
    QString Write(const TReportRequest &Request, const QString &Stem)
    {
        // Built once and saved three times, so a difference between the outputs comes from writing
        // them, not from the data.
        const TReportDoc doc = BuildReport(Request);
        SaveReportPdf(doc, Path(Stem + ".pdf"));
        SaveReportXlsx(doc, Path(Stem + ".xlsx"));
        SaveReportRtf(doc, Path(Stem + ".rtf"));
        return PdfText(Path(Stem + ".pdf"));
    }

    // Gives the cell texts without their positions, which is enough to ask whether a value is
    // present.
    QStringList XlsxTexts(const QString &Stem) const
    {
        QStringList texts;
        for (const XlsxCell &cell : ReadXlsx(Path(Stem + ".xlsx")).Cells)
            texts << cell.Text;
        return texts;
    }

    QString RtfText(const QString &Stem) const
    {
        QFile file(Path(Stem + ".rtf"));
        // A file that cannot be opened reads as empty text, so the checks for its contents fail.
        return file.open(QIODevice::ReadOnly) ? RtfPlainText(file.readAll()) : QString();
    }
};

} // namespace

TEST_F(PanelDataReportOutputTest, HistoryAndWalkTest)
{
    // Both reports read the same events from the same file format. They differ in title and in
    // where the page number stands.
    for (const auto &[kind, file, title, pageInHeader] :
         {std::tuple{TovraHistoryKind, "P1.HST", "Panel History Report", false},
          std::tuple{TovraWalkTestKind, "P1.WAT", "Walk Test Report", true}}) {
        // The kind serves as the file stem, so the second report does not write over the first and
        // the history PDF is still there after the loop.
        const QString stem = QLatin1String(kind);
        const QString text = Write(Request(kind, EventFile(QLatin1String(file)), QStringLiteral("All Events")), stem);
        EXPECT_TRUE(text.contains(QLatin1String(title))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Report Filter: All Events")));
        EXPECT_TRUE(text.contains(QStringLiteral("Project: Harbour")));
        // The request sets no panel name, and the header shows the name of the data file in its
        // place.
        EXPECT_TRUE(text.contains(QStringLiteral("Panel Name: ") + QLatin1String(file)));
        EXPECT_TRUE(text.contains(QStringLiteral("Panel Version: 4.20")));
        EXPECT_TRUE(text.contains(QStringLiteral("Maintenance Alert")));
        EXPECT_TRUE(text.contains(QStringLiteral("Active Dirty Alert")));
        EXPECT_TRUE(text.contains(QStringLiteral("Page: 1")));
        // Letter paper lying on its side, in points of 1/72 inch: 11 x 72 = 792 wide and 8.5 x 72
        // = 612 high.
        EXPECT_TRUE(PdfPageSize(Path(stem + ".pdf")).startsWith(QStringLiteral("792 x 612 pts"))) << kind;
        // Page number in the header: before the first row; in the footer: after the last.
        EXPECT_EQ(text.indexOf(QStringLiteral("Page: 1")) < text.indexOf(QStringLiteral("Lobby smoke")), pageInHeader)
            << kind;

        // The panel's padding is gone, the time reads as a clock, and loop and address are numbers.
        const QStringList cells = XlsxTexts(stem);
        for (const char *value : {"Lobby smoke", "Kitchen heat", "Active Open", "Active Dirty Alert", "Maintenance Alert",
                                  "Alarm", "7/3/2009", "8/3/2009", "09:05:07"})
            EXPECT_TRUE(cells.contains(QLatin1String(value))) << kind << " " << value;
        EXPECT_TRUE(text.contains(QStringLiteral("09:05:07"))) << kind;
        const XlsxSheet sheet = ReadXlsx(Path(stem + ".xlsx"));
        int numbers = 0;
        for (const XlsxCell &cell : sheet.Cells) {
            if (cell.Text == QLatin1String("Lobby smoke") || cell.Text == QLatin1String("Kitchen heat")) {
                EXPECT_TRUE(cell.IsString);
            }
            if (!cell.IsString) {
                // With these three rows no value other than loop 1 and address 5 may be stored as
                // a number, so a date or time written as a number would be caught here.
                EXPECT_TRUE(cell.Text == QLatin1String("1") || cell.Text == QLatin1String("5")) << cell.Text.toStdString();
                ++numbers;
            }
        }
        EXPECT_EQ(numbers, 2 * 3) << kind; // loop 1 and address 5 of each of the three rows
        const QString rtf = RtfText(stem);
        for (const char *value : {"Kitchen heat", "Active Open", "Maintenance Alert", "8/3/2009"})
            EXPECT_TRUE(rtf.contains(QLatin1String(value))) << kind << " " << value;
    }
    // The picture goes to the build directory and not to the temporary folder, which is deleted at
    // the end of the test.
    const QStringList pictures = PdfToPngs(Path(QLatin1String(TovraHistoryKind) + ".pdf"),
                                           QStringLiteral(QORV_BUILD_DIR "/report-pages"), QStringLiteral("history"), 1);
    ASSERT_EQ(pictures.size(), 1);
    // A rough lower limit that rules out an empty or cut-off image; what the page looks like is
    // not checked.
    EXPECT_GT(QFileInfo(pictures[0]).size(), 1000);
}

TEST_F(PanelDataReportOutputTest, DeviceStatus)
{
    TReports_DeviceStatus data;
    data.OpenDeviceStatusFile(Path("P1.ADS"));
    // One header followed by both records, as a single stream. The first record gives the
    // LatchedOut row, while the second matches neither condition of the filter.
    data.ParseDeviceStatusStream(AnswerHeader() + StatusRecord({.Address = 4, .States = 1u << 19 | 1u << 27})
                                 + StatusRecord({.Address = 5, .Loop = 2, .States = 1u << 13}));
    data.SaveDeviceStatusFile();
    TReportRequest request = Request(TovraDeviceStatusKind, Path("P1.ADS"), QStringLiteral("Alarm, Latched"));
    request.Filtered = true;
    request.FilterText = QStringLiteral("State = 'Alarm*'or State = 'LatchedOut'");
    const QString text = Write(request, "status");
    EXPECT_TRUE(text.contains(QStringLiteral("Panel Device Status Report")));
    EXPECT_TRUE(text.contains(QStringLiteral("Report Filter: Alarm, Latched")));
    EXPECT_TRUE(text.contains(QStringLiteral("LatchedOut")));
    EXPECT_FALSE(text.contains(QStringLiteral("Maintenance Alert")));
    EXPECT_TRUE(text.contains(QStringLiteral("Page: 1")));
    // The same letter paper as the history report, but upright.
    EXPECT_EQ(PdfPageSize(Path("status.pdf")), QStringLiteral("612 x 792 pts (letter)"));
    EXPECT_TRUE(XlsxTexts("status").contains(QStringLiteral("LatchedOut")));
    EXPECT_TRUE(RtfText("status").contains(QStringLiteral("Pump room")));

    // The filter text stays in the request and only the switch changes. The row that was missing
    // must now appear, which shows that Filtered decides whether the text is applied.
    request.Filtered = false;
    EXPECT_TRUE(Write(request, "status-all").contains(QStringLiteral("Maintenance Alert")));
}

TEST_F(PanelDataReportOutputTest, Sensitivity)
{
    TReports_Sensitivity data;
    data.OpenSensitivityFile(Path("P1.SEN"));
    // The two records lie on either side of the limit: 80 passes "Dirty >= 20", and 19 misses it
    // by one, so the Stairs row must be absent.
    data.ParseSensitivityStream(AnswerHeader() + SensitivityRecord({.Address = 8, .Dirty = 80, .Code = 3, .Age = 1500})
                                + SensitivityRecord({.Address = 9, .Dirty = 19, .Code = 9, .Message = "Stairs"}));
    data.SaveSensitivityFile();
    TReportRequest request = Request(TovraSensitivityKind, Path("P1.SEN"), QStringLiteral("Devices >= 20% Dirty"));
    request.Filtered = true;
    request.FilterText = QStringLiteral("Dirty >= 20");
    const QString text = Write(request, "sensitivity");
    EXPECT_TRUE(text.contains(QStringLiteral("Panel Device Maintenance/Sensitivity Report")));
    EXPECT_TRUE(text.contains(QStringLiteral("Report Filter: Devices >= 20% Dirty")));
    EXPECT_TRUE(text.contains(QStringLiteral("CO Life Left Months")));
    EXPECT_TRUE(text.contains(QStringLiteral(">12")));
    EXPECT_FALSE(text.contains(QStringLiteral("Stairs")));
    EXPECT_TRUE(text.contains(QStringLiteral("Page: 1")));
    EXPECT_EQ(PdfPageSize(Path("sensitivity.pdf")), QStringLiteral("612 x 792 pts (letter)"));
    EXPECT_TRUE(XlsxTexts("sensitivity").contains(QStringLiteral("Normal")));
    EXPECT_TRUE(RtfText("sensitivity").contains(QStringLiteral(">12")));
}

TEST_F(PanelDataReportOutputTest, AnEmptyDocumentPrintsTheHeaderOnly)
{
    TReports_History data;
    // Nothing is parsed or saved here, so opening alone has to leave a readable document without
    // rows at this path.
    data.OpenHistoryFile(Path("Empty.HST"));
    const QString text = Write(Request(TovraHistoryKind, Path("Empty.HST"), QStringLiteral("All Events")), "empty");
    EXPECT_EQ(PdfPageCount(Path("empty.pdf")), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Panel History Report")));
    EXPECT_TRUE(text.contains(QStringLiteral("Address")));
    EXPECT_TRUE(text.contains(QStringLiteral("Page: 1")));
    // The troubles in the other tests read "Active Open" and the like, so this word would give
    // away a row.
    EXPECT_FALSE(text.contains(QStringLiteral("Active")));
}

} // namespace qorv::test

namespace qorv::test {

TEST_F(PanelDataReportOutputTest, EveryPageStartsWithTheColumnCaptions)
{
    TReports_History data;
    data.OpenHistoryFile(Path("Long.HST"));
    for (int answer = 0; answer < 30; ++answer)
        data.ParseHistoryStream(HistoryRecord({.Troubles = 0xFF}));
    data.SaveHistoryFile();
    const TReportDoc doc = BuildReport(Request(TovraHistoryKind, Path("Long.HST"), QStringLiteral("All Events")));
    // The page division needs a paint device for its measurements. Setting 3780 dots per metre,
    // about 96 per inch (3780 x 0.0254 = 96.01), fixes the resolution whatever screen the test
    // runs on.
    QImage device(8, 8, QImage::Format_RGB32);
    device.setDotsPerMeterX(3780);
    device.setDotsPerMeterY(3780);
    const std::vector<TReportPage> pages = PaginateReport(doc, &device);
    // With a single page the loop could not show that the captions are repeated.
    ASSERT_GT(pages.size(), 1u);
    for (const TReportPage &page : pages) {
        const QStringList texts = page.Texts();
        EXPECT_TRUE(texts.contains(QStringLiteral("Address")));
        // The captions return without the continued mark, unlike the account headers of the dialer
        // report.
        EXPECT_FALSE(texts.contains(ContinuedText()));
    }
}

} // namespace qorv::test
