#pragma once
// The time a user waits, from the real key or mouse event that starts an action to the window (or
// the part of it) the user looks at, shown and painted. The offscreen platform paints each window
// into its backing store; a paint pass runs whole within one event (the expose of a window being
// shown, or an update request), so the wait ends when the pass that painted the last awaited widget
// has returned to the event loop: a call posted from that paint runs then, and stops the clock.
// Nothing waits for a fixed time: the event loop runs until the paint, or until a deadline.
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QEventLoop>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <vector>

namespace qorv::bench {

// How long any one wait may take before the benchmark gives up with an error.
inline constexpr std::chrono::milliseconds WaitDeadline{60000};

// True for a widget whose paint the user waits for; asked at each paint, so it holds only once the
// work behind the paint is done.
using TPaintTarget = std::function<bool(QObject *Painted)>;

// Watches the application's paints, once armed, until each target has been painted; then
// Painted runs, posted, once the paint pass is over.
class TPaintWatch : public QObject
{
public:
    explicit TPaintWatch(std::vector<TPaintTarget> Targets) : FTargets(std::move(Targets)), FSeen(FTargets.size(), false) {}
    ~TPaintWatch() override { Disarm(); }

    std::function<void()> Painted;

    void Arm()
    {
        if (!FArmed)
            qApp->installEventFilter(this);
        FArmed = true;
    }
    // After the targets' paint pass (Painted has run).
    bool Done() const { return FRan; }
    // Runs the event loop until Done, or until Deadline; Done then.
    bool Wait(QDeadlineTimer Deadline = QDeadlineTimer(WaitDeadline))
    {
        if (FRan)
            return true;
        QEventLoop loop;
        FLoop = &loop;
        QTimer::singleShot(std::chrono::milliseconds(std::max<qint64>(0, Deadline.remainingTime())), &loop, &QEventLoop::quit);
        loop.exec();
        FLoop = nullptr;
        return FRan;
    }

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Event->type() != QEvent::Paint || FPainted)
            return false;
        bool all = true;
        for (std::size_t i = 0; i < FTargets.size(); ++i) {
            if (!FSeen[i] && FTargets[i](Watched))
                FSeen[i] = true;
            all = all && FSeen[i];
        }
        if (all) {
            FPainted = true;
            Disarm();
            QMetaObject::invokeMethod(
                this,
                [this] {
                    FRan = true;
                    if (Painted)
                        Painted();
                    if (FLoop)
                        FLoop->quit();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    void Disarm()
    {
        if (FArmed)
            qApp->removeEventFilter(this);
        FArmed = false;
    }

    std::vector<TPaintTarget> FTargets;
    std::vector<bool> FSeen;
    bool FArmed = false;
    bool FPainted = false;
    bool FRan = false;
    QEventLoop *FLoop = nullptr;
};

// A paint target: the top-level window of type W.
template <class W>
TPaintTarget WindowOf()
{
    return [](QObject *Painted) {
        auto *window = qobject_cast<W *>(Painted);
        return window && window->isWindow();
    };
}

// Closes the shown windows of type W, as their close buttons do.
template <class W>
void CloseWindowsOf()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (qobject_cast<W *>(window) && window->isVisible())
            window->close();
}

// Closes the modal window on top, as its close button does.
inline void CloseModalWindow()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        modal->close();
}

// One timed wait of the user. The benchmark's clock is paused around it: Begin starts the clock and
// does what the user does (which may run a modal window's own event loop; Then, run once the window
// is painted, closes it); the clock stops at the paint, and Finish waits for that. A modal window
// that has not painted by the deadline is closed, and the benchmark ends with What.
class TUserWait
{
public:
    TUserWait(benchmark::State &State, std::vector<TPaintTarget> Targets, std::function<void()> Then = {})
        : FState(State), FWatch(std::move(Targets))
    {
        FWatch.Painted = [this, Then = std::move(Then)] {
            if (!FStarted)
                return;
            FState.PauseTiming();
            FStopped = true;
            if (Then)
                Then();
        };
        FGuard.setSingleShot(true);
        QObject::connect(&FGuard, &QTimer::timeout, [] { CloseModalWindow(); });
    }

    void Begin(const std::function<void()> &Act)
    {
        FWatch.Arm();
        FGuard.start(WaitDeadline);
        FStarted = true;
        FState.ResumeTiming();
        Act();
    }
    // True once the targets were painted; else the benchmark is skipped with What.
    bool Finish(const char *What)
    {
        if (FStarted && !FStopped)
            FWatch.Wait();
        FGuard.stop();
        if (FStopped)
            return true;
        // Stops the clock if it runs.
        FState.SkipWithError(What);
        return false;
    }
    bool Measure(const std::function<void()> &Act, const char *What)
    {
        Begin(Act);
        return Finish(What);
    }

private:
    benchmark::State &FState;
    TPaintWatch FWatch;
    QTimer FGuard;
    bool FStarted = false;
    bool FStopped = false;
};

// Ends a benchmark whose set-up failed (its clock paused).
inline void SkipBecause(benchmark::State &State, const QString &Why)
{
    // Google Benchmark keeps the pointer; a message per failure lives to the end.
    static std::vector<std::unique_ptr<std::string>> messages;
    messages.push_back(std::make_unique<std::string>(Why.toStdString()));
    State.SkipWithError(messages.back()->c_str());
}

// Moves the mouse to the middle of Place in Widget, as a user does before a click.
inline void PointAt(QWidget &Widget, const QRect &Place) { QTest::mouseMove(&Widget, Place.center()); }

// Clicks the middle of Place in Widget, where the mouse is.
inline void ClickOn(QWidget &Widget, const QRect &Place) { QTest::mouseClick(&Widget, Qt::LeftButton, {}, Place.center()); }

inline void ClickAt(QWidget &Widget, const QRect &Place)
{
    PointAt(Widget, Place);
    ClickOn(Widget, Place);
}

// Opens with clicks the menus from the menu bar of Window down to the one holding Item, each waited
// for until painted; that menu, or null when one did not open.
inline QMenu *OpenMenusTo(QMainWindow &Window, QAction *Item)
{
    QList<QMenu *> menus;
    for (QAction *step = Item; step && !Window.menuBar()->actions().contains(step);) {
        QMenu *holder = nullptr;
        for (QObject *object : step->associatedObjects())
            if (auto *menu = qobject_cast<QMenu *>(object); menu && menu->menuAction() != step)
                holder = menu;
        if (!holder)
            return nullptr;
        menus.prepend(holder);
        step = holder->menuAction();
    }
    if (menus.isEmpty())
        return nullptr;
    QWidget *clickOn = Window.menuBar();
    QRect place = Window.menuBar()->actionGeometry(menus.first()->menuAction());
    for (QMenu *menu : menus) {
        if (place.isEmpty())
            return nullptr;
        TPaintWatch shown({[menu](QObject *Painted) { return Painted == menu; }});
        shown.Arm();
        ClickAt(*clickOn, place);
        if (!shown.Wait())
            return nullptr;
        clickOn = menu;
        if (menu != menus.last())
            place = menu->actionGeometry(menus.at(menus.indexOf(menu) + 1)->menuAction());
    }
    return menus.last();
}


} // namespace qorv::bench
