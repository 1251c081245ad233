/*
 * Hands a finished report to SaveReportPdf under the given file name.
 */
#include "DiffReportPdf.h"

#include "reportengine/render/ReportOutput.h"

namespace qorv {

void WriteDiffReportPdf(const TReportDoc &Report, const QString &FileName)
{
    SaveReportPdf(Report, FileName);
}

} // namespace qorv
