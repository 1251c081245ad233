/*
 * Hands each panel answer to the parser its packet type selects, then has the window, if one is
 * open, refresh. Managers come from the process-wide registry, so an answer is stored with or
 * without a window. The parser runs before the matching refresh, so the window finds the new data
 * in place; when it raises, neither that refresh nor StatusTaken follows.
 */
#include "diagnostics/DiagnosticDispatcher.h"

#include "diagnostics/AnalogStatus.h"
#include "diagnostics/DiagnosticsRegistry.h"
#include "diagnostics/LoopProgress.h"
#include "diagnostics/MappingError.h"
#include "diagnostics/MessageCounter.h"
#include "diagnostics/PanelStatus.h"
#include "foundation/UsFormat.h"

#include <QLoggingCategory>

namespace qorv {

namespace {

Q_LOGGING_CATEGORY(LogDiagnostics, "qorv.diagnostics")

} // namespace

void TDiagnosticDispatcher::DispatchDiagnosticStream(quint8 PacketType, const QByteArray &Answer)
{
    // Lit before parsing, so the LED also reports an answer whose parser raises.
    if (FView)
        FView->LightNewDataLed();
    switch (PacketType) {
    case 0:
        TLoopProgress::Instance().AddFromStream(Answer);
        if (FView)
            FView->ShowLoopProgress();
        break;
    case 1:
        DispatchStatus(Answer);
        break;
    case 2:
        TMappingError::Instance().AddFromStream(Answer);
        break;
    case 4:
        TAnalogStatus::Instance().AddFromStream(Answer);
        if (FView)
            FView->ShowLatestAnalogSample();
        break;
    case 5:
        TMessageCounter::Instance().AddFromStream(Answer);
        break;
    case 7:
    case 8:
    case 9:
    case 10:
        DispatchReportData(PacketType, Answer);
        break;
    default:
        break; // reserved types and types beyond the table reach no parser
    }
}

void TDiagnosticDispatcher::DispatchStatus(const QByteArray &Answer)
{
    TPanelStatus &status = TPanelStatus::Instance();
    const bool added = status.AddFromStream(Answer);
    if (FView) {
        if (added)
            FView->ShowLoopStatusChanges();
        else
            FView->ShowLoopStatusRefreshed(FloatDateTextToDateTimeText(status.Document().LastUpdate()));
    }
    emit StatusTaken();
}

void TDiagnosticDispatcher::DispatchReportData(quint8 PacketType, const QByteArray &Answer)
{
    // Type 7 gives kind 0 (rdHistory) and type 10 gives kind 3 (rdDeviceStatus). The switch lets
    // no other type in here, which keeps the index inside the four-entry table.
    IReportDataParser *parser = ReportDataParser(TReportDataKind(PacketType - 7));
    if (!parser) {
        // The main window opens the report data before it asks for it; an answer without it has
        // nowhere to go.
        qCWarning(LogDiagnostics, "Answer of type %d ignored: no report data is open for it", PacketType);
        return;
    }
    parser->AddFromStream(Answer);
}

} // namespace qorv

#include "moc_DiagnosticDispatcher.cpp"
