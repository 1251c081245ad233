#pragma once
// How the program tells and asks its user: messages, warnings, errors, yes/no questions, a typed
// text and a file. Every layer that has something to say takes an IPrompter (the main window's
// message boxes, the command line's collected lines, a test's script), so that no layer declares
// its own way of saying it. An empty caption is the title of the window the prompter belongs to
// (MessageCaption for one that belongs to none): what a rule says in its window's name.
#include <QString>
#include <QStringList>

namespace qorv {

enum class TPromptKind { Information, Warning, Error, YesNo, YesNoAll, InputText, PickFile };
enum class TPromptAnswer { Yes, No, NoToAll, YesToAll };

// The caption of the system's plain message boxes: the application's name.
QString MessageCaption();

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

    // Text in a plain message box (under MessageCaption).
    void Tell(const QString &Text) { Information(MessageCaption(), Text); }
    // Text in a plain message box once the event being handled is done: a box must not open
    // under a caller that is still at work. Where no event loop follows (the command line, a
    // collecting prompter) it is said at once.
    virtual void TellLater(const QString &Text) { Tell(Text); }
};

// Keeps what it is told as lines and answers every question No (cancelled): where no one can be
// asked (the command line), or where what is said becomes the reason of a failure said later.
class TCollectingPrompter : public IPrompter
{
public:
    QStringList Told;

    void Information(const QString &, const QString &Text) override { Told << Text; }
    void Warning(const QString &, const QString &Text) override { Told << Text; }
    void Error(const QString &, const QString &Text) override { Told << Text; }
    bool YesNo(const QString &, const QString &) override { return false; }
    TPromptAnswer YesNoAll(const QString &, const QString &) override { return TPromptAnswer::No; }
    bool InputText(const QString &, const QString &, QString &) override { return false; }
    bool PickFile(const QString &, const QString &, QString &) override { return false; }
};

} // namespace qorv
