#pragma once
// The panels' report service over the report engine: a panel's request becomes the engine's request
// of the same kind (EngineReportRequest.h), previewed modally or written as the prepared-report file
// (PDF). The program sets it as PanelServices().Reports.
#include "panels/PanelServices.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace qorv {

class ReportPreviewDialog;
class TRegIniObj;
class TTovraPanel;

class TPanelReportBridge : public QObject, public IReportService
{
    Q_OBJECT

public:
    // Settings: where the previews' exports start. Parent: the window the previews belong to (none:
    // top-level).
    explicit TPanelReportBridge(TRegIniObj &Settings, QWidget *Parent = nullptr);

    // The two panels of the next addressable difference report; the report commands set them. The
    // bridge forgets both when either is freed.
    void SetDifferencePanels(TTovraPanel *Actual, TTovraPanel *Expected);

    // Builds the report and shows it modally; what building raises reaches the caller.
    bool Preview(const TPanelReportRequest &Request) override;
    // Builds the report and writes its pages as PDF; what building or writing raises reaches the caller.
    bool PrepareAndSave(const TPanelReportRequest &Request, const QString &FileName) override;

signals:
    // The preview is made and about to run modally.
    void PreviewOpening(ReportPreviewDialog &Preview);

private:
    TRegIniObj &FSettings;
    QPointer<QWidget> FParent;
    TTovraPanel *FActual = nullptr;
    TTovraPanel *FExpected = nullptr;
};

} // namespace qorv
