#pragma once
// The program's commands: every command a user reaches by menu, pop-up, button or key is one named
// QAction, declared once in the menu table (data/ui/MainMenu.txt: its name, caption, shortcuts and
// tag) and kept here, found by its name. The menus show these actions (MainMenuBar.h), the command
// state table withholds them (CommandGate.h), and the part that does a command connects its handler
// once (On). An entry of a pop-up menu that has a caption and a state row of its own (flag "of=M")
// is an action of its own that runs the handler of command M; a button takes a command as its
// action (Bind): a click triggers the command, and the button is enabled while the command is.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <map>

class QAbstractButton;
class QAction;

namespace qorv {

// Puts a menu table row's flags on Action: hidden, disabled, tag=N (its data), key=K (shortcuts, "; "
// between several).
void ApplyDeclaredFlags(QAction &Action, const QStringList &Flags);
// Whether a menu table row declares a command (not a menu, a pop-up menu or a separator).
bool DeclaresCommand(const QStringList &Row);
// A new action of Command as the program's menu table declares it (caption, shortcuts, flags), for
// a window of its own that offers one of the main window's commands by its keys. It has no name: a
// search of the main window by the command's name meets the main window's own. A name the table
// does not declare throws.
QAction *NewDeclaredAction(const QString &Command, QObject *Parent);

class TCommandActions : public QObject
{
public:
    // Rows as the menu table holds them (parent, name, caption, flags); a row that makes a menu or a
    // separator declares no command. A second row of one name, or an "of=" naming no command, throws.
    explicit TCommandActions(const QList<QStringList> &Rows, QObject *Parent = nullptr);
    // The program's table.
    explicit TCommandActions(QObject *Parent = nullptr);

    // The commands of Window (made as its child); throws when it has none.
    static TCommandActions &Of(const QObject &Window);

    bool Declares(const QString &Name) const { return FActions.contains(Name); }
    // The action of Name; a name the table does not declare throws.
    QAction &Action(const QString &Name) const;
    // The names in the order of the table.
    const QStringList &Names() const { return FNames; }

    // Runs Handler whenever Command or an entry declared "of=" it is triggered, while Receiver lives.
    // An exception is reported at the edge (guarded).
    void On(const QString &Command, QObject &Receiver, std::function<void()> Handler);
    // The same, handing over the command's tag (the number its "tag=" flag gives).
    void OnTag(const QString &Command, QObject &Receiver, std::function<void(int Tag)> Handler);
    // Button does Command: its click triggers the command, and it is enabled while the command is.
    // Binding it again gives it another command.
    void Bind(QAbstractButton &Button, const QString &Command);
    // The command Button does (empty when none).
    QString BoundTo(const QAbstractButton &Button) const;

    // Commands (not "of=" entries) no handler is connected to, in table order.
    QStringList Unconnected() const;
    // Commands connected a second time while their first handler still stood (it would run too).
    QStringList ConnectedTwice() const;

private:
    // The live receivers of Command's handlers.
    int Receivers(const QString &Command) const;

    struct TBinding
    {
        QString Command;
        QMetaObject::Connection Click;
        QMetaObject::Connection Follow;
    };

    QHash<QString, QAction *> FActions;
    QStringList FNames;
    // Each "of=" entry with the command it stands for.
    QHash<QString, QString> FOf;
    // The receivers of each command's handlers.
    std::map<QString, QList<QPointer<QObject>>> FHandlers;
    std::map<const QAbstractButton *, TBinding> FButtons;
};

} // namespace qorv
