// The report model's dump and the report service's registry.
#include "reportengine/ReportDoc.h"
#include "reportengine/ReportService.h"

#include "foundation/Exception.h"

#include <gtest/gtest.h>

using namespace qorv;

TEST(ReportDocTest, DumpShowsShadingFillsAndAlignment)
{
    TReportDoc report;
    report.Page.JobTitle = QStringLiteral("History Report");
    report.Frame.Title = QStringLiteral("History");
    report.Frame.TitleOnEveryPage = false;
    report.Frame.Lines = {{QStringLiteral("Project :"), QStringLiteral("Main")}};
    report.Frame.PageNumber = TFramePlace::fpFooter;
    // A fixed clock keeps the date line the same on every run: 5 March 2024 is dumped month first,
    // as 03/05/2024. The date's place and the margins are not set here, so the expected text also
    // pins down their defaults.
    report.SetClock([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)); });
    report.AddHeading(QStringLiteral("Events"));
    // Starts the shading for the list rows: 1, 3 and 5 come out grey, 2 and 4 white.
    report.BeginList();
    for (int i = 1; i <= 5; ++i)
        report.AddListRow(TReportRow{{{TReportCell{QString::number(i), 40}}}});
    // A width of 0 leaves the w part out of the dump, unlike the 40 of the list cells.
    TReportCell red{QStringLiteral("Fault"), 0, TCellAlign::caCenter};
    red.Fill = TCellFill::cfRed;
    report.AddRow({red});
    report.AddPageBreak();
    // The caption row is dumped indented between the open and close lines, which carry the same
    // number 1.
    report.OpenContext(1, QStringLiteral("Detectors"), {TReportRow{{{TReportCell{QStringLiteral("Address")}}}}});
    report.CloseContext(1);
    report.AddNote(QStringLiteral("Say \"hi\""));
    report.AddRule();
    EXPECT_EQ(report.dump(), QStringLiteral("page letter portrait margins 36 36 36 36 font 9 job \"History Report\"\n"
                                            "title \"History\" size 16 first-page\n"
                                            "header \"Project :\" \"Main\"\n"
                                            "page-number footer\n"
                                            "date header \"03/05/2024 14:07:09\"\n"
                                            "heading 11 \"Events\"\n"
                                            "row \"1\"(grey,w40)\n"
                                            "row \"2\"(white,w40)\n"
                                            "row \"3\"(grey,w40)\n"
                                            "row \"4\"(white,w40)\n"
                                            "row \"5\"(grey,w40)\n"
                                            "row \"Fault\"(red,center)\n"
                                            "page-break\n"
                                            "open 1 \"Detectors\"\n"
                                            "  caption \"Address\"\n"
                                            "close 1\n"
                                            "note \"Say \\\"hi\\\"\"\n"
                                            "rule\n"));
}

TEST(ReportDocTest, BoxesAreFramedLabelValuePairs)
{
    TReportDoc report;
    // One pair makes one row: the label takes the width 80 and is grey and bold, the value takes
    // 120 and is white.
    report.AddBoxes({{QStringLiteral("Panel Name"), QStringLiteral("Main")}}, 80, 120);
    // The page and frame lines come first in the dump, so just its end is compared.
    EXPECT_TRUE(report.dump().endsWith(
        QStringLiteral("row \"Panel Name\"(grey,bold,framed,w80) | \"Main\"(white,framed,w120)\n")));
}

TEST(ReportServiceTest, UnregisteredKindsAreNotAvailableYet)
{
    TReportRequest request;
    request.Kind = QStringLiteral("Nothing Yet");
    try {
        BuildReport(request);
        // Reached when BuildReport returns normally, so that a missing exception fails the test.
        FAIL() << "no failure";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Reports are not available yet."));
    }
    RegisterReportBuilder(request.Kind, [](const TReportRequest &Request) {
        TReportDoc report;
        report.Frame.Title = Request.PanelName;
        return report;
    });
    // Set after the registration and still seen, because the builder reads the request it is given
    // at build time.
    request.PanelName = QStringLiteral("Main");
    EXPECT_EQ(BuildReport(request).Frame.Title, QStringLiteral("Main"));
    // A null builder takes the kind out again. The registry outlives this test, so without this
    // step the kind would stay registered for tests that run later.
    RegisterReportBuilder(request.Kind, nullptr);
    EXPECT_FALSE(HasReportBuilder(request.Kind));
}
