#pragma once
// The navigation callbacks every in-place editor carries, and how a key press reaches them.
#include <QWidget>

#include <functional>

class QKeyEvent;

namespace qorv {

// Key is the Qt key of the press.
using TEditorKeyEvent = std::function<void(QWidget *Editor, int &Key)>;

// Up goes to OnUp, Down to OnDown; true when a callback took the key.
bool RouteUpDown(QWidget *Editor, const QKeyEvent *Event, const TEditorKeyEvent &OnUp, const TEditorKeyEvent &OnDown);
// Tab goes to OnTab, Shift+Tab to OnShiftTab; true when a callback took the key.
bool RouteTab(QWidget *Editor, const QKeyEvent *Event, const TEditorKeyEvent &OnTab, const TEditorKeyEvent &OnShiftTab);

} // namespace qorv
