#pragma once
// How the windows ask the user: one interface for message boxes, questions, text input and file
// choice, so that every rule can be driven by a scripted prompter in tests.
#include <QString>

#include <functional>

namespace qorv {

enum class TPromptKind { Information, Warning, Error, YesNo, YesNoAll, InputText, PickFile };
enum class TPromptAnswer { Yes, No, NoToAll, YesToAll };

class IPrompter
{
public:
    virtual ~IPrompter() = default;
    virtual void Information(const QString &Caption, const QString &Text) = 0;
    virtual void Warning(const QString &Caption, const QString &Text) = 0;
    virtual void Error(const QString &Caption, const QString &Text) = 0;
    virtual bool YesNo(const QString &Caption, const QString &Text) = 0;
    // Yes, No, No to All or Yes to All.
    virtual TPromptAnswer YesNoAll(const QString &Caption, const QString &Text) = 0;
    // False when cancelled; Value is the start text and, after OK, the typed text.
    virtual bool InputText(const QString &Caption, const QString &Text, QString &Value) = 0;
    // False when cancelled; Filter as "Panels (*.XML)".
    virtual bool PickFile(const QString &Caption, const QString &Filter, QString &Path) = 0;
};

// The process-wide prompter. The program sets the message-box prompter at start; tests set a
// scripted one. Null until set.
IPrompter *Prompter();
void SetPrompter(IPrompter *P);

// The caption of the system's plain message boxes: the application's name.
QString MessageCaption();
// Text in a plain message box of that caption; nothing when no prompter is set.
void ShowInformation(const QString &Text);

// Runs Work; a std::exception it raises is shown as Prefix + message through the prompter (or
// logged when none is set) and not passed on. Every slot, event handler and posted handler runs its
// work through here, so no exception reaches the event loop. True when Work ended normally.
bool guarded(const QString &Prefix, const std::function<void()> &Work);

} // namespace qorv
