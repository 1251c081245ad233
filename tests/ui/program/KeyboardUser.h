#pragma once
// A user at the keyboard and the mouse: keys go to the control that has the focus, clicks land on
// rows and cells where they are drawn.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include "foundation/Mnemonics.h"
#include "properties/inspector/FormObjectInspector.h"
#include "properties/inspector/InspectorModel.h"

namespace qorv::test {

// Waits until Window is the window the keyboard works in; false when it does not become it.
inline bool WaitUntilActive(QWidget &Window)
{
    return QTest::qWaitFor([&Window] { return QApplication::activeWindow() == &Window; });
}

// Presses and releases Key on the control that has the focus.
inline void PressOnFocus(Qt::Key Key, Qt::KeyboardModifiers Modifiers = {})
{
    QWidget *focus = QApplication::focusWidget();
    ASSERT_TRUE(focus);
    QTest::keyClick(focus, Key, Modifiers);
}

inline void TypeOnFocus(const QString &Text)
{
    QWidget *focus = QApplication::focusWidget();
    ASSERT_TRUE(focus);
    QTest::keyClicks(focus, Text);
}

// Clicks the row of List whose first column reads Caption.
inline void ClickListRow(QTreeWidget &List, const QString &Caption)
{
    const QList<QTreeWidgetItem *> found = List.findItems(Caption, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << Caption.toStdString();
    List.scrollToItem(found.first());
    // Where the row shows: a wide row may run past the list's right edge.
    const QRect shown = List.visualItemRect(found.first()).intersected(List.viewport()->rect());
    QTest::mouseClick(List.viewport(), Qt::LeftButton, {}, shown.center());
    ASSERT_EQ(List.currentItem(), found.first());
}

// The inspector's row of property Name; -1 when it shows none.
inline int InspectorRow(TFormObjectInspector &Inspector, const QString &Name)
{
    for (int i = 0; i < Inspector.Model()->rowCount(); ++i)
        if (Inspector.Model()->PropertyName(i) == Name)
            return i;
    return -1;
}

// Clicks the value cell of the row of property Name (not the current row); its editor opens with the
// focus (in its first field for an editor of several fields).
inline void ClickInspectorValue(TFormObjectInspector &Inspector, const QString &Name)
{
    const int row = InspectorRow(Inspector, Name);
    ASSERT_GE(row, 0) << Name.toStdString();
    QTableView &grid = *Inspector.Grid();
    const QModelIndex cell = Inspector.Model()->index(row, TInspectorModel::ValueColumn);
    grid.scrollTo(cell);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell).intersected(grid.viewport()->rect()).center());
    ASSERT_TRUE(Inspector.OpenEditor()) << Name.toStdString();
    QWidget *editor = Inspector.OpenEditor();
    ASSERT_TRUE(QApplication::focusWidget() == editor || editor->isAncestorOf(QApplication::focusWidget()))
        << Name.toStdString();
}

// How many controls of Window Tab can reach.
inline int TabStops(QWidget &Window)
{
    int stops = 0;
    for (QWidget *control : Window.findChildren<QWidget *>())
        if (control->window() == &Window && (control->focusPolicy() & Qt::TabFocus) == Qt::TabFocus
            && control->isVisibleTo(&Window) && control->isEnabled() && !control->focusProxy())
            ++stops;
    return stops;
}

// What Tab (or Shift+Tab, Backward) finds from Start: each control the focus reaches in turn, until
// it is back at Start (Returned) or Limit presses have gone by.
struct TTabWalk
{
    QList<QWidget *> Reached;
    bool Returned = false;
};
inline TTabWalk WalkByTab(QWidget &Start, bool Backward = false, int Limit = 400)
{
    TTabWalk walk;
    Start.setFocus(Backward ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    for (int i = 0; i < Limit; ++i) {
        QWidget *focus = QApplication::focusWidget();
        if (!focus)
            break;
        if (Backward)
            QTest::keyClick(focus, Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::keyClick(focus, Qt::Key_Tab);
        QWidget *now = QApplication::focusWidget();
        if (!now)
            break;
        // A page of links keeps the focus while Tab walks its links; the window's only control
        // keeps it as Tab comes round to it again.
        if (now == focus) {
            if (now == &Start && TabStops(*Start.window()) == 1) {
                walk.Returned = true;
                break;
            }
            continue;
        }
        if (now == &Start || Start.isAncestorOf(now)) {
            walk.Returned = true;
            break;
        }
        walk.Reached.append(now);
    }
    return walk;
}

// What assistive tools hear of a control: its name, empty when it has none or no known role.
inline QString SpokenName(QWidget &Control)
{
    QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(&Control);
    if (!spoken || spoken->role() == QAccessible::NoRole)
        return QString();
    return spoken->text(QAccessible::Name).trimmed();
}

// The controls among Reached that say nothing of what they are ("class:objectName" each, and where
// it has none, its nearest named holder's after "in").
inline QStringList Unnamed(const QList<QWidget *> &Reached)
{
    QStringList unnamed;
    for (QWidget *control : Reached) {
        if (!SpokenName(*control).isEmpty())
            continue;
        QString where = QString::fromLatin1(control->metaObject()->className()) + u':' + control->objectName();
        QWidget *holder = control->parentWidget();
        while (control->objectName().isEmpty() && holder && holder->objectName().isEmpty() && !holder->isWindow())
            holder = holder->parentWidget();
        if (control->objectName().isEmpty() && holder)
            where += QStringLiteral(" in ") + QString::fromLatin1(holder->metaObject()->className()) + u':' + holder->objectName();
        unnamed << where;
    }
    unnamed.removeDuplicates();
    return unnamed;
}

// The captions of Window whose Alt key another caption of the window has too: its buttons, the
// labels that lead to a field, its group boxes, tabs and menu bar, as far as they are shown.
inline QStringList RepeatedMnemonics(QWidget &Window)
{
    QStringList captions;
    const auto shown = [&Window](const QWidget *Control) {
        return Control->window() == &Window && Control->isVisibleTo(&Window);
    };
    for (QAbstractButton *button : Window.findChildren<QAbstractButton *>())
        if (shown(button))
            captions << button->text();
    for (QLabel *label : Window.findChildren<QLabel *>())
        if (shown(label) && label->buddy())
            captions << label->text();
    for (QGroupBox *group : Window.findChildren<QGroupBox *>())
        if (shown(group))
            captions << group->title();
    for (QTabBar *tabs : Window.findChildren<QTabBar *>())
        for (int i = 0; shown(tabs) && i < tabs->count(); ++i)
            if (tabs->isTabVisible(i))
                captions << tabs->tabText(i);
    for (QMenuBar *bar : Window.findChildren<QMenuBar *>())
        for (QAction *menu : bar->actions())
            if (shown(bar) && menu->isVisible())
                captions << menu->text();
    QMap<QChar, QStringList> byKey;
    for (const QString &caption : captions)
        if (const QChar key = MnemonicOf(caption); !key.isNull())
            byKey[key] << caption;
    QStringList repeated;
    for (const QStringList &same : std::as_const(byKey))
        if (same.size() > 1)
            repeated << same.join(QStringLiteral(" = "));
    return repeated;
}

// The password fields of Window that tell assistive tools what was typed into them: their text
// to read, or a text interface, whose change events carry each character typed.
inline QStringList TellingPasswordFields(QWidget &Window)
{
    QStringList telling;
    for (QLineEdit *field : Window.findChildren<QLineEdit *>()) {
        if (field->echoMode() == QLineEdit::Normal)
            continue;
        QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(field);
        if (!spoken || !spoken->state().passwordEdit || spoken->textInterface()
            || (!field->text().isEmpty() && spoken->text(QAccessible::Value).contains(field->text())))
            telling << field->objectName() + u':' + (spoken ? spoken->text(QAccessible::Name) : QString());
    }
    return telling;
}

} // namespace qorv::test
