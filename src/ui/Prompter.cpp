#include "ui/Prompter.h"

#include <QCoreApplication>
#include <QDebug>

#include <exception>

namespace qorv {

namespace {
IPrompter *CurrentPrompter = nullptr;
}

IPrompter *Prompter() { return CurrentPrompter; }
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
