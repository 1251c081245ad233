#pragma once
// The parts of a link tell by signals what happened, and what a listener then does may fail (a panel
// file that cannot be written, a job's panel that is gone). Such a fault must not unwind through Qt's
// emission, yet it must stop the step that told, and reach whoever guards that step (the conventional
// link's frame handler ends the job with the fault's text), as it did when the listener was called
// directly. So a part tells through TellListeners, a listener that may fail connects through ListenTo:
// the fault is kept while the signal is emitted and raised again by TellListeners once it returned.
#include <QObject>

#include <exception>
#include <utility>

namespace qorv {

// The fault a listener raised during the emission under way (one thread: the GUI's).
std::exception_ptr &HeldListenerFault();

// Emits Signal of Sender with Args; then raises the first fault a listener connected by ListenTo raised.
template <class Sender, class Owner, class... Params, class... Args>
void TellListeners(Sender *sender, void (Owner::*signal)(Params...), Args &&...args)
{
    (sender->*signal)(std::forward<Args>(args)...);
    if (std::exception_ptr fault = std::exchange(HeldListenerFault(), nullptr))
        std::rethrow_exception(fault);
}

// Connects Work to Signal of Sender, directly, for as long as Context lives; what Work raises is kept
// for TellListeners (the first fault of an emission: later ones are dropped).
template <class Sender, class Owner, class... Params, class Work>
QMetaObject::Connection ListenTo(Sender *sender, void (Owner::*signal)(Params...), const QObject *context, Work work)
{
    return QObject::connect(
        sender, signal, context,
        [work = std::move(work)](Params... args) {
            try {
                work(args...);
            } catch (...) {
                if (!HeldListenerFault())
                    HeldListenerFault() = std::current_exception();
            }
        },
        Qt::DirectConnection);
}

} // namespace qorv
