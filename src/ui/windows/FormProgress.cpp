#include "ui/windows/FormProgress.h"

#include "foundation/controls/WindowGeometry.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace qorv {

QPointer<TFormProgress> FormProgress;

namespace {

constexpr int HeightWithBar = 46;
constexpr int HeightWithoutBar = 26;
// Milliseconds after which a window that was never painted starts its work.
constexpr int UnpaintedStart = 500;

// The hourglass for the life of one progress window, restored however it ends.
struct TWaitCursor
{
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

TFormProgress::TFormProgress(const QString &Text, bool ShowBar, std::function<void()> Work, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint), FLabel(new QLabel(this)),
      FBar(new QProgressBar(this)), FExecute(new QTimer(this)), FWork(std::move(Work))
{
    setObjectName(QStringLiteral("FormProgress"));
    setWindowTitle(QStringLiteral("Progress..."));
    FLabel->setObjectName(QStringLiteral("lblInfo"));
    QFont font = FLabel->font();
    font.setBold(true);
    FLabel->setFont(font);
    FLabel->setAlignment(Qt::AlignCenter);
    FBar->setObjectName(QStringLiteral("pbProgress"));
    FBar->setTextVisible(false);
    FBar->setVisible(ShowBar);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(2);
    layout->addWidget(FLabel);
    layout->addWidget(FBar);
    FBar->setFixedHeight(18);
    setFixedHeight(ShowBar ? HeightWithBar : HeightWithoutBar);
    resize(300, height());
    SetText(Text);
    // The work starts once the window is on screen (its first paint), not after a guessed delay. A
    // window that is never painted (its owner hidden, no screen to show it) starts it regardless.
    FExecute->setObjectName(QStringLiteral("timExecute"));
    FExecute->setSingleShot(true);
    FExecute->setInterval(UnpaintedStart);
    connect(FExecute, &QTimer::timeout, this, &TFormProgress::Execute);
    FExecute->start();
}

void TFormProgress::paintEvent(QPaintEvent *Event)
{
    QDialog::paintEvent(Event);
    // After the whole paint pass, so that what was painted reaches the screen first.
    if (FExecute->isActive()) {
        FExecute->stop();
        QMetaObject::invokeMethod(this, &TFormProgress::Execute, Qt::QueuedConnection);
    }
}

void TFormProgress::SetText(const QString &Text)
{
    FLabel->setText(Text);
    // The label sizes itself to its text; the window is that wide and 100 more.
    setFixedWidth(FLabel->sizeHint().width() + 100);
    CentreOn(*this, nullptr);
    repaint();
}

void TFormProgress::Execute()
{
    if (std::exchange(FStarted, true))
        return;
    try {
        if (FWork)
            FWork();
    } catch (...) {
        // Handed to the caller once the modal loop has ended.
        FFailure = std::current_exception();
        done(QDialog::Rejected);
        return;
    }
    done(QDialog::Accepted);
}

void ShowProgress(const QString &Text, bool ShowBar, const std::function<void()> &Work)
{
    std::exception_ptr failure;
    {
        TWaitCursor cursor;
        TFormProgress window(Text, ShowBar, Work, QApplication::activeWindow());
        FormProgress = &window;
        window.show();
        window.repaint();
        window.exec();
        FormProgress = nullptr;
        failure = window.Failure();
    }
    if (failure)
        std::rethrow_exception(failure);
}

void SetProgressText(const QString &Text)
{
    if (FormProgress)
        FormProgress->SetText(Text);
}

void SetProgressMax(int N)
{
    if (FormProgress)
        FormProgress->Bar()->setMaximum(N);
}

void SetProgressPosition(int N)
{
    if (FormProgress)
        FormProgress->Bar()->setValue(N);
}

} // namespace qorv

#include "moc_FormProgress.cpp"
