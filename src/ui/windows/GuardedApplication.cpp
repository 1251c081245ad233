/*
 * Runs Qt's event delivery inside guarded, reporting the event as unhandled when an exception ends
 * it.
 */
#include "ui/windows/GuardedApplication.h"

#include "ui/Prompter.h"

namespace qorv {

bool TGuardedApplication::notify(QObject *Receiver, QEvent *Event)
{
    bool result = false;
    guarded(QString(), [&] { result = QApplication::notify(Receiver, Event); });
    return result;
}

} // namespace qorv
