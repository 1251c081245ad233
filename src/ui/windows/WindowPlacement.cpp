/*
 * Moves a window by the offset between two centres; without a primary screen it stays put.
 */
#include "ui/windows/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace qorv {

void CentreOnScreen(QWidget *Window)
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        Window->move(screen->availableGeometry().center() - Window->rect().center());
}

} // namespace qorv
