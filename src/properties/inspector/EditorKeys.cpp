#include "properties/inspector/EditorKeys.h"

#include <QKeyEvent>

namespace qorv {

namespace {

bool Route(QWidget *Editor, const QKeyEvent *Event, const TEditorKeyEvent &Handler)
{
    if (!Handler)
        return false;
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
    const bool backTab = Event->key() == Qt::Key_Backtab || (Event->key() == Qt::Key_Tab && !tab);
    if (tab)
        return Route(Editor, Event, OnTab);
    if (backTab)
        return Route(Editor, Event, OnShiftTab);
    return false;
}

} // namespace qorv
