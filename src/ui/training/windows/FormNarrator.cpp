/*
 * Shows narration in a window shaped like a speech balloon and hands the text to the voice. The
 * same memo serves as the editor while recording: an event filter sees its keys, and after each
 * released key the text goes to the selected "Narrate" command of the macro. The recorder supplies
 * the selected row and the macro the command, so both must be set for editing to store anything.
 */
#include "ui/training/windows/FormNarrator.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>

#include "foundation/Common.h"
#include "foundation/controls/FocusChain.h"
#include "ui/Prompter.h"
#include "ui/training/Training.h"
#include "ui/training/TrainingServices.h"
#include "ui/training/windows/FormRecordMacro.h"

namespace qorv {

namespace {

// A speech balloon: the window's outline.
QPainterPath BalloonShape(const QSize &Size)
{
    // For 300 x 170 the body reaches down to y = 148, while the tail starts at y = 144 and ends in
    // its tip at (22, 168). The overlap of 4 lets the two unite into a single outline.
    QPainterPath path;
    path.addRoundedRect(QRectF(2, 2, Size.width() - 4, Size.height() - 24), 18, 18);
    QPainterPath tail;
    tail.moveTo(30, Size.height() - 26);
    tail.lineTo(22, Size.height() - 2);
    tail.lineTo(60, Size.height() - 26);
    tail.closeSubpath();
    return path.united(tail);
}

} // namespace

TFormNarrator::TFormNarrator(INarrator &Voice, QWidget *parent)
    : TDraggableWindow(parent), FVoice(Voice),
      FMemo(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("FormNarrator"));
    setFixedSize(300, 170);
    // Taken once from the present size, so the fixed size must be set before.
    setMask(QRegion(BalloonShape(size()).toFillPolygon().toPolygon()));
    FMemo->setObjectName(QStringLiteral("Memo"));
    FMemo->setFrameShape(QFrame::NoFrame);
    // The memo ends at y = 130, inside the body and clear of the tail.
    FMemo->setGeometry(20, 16, width() - 40, height() - 56);
    FMemo->setReadOnly(true);
    // Tab leaves the memo: a narration holds no tabs.
    FMemo->setTabChangesFocus(true);
    FMemo->setAccessibleName(TranslateText(QStringLiteral("Narration")));
    FMemo->installEventFilter(this);
}

void TFormNarrator::Narrate(const QString &Text, bool Synchronous)
{
    SetText(Text);
    // Gives the new text a chance to be painted before the voice starts.
    QCoreApplication::processEvents();
    FVoice.Speak(Text, Synchronous);
}

void TFormNarrator::SetText(const QString &Text) { FMemo->setPlainText(Text); }

void TFormNarrator::SetEditable(bool Editable) { FMemo->setReadOnly(!Editable); }

void TFormNarrator::TakeKeyboard()
{
    show();
    raise();
    activateWindow();
    FMemo->setFocus();
}

bool TFormNarrator::eventFilter(QObject *watched, QEvent *event)
{
    // On release the memo has already handled the key press, so its text includes the typed
    // character. The event still goes on to the memo.
    if (watched == FMemo && event->type() == QEvent::KeyRelease)
        guarded(QString(), [this] { MemoKeyReleased(); });
    if (watched == FMemo && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        // FRecorder turns null by itself when the recorder window is deleted, and the keyboard
        // then goes back the other way.
        if (FRecorder) {
            hide();
            FRecorder->raise();
            FRecorder->activateWindow();
        } else {
            HideAndGiveBackKeyboard(*this);
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TFormNarrator::MemoKeyReleased()
{
    if (!FRecorder || !FTraining)
        return;
    const int row = FRecorder->SelectedRow();
    // The row is -1 when nothing is selected.
    if (row < 0 || row >= FTraining->CommandCount())
        return;
    // Parameter 0 is the spoken text. SetParamValue saves at once, so each key released on such a
    // row writes the file.
    if (FTraining->CommandName(row).toUpper() == QLatin1String("NARRATE"))
        FTraining->SetParamValue(row, 0, FMemo->toPlainText());
}

void TFormNarrator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(40, 60, 120), 3));
    painter.setBrush(Qt::white);
    // The mask follows this same path, so it cuts off the outer half of the 3 pixel line.
    painter.drawPath(BalloonShape(size()));
}


} // namespace qorv

#include "moc_FormNarrator.cpp"
