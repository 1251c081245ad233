#pragma once
// Drives a modal window from a test: Action runs on the active modal window once one is open
// (polled from single-shot timers until Deadline), so the test can call the blocking exec(). A
// driver whose window never came stops with its test: left polling, it would act on a window of the
// next test, with captures that no longer exist.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace qorv::test {

inline const ::testing::TestInfo *RunningTest()
{
    return ::testing::UnitTest::GetInstance()->current_test_info();
}

inline void OnModal(const std::function<void(QWidget *Modal)> &Action,
                    QDeadlineTimer Deadline = QDeadlineTimer(10000), const ::testing::TestInfo *Test = RunningTest())
{
    QTimer::singleShot(10, [Action, Deadline, Test] {
        if (RunningTest() != Test)
            return;
        if (QWidget *modal = QApplication::activeModalWidget())
            Action(modal);
        else if (!Deadline.hasExpired())
            OnModal(Action, Deadline, Test);
    });
}

// OnModal for the next modal window of type W; a different window on top is left alone and waited
// past until the deadline.
template <typename W>
void OnModalOf(const std::function<void(W *Modal)> &Action, QDeadlineTimer Deadline = QDeadlineTimer(10000),
               const ::testing::TestInfo *Test = RunningTest())
{
    QTimer::singleShot(10, [Action, Deadline, Test] {
        if (RunningTest() != Test)
            return;
        if (auto *modal = qobject_cast<W *>(QApplication::activeModalWidget()))
            Action(modal);
        else if (!Deadline.hasExpired())
            OnModalOf<W>(Action, Deadline, Test);
    });
}

} // namespace qorv::test
