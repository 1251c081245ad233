#include "properties/inspector/CaptionColumn.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

namespace qorv {

namespace {

// How near the line between the columns the pointer grips it.
constexpr int LineGrip = 3;

} // namespace

TCaptionColumn::TCaptionColumn(QTableView &Grid, int MinCaptionWidth, int MinValueWidth)
    : QObject(&Grid), FGrid(Grid), FViewport(Grid.viewport()), FMinCaption(MinCaptionWidth), FMinValue(MinValueWidth)
{
    FViewport->setMouseTracking(true);
    FViewport->installEventFilter(this);
    connect(FGrid.model(), &QAbstractItemModel::modelReset, this, &TCaptionColumn::Fit);
}

int TCaptionColumn::LongestCaptionWidth()
{
    // A caption is its text alone, so a text's width stays known while the grid's font, style and
    // delegate stay the same: an object after another of its class shows the same captions.
    const QAbstractItemDelegate *delegate = FGrid.itemDelegateForColumn(0);
    if (!delegate)
        delegate = FGrid.itemDelegate();
    if (FGrid.font() != FWidthsFont || FGrid.style() != FWidthsStyle || delegate != FWidthsDelegate) {
        FWidths.clear();
        FWidthsFont = FGrid.font();
        FWidthsStyle = FGrid.style();
        FWidthsDelegate = delegate;
    }
    int widest = 0;
    const QAbstractItemModel &model = *FGrid.model();
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        const QString caption = index.data(Qt::DisplayRole).toString();
        auto width = FWidths.constFind(caption);
        if (width == FWidths.constEnd())
            width = FWidths.insert(caption, FGrid.sizeHintForIndex(index).width());
        widest = std::max(widest, *width);
    }
    return widest;
}

int TCaptionColumn::Bounded(int Width) const
{
    return std::clamp(Width, FMinCaption, std::max(FMinCaption, FViewport->width() - FMinValue));
}

void TCaptionColumn::Fit()
{
    // The captions are measured only while the user has set no width: a resize would ask every row.
    const int longest = FUserWidth ? 0 : LongestCaptionWidth();
    if (!FUserWidth) {
        // The grid asks for the room its captions need beside the value column's minimum, so that a
        // narrow pane or dialog makes room instead of cutting the names (two rows cut to the same
        // text could not be told apart).
        const int needed = longest + FMinValue + 2 * FGrid.frameWidth() + FGrid.verticalScrollBar()->sizeHint().width();
        if (FGrid.minimumWidth() != needed)
            FGrid.setMinimumWidth(needed);
    }
    const int width = Bounded(FUserWidth ? *FUserWidth : longest);
    if (FGrid.columnWidth(0) != width)
        FGrid.setColumnWidth(0, width);
}

bool TCaptionColumn::OnLine(int X) const
{
    return std::abs(X - FGrid.columnWidth(0)) <= LineGrip;
}

bool TCaptionColumn::eventFilter(QObject *Watched, QEvent *Event)
{
    // Compared with the rows' widget kept from the start: the grid may be partly gone already.
    if (Watched != FViewport)
        return false;
    switch (Event->type()) {
    case QEvent::Resize:
        Fit();
        return false;
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(Event);
        FDragging = mouse->button() == Qt::LeftButton && OnLine(mouse->position().toPoint().x());
        return FDragging;
    }
    case QEvent::MouseMove: {
        const int x = static_cast<QMouseEvent *>(Event)->position().toPoint().x();
        if (FDragging) {
            FUserWidth = Bounded(x);
            Fit();
            return true;
        }
        if (OnLine(x))
            FViewport->setCursor(Qt::SplitHCursor);
        else
            FViewport->unsetCursor();
        return false;
    }
    case QEvent::MouseButtonRelease:
        if (!FDragging)
            return false;
        FDragging = false;
        return true;
    default:
        return false;
    }
}

} // namespace qorv
