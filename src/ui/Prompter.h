#pragma once
// The program's prompter (foundation/IPrompter.h): the one the windows ask through, set at start,
// so that every rule can be driven by a scripted prompter in tests.
#include "foundation/IPrompter.h"

#include <QString>

#include <functional>

namespace qorv {

// The program's prompter: asks and tells through the process-wide prompter set (SetPrompter), and
// whatever it asks while a job runs holds the job until answered (JobHold.h): a box or a question
// left open must not see the job go on, end or ask again behind it. What it is told later it says
// once the event being handled is done.
class TProgramPrompter : public IPrompter
{
public:
    void Information(const QString &Caption, const QString &Text) override;
    void Warning(const QString &Caption, const QString &Text) override;
    void Error(const QString &Caption, const QString &Text) override;
    bool YesNo(const QString &Caption, const QString &Text) override;
    TPromptAnswer YesNoAll(const QString &Caption, const QString &Text) override;
    bool InputText(const QString &Caption, const QString &Text, QString &Value) override;
    bool PickFile(const QString &Caption, const QString &Filter, QString &Path) override;
    void TellLater(const QString &Text) override;
};

// The process-wide prompter. The program sets the message-box prompter at start; tests set a
// scripted one. Null until set.
IPrompter *Prompter();
void SetPrompter(IPrompter *P);
// The program's prompter for those that take one: while none is set it shows nothing and every
// question is answered No (cancelled).
IPrompter &UserPrompter();

// Text in a plain message box of that caption; nothing when no prompter is set.
void ShowInformation(const QString &Text);

// Runs Work; a std::exception it raises is shown as Prefix + message through the prompter (or
// logged when none is set) and not passed on. Every slot, event handler and posted handler runs its
// work through here, so no exception reaches the event loop. True when Work ended normally.
bool guarded(const QString &Prefix, const std::function<void()> &Work);

} // namespace qorv
