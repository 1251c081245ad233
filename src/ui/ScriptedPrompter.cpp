/*
 * Plays the user's part: each prompt is recorded first, then a question takes its answer from the
 * front of a list filled beforehand. Yes/no questions draw on Answers, while text and file prompts
 * share Inputs, so those two kinds must be scripted in the order they will come. Plain messages
 * use up nothing.
 */
#include "ui/ScriptedPrompter.h"

namespace qorv {

QStringList TScriptedPrompter::Texts() const
{
    QStringList texts;
    for (const TPrompt &p : Prompts)
        texts << p.Text;
    return texts;
}

void TScriptedPrompter::Record(TPromptKind Kind, const QString &Caption, const QString &Text)
{
    Prompts.append({Kind, Caption, Text});
    // Runs before the answer is taken, so the callback can still script the reply to this very
    // prompt.
    if (OnPrompt)
        OnPrompt(Prompts.last());
}

TPromptAnswer TScriptedPrompter::NextAnswer()
{
    return Answers.isEmpty() ? TPromptAnswer::No : Answers.takeFirst();
}

bool TScriptedPrompter::NextInput(QString &Value)
{
    // On a cancel Value keeps what the caller put there.
    if (Inputs.isEmpty())
        return false;
    Value = Inputs.takeFirst();
    return true;
}

void TScriptedPrompter::Information(const QString &Caption, const QString &Text)
{
    Record(TPromptKind::Information, Caption, Text);
}

void TScriptedPrompter::Warning(const QString &Caption, const QString &Text)
{
    Record(TPromptKind::Warning, Caption, Text);
}

void TScriptedPrompter::Error(const QString &Caption, const QString &Text)
{
    Record(TPromptKind::Error, Caption, Text);
}

bool TScriptedPrompter::YesNo(const QString &Caption, const QString &Text)
{
    Record(TPromptKind::YesNo, Caption, Text);
    // An answer other than Yes counts as no, but is used up all the same.
    return NextAnswer() == TPromptAnswer::Yes;
}

TPromptAnswer TScriptedPrompter::YesNoAll(const QString &Caption, const QString &Text)
{
    Record(TPromptKind::YesNoAll, Caption, Text);
    return NextAnswer();
}

bool TScriptedPrompter::InputText(const QString &Caption, const QString &Text, QString &Value)
{
    Record(TPromptKind::InputText, Caption, Text);
    return NextInput(Value);
}

bool TScriptedPrompter::PickFile(const QString &Caption, const QString &Filter, QString &Path)
{
    // The filter is kept in the Text field, so Texts lists it among the messages.
    Record(TPromptKind::PickFile, Caption, Filter);
    return NextInput(Path);
}

} // namespace qorv
