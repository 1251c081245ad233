#pragma once
// Withholds the commands that the program's state does not allow (ui/commands/CommandStates.h) on
// top of whatever the other menu rules decide. Each command the table lists sits in an action group
// of the commands allowed in the same states; a disabled group keeps its actions disabled, and their
// trigger() inert, however often a rule enables them since, and enabling the group again gives each
// action the rules' last word back. The rules therefore go on setting actions as before.
//
// A withheld command says why: its tool tip and status tip give the state's reason
// (WithheldReason), and the pointer on it in a menu shows that reason in the status bar of Root,
// where a disabled item would otherwise say nothing.
//
// A project open to read only (another has it open) withholds on top of that the commands that would
// write it or talk to its panels (data/ui/ReadOnlyCommands.txt); they say who has the project.
//
// The state is taken again wherever a command changes it (Refresh) and, for what changes on its
// own (the session's replies and time-outs), each time the event loop wakes and before it waits for
// input.
#include <QObject>

#include <functional>
#include <map>

#include "ui/commands/CommandStates.h"

class QAction;
class QActionGroup;

namespace qorv {

// Why a command that State withholds is not offered (data/ui/WithheldReasons.txt), translated;
// a state the file does not name gives a general text.
QString WithheldReason(TProgramState State);

class TCommandGate : public QObject
{
    Q_OBJECT
public:
    // Root: where the commands are found by objectName (FindMenuItem). State: the program's state.
    // ReadOnlyReason: why the open project is read-only; empty while it is not (unset: never).
    TCommandGate(QObject &Root, const TCommandStateTable &Table, std::function<TProgramState()> State,
                 QObject *Parent = nullptr, std::function<QString()> ReadOnlyReason = nullptr);

    // Takes the state again; when it changed, withholds what it does not allow and says
    // StateChanged.
    void Refresh();
    // The state the commands were last set for.
    TProgramState State() const { return FState; }
    // Whether the table allows Command in the state of now (the controls that do what a command does
    // ask as they are set, which also brings the commands up to date).
    bool Allows(const QString &Command)
    {
        Refresh();
        return FTable.Allows(Command, FState) && !(FReadOnly.size() && WithheldWhenReadOnly().contains(Command));
    }
    // The commands a read-only project withholds.
    static const QStringList &WithheldWhenReadOnly();
    // Runs Look with nothing withheld (what the other rules alone decide), then withholds again.
    void WithoutMask(const std::function<void()> &Look);
    // The commands the table lists that Root lacks.
    QStringList Missing() const { return FMissing; }

signals:
    // After the commands were set for a new state.
    void StateChanged();

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void Apply();

    const TCommandStateTable &FTable;
    std::function<TProgramState()> FStateOf;
    TProgramState FState = TProgramState::NoProject;
    std::function<QString()> FReadOnlyOf;
    QString FReadOnly;
    // By the set of states their commands are allowed in, with ReadOnlyBit for those a read-only
    // project withholds.
    static constexpr unsigned ReadOnlyBit = 1u << 31;
    std::map<unsigned, QActionGroup *> FGroups;
    QStringList FMissing;
    QObject &FRoot;
    // Each listed command's own tool tip and status tip, given back when it is offered again.
    struct TTips
    {
        QString ToolTip;
        QString StatusTip;
    };
    std::map<const QAction *, TTips> FTips;
};

} // namespace qorv
