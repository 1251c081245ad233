/*
 * Keeps at most one waiting notice open and records whether its Cancel was clicked.
 * ShowWaitingWindow creates the notice and stores it in the global FormWaiting; later calls find
 * it there and leave it as it is until closeEvent empties the pointer. TWaitingNotice and
 * TMainWindowNotice put this behind IBusyNotice, so both work on the same window. Cancel stops
 * nothing by itself: the work has to let events run and read CancelAsked.
 */
#include "ui/windows/FormWaiting.h"

#include "comm/JobHold.h"
#include "foundation/Common.h"
#include "foundation/controls/WindowGeometry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qorv {

QPointer<TFormWaiting> FormWaiting;

TFormWaiting::TFormWaiting(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint
                          | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint),
      FTitle(new QLabel(this)), FCancel(new QPushButton(TranslateText(QStringLiteral("Cancel")), this))
{
    setObjectName(QStringLiteral("FormWaiting"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    FTitle->setObjectName(QStringLiteral("lblTitle"));
    FTitle->setAlignment(Qt::AlignCenter);
    FTitle->setWordWrap(true);
    QFont font = FTitle->font();
    font.setBold(true);
    font.setPixelSize(19);
    FTitle->setFont(font);
    FTitle->setStyleSheet(QStringLiteral("color: red"));
    SetTitle(TranslateText(QStringLiteral("Preparing Report . . .")));
    FCancel->setObjectName(QStringLiteral("btnCancel"));
    FCancel->hide();
    // The click is only remembered. The button stays disabled afterwards, so a second click has no
    // effect.
    connect(FCancel, &QPushButton::clicked, this, [this] {
        FCancelAsked = true;
        FCancel->setEnabled(false);
    });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FTitle);
    layout->addWidget(FCancel, 0, Qt::AlignHCenter);
    setFixedSize(441, 31);
    CentreOn(*this, nullptr);
}

void TFormWaiting::OfferCancel(bool Offer)
{
    if (Offer == FCancel->isVisible())
        return;
    FCancel->setVisible(Offer);
    // The fixed height has to follow the button: with a size hint of 24 the window becomes 31 + 24
    // + 8 = 63 high, and 31 again once Cancel is hidden.
    setFixedSize(441, Offer ? 31 + FCancel->sizeHint().height() + 8 : 31);
}

void TFormWaiting::SetTitle(const QString &Text) { FTitle->setText(Text); }
QString TFormWaiting::Title() const { return FTitle->text(); }

void TFormWaiting::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Keeps the earlier window when the notice itself is already active; with no active window
    // there is nothing to return to.
    if (QWidget *active = QApplication::activeWindow(); active != this)
        FReturnTo = active;
    raise();
}

void TFormWaiting::closeEvent(QCloseEvent *event)
{
    // The window is freed after closing; the reference is cleared now, so the busy test ends at once.
    if (FormWaiting == this)
        FormWaiting = nullptr;
    QWidget::closeEvent(event);
    // Activation is handed back only while the notice holds it, so a window the user has since
    // moved to keeps it. FReturnTo is null if its window was deleted meanwhile.
    if (FReturnTo && QApplication::activeWindow() == this)
        FReturnTo->activateWindow();
}

void ShowWaitingWindow(const QString &Title, QWidget *Owner, bool Cancellable)
{
    if (FormWaiting)
        return;
    FormWaiting = new TFormWaiting(Owner);
    if (!Title.isEmpty())
        FormWaiting->SetTitle(Title);
    if (Cancellable) {
        FormWaiting->setWindowModality(Qt::ApplicationModal);
        FormWaiting->OfferCancel(true);
    }
    FormWaiting->show();
}

void CloseWaitingWindow()
{
    if (FormWaiting)
        FormWaiting->close();
}

namespace {

class TWaitingNotice : public IBusyNotice
{
public:
    // Qt stacks override cursors, so each SetBusyCursor needs its own RestoreCursor.
    void SetBusyCursor() override { QApplication::setOverrideCursor(Qt::WaitCursor); }
    void RestoreCursor() override { QApplication::restoreOverrideCursor(); }
    void ShowWaitingNotice() override { ShowWaitingWindow(); }
    void CloseWaitingNotice() override { CloseWaitingWindow(); }
};

} // namespace

IBusyNotice &WaitingNotice()
{
    static TWaitingNotice notice;
    return notice;
}

void TMainWindowNotice::Show(const QString &Title, bool Modal, bool Cancellable)
{
    // Kept in FormWaiting, so that CloseWaitingNotice closes it and the tree's busy test sees it.
    ShowWaitingWindow(Title, &FWindow, Modal);
    // ShowWaitingWindow ties Cancel to modality; this sets it apart again. Modal without
    // Cancellable hides the button just offered, and a notice that was already open is adjusted
    // too, though it keeps its title.
    if (FormWaiting)
        FormWaiting->OfferCancel(Cancellable);
    PaintHoldingJobs();
}

void TMainWindowNotice::SetBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
void TMainWindowNotice::RestoreCursor() { QApplication::restoreOverrideCursor(); }

} // namespace qorv

#include "moc_FormWaiting.cpp"
