#pragma once
// The panel classes' report service: a request names a kind of report; the builder registered for
// that kind turns the request into a report model. The reports themselves register their builders
// as they come; a kind nobody registered answers "Reports are not available yet.".
#include "reportengine/ReportDoc.h"

#include <QDate>
#include <QString>

#include <any>
#include <functional>

namespace qorv {

class TPanelBase; // the panel a report asks for captions and counters (panels/PanelBase.h)

struct TReportRequest
{
    QString Kind;        // e.g. "Configuration", "History"
    QString DataFile;    // the document the report reads
    QString ProjectName; // the project line of the title
    QString PanelName;
    QString PanelVersion;    // the "Panel Version:" line
    QString FilterText;      // the dataset filter expression, when Filtered
    bool Filtered = false;
    QString FilterCaption;   // the "Report Filter:" line
    QString EventTypeFilter; // the history's event state ("Alarm", "Trouble"), when Filtered
    QDate FromDate;          // rows dated on or after it, when Filtered and a date
    int NACCount = -1;       // the circuits a status report prints; -1: every one the document lists
    int IDCCount = -1;
    TPanelBase *Panel = nullptr; // the panel being printed, not owned; reports that need none ignore it
    // The waiting-notice callback: run once, when the report first shows (a builder may run it sooner).
    std::function<void()> OnStart;
    std::any Subject; // the objects a report is about, of its builder's own type (e.g. two panels)
};

using TReportBuilder = std::function<TReportDoc(const TReportRequest &)>;

// Registering a kind again replaces its builder; an empty builder removes it.
void RegisterReportBuilder(const QString &Kind, TReportBuilder Builder);
bool HasReportBuilder(const QString &Kind);
// The report model of the request. Throws qorv::Exception "Reports are not available yet." for a
// kind without a builder, and whatever the builder throws.
TReportDoc BuildReport(const TReportRequest &Request);

QString ReportsNotAvailableText(); // "Reports are not available yet."

} // namespace qorv
