/*
 * An application-wide event filter that acts when a top-level QDialog gets its Show event. It
 * looks for another visible window of the program that stays on top, gives the dialog's native
 * window the same flag and makes the found window its transient parent. No event is held back: the
 * filter returns false on every path.
 */
#include "ui/windows/DialogsInFront.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace qorv {

TDialogsInFront::TDialogsInFront(QObject *Parent) : QObject(Parent) { qApp->installEventFilter(this); }

TDialogsInFront::~TDialogsInFront() { qApp->removeEventFilter(this); }

QWidget *TDialogsInFront::WindowOnTop(const QWidget *Dialog)
{
    QWidget *found = nullptr;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        // Both places are asked because eventFilter sets the flag on the QWindow alone: a dialog
        // brought to the front that way does not have it in its widget flags.
        const bool onTop = window->windowFlags().testFlag(Qt::WindowStaysOnTopHint)
                           || (window->windowHandle() && window->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
        if (window == Dialog || !window->isVisible() || !onTop)
            continue;
        const Qt::WindowType type = window->windowType();
        if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen)
            continue;
        // The active one first: it is the one the user looks at.
        if (!found || window->isActiveWindow())
            found = window;
    }
    return found;
}

bool TDialogsInFront::eventFilter(QObject *Watched, QEvent *Event)
{
    // Before the window reaches the screen: the window manager stacks it by these when it maps it.
    if (Event->type() != QEvent::Show)
        return false;
    auto *dialog = qobject_cast<QDialog *>(Watched);
    if (!dialog || !dialog->isWindow())
        return false;
    QWindow *handle = dialog->windowHandle();
    if (!handle)
        return false;
    QWidget *onTop = WindowOnTop(dialog);
    // Written in both directions: a dialog shown again after the other window has gone loses the
    // flag, unless its own widget flags ask for it.
    handle->setFlag(Qt::WindowStaysOnTopHint, onTop != nullptr || dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    if (onTop && onTop->windowHandle())
        handle->setTransientParent(onTop->windowHandle());
    return false;
}

} // namespace qorv
