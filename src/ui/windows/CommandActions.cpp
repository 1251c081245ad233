/*
 * Turns the rows of the menu table into named actions and ties handlers and buttons to them. The
 * constructor reads and checks the whole table, so later calls can look names up without checking
 * the links between entries again. Handlers are attached to an action's triggered signal, and a
 * bound button merely triggers that action, so menu, key and button take the same path. The
 * receivers noted along the way let the program list commands with no handler or with more than
 * one.
 */
#include "ui/windows/CommandActions.h"

#include <QAbstractButton>
#include <QAction>
#include <QKeySequence>

#include <algorithm>

#include "foundation/BuiltinFiles.h"
#include "foundation/Common.h"
#include "foundation/Exception.h"
#include "ui/Prompter.h"

namespace qorv {

// Flags it does not know, such as "of=", are ignored here; the constructor of TCommandActions
// reads that one. "tag=12" stores the number 12, and a tag that is no number stores 0.
void ApplyDeclaredFlags(QAction &Action, const QStringList &Flags)
{
    for (const QString &flag : Flags) {
        if (flag == QLatin1String("hidden"))
            Action.setVisible(false);
        else if (flag == QLatin1String("disabled"))
            Action.setEnabled(false);
        else if (flag.startsWith(QLatin1String("tag=")))
            Action.setData(flag.mid(4).toInt());
        else if (flag.startsWith(QLatin1String("key=")))
            Action.setShortcuts(QKeySequence::listFromString(flag.mid(4)));
    }
}

bool DeclaresCommand(const QStringList &Row)
{
    // Missing fields read as empty text, so a short row without flags counts as a command. An
    // empty name passes here too and is refused by the constructor.
    const QStringList flags = Row.value(3).split(u',', Qt::SkipEmptyParts);
    return Row.value(1) != QLatin1String("-")
           && !flags.contains(QLatin1String("menu")) && !flags.contains(QLatin1String("separator"))
           && !flags.contains(QLatin1String("popup"));
}

namespace {

QAction *NewAction(const QStringList &Row, QObject *Parent)
{
    auto *action = new QAction(TranslateText(Row.value(2)), Parent);
    ApplyDeclaredFlags(*action, Row.value(3).split(u',', Qt::SkipEmptyParts));
    return action;
}

} // namespace

QAction *NewDeclaredAction(const QString &Command, QObject *Parent)
{
    for (const QStringList &row : BuiltinTableRows(QStringLiteral("ui/MainMenu.txt")))
        if (row.value(1) == Command && DeclaresCommand(row))
            return NewAction(row, Parent);
    throw Exception(QStringLiteral("No command \"%1\" is declared").arg(Command));
}

TCommandActions::TCommandActions(const QList<QStringList> &Rows, QObject *Parent) : QObject(Parent)
{
    setObjectName(QStringLiteral("CommandActions"));
    for (const QStringList &row : Rows) {
        if (!DeclaresCommand(row))
            continue;
        const QString name = row.value(1);
        if (name.isEmpty() || FActions.contains(name))
            throw Exception(QStringLiteral("Menu table: the command \"%1\" is declared twice or has no name").arg(name));
        QAction *action = NewAction(row, this);
        action->setObjectName(name);
        for (const QString &flag : row.value(3).split(u',', Qt::SkipEmptyParts))
            if (flag.startsWith(QLatin1String("of=")))
                FOf.insert(name, flag.mid(3));
        FActions.insert(name, action);
        FNames << name;
    }
    // Checked after all rows are read, because an entry may stand for a command further down the
    // table. The target must not be an "of=" entry itself: On follows one step, so a chain from A
    // to B to C would leave A without C's handler.
    for (auto it = FOf.cbegin(); it != FOf.cend(); ++it)
        if (!FActions.contains(it.value()) || FOf.contains(it.value()))
            throw Exception(QStringLiteral("Menu table: %1 stands for %2, which is no command").arg(it.key(), it.value()));
}

TCommandActions::TCommandActions(QObject *Parent)
    : TCommandActions(BuiltinTableRows(QStringLiteral("ui/MainMenu.txt")), Parent)
{
}

TCommandActions &TCommandActions::Of(const QObject &Window)
{
    // The object is found by the name its constructor sets, so the two texts must stay the same.
    auto *actions = Window.findChild<TCommandActions *>(QStringLiteral("CommandActions"), Qt::FindDirectChildrenOnly);
    if (!actions)
        throw Exception(QStringLiteral("The window has no commands"));
    return *actions;
}

QAction &TCommandActions::Action(const QString &Name) const
{
    QAction *action = FActions.value(Name);
    if (!action)
        throw Exception(QStringLiteral("No command \"%1\" is declared").arg(Name));
    return *action;
}

void TCommandActions::On(const QString &Command, QObject &Receiver, std::function<void()> Handler)
{
    QAction &command = Action(Command);
    if (FOf.contains(Command))
        throw Exception(QStringLiteral("%1 stands for %2: its handler is that command's").arg(Command, FOf.value(Command)));
    QList<QPointer<QObject>> &receivers = FHandlers[Command];
    // Receivers destroyed since the last call are dropped first, so a part that was closed and
    // made again does not count as a second handler. The same live receiver connected twice is
    // listed twice.
    receivers.removeAll(nullptr);
    receivers << &Receiver;
    const auto run = [Handler = std::move(Handler)] { guarded(QString(), Handler); };
    // Receiver is the context of the connection, so Qt ends it when Receiver is destroyed. With
    // two entries standing for this command, one call makes three connections, each with its own
    // copy of the handler.
    connect(&command, &QAction::triggered, &Receiver, run);
    for (auto it = FOf.cbegin(); it != FOf.cend(); ++it)
        if (it.value() == Command)
            connect(FActions.value(it.key()), &QAction::triggered, &Receiver, run);
}

void TCommandActions::OnTag(const QString &Command, QObject &Receiver, std::function<void(int Tag)> Handler)
{
    // The tag is read once, when the handler is connected, so a later change of the action's data
    // is not seen. An "of=" entry hands over the tag of the command it stands for, not its own.
    const int tag = Action(Command).data().toInt();
    On(Command, Receiver, [tag, Handler = std::move(Handler)] { Handler(tag); });
}

void TCommandActions::Bind(QAbstractButton &Button, const QString &Command)
{
    QAction &action = Action(Command);
    const auto known = FButtons.find(&Button);
    // Connected at the first binding only, however often the button changes its command. The entry
    // must go with the button, since a later button could get the same address.
    if (known == FButtons.end())
        connect(&Button, &QObject::destroyed, this, [this, button = &Button] { FButtons.erase(button); });
    TBinding &binding = FButtons[&Button];
    // Without ending the old connections a rebound button would trigger both commands. On a first
    // binding they are empty and this does nothing.
    disconnect(binding.Click);
    disconnect(binding.Follow);
    binding.Command = Command;
    binding.Click = connect(&Button, &QAbstractButton::clicked, &action, &QAction::trigger);
    binding.Follow = connect(&action, &QAction::changed, &Button, [&Button, &action] { Button.setEnabled(action.isEnabled()); });
    // The changed signal tells of later changes only, so the present state is copied once by hand.
    Button.setEnabled(action.isEnabled());
}

QString TCommandActions::BoundTo(const QAbstractButton &Button) const
{
    const auto found = FButtons.find(&Button);
    return found == FButtons.end() ? QString() : found->second.Command;
}

int TCommandActions::Receivers(const QString &Command) const
{
    const auto found = FHandlers.find(Command);
    if (found == FHandlers.end())
        return 0;
    return int(std::count_if(found->second.cbegin(), found->second.cend(),
                             [](const QPointer<QObject> &Receiver) { return !Receiver.isNull(); }));
}

QStringList TCommandActions::Unconnected() const
{
    QStringList names;
    // The "of=" entries are left out because On refuses them: they never have receivers of their
    // own.
    for (const QString &name : FNames)
        if (!FOf.contains(name) && Receivers(name) == 0)
            names << name;
    return names;
}

QStringList TCommandActions::ConnectedTwice() const
{
    QStringList names;
    for (const QString &name : FNames)
        if (Receivers(name) > 1)
            names << name;
    return names;
}

} // namespace qorv
