#pragma once
// The validation report: the findings of the panel's last validation (.VAL), one line each in the
// order they were made, under a page header with the project's and the panel's names.
#include "reportengine/DataSet.h"
#include "reportengine/ReportDoc.h"
#include "reportengine/ReportService.h"
#include "reports/validation/ValidationCaptions.h"

namespace qorv {

inline constexpr const char *ValidationReportKind = "ProjectValidation";

// Rows as ProjectValidationTovra.xtr reads the results document.
TReportDoc BuildValidationReport(const TDataSet &Rows, const TValidationReportCaptions &Captions,
                                 const TReportDoc::Clock &Now = {});
// The report of a request: its data file is the results document; the panel, when given, names
// itself and its version.
TReportDoc BuildValidationReport(const TReportRequest &Request);

// Registers the validation report's builder with the report service.
void RegisterValidationReports();

} // namespace qorv
