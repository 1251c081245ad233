/*
 * Sends beeps and messages to the host's hooks when these are set, and otherwise to Qt.
 */
#include "properties/inspector/Notice.h"

#include "foundation/IPrompter.h"

#include <QApplication>
#include <QMessageBox>

namespace qorv {

TNoticeHooks &NoticeHooks()
{
    // Built on the first call and returned by reference, so what a host assigns holds for later
    // notices.
    static TNoticeHooks hooks;
    return hooks;
}

void Beep()
{
    if (NoticeHooks().Beep)
        NoticeHooks().Beep();
    else
        QApplication::beep();
}

void ShowMessage(const QString &Text)
{
    if (IPrompter *prompter = NoticeHooks().Prompter)
        prompter->Information(QApplication::applicationDisplayName(), Text);
    else
        QMessageBox::information(QApplication::activeWindow(), QApplication::applicationDisplayName(), Text);
}

} // namespace qorv
