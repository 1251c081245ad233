#pragma once
// A prompter for tests: records every prompt as (kind, caption, text) and answers from a script.
// An unscripted question is answered No / cancelled.
#include "ui/Prompter.h"

#include <QList>
#include <QStringList>

namespace qorv {

class TScriptedPrompter : public IPrompter
{
public:
    struct TPrompt
    {
        TPromptKind Kind;
        QString Caption;
        QString Text;
    };

    // Answers, taken in order by the questions that come.
    QList<TPromptAnswer> Answers;
    // Texts for InputText and paths for PickFile, taken in order; none left means cancel.
    QStringList Inputs;
    QList<TPrompt> Prompts;
    // The texts told later, apart from the prompts: a test sees that they were not said at once.
    QStringList Later;
    // Called after each prompt was recorded (a test may, say, post more work from there).
    std::function<void(const TPrompt &)> OnPrompt;

    QStringList Texts() const;

    void Information(const QString &Caption, const QString &Text) override;
    void Warning(const QString &Caption, const QString &Text) override;
    void Error(const QString &Caption, const QString &Text) override;
    bool YesNo(const QString &Caption, const QString &Text) override;
    TPromptAnswer YesNoAll(const QString &Caption, const QString &Text) override;
    bool InputText(const QString &Caption, const QString &Text, QString &Value) override;
    bool PickFile(const QString &Caption, const QString &Filter, QString &Path) override;
    void TellLater(const QString &Text) override { Later << Text; }

private:
    void Record(TPromptKind Kind, const QString &Caption, const QString &Text);
    TPromptAnswer NextAnswer();
    bool NextInput(QString &Value);
};

} // namespace qorv
