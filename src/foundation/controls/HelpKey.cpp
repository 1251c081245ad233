#include "foundation/controls/HelpKey.h"

#include <QAbstractButton>
#include <QPointer>
#include <QShortcut>

namespace qorv {

void BindHelpKey(QWidget &Window, std::function<void()> Open)
{
    auto *key = new QShortcut(QKeySequence(Qt::Key_F1), &Window);
    QObject::connect(key, &QShortcut::activated, key, std::move(Open));
}

void BindHelpKey(QAbstractButton &HelpButton)
{
    BindHelpKey(*HelpButton.window(), [button = QPointer<QAbstractButton>(&HelpButton)] {
        if (button)
            button->click();
    });
}

} // namespace qorv
