/*
 * Passes messages and questions on to the one prompter set for the process, and turns exceptions
 * from event-driven work into messages. TProgramPrompter has no state of its own: its methods look
 * up CurrentPrompter at the time of the call and go through Held, which keeps a job hold until the
 * answer is back.
 */
#include "ui/Prompter.h"

#include "comm/JobHold.h"

#include <QCoreApplication>
#include <QDebug>

#include <exception>

namespace qorv {

namespace {

// Not owned: whoever sets it must keep the object alive until another one or null is set.
IPrompter *CurrentPrompter = nullptr;

// Asks the set prompter, or answers Unset when none is set.
template <typename F, typename R> R Held(F &&Ask, R Unset)
{
    if (!CurrentPrompter)
        return Unset;
    // Lives until Ask has returned, so the hold covers the whole time the question is open.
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

} // namespace

void TProgramPrompter::Information(const QString &Caption, const QString &Text)
{
    Held([&] { CurrentPrompter->Information(Caption, Text); });
}

void TProgramPrompter::Warning(const QString &Caption, const QString &Text)
{
    Held([&] { CurrentPrompter->Warning(Caption, Text); });
}

void TProgramPrompter::Error(const QString &Caption, const QString &Text)
{
    Held([&] { CurrentPrompter->Error(Caption, Text); });
}

bool TProgramPrompter::YesNo(const QString &Caption, const QString &Text)
{
    return Held([&] { return CurrentPrompter->YesNo(Caption, Text); }, false);
}

TPromptAnswer TProgramPrompter::YesNoAll(const QString &Caption, const QString &Text)
{
    return Held([&] { return CurrentPrompter->YesNoAll(Caption, Text); }, TPromptAnswer::No);
}

bool TProgramPrompter::InputText(const QString &Caption, const QString &Text, QString &Value)
{
    return Held([&] { return CurrentPrompter->InputText(Caption, Text, Value); }, false);
}

bool TProgramPrompter::PickFile(const QString &Caption, const QString &Filter, QString &Path)
{
    return Held([&] { return CurrentPrompter->PickFile(Caption, Filter, Path); }, false);
}

void TProgramPrompter::TellLater(const QString &Text)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application) {
        // With no application object there is nothing to queue the call on, so the text is said at
        // once.
        Tell(Text);
        return;
    }
    // Said through the prompter set by then; the program's prompter lives as long as the program.
    QMetaObject::invokeMethod(application, [Text] { UserPrompter().Tell(Text); }, Qt::QueuedConnection);
}

IPrompter &UserPrompter()
{
    static TProgramPrompter program;
    return program;
}
IPrompter *Prompter() { return CurrentPrompter ? &UserPrompter() : nullptr; }
// P must not be the object that UserPrompter or Prompter returns: its methods forward to
// CurrentPrompter and would call themselves without end.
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
        // The prompter may throw as well; the message then goes to the log instead.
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
