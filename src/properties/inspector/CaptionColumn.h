#pragma once
// The caption column of a grid of names beside their values (the inspector's rows): as wide as its
// longest caption, so that no name is cut, as long as the value column keeps its minimum beside
// it; once the user has dragged the line between the two columns, the width the user gave it. The
// line is dragged in the rows themselves, as the grid shows no header.
#include <QFont>
#include <QHash>
#include <QObject>

#include <optional>

class QAbstractItemDelegate;
class QStyle;
class QTableView;
class QWidget;

namespace qorv {

class TCaptionColumn : public QObject
{
public:
    // Column 0 of Grid holds the captions; the last column takes the rest of the width.
    TCaptionColumn(QTableView &Grid, int MinCaptionWidth, int MinValueWidth);

    // Sizes the column again: after new rows, or when the grid's width changes.
    void Fit();

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    // The width the longest caption needs.
    int LongestCaptionWidth();
    bool OnLine(int X) const;
    // Width kept between the two columns' minimums.
    int Bounded(int Width) const;

    QTableView &FGrid;
    QWidget *FViewport;
    int FMinCaption;
    int FMinValue;
    // The width the user dragged the column to; none while it follows its captions.
    std::optional<int> FUserWidth;
    bool FDragging = false;
    // The widths of the captions measured so far, with what they were measured in.
    QHash<QString, int> FWidths;
    QFont FWidthsFont;
    const QStyle *FWidthsStyle = nullptr;
    const QAbstractItemDelegate *FWidthsDelegate = nullptr;
};

} // namespace qorv
