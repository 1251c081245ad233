/*
 * Checks the boxes in the order given and stops at the first refusal, so one call shows at most
 * one message.
 */
#include "projects/windows/UnstorableText.h"

#include "foundation/Common.h"
#include "foundation/StringCipher.h"

#include <QLineEdit>

namespace qorv {

bool RefuseUnstorableText(std::initializer_list<QLineEdit *> Boxes, const std::function<void(const QString &)> &Message)
{
    for (QLineEdit *box : Boxes) {
        if (IsEncryptable(box->text()))
            continue;
        // Without a Message the refusal and the focus change still happen.
        if (Message)
            Message(TranslateText(QLatin1String(NotEncryptableMessage)));
        box->setFocus();
        return true;
    }
    return false;
}

} // namespace qorv
