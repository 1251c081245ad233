#pragma once
// Drives a modal window from a test: Action runs on the active modal window once one is open
// (polled from single-shot timers until Deadline), so the test can call the blocking exec().
#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace qorv::test {

inline void OnModal(const std::function<void(QWidget *Modal)> &Action,
                    QDeadlineTimer Deadline = QDeadlineTimer(10000))
{
    QTimer::singleShot(10, [Action, Deadline] {
        if (QWidget *modal = QApplication::activeModalWidget())
            Action(modal);
        else if (!Deadline.hasExpired())
            OnModal(Action, Deadline);
    });
}

// OnModal for the next modal window of type W; a different window on top is left alone and waited
// past until the deadline.
template <typename W>
void OnModalOf(const std::function<void(W *Modal)> &Action, QDeadlineTimer Deadline = QDeadlineTimer(10000))
{
    QTimer::singleShot(10, [Action, Deadline] {
        if (auto *modal = qobject_cast<W *>(QApplication::activeModalWidget()))
            Action(modal);
        else if (!Deadline.hasExpired())
            OnModalOf<W>(Action, Deadline);
    });
}

} // namespace qorv::test
