#pragma once
// Every dialog and message box of the program opens in front of all its windows, also of those that
// stay on top (the communication log, the waiting notice): shown under one of them, a modal dialog
// could neither be seen nor answered while the window behind it no longer takes input.
#include <QObject>

class QWidget;

namespace qorv {

class TDialogsInFront : public QObject
{
public:
    // Watches the application's windows as long as it lives.
    explicit TDialogsInFront(QObject *Parent);
    ~TDialogsInFront() override;

    // The visible window of the program that stays on top and that Dialog (or any window about to
    // be shown) must be in front of; null when there is none.
    static QWidget *WindowOnTop(const QWidget *Dialog);

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;
};

} // namespace qorv
