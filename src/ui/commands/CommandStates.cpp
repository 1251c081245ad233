/*
 * Reduces the session, job and project flags to one program state, and holds for each command a
 * bit mask of the states it may be enabled in. The constructor checks the whole table strictly
 * while building the masks, so a lookup needs no further validation.
 */
#include "ui/commands/CommandStates.h"

#include "foundation/BuiltinFiles.h"
#include "foundation/Exception.h"
#include "ui/connection/TovraSession.h"

namespace qorv {

namespace {

// One bit per state, all set: eight states give 255.
unsigned EveryState() { return (1u << EnumInfoOf<TProgramState>().Count()) - 1; }

} // namespace

TProgramState ProgramStateOf(const TProgramStateInputs &Inputs)
{
    if (Inputs.SessionState == ITovraSession::ssDisconnecting)
        return TProgramState::Disconnecting;
    if (Inputs.JobRunning)
        return TProgramState::Job;
    // Reading counts only while the session is connecting or connected; in any other session state
    // the project flags decide.
    switch (Inputs.SessionState) {
    case ITovraSession::ssConnecting: return Inputs.Reading ? TProgramState::Reading : TProgramState::Connecting;
    case ITovraSession::ssConnected: return Inputs.Reading ? TProgramState::Reading : TProgramState::Connected;
    default: break;
    }
    if (!Inputs.ProjectOpen)
        return TProgramState::NoProject;
    return Inputs.PanelCurrent ? TProgramState::Panel : TProgramState::Project;
}

const TCommandStateTable &TCommandStateTable::Builtin()
{
    static const TCommandStateTable table(BuiltinTableRows(QStringLiteral("ui/CommandStates.txt")));
    return table;
}

TCommandStateTable::TCommandStateTable(const QList<QStringList> &Rows)
{
    const TEnumInfo &states = EnumInfoOf<TProgramState>();
    QStringList header{QStringLiteral("command")};
    for (int i = 0; i < states.Count(); ++i)
        header << states.Name(i);
    // The exact match fixes the column order, which lets the loop below take mark i + 1 as the
    // state of ordinal i.
    if (Rows.isEmpty() || Rows.first() != header)
        throw Exception(QStringLiteral("Command state table: the header must read \"%1\"").arg(header.join(u' ')));
    for (const QStringList &row : Rows.mid(1)) {
        // This length check keeps row.at(i + 1) in range. The message uses value(0) because the
        // row may be empty.
        if (row.size() != header.size())
            throw Exception(QStringLiteral("Command state table: %1 needs one mark per state").arg(row.value(0)));
        unsigned allowed = 0;
        for (int i = 0; i < states.Count(); ++i) {
            const QString &mark = row.at(i + 1);
            if (mark != QLatin1String("x") && mark != QLatin1String("-"))
                throw Exception(QStringLiteral("Command state table: %1 has the mark \"%2\"").arg(row.first(), mark));
            // Marks under Project and Panel only, ordinals 1 and 2, give 2 + 4 = 6.
            if (mark == QLatin1String("x"))
                allowed |= 1u << i;
        }
        if (!FRows.emplace(row.first(), allowed).second)
            throw Exception(QStringLiteral("Command state table: %1 is listed twice").arg(row.first()));
    }
}

QStringList TCommandStateTable::Commands() const
{
    QStringList names;
    for (const auto &[name, allowed] : FRows)
        names << name;
    return names;
}

unsigned TCommandStateTable::AllowedStates(const QString &Command) const
{
    const auto it = FRows.find(Command);
    return it == FRows.end() ? EveryState() : it->second;
}

} // namespace qorv
