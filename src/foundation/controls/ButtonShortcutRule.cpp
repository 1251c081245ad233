#include "foundation/controls/ButtonShortcutRule.h"

#include <QAbstractButton>
#include <QApplication>
#include <QShortcutEvent>

namespace qorv {

namespace {

class TButtonShortcutRule : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Event->type() != QEvent::Shortcut)
            return false;
        auto *button = qobject_cast<QAbstractButton *>(Watched);
        const auto *shortcut = static_cast<QShortcutEvent *>(Event);
        // A key that two controls share only moves the focus (Qt's own answer); a key a button
        // subclass took for itself is the subclass's.
        if (!button || shortcut->isAmbiguous() || shortcut->key() != button->shortcut())
            return false;
        // As Qt does for a check box: it takes the focus with its key.
        if (button->isCheckable() && (button->focusPolicy() & Qt::ClickFocus))
            button->setFocus();
        button->click();
        return true;
    }
};

} // namespace

void InstallButtonShortcutRule(QApplication &App)
{
    App.installEventFilter(new TButtonShortcutRule(&App));
}

} // namespace qorv
