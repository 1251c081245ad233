#pragma once
// Finds a control of the current panel front by its object name, as a macro names it.
#include <QList>
#include <QString>

class QObject;

namespace qorv {

// Sheets: the tab sheets of the front's page control, in order. On each sheet the widgets placed
// directly on it are searched as panels (their own names do not count, so controls lying directly
// on a sheet are never found); within a panel every child widget is compared in order and, when it
// holds widgets itself, searched the same way before the next one (depth first). Names compare with
// a to z in capitals (no other case folding). Nothing for an empty name or no match.
QObject *FindFrontControl(const QList<QObject *> &Sheets, const QString &Name);

} // namespace qorv
