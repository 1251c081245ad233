#pragma once
// The modal report preview: Print, Export PDF, RTF and Excel, zoom, page steps and "Page n of N".
// The report's start callback (the waiting notice's close) runs once, when the preview first shows.
// Every command catches its own failure and shows it; nothing crosses the event loop.
#include "reportengine/ReportService.h"
#include "reportengine/render/PreviewNavigator.h"
#include "reportengine/render/ReportLayout.h"

#include <QDialog>

#include <functional>

class QAction;
class QLabel;
class QScrollArea;

namespace qorv {

class TRegIniObj;

class ReportPreviewDialog : public QDialog
{
    Q_OBJECT
public:
    // Asks for the file to export to: caption, filter and the suggested file (in the folder of the
    // last export) in, the chosen path out ("" when cancelled).
    using FileChooser = std::function<QString(const QString &Caption, const QString &Filter, const QString &Suggested)>;

    // Settings: where the exports start (the folder of the last export, kept between runs).
    ReportPreviewDialog(TReportDoc Report, std::function<void()> OnStart, TRegIniObj &Settings,
                        QWidget *Parent = nullptr);

    void SetFileChooser(FileChooser Chooser) { FChooser = std::move(Chooser); }
    // The name an exported file is offered under, without its extension (a panel's report: the
    // panel's name). Whatever name is chosen, the file gets the format's extension.
    void SetSuggestedName(const QString &Name) { FSuggestedName = Name; }
    const TPreviewNavigator &Navigator() const { return FNavigator; }
    QString PageLabelText() const;

    // The commands; each reports its own failure in a message box.
    void Print();
    void ExportPdf();
    void ExportRtf();
    void ExportExcel();
    void GoFirst();
    void GoPrevious();
    void GoNext();
    void GoLast();
    void ZoomIn();
    void ZoomOut();

protected:
    void showEvent(QShowEvent *Event) override;

private:
    void Export(const QString &Caption, const QString &Filter, const QString &Extension,
                const std::function<void(const QString &)> &Write);
    void ShowPage();
    void FitPageToWidth();

    TReportDoc FReport;
    std::function<void()> FOnStart;
    TRegIniObj &FSettings;
    bool FStarted = false;
    std::vector<TReportPage> FPages;
    TPreviewNavigator FNavigator;
    FileChooser FChooser;
    QString FSuggestedName;
    QScrollArea *FScroll = nullptr;
    QLabel *FPageImage = nullptr;
    QLabel *FPageLabel = nullptr;
    QAction *FFirst = nullptr, *FPrevious = nullptr, *FNext = nullptr, *FLast = nullptr;
    QAction *FZoomIn = nullptr, *FZoomOut = nullptr;
};

// Builds the requested report and previews it modally. Throws "Reports are not available yet." for a
// kind without a builder (before anything shows).
void PreviewReport(const TReportRequest &Request, TRegIniObj &Settings, QWidget *Parent = nullptr);

// Loads, measures and draws the fonts the reports print in, at the preview's resolution, so that the
// first preview of a run does not wait for them. Shows nothing; any later call costs little.
void PrepareReportPreview();

} // namespace qorv
