#include "foundation/controls/HelpKey.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

namespace qorv {

namespace {

// F1 on the window or on any control in it, whichever window the system takes for the active one
// at that moment (a shortcut would answer only in the active window, and a list in a window that
// stands beside one that stays on top may hold the keyboard without its window being the active one).
class THelpKeyFilter : public QObject
{
public:
    THelpKeyFilter(QWidget &Window, std::function<void()> Open) : QObject(&Window), FWindow(&Window), FOpen(std::move(Open))
    {
        qApp->installEventFilter(this);
    }
    ~THelpKeyFilter() override
    {
        if (qApp)
            qApp->removeEventFilter(this);
    }
    THelpKeyFilter(const THelpKeyFilter &) = delete;
    THelpKeyFilter &operator=(const THelpKeyFilter &) = delete;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Event->type() != QEvent::KeyPress && Event->type() != QEvent::ShortcutOverride)
            return false;
        const auto *key = static_cast<QKeyEvent *>(Event);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
            return false;
        const auto *widget = qobject_cast<QWidget *>(Watched);
        if (!widget || widget->window() != FWindow)
            return false;
        // The key comes to the window as a key press, not to a shortcut of another window.
        Event->accept();
        if (Event->type() == QEvent::KeyPress && !key->isAutoRepeat())
            FOpen();
        return true;
    }

private:
    QWidget *FWindow;
    std::function<void()> FOpen;
};

} // namespace

void BindHelpKey(QWidget &Window, std::function<void()> Open)
{
    new THelpKeyFilter(Window, std::move(Open));
}

void BindHelpKey(QAbstractButton &HelpButton)
{
    BindHelpKey(*HelpButton.window(), [button = QPointer<QAbstractButton>(&HelpButton)] {
        if (button)
            button->click();
    });
}

} // namespace qorv
