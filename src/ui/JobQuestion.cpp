/*
 * Asks from the constructor body, when the member FHold already exists.
 */
#include "ui/JobQuestion.h"

#include "ui/Prompter.h"

namespace qorv {

TJobQuestion::TJobQuestion(const QString &Text)
{
    if (IPrompter *prompter = Prompter())
        FYes = prompter->YesNo(MessageCaption(), Text);
}

} // namespace qorv
