#include "ui/Prompter.h"

#include "comm/JobHold.h"

#include <QDebug>

#include <exception>

namespace qorv {

namespace {

IPrompter *CurrentPrompter = nullptr;

// Asks the set prompter, or answers Unset when none is set.
template <typename F, typename R> R Held(F &&Ask, R Unset)
{
    if (!CurrentPrompter)
        return Unset;
    const TJobHold::TScope hold;
    return Ask();
}
template <typename F> void Held(F &&Tell)
{
    if (!CurrentPrompter)
        return;
    const TJobHold::TScope hold;
    Tell();
}

// Whatever the program asks while a job runs holds the job until answered (JobHold.h): a box or a
// question left open must not see the job go on, end or ask again behind it.
class THoldingPrompter : public IPrompter
{
public:
    void Information(const QString &Caption, const QString &Text) override
    {
        Held([&] { CurrentPrompter->Information(Caption, Text); });
    }
    void Warning(const QString &Caption, const QString &Text) override
    {
        Held([&] { CurrentPrompter->Warning(Caption, Text); });
    }
    void Error(const QString &Caption, const QString &Text) override
    {
        Held([&] { CurrentPrompter->Error(Caption, Text); });
    }
    bool YesNo(const QString &Caption, const QString &Text) override
    {
        return Held([&] { return CurrentPrompter->YesNo(Caption, Text); }, false);
    }
    TPromptAnswer YesNoAll(const QString &Caption, const QString &Text) override
    {
        return Held([&] { return CurrentPrompter->YesNoAll(Caption, Text); }, TPromptAnswer::No);
    }
    bool InputText(const QString &Caption, const QString &Text, QString &Value) override
    {
        return Held([&] { return CurrentPrompter->InputText(Caption, Text, Value); }, false);
    }
    bool PickFile(const QString &Caption, const QString &Filter, QString &Path) override
    {
        return Held([&] { return CurrentPrompter->PickFile(Caption, Filter, Path); }, false);
    }
};

} // namespace

IPrompter &UserPrompter()
{
    static THoldingPrompter holding;
    return holding;
}
IPrompter *Prompter() { return CurrentPrompter ? &UserPrompter() : nullptr; }
void SetPrompter(IPrompter *P) { CurrentPrompter = P; }

void ShowInformation(const QString &Text)
{
    if (CurrentPrompter)
        CurrentPrompter->Information(MessageCaption(), Text);
}

bool guarded(const QString &Prefix, const std::function<void()> &Work)
{
    QString message;
    try {
        Work();
        return true;
    } catch (const std::exception &e) {
        message = Prefix + QString::fromUtf8(e.what());
    } catch (...) {
        message = Prefix + QStringLiteral("Unknown error");
    }
    // Shown outside the catch block: the box runs an event loop of its own.
    try {
        if (CurrentPrompter)
            CurrentPrompter->Error(MessageCaption(), message);
        else
            qWarning().noquote() << message;
    } catch (...) {
        qWarning().noquote() << message;
    }
    return false;
}

} // namespace qorv
