#pragma once
// The application object of the program. Every handler guards its own work; this is the last
// resort: an exception that still reaches the event dispatch is shown and goes no further.
#include <QApplication>

namespace qorv {

class TGuardedApplication : public QApplication
{
public:
    using QApplication::QApplication;
    bool notify(QObject *Receiver, QEvent *Event) override;
};

} // namespace qorv
