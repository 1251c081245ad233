/*
 * Decides which key presses in an in-place editor go to a navigation callback or to a neighbouring
 * box, and reports whether the key was taken so that the caller can stop handling it. A missing
 * callback leaves the key untaken.
 */
#include "properties/inspector/EditorKeys.h"

#include "foundation/Common.h"
#include "foundation/controls/FocusChain.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace qorv {

namespace {

bool Route(QWidget *Editor, const QKeyEvent *Event, const TEditorKeyEvent &Handler)
{
    if (!Handler)
        return false;
    // The handler gets a copy it may change; the change is dropped, and the key counts as taken
    // whatever the handler does.
    int key = Event->key();
    Handler(Editor, key);
    return true;
}

} // namespace

bool RouteUpDown(QWidget *Editor, const QKeyEvent *Event, const TEditorKeyEvent &OnUp, const TEditorKeyEvent &OnDown)
{
    if (Event->key() == Qt::Key_Up)
        return Route(Editor, Event, OnUp);
    if (Event->key() == Qt::Key_Down)
        return Route(Editor, Event, OnDown);
    return false;
}

bool RouteTab(QWidget *Editor, const QKeyEvent *Event, const TEditorKeyEvent &OnTab, const TEditorKeyEvent &OnShiftTab)
{
    const bool tab = Event->key() == Qt::Key_Tab && !(Event->modifiers() & Qt::ShiftModifier);
    // Shift+Tab can arrive as Key_Backtab or as Key_Tab with Shift; both count.
    const bool backTab = Event->key() == Qt::Key_Backtab || (Event->key() == Qt::Key_Tab && !tab);
    if (tab)
        return Route(Editor, Event, OnTab);
    if (backTab)
        return Route(Editor, Event, OnShiftTab);
    return false;
}

void MakeOneTabStop(const QList<QLineEdit *> &Boxes, const QString &Label)
{
    for (qsizetype i = 0; i < Boxes.size(); ++i) {
        // ClickFocus keeps Tab out, while setFocus still works.
        Boxes[i]->setFocusPolicy(i == 0 ? Qt::StrongFocus : Qt::ClickFocus);
        Boxes[i]->setAccessibleName(TranslateText(QStringLiteral("%1, box %2 of %3")).arg(Label).arg(i + 1).arg(Boxes.size()));
    }
}

bool RouteBoxKeys(QWidget &Field, const QList<QLineEdit *> &Boxes, int Index, const QKeyEvent &Event)
{
    if (LeaveByTab(Field, Event))
        return true;
    // With a modifier the arrows select or jump within the text, so the box keeps them.
    if (Event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return false;
    QLineEdit *box = Boxes.value(Index);
    if (!box || box->hasSelectedText())
        return false;
    // With the cursor at 0 in box index 1, Left goes to the end of box 0; in box 0 it stays with
    // the box.
    const bool left = Event.key() == Qt::Key_Left && box->cursorPosition() == 0 && Index > 0;
    const bool right = Event.key() == Qt::Key_Right && box->cursorPosition() == box->text().size() && Index + 1 < Boxes.size();
    if (!left && !right)
        return false;
    QLineEdit *next = Boxes[Index + (left ? -1 : 1)];
    next->setFocus(left ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    next->setCursorPosition(left ? int(next->text().size()) : 0);
    return true;
}

} // namespace qorv
