/*
 * Builds the validation report as a TReportDoc in two stages. The request overload reads the data
 * file and settles the captions, then hands both to the row overload, which lays out the page.
 * Registration ties the request overload to ValidationReportKind.
 */
#include "reports/validation/ValidationReport.h"

#include "foundation/Common.h"
#include "reportengine/DataSetReader.h"

namespace qorv {

namespace {

const QString Description = QStringLiteral("Description");

} // namespace

TReportDoc BuildValidationReport(const TDataSet &Rows, const TValidationReportCaptions &Captions,
                                 const TReportDoc::Clock &Now)
{
    TReportDoc doc;
    // An empty Now, the default, leaves the document on its own clock; a caller can pass one to
    // fix the time.
    if (Now)
        doc.SetClock(Now);
    const QString title = Tx("Project Validation Report");
    doc.Page.Landscape = false;
    doc.Page.JobTitle = title;
    doc.Frame.Title = title;
    doc.Frame.TitleOnEveryPage = true;
    doc.Frame.Date = TFramePlace::fpHeader;
    doc.Frame.PageNumber = TFramePlace::fpHeader;
    doc.Frame.Lines = {{Tx("Project:"), Captions.ProjectName},
                       {Tx("Panel Name:"), Captions.PanelName},
                       {Tx("Panel Version:"), Captions.PanelVersion}};
    const TReportCell heading{Tx("Description"), 0, TCellAlign::caLeft, true, false, TCellFill::cfGrey};
    doc.OpenContext(1, QString(), {TReportRow{{{heading}}}});
    doc.AddRule();
    // One row per data set row, in stored order; an empty set leaves just the heading and the
    // rule.
    for (int row = 0; row < Rows.RowCount(); ++row)
        doc.AddRow({TReportCell{Rows.Value(row, Description), 0, TCellAlign::caLeft, false, false, TCellFill::cfWhite}});
    doc.CloseContext(1);
    return doc;
}

TReportDoc BuildValidationReport(const TReportRequest &Request)
{
    // The request's captions go in first, because AddPanelCaptions overwrites only when it has a
    // suitable panel.
    TValidationReportCaptions captions{Request.ProjectName, Request.PanelName, Request.PanelVersion};
    AddPanelCaptions(Request.Panel, captions);
    return BuildValidationReport(ReadDataSetFromFile(Request.DataFile, QStringLiteral("ProjectValidationTovra.xtr")),
                                 captions);
}

void RegisterValidationReports()
{
    RegisterReportBuilder(QLatin1String(ValidationReportKind),
                          [](const TReportRequest &Request) { return BuildValidationReport(Request); });
}

} // namespace qorv
