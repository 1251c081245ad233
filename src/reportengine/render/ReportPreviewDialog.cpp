#include "reportengine/render/ReportPreviewDialog.h"

#include "foundation/RegIniObj.h"
#include "reportengine/render/CellTexts.h"
#include "reportengine/render/ReportOutput.h"

#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QtMath>
#include <QToolBar>
#include <QVBoxLayout>

#include <cstdlib>
#include <exception>
#include <sys/mman.h>
#include <utility>

namespace qorv {

namespace {

// The screen resolution the preview measures and draws at, before zoom.
constexpr double PreviewDpi = 96;

// A page image is megabytes of fresh memory, touched all at once by its first paint: asked for in
// huge pages where the system gives them on request, that is a few faults instead of hundreds.
QImage FreshPageImage(int Width, int Height)
{
    constexpr size_t huge = size_t(2) << 20;
    const qsizetype bytesPerLine = qsizetype(Width) * 4;
    const size_t bytes = size_t(bytesPerLine) * size_t(qMax(Height, 0));
    if (bytes < huge)
        return QImage(Width, Height, QImage::Format_RGB32);
    const size_t rounded = (bytes + huge - 1) / huge * huge;
    void *memory = std::aligned_alloc(huge, rounded);
    if (!memory)
        return QImage(Width, Height, QImage::Format_RGB32);
    ::madvise(memory, rounded, MADV_HUGEPAGE);
    return QImage(static_cast<uchar *>(memory), Width, Height, bytesPerLine, QImage::Format_RGB32,
                  [](void *Memory) { std::free(Memory); }, memory);
}

QImage MeasureDevice()
{
    QImage image(8, 8, QImage::Format_RGB32);
    const int dotsPerMeter = qRound(PreviewDpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

// One page of the report painted at Dpi.
QImage PageImage(const TPageSetup &Setup, const TReportPage &Page, double Dpi)
{
    const QSizeF paper = ReportPaperSize(Setup);
    QImage image = FreshPageImage(qRound(paper.width() * Dpi / 72), qRound(paper.height() * Dpi / 72));
    image.setDotsPerMeterX(qRound(Dpi / 0.0254));
    image.setDotsPerMeterY(qRound(Dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    {
        TCellTexts texts(painter);
        PaintReportPage(painter, Page, Dpi / 72, texts);
    }
    painter.end();
    return image;
}

} // namespace

void PrepareReportPreview()
{
    // Every size and weight the reports print in, and every printable ASCII letter in each.
    QString letters;
    for (char16_t c = 0x21; c < 0x7F; ++c)
        letters += QChar(c);
    TReportDoc sample;
    sample.Frame.Title = letters;
    sample.Frame.Date = TFramePlace::fpNone; // the clock is not needed to load a font
    sample.AddHeading(letters, 14);
    sample.AddHeading(letters);
    sample.AddBoxes({{letters, letters}}, 120, 120);
    sample.AddRow({TReportCell{letters, 0, TCellAlign::caLeft, true, true}});
    sample.AddNote(letters + QLatin1Char(' ') + letters);
    QImage measure = MeasureDevice();
    const std::vector<TReportPage> pages = PaginateReport(sample, &measure);
    for (const TReportPage &page : pages)
        PageImage(sample.Page, page, PreviewDpi);
}

ReportPreviewDialog::ReportPreviewDialog(TReportDoc Report, std::function<void()> OnStart, TRegIniObj &Settings,
                                         QWidget *Parent)
    : QDialog(Parent), FReport(std::move(Report)), FOnStart(std::move(OnStart)), FSettings(Settings)
{
    setModal(true);
    setWindowTitle(FReport.Page.JobTitle);
    FChooser = [this](const QString &Caption, const QString &Filter, const QString &Suggested) {
        return QFileDialog::getSaveFileName(this, Caption, Suggested, Filter);
    };
    QImage measure = MeasureDevice();
    FPages = PaginateReport(FReport, &measure);
    FNavigator.SetPageCount(static_cast<int>(FPages.size()));

    // Every command is a button the keyboard reaches by Tab, and a key of its own.
    auto *bar = new QToolBar(this);
    bar->setAccessibleName(QStringLiteral("Preview commands"));
    const auto command = [this, bar](const char *Caption, const QKeySequence &Key, void (ReportPreviewDialog::*Run)()) {
        QAction *action = bar->addAction(QLatin1String(Caption), this, Run);
        action->setShortcut(Key);
        action->setShortcutContext(Qt::WindowShortcut);
        action->setToolTip(QStringLiteral("%1 (%2)").arg(QLatin1String(Caption), Key.toString(QKeySequence::NativeText)));
        if (QWidget *button = bar->widgetForAction(action)) {
            button->setFocusPolicy(Qt::StrongFocus);
            button->setAccessibleName(QLatin1String(Caption));
            button->setAccessibleDescription(action->toolTip());
        }
        return action;
    };
    command("Print", QKeySequence::Print, &ReportPreviewDialog::Print);
    command("Export PDF", QKeySequence(Qt::CTRL | Qt::Key_D), &ReportPreviewDialog::ExportPdf);
    command("Export RTF", QKeySequence(Qt::CTRL | Qt::Key_R), &ReportPreviewDialog::ExportRtf);
    command("Export Excel", QKeySequence(Qt::CTRL | Qt::Key_E), &ReportPreviewDialog::ExportExcel);
    bar->addSeparator();
    FZoomOut = command("Zoom Out", QKeySequence(Qt::CTRL | Qt::Key_Minus), &ReportPreviewDialog::ZoomOut);
    FZoomIn = command("Zoom In", QKeySequence(Qt::CTRL | Qt::Key_Plus), &ReportPreviewDialog::ZoomIn);
    bar->addSeparator();
    FFirst = command("First Page", QKeySequence(Qt::CTRL | Qt::Key_Home), &ReportPreviewDialog::GoFirst);
    FPrevious = command("Previous Page", QKeySequence(Qt::Key_PageUp), &ReportPreviewDialog::GoPrevious);
    FNext = command("Next Page", QKeySequence(Qt::Key_PageDown), &ReportPreviewDialog::GoNext);
    FLast = command("Last Page", QKeySequence(Qt::CTRL | Qt::Key_End), &ReportPreviewDialog::GoLast);
    FPageLabel = new QLabel(this);
    bar->addWidget(FPageLabel);

    FPageImage = new QLabel;
    FPageImage->setAlignment(Qt::AlignCenter);
    FScroll = new QScrollArea(this);
    FScroll->setWidget(FPageImage);
    FScroll->setWidgetResizable(true);
    FScroll->setBackgroundRole(QPalette::Dark);
    // The page takes the focus too: a screen reader reads its text from there.
    FScroll->setFocusPolicy(Qt::StrongFocus);
    FPageImage->setAccessibleName(QStringLiteral("Report page"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(FScroll);
    resize(900, 700);
    ShowPage();
}

QString ReportPreviewDialog::PageLabelText() const
{
    return FPageLabel->text();
}

void ReportPreviewDialog::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    if (FStarted)
        return;
    FStarted = true;
    FitPageToWidth();
    if (!FOnStart)
        return;
    try {
        FOnStart();
    } catch (const std::exception &e) {
        QMessageBox::warning(this, windowTitle(), QString::fromUtf8(e.what()));
    }
}

void ReportPreviewDialog::FitPageToWidth()
{
    // The page opens as wide as the window shows it whole, beside the scroll bar that a page taller
    // than the window needs.
    const int available = FScroll->viewport()->width() - FScroll->verticalScrollBar()->sizeHint().width();
    FNavigator.FitToWidth(available, qCeil(ReportPaperSize(FReport.Page).width() * PreviewDpi / 72));
    ShowPage();
}

void ReportPreviewDialog::ShowPage()
{
    FPageLabel->setText(FNavigator.PageLabel());
    // What the page shows, as text for assistive tools: its name says which page it is, its
    // description holds the page's texts in reading order.
    FScroll->setAccessibleName(FNavigator.PageLabel());
    FScroll->setAccessibleDescription(FPages.empty() ? QString() : FPages[size_t(FNavigator.Page())].Texts().join(u'\n'));
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(FScroll, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
    FFirst->setEnabled(FNavigator.CanGoBack());
    FPrevious->setEnabled(FNavigator.CanGoBack());
    FNext->setEnabled(FNavigator.CanGoOn());
    FLast->setEnabled(FNavigator.CanGoOn());
    FZoomIn->setEnabled(FNavigator.CanZoomIn());
    FZoomOut->setEnabled(FNavigator.CanZoomOut());
    // The page is painted once the dialog is shown, at the zoom that fits it to the window.
    if (FPages.empty() || !FStarted)
        return;
    QImage image = PageImage(FReport.Page, FPages[FNavigator.Page()], PreviewDpi * FNavigator.Zoom() / 100.0);
    // Handed over, not copied: a page at a high zoom is many megabytes.
    FPageImage->setPixmap(QPixmap::fromImage(std::move(image)));
}

void ReportPreviewDialog::Export(const QString &Caption, const QString &Filter, const QString &Extension,
                                 const std::function<void(const QString &)> &Write)
{
    try {
        // Before the first export the file dialog starts in the current folder.
        const QString folder = FSettings.ReadExportFolder(QString());
        const QString name = FSuggestedName.isEmpty() ? QString() : FSuggestedName + Extension;
        QString path = FChooser(Caption, Filter, folder.isEmpty() ? name : QDir(folder).filePath(name));
        if (path.isEmpty())
            return;
        // The file tells its format by its extension, as the other programs that open it expect.
        if (!path.endsWith(Extension, Qt::CaseInsensitive))
            path += Extension;
        Write(path);
        FSettings.WriteExportFolder(QFileInfo(path).absolutePath());
    } catch (const std::exception &e) {
        QMessageBox::warning(this, Caption, QString::fromUtf8(e.what()));
    }
}

void ReportPreviewDialog::ExportPdf()
{
    Export(QStringLiteral("Export PDF"), QStringLiteral("PDF files (*.pdf)"), QStringLiteral(".pdf"),
           [this](const QString &Path) { SaveReportPdf(FReport, Path); });
}

void ReportPreviewDialog::ExportRtf()
{
    Export(QStringLiteral("Export RTF"), QStringLiteral("Rich text files (*.rtf)"), QStringLiteral(".rtf"),
           [this](const QString &Path) { SaveReportRtf(FReport, Path); });
}

void ReportPreviewDialog::ExportExcel()
{
    Export(QStringLiteral("Export Excel"), QStringLiteral("Excel workbooks (*.xlsx)"), QStringLiteral(".xlsx"),
           [this](const QString &Path) { SaveReportXlsx(FReport, Path); });
}

void ReportPreviewDialog::Print()
{
    try {
        QPrinter printer(QPrinter::HighResolution);
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() == QDialog::Accepted)
            PrintReport(FReport, printer);
    } catch (const std::exception &e) {
        QMessageBox::warning(this, QStringLiteral("Print"), QString::fromUtf8(e.what()));
    }
}

void ReportPreviewDialog::GoFirst()
{
    FNavigator.First();
    ShowPage();
}

void ReportPreviewDialog::GoPrevious()
{
    FNavigator.Previous();
    ShowPage();
}

void ReportPreviewDialog::GoNext()
{
    FNavigator.Next();
    ShowPage();
}

void ReportPreviewDialog::GoLast()
{
    FNavigator.Last();
    ShowPage();
}

void ReportPreviewDialog::ZoomIn()
{
    FNavigator.ZoomIn();
    ShowPage();
}

void ReportPreviewDialog::ZoomOut()
{
    FNavigator.ZoomOut();
    ShowPage();
}

void PreviewReport(const TReportRequest &Request, TRegIniObj &Settings, QWidget *Parent)
{
    ReportPreviewDialog dialog(BuildReport(Request), Request.OnStart, Settings, Parent);
    dialog.exec();
}

} // namespace qorv

#include "moc_ReportPreviewDialog.cpp"
