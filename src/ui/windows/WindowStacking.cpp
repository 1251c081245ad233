#include "ui/windows/WindowStacking.h"

#include "foundation/controls/WindowGeometry.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace qorv {

namespace {

// Windows that stand over others in the window manager's stack; menus, tool tips and the like come
// and go with the window they belong to.
bool IsStacked(Qt::WindowType Type)
{
    return Type == Qt::Window || Type == Qt::Dialog || Type == Qt::Tool || Type == Qt::Sheet || Type == Qt::Drawer;
}

QString WindowName(const QWindow *Window)
{
    if (!Window)
        return QStringLiteral("no window");
    if (!Window->title().isEmpty())
        return QLatin1Char('"') + Window->title() + QLatin1Char('"');
    return Window->objectName().isEmpty() ? QString::fromLatin1(Window->metaObject()->className()) : Window->objectName();
}

QString ChainText(const QList<QWindow *> &Chain)
{
    QStringList names;
    for (const QWindow *window : Chain)
        names << WindowName(window);
    return names.join(QStringLiteral(" > "));
}

// The first shown window of From's chain that Window may stand over: none when that chain passes
// Window itself (Window would become its own ancestor) or does not end at Main.
QWindow *ShownStandIn(QWindow *From, const QWindow *Window, const QWindow *Main)
{
    const QList<QWindow *> chain = TransientChain(From);
    if (chain.isEmpty() || chain.contains(Window) || chain.last() != Main)
        return nullptr;
    for (QWindow *window : chain)
        if (window->isVisible())
            return window;
    return nullptr;
}

} // namespace

QList<QWindow *> TransientChain(QWindow *Window)
{
    QList<QWindow *> chain;
    for (QWindow *window = Window; window && !chain.contains(window); window = window->transientParent())
        chain << window;
    return chain;
}

QStringList StackingFaults(const QWindow *Main)
{
    QStringList faults;
    if (!Main || !Main->isVisible())
        return faults;
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (!window->isVisible() || !IsStacked(window->type()))
            continue;
        const QString name = WindowName(window);
        if (window->flags().testFlag(Qt::WindowStaysOnTopHint))
            faults << name + QStringLiteral(" stays on top");
        if (window == Main)
            continue;
        const QList<QWindow *> chain = TransientChain(window);
        if (chain.last()->transientParent())
            faults << name + QStringLiteral(": its transient parents loop: ") + ChainText(chain) + QStringLiteral(" > ")
                          + WindowName(chain.last()->transientParent());
        else if (chain.last() != Main)
            faults << name + QStringLiteral(": its transient parents end at ") + WindowName(chain.last())
                          + QStringLiteral(", not at the main window: ") + ChainText(chain);
        else
            for (const QWindow *link : chain)
                if (!link->isVisible())
                    faults << name + QStringLiteral(" stands over the hidden window ") + WindowName(link) + QStringLiteral(": ")
                                  + ChainText(chain);
    }
    return faults;
}

TWindowStacking::TWindowStacking(QWidget &MainWindow) : QObject(&MainWindow), FMain(MainWindow)
{
    qApp->installEventFilter(this);
    SetStandOverAsker([this](QWidget &Window) { StandOver(Window); });
}

TWindowStacking::~TWindowStacking()
{
    SetStandOverAsker(nullptr);
    qApp->removeEventFilter(this);
}

void TWindowStacking::StandOver(QWidget &Window)
{
    if (&Window == &FMain || !Window.isWindow() || !IsStacked(Window.windowType()) || !FMain.isVisible())
        return;
    QWindow *handle = Window.windowHandle();
    QWindow *main = FMain.windowHandle();
    if (!handle || !main)
        return;
    // The window that asks: the modal one the user answers, else the one this window belongs to,
    // else the one the user works in.
    QWidget *const askers[] = {QApplication::activeModalWidget(),
                               Window.parentWidget() ? Window.parentWidget()->window() : nullptr,
                               QApplication::activeWindow()};
    QWindow *over = main;
    for (QWidget *asker : askers) {
        if (!asker || asker == &Window || !asker->windowHandle())
            continue;
        if (QWindow *standIn = ShownStandIn(asker->windowHandle(), handle, main)) {
            over = standIn;
            break;
        }
    }
    if (handle->transientParent() != over)
        handle->setTransientParent(over);
}

void TWindowStacking::HandOnChildrenOf(QWidget &Hidden)
{
    // A window that stood over the hidden one stands over what that one stood over: over a window
    // that is not shown, the window manager would keep it above nothing.
    QWindow *gone = Hidden.windowHandle();
    QWindow *main = FMain.windowHandle();
    if (!gone || !main || &Hidden == &FMain)
        return;
    QWindow *heir = gone->transientParent() ? ShownStandIn(gone->transientParent(), gone, main) : nullptr;
    for (QWindow *window : QGuiApplication::topLevelWindows())
        if (window != gone && window->transientParent() == gone)
            window->setTransientParent(heir ? heir : main);
}

bool TWindowStacking::eventFilter(QObject *Watched, QEvent *Event)
{
    // Before the window reaches the screen: the window manager stacks it by its transient parent
    // when it maps it.
    const QEvent::Type type = Event->type();
    if ((type != QEvent::Show && type != QEvent::Hide) || !Watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(Watched);
    if (!widget->isWindow())
        return false;
    if (type == QEvent::Show)
        StandOver(*widget);
    else
        HandOnChildrenOf(*widget);
    return false;
}

} // namespace qorv
