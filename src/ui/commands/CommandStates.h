#pragma once
// The program's state as the commands see it, and the table of the states in which each command of
// the menus may be enabled (data/ui/CommandStates.txt). The other menu rules (rights, node kind,
// edition, panel family) keep deciding what they decide; the table only withholds.
#include "properties/EnumInfo.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <map>

namespace qorv {

QORV_ENUM(TProgramState, NoProject, Project, Panel, Connecting, Connected, Disconnecting, Reading, Job)

// What the state is taken from.
struct TProgramStateInputs
{
    // A project is shown and its document open.
    bool ProjectOpen = false;
    bool PanelCurrent = false;
    // The addressable session's state (ITovraSession::ssConnecting .. ssIdle).
    int SessionState = 3;
    // A read from the panel runs.
    bool Reading = false;
    // A job other than the addressable read runs on the current panel: any job of the conventional
    // link, or the addressable session's write or one of its uploads.
    bool JobRunning = false;
};

// A live session or a running job outweighs what is on screen: while it runs, the commands that
// would let go of its panel wait. A session disconnecting is that first, whatever it ran.
TProgramState ProgramStateOf(const TProgramStateInputs &Inputs);

class TCommandStateTable
{
public:
    // The table of the program.
    static const TCommandStateTable &Builtin();
    // Rows as the data file holds them: a header row naming the states in their order, then a
    // command and one mark per state ("x" may be enabled, "-" withheld). A malformed table throws.
    explicit TCommandStateTable(const QList<QStringList> &Rows);

    // The commands the table lists, in name order.
    QStringList Commands() const;
    // The set of states Command may be enabled in (bit n: the state of ordinal n); every state for a
    // command the table does not list.
    unsigned AllowedStates(const QString &Command) const;
    bool Allows(const QString &Command, TProgramState State) const
    {
        return AllowedStates(Command) & (1u << Ord(State));
    }

private:
    std::map<QString, unsigned> FRows;
};

} // namespace qorv
