#include "ui/Prompter.h"

#include "comm/JobHold.h"

#include <QCoreApplication>
#include <QDebug>

#include <exception>

namespace qorv {

namespace {

IPrompter *CurrentPrompter = nullptr;

template <typename F> auto Held(F &&Ask)
{
    const TJobHold::TScope hold;
    return Ask();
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
        return Held([&] { return CurrentPrompter->YesNo(Caption, Text); });
    }
    TPromptAnswer YesNoAll(const QString &Caption, const QString &Text) override
    {
        return Held([&] { return CurrentPrompter->YesNoAll(Caption, Text); });
    }
    bool InputText(const QString &Caption, const QString &Text, QString &Value) override
    {
        return Held([&] { return CurrentPrompter->InputText(Caption, Text, Value); });
    }
    bool PickFile(const QString &Caption, const QString &Filter, QString &Path) override
    {
        return Held([&] { return CurrentPrompter->PickFile(Caption, Filter, Path); });
    }
};

} // namespace

IPrompter *Prompter()
{
    static THoldingPrompter holding;
    return CurrentPrompter ? &holding : nullptr;
}
void SetPrompter(IPrompter *P) { CurrentPrompter = P; }

QString MessageCaption() { return QCoreApplication::applicationName(); }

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
