/*
 * Keeps the whole text in FFull apart from the shown one, and cuts it anew on each new text and
 * each resize, so a widened label regains its letters.
 */
#include "foundation/controls/ElidedLabel.h"

#include <QFontMetrics>

namespace qorv {

TElidedLabel::TElidedLabel(QWidget *Parent) : QLabel(Parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

void TElidedLabel::SetFullText(const QString &Text)
{
    FFull = Text;
    Elide();
    updateGeometry();
}

// Zero width lets a layout make the label narrower than its text.
QSize TElidedLabel::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

QSize TElidedLabel::sizeHint() const
{
    // Measured on FFull: the shown text may already be cut, and would never ask for its room back.
    const QMargins margins = contentsMargins();
    const int width = fontMetrics().horizontalAdvance(FFull) + 2 * margin() + margins.left() + margins.right();
    return {width, QLabel::sizeHint().height()};
}

void TElidedLabel::resizeEvent(QResizeEvent *Event)
{
    QLabel::resizeEvent(Event);
    Elide();
}

void TElidedLabel::Elide()
{
    const int room = contentsRect().width() - 2 * margin();
    const QString shown = fontMetrics().elidedText(FFull, Qt::ElideMiddle, room);
    if (shown != text())
        setText(shown);
    setToolTip(shown == FFull ? QString() : FFull);
}

} // namespace qorv

#include "moc_ElidedLabel.cpp"
