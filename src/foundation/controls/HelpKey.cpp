#include "foundation/controls/HelpKey.h"

#include <QAbstractButton>
#include <QShortcut>

namespace qorv {

void BindHelpKey(QAbstractButton &HelpButton)
{
    auto *key = new QShortcut(QKeySequence(Qt::Key_F1), HelpButton.window());
    QObject::connect(key, &QShortcut::activated, &HelpButton, &QAbstractButton::click);
}

} // namespace qorv
