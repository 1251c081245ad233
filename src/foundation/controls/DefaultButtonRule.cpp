#include "foundation/controls/DefaultButtonRule.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QPushButton>

#include <algorithm>

namespace qorv {

namespace {

class TDefaultButtonRule : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        // The dialog's show event comes after its children's (a button box names its OK then) and
        // before Qt picks a default button for a dialog that has none.
        if (Event->type() == QEvent::Show)
            if (auto *dialog = qobject_cast<QDialog *>(Watched))
                ApplyDefaultButtonRule(*dialog);
        return false;
    }
};

} // namespace

void ApplyDefaultButtonRule(QDialog &Dialog)
{
    QList<QPushButton *> buttons = Dialog.findChildren<QPushButton *>();
    buttons.removeIf([&Dialog](const QPushButton *Button) { return Button->window() != &Dialog; });
    if (std::any_of(buttons.cbegin(), buttons.cend(), [](const QPushButton *Button) { return Button->isDefault(); }))
        return;
    for (QPushButton *button : std::as_const(buttons))
        if (!qobject_cast<QDialogButtonBox *>(button->parentWidget()))
            button->setAutoDefault(false);
}

void InstallDefaultButtonRule(QApplication &App)
{
    App.installEventFilter(new TDefaultButtonRule(&App));
}

} // namespace qorv
