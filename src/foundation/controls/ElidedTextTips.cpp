/*
 * Answers the tool tip events of a view's viewport ahead of the view, comparing the width an item
 * asks for with that of its cell.
 */
#include "foundation/controls/ElidedTextTips.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>

namespace qorv {

namespace {

class TElidedTextTips : public QObject
{
public:
    // The view owns the filter, so FView lives as long as it is needed.
    explicit TElidedTextTips(QAbstractItemView *View) : QObject(View), FView(View) {}

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Event->type() != QEvent::ToolTip || Watched != FView->viewport())
            return false;
        auto *help = static_cast<QHelpEvent *>(Event);
        const QModelIndex index = FView->indexAt(help->pos());
        // Left to the view, which shows the model's own tip.
        if (!index.isValid() || !index.data(Qt::ToolTipRole).isNull())
            return false;
        const QString text = index.data(Qt::DisplayRole).toString();
        const QRect cell = FView->visualRect(index);
        // An item asking for 120 pixels fits a cell of 120; at 121 it gets a tip.
        if (text.isEmpty() || FView->sizeHintForIndex(index).width() <= cell.width()) {
            QToolTip::hideText();
            Event->ignore();
            return true;
        }
        // The tip goes once the mouse leaves the cell, given in viewport coordinates.
        QToolTip::showText(help->globalPos(), text, FView->viewport(), cell);
        return true;
    }

private:
    QAbstractItemView *FView;
};

} // namespace

void ShowElidedTextsAsTips(QAbstractItemView *View)
{
    View->viewport()->installEventFilter(new TElidedTextTips(View));
}

} // namespace qorv
