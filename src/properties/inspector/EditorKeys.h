#pragma once
// The navigation callbacks every in-place editor carries, and how a key press reaches them.
#include <QWidget>

#include <functional>

class QKeyEvent;
class QLineEdit;

namespace qorv {

// Key is the Qt key of the press.
using TEditorKeyEvent = std::function<void(QWidget *Editor, int &Key)>;

// Up goes to OnUp, Down to OnDown; true when a callback took the key.
bool RouteUpDown(QWidget *Editor, const QKeyEvent *Event, const TEditorKeyEvent &OnUp, const TEditorKeyEvent &OnDown);
// Tab goes to OnTab, Shift+Tab to OnShiftTab; true when a callback took the key.
bool RouteTab(QWidget *Editor, const QKeyEvent *Event, const TEditorKeyEvent &OnTab, const TEditorKeyEvent &OnShiftTab);

// A field of several boxes (an address, a coder pattern) is one stop of Tab: its later boxes are
// reached from the first by typing and the arrows, and each box is named by the field's Label.
void MakeOneTabStop(const QList<QLineEdit *> &Boxes, const QString &Label);
// The keys that move between the boxes of such a field: Tab and Shift+Tab leave Field, Left at the
// start of a box and Right at its end go to the box beside it. True when the key was taken.
bool RouteBoxKeys(QWidget &Field, const QList<QLineEdit *> &Boxes, int Index, const QKeyEvent &Event);

} // namespace qorv
