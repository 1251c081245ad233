// The program's state from its pieces, and the table of the states each command may be enabled in.
#include <gtest/gtest.h>

#include "foundation/BuiltinFiles.h"
#include "foundation/Exception.h"
#include "ui/commands/CommandStates.h"
#include "ui/connection/TovraSession.h"

namespace qorv {
namespace {

using S = TProgramState;

TEST(CommandStates, TheStateFollowsTheSessionThenWhatIsOnScreen)
{
    constexpr int idle = ITovraSession::ssIdle, connecting = ITovraSession::ssConnecting,
                  connected = ITovraSession::ssConnected, disconnecting = ITovraSession::ssDisconnecting;
    struct TCase
    {
        TProgramStateInputs Inputs;
        S Expected;
    };
    const TCase cases[] = {
        {{false, false, idle, false}, S::NoProject},
        // A panel left over from a closed project is not on screen.
        {{false, true, idle, false}, S::NoProject},
        {{true, false, idle, false}, S::Project},
        {{true, true, idle, false}, S::Panel},
        // A read that never got its connection is no read.
        {{true, true, idle, true}, S::Panel},
        {{true, true, connecting, false}, S::Connecting},
        {{true, true, connected, false}, S::Connected},
        {{true, true, disconnecting, false}, S::Disconnecting},
        {{true, true, connected, true}, S::Reading},
        // A read waiting for its connection is running already.
        {{true, true, connecting, true}, S::Reading},
        {{true, true, disconnecting, true}, S::Disconnecting},
        // A session that outlived its project still runs.
        {{false, false, connecting, false}, S::Connecting},
        // A job owns its panel, whatever else is on screen; a session ending goes first.
        {{true, true, idle, false, true}, S::Job},
        {{true, true, connected, false, true}, S::Job},
        {{true, true, connected, true, true}, S::Job},
        {{true, true, disconnecting, false, true}, S::Disconnecting},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(ProgramStateOf(c.Inputs), c.Expected)
            << c.Inputs.ProjectOpen << c.Inputs.PanelCurrent << c.Inputs.SessionState << c.Inputs.Reading
            << c.Inputs.JobRunning;
}

QStringList Header()
{
    return {"command", "NoProject", "Project", "Panel", "Connecting", "Connected", "Disconnecting", "Reading", "Job"};
}

TEST(CommandStates, TheTableMarksTheStatesOfEachCommand)
{
    const TCommandStateTable table({Header(), {"mnuDelete", "-", "x", "x", "-", "-", "-", "-", "-"}});
    EXPECT_EQ(table.Commands(), QStringList{"mnuDelete"});
    for (const S state : {S::Project, S::Panel})
        EXPECT_TRUE(table.Allows("mnuDelete", state)) << EnumName(state).toStdString();
    for (const S state : {S::NoProject, S::Connecting, S::Connected, S::Disconnecting, S::Reading, S::Job})
        EXPECT_FALSE(table.Allows("mnuDelete", state)) << EnumName(state).toStdString();
    // A command the table does not list is never withheld.
    for (int state = 0; state < EnumInfoOf<S>().Count(); ++state)
        EXPECT_TRUE(table.Allows("mnuAbout", S(state)));
}

TEST(CommandStates, AMalformedTableIsRefused)
{
    QStringList reordered = Header();
    reordered.swapItemsAt(1, 2);
    const QList<QList<QStringList>> bad = {
        {},
        {reordered},
        {Header(), {"mnuDelete", "-", "x", "x", "-", "-", "-", "-"}},
        {Header(), {"mnuDelete", "-", "x", "x", "-", "-", "-", "-", "-", "x"}},
        {Header(), {"mnuDelete", "-", "x", "X", "-", "-", "-", "-", "-"}},
        {Header(), {"mnuDelete", "-", "x", "x", "-", "-", "-", "-", "-"}, {"mnuDelete", "x", "x", "x", "x", "x", "x", "x", "x"}},
    };
    for (const QList<QStringList> &rows : bad)
        EXPECT_THROW(TCommandStateTable table(rows), Exception) << rows.value(rows.size() - 1).join(' ').toStdString();
}

TEST(CommandStates, TheProgramsTableNamesOnlyItemsOfTheMenus)
{
    QStringList items;
    for (const QStringList &row : BuiltinTableRows(QStringLiteral("ui/MainMenu.txt")))
        items << row.value(1);
    const QStringList commands = TCommandStateTable::Builtin().Commands();
    ASSERT_FALSE(commands.isEmpty());
    for (const QString &command : commands)
        EXPECT_TRUE(items.contains(command)) << command.toStdString();
}

} // namespace
} // namespace qorv
