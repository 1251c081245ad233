#pragma once
// Routes every diagnostic or report answer of the session to its parser and tells the open
// diagnostics window and the main window what to refresh.
//
// | type | parser                                  | afterwards (window only when open)          |
// |------|-----------------------------------------|---------------------------------------------|
// | 0    | TLoopProgress (created when missing)    | window: loop progress                       |
// | 1    | TPanelStatus (must exist)               | window: changes, or last update + LED; LEDs |
// | 2    | TMappingError (must exist)              | nothing                                     |
// | 4    | TAnalogStatus (created when missing)    | window: latest analog sample                |
// | 5    | TMessageCounter (must exist)            | nothing                                     |
// | 7-10 | report data: history, walk test,        | nothing                                     |
// |      | sensitivity, device status              |                                             |
// Every type first lights the window's "new data" LED; 3, 6 and types above 10 reach no parser.
// Nothing is caught: a parser's error goes back to the session's reply step.
#include "comm/DiagnosticDispatch.h"

#include <QObject>
#include <QString>

namespace qorv {

// What the open diagnostics window shows of the answers; it registers itself while it is open.
class IDiagnosticsView
{
public:
    virtual ~IDiagnosticsView() = default;
    virtual void LightNewDataLed() = 0;           // ledCommStatus, "New data received"
    virtual void ShowLoopProgress() = 0;
    virtual void ShowLoopStatusChanges() = 0;
    // An unchanged status answer: lblLastUpdateLS_Value takes LastUpdateText, ledLoopStatus lights
    // ("Refresh on loop status").
    virtual void ShowLoopStatusRefreshed(const QString &LastUpdateText) = 0;
    virtual void ShowLatestAnalogSample() = 0;
};

class TDiagnosticDispatcher : public QObject, public IDiagnosticDispatcher
{
    Q_OBJECT
public:
    void DispatchDiagnosticStream(quint8 PacketType, const QByteArray &Answer) override;

    // The open diagnostics window, or null when none is open.
    void SetView(IDiagnosticsView *View) { FView = View; }
    IDiagnosticsView *View() const { return FView; }
signals:
    // A status answer was taken: the main window's LEDs follow the panel's status bits.
    void StatusTaken();

private:
    void DispatchStatus(const QByteArray &Answer);
    static void DispatchReportData(quint8 PacketType, const QByteArray &Answer);

    IDiagnosticsView *FView = nullptr;
};

} // namespace qorv
