/*
 * Lays out the activity data and saves it as PDF, turning a standard exception from either step
 * into a false result.
 */
#include "projects/windows/ActivityReportPdf.h"

#include "reportengine/render/ReportOutput.h"

namespace qorv {

bool WriteActivityReportPdf(const TActivityReport &Report, const QString &FileName, const QDateTime &Now,
                            QString *ErrorText)
{
    try {
        SaveReportPdf(BuildActivityReport(Report, Now), FileName);
        return true;
    } catch (const std::exception &Error) {
        // The text is left untouched on success, so only the result tells whether it holds a
        // reason.
        if (ErrorText)
            *ErrorText = QString::fromUtf8(Error.what());
        return false;
    }
}

} // namespace qorv
