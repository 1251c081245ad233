// One dialer report written as PDF, RTF and Excel: the same rows in each, and an IP account whose
// list runs over pages repeats its header as continued.
#include "../dialer/DialerPanelText.h"
#include "QStringPrinter.h"
#include "ReportReadBack.h"

#include "reportengine/render/ReportOutput.h"
#include "reports/dialer/DialerReport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace qorv;
using namespace qorv::test;

namespace {

// Builds one dialer report from a generated panel, saves it in three formats and compares what can
// be read back from them. Ninety detectors in one loop make the account's list run past a page,
// and the page count read from the PDF then sets how often the headers must occur. The panel file
// has to be closed before the report data is prepared from it, which the inner block takes care
// of.
TEST(DialerReportOutput, ContinuedIPAccountsAndTheSameRowsInEveryOutput)
{
    QTemporaryDir dir;
    TPanelText panel;
    panel.Accounts = {{"1", "CID", "1111"}};
    panel.IPNumbers = {"4444"};
    TLoopText loop{"1", {}, {}};
    for (int address = 1; address <= 90; ++address)
        loop.Detectors.push_back({QString::number(address), QStringLiteral("Room %1").arg(address), "", "",
                                  {{"Active", "110", "128", "None"}}});
    panel.Loops = {loop};
    const QString path = dir.filePath("P1.XML");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(panel.Xml());
    }
    const TReportDoc doc =
        BuildDialerReport(PrepareDialerReportData(path, dir.filePath("InternatlPoints.XML")), "Project X");
    const QString pdf = dir.filePath("dialer.pdf");
    const QString rtf = dir.filePath("dialer.rtf");
    const QString xlsx = dir.filePath("dialer.xlsx");
    SaveReportPdf(doc, pdf);
    SaveReportRtf(doc, rtf);
    SaveReportXlsx(doc, xlsx);

    const QString pdfText = PdfText(pdf);
    const int pages = PdfPageCount(pdf);
    // On a single page no header would be continued, and the counts below would prove nothing.
    ASSERT_GT(pages, 1);
    EXPECT_EQ(pdfText.count("IP Account 1"), pages) << pdfText.left(3000).toStdString();
    // The first page carries the plain header: three pages would give three headers, two of them
    // continued.
    EXPECT_EQ(pdfText.count("(continued)"), pages - 1);
    EXPECT_EQ(pdfText.count("Tovra Dialer Report"), pages);
    EXPECT_FALSE(pdfText.contains("Telco Account"));

    QFile rtfFile(rtf);
    ASSERT_TRUE(rtfFile.open(QIODevice::ReadOnly));
    const QString rtfText = RtfPlainText(rtfFile.readAll());
    QStringList cells;
    for (const XlsxCell &cell : ReadXlsx(xlsx).Cells)
        cells << cell.Text;
    for (int address = 1; address <= 90; ++address) {
        // The address is padded to two digits, so address 7 gives 111001007 and address 90 gives
        // 111001090.
        const QString code = QStringLiteral("1110010%1").arg(address, 2, 10, QLatin1Char('0'));
        const QString room = QStringLiteral("Room %1").arg(address);
        for (const QString &text : {code, room}) {
            EXPECT_TRUE(pdfText.contains(text)) << text.toStdString();
            EXPECT_TRUE(rtfText.contains(text)) << text.toStdString();
            // The list matches whole cells. The two text searches above are looser: "Room 1" is
            // also found inside "Room 10".
            EXPECT_TRUE(cells.contains(text)) << text.toStdString();
        }
    }
}

} // namespace
