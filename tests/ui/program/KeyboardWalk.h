#pragma once
// A window of the assembled program walked by the keyboard alone: Tab and Shift+Tab walk every
// control and come back where they started, every control they reach says what it is, no two
// controls shown together answer to the same Alt key, and Escape closes the window.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

#include "KeyboardUser.h"
#include "ModalDriver.h"

namespace qorv::test {

// Controls that may say nothing of themselves: none.
inline const QStringList AllowedUnnamed;

// Runs Action on the shown window of class Class: the modal window on top, or, while none is, a
// window of the program. A modal window is taken once it is on top: a window that opens another
// (a progress window) while it is being shown is not ready for the keys yet. Polled from
// single-shot timers until Deadline, as OnModalOf does; a window that never came fails, and the
// modal window on top then is closed, so that the command that waits for it ends.
inline void OnWindowOf(const QString &Class, const std::function<void(QWidget *Window)> &Action,
                       QDeadlineTimer Deadline = QDeadlineTimer(30000), const ::testing::TestInfo *Test = RunningTest())
{
    QTimer::singleShot(10, [Class, Action, Deadline, Test] {
        if (RunningTest() != Test)
            return;
        const auto is = [&Class](const QWidget *Window) {
            return Window && Window->isVisible() && QLatin1String(Window->metaObject()->className()) == Class;
        };
        QWidget *modal = QApplication::activeModalWidget();
        QWidget *found = is(modal) ? modal : nullptr;
        for (QWidget *window : QApplication::topLevelWidgets())
            if (!modal && !found && is(window) && window->windowModality() == Qt::NonModal)
                found = window;
        if (found) {
            Action(found);
        } else if (!Deadline.hasExpired()) {
            OnWindowOf(Class, Action, Deadline, Test);
        } else if (modal) {
            ADD_FAILURE() << "no " << Class.toStdString() << " but " << modal->metaObject()->className();
            modal->close();
        }
    });
}

// A window of the program and how the user opens it.
struct TWindowCase
{
    // The command or control that opens it, for the failure.
    const char *What;
    // Its class, as its meta-object names it.
    const char *Window;
    std::function<void()> Open;
};

// The controls a walk went through, for a failure.
inline QString Path(const QList<QWidget *> &Reached)
{
    QStringList names;
    for (QWidget *control : Reached.mid(0, 12))
        names << QString::fromLatin1(control->metaObject()->className()) + u':' + control->objectName();
    return names.join(QStringLiteral(" > "));
}

// Tab and Shift+Tab from Start come back to it, and every control they reach is named.
inline void WalkBothWays(QWidget &Start)
{
    const TTabWalk forward = WalkByTab(Start);
    EXPECT_TRUE(forward.Returned) << "Tab: " << Path(forward.Reached).toStdString();
    const TTabWalk backward = WalkByTab(Start, true);
    EXPECT_TRUE(backward.Returned) << "Shift+Tab: " << Path(backward.Reached).toStdString();
    QStringList unnamed = Unnamed(forward.Reached + backward.Reached);
    unnamed.removeDuplicates();
    for (const QString &allowed : AllowedUnnamed)
        unnamed.removeAll(allowed);
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(' ').toStdString();
}

// Every Alt key of the controls of Window shown now is one control's, and no password field tells
// what is typed into it.
inline void CheckKeysAndSecrets(QWidget &Window)
{
    const QStringList repeated = RepeatedMnemonics(Window);
    EXPECT_TRUE(repeated.isEmpty()) << repeated.join(u'|').toStdString();
    const QStringList telling = TellingPasswordFields(Window);
    EXPECT_TRUE(telling.isEmpty()) << telling.join(u'|').toStdString();
}

// Walks Window by Tab and by Shift+Tab from the control with the focus (or its first one), and
// every other page of its tabs from its tab, checks every control met, then presses Escape,
// which must close it.
inline void WalkAndLeave(QWidget &Window)
{
    if (!Window.isActiveWindow())
        QApplication::setActiveWindow(&Window);
    EXPECT_TRUE(WaitUntilActive(Window));
    CheckKeysAndSecrets(Window);
    QWidget *start = QApplication::focusWidget();
    if (!start || start->window() != &Window) {
        Window.focusWidget() ? Window.focusWidget()->setFocus() : void(QTest::keyClick(&Window, Qt::Key_Tab));
        start = QApplication::focusWidget();
    }
    ASSERT_TRUE(start);
    ASSERT_EQ(start->window(), &Window);
    WalkBothWays(*start);
    for (QTabWidget *tabs : Window.findChildren<QTabWidget *>()) {
        if (!tabs->isVisible() || !(tabs->tabBar()->focusPolicy() & Qt::TabFocus))
            continue;
        const int shown = tabs->currentIndex();
        for (int page = 0; page < tabs->count(); ++page) {
            if (page == shown || !tabs->isTabVisible(page) || !tabs->isTabEnabled(page))
                continue;
            SCOPED_TRACE(tabs->tabText(page).toStdString());
            tabs->setCurrentIndex(page);
            WalkBothWays(*tabs->tabBar());
            CheckKeysAndSecrets(Window);
        }
        tabs->setCurrentIndex(shown);
    }
    start->setFocus();
    if (QApplication::focusWidget() && QApplication::focusWidget()->window() == &Window)
        PressOnFocus(Qt::Key_Escape);
    EXPECT_FALSE(Window.isVisible()) << "Escape left it open";
}

// Opens each case's window as the user does and walks it; a window left open is closed. After
// runs after each case, in the window the user works in again.
inline void WalkWindows(const std::vector<TWindowCase> &Cases, const std::function<void()> &After)
{
    for (const TWindowCase &c : Cases) {
        SCOPED_TRACE(c.What);
        auto walked = std::make_shared<bool>(false);
        OnWindowOf(QLatin1String(c.Window), [walked](QWidget *Window) {
            *walked = true;
            WalkAndLeave(*Window);
            if (Window->isVisible())
                Window->close();
        });
        c.Open();
        EXPECT_TRUE(QTest::qWaitFor([walked] { return *walked; }, 30000)) << "no " << c.Window;
        After();
    }
}

} // namespace qorv::test
