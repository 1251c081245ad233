// The gate of the commands: what the state does not allow stays disabled, and inert, whatever the
// other rules set meanwhile; what it allows shows what the rules last decided.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "ui/windows/CommandGate.h"
#include "ui/windows/MenuStateApply.h"

namespace qorv {
namespace {

using S = TProgramState;

// Builds a window whose one menu and two actions carry the object names the table refers to. They
// must exist before a test constructs its gate, which looks the commands up in the window.
class CommandGate : public ::testing::Test
{
protected:
    CommandGate()
    {
        QMenu *configure = Window.menuBar()->addMenu(QStringLiteral("&Configure"));
        configure->setObjectName(QStringLiteral("MnuConfigure"));
        Delete = configure->addAction(QStringLiteral("&Delete"));
        Delete->setObjectName(QStringLiteral("mnuDelete"));
        About = configure->addAction(QStringLiteral("&About"));
        About->setObjectName(QStringLiteral("mnuAbout"));
        connect(Delete);
        connect(About);
    }
    void connect(QAction *Action)
    {
        QObject::connect(Action, &QAction::triggered, [this, Action] { Triggered << Action->objectName(); });
    }

    // The first row names the states, and each later row marks a command with "x" where it is
    // allowed and "-" where it is withheld. Three cases are covered: an action, a whole menu, and
    // a name the window lacks. mnuAbout has no row, so the gate leaves it alone.
    const TCommandStateTable Table{{{"command", "NoProject", "Project", "Panel", "Connecting", "Connected",
                                     "Disconnecting", "Reading", "Job"},
                                    {"mnuDelete", "-", "x", "x", "-", "-", "-", "-", "-"},
                                    {"MnuConfigure", "-", "x", "x", "-", "-", "-", "-", "-"},
                                    {"mnuMissing", "x", "x", "x", "x", "x", "x", "x", "x"}}};
    QMainWindow Window;
    QAction *Delete = nullptr;
    QAction *About = nullptr;
    QStringList Triggered;
    // The gate reads this through the callback each test passes, so assigning it changes nothing
    // until the gate looks again, by Refresh() or from the event loop.
    S State = S::NoProject;
};

TEST_F(CommandGate, WithholdsWhatTheStateDoesNotAllowWhateverTheRulesSay)
{
    TCommandGate gate(Window, Table, [this] { return State; });
    EXPECT_EQ(gate.Missing(), QStringList{"mnuMissing"});
    EXPECT_FALSE(Delete->isEnabled());
    EXPECT_FALSE(FindMenuItem(Window, QStringLiteral("MnuConfigure"))->isEnabled());
    // A rule enables it again: it stays withheld, and choosing it does nothing.
    Delete->setEnabled(true);
    // Checked without a Refresh() in between: the gate overrides the rule's change at once, not at
    // its next look at the state.
    EXPECT_FALSE(Delete->isEnabled());
    Delete->trigger();
    About->trigger();
    EXPECT_EQ(Triggered, QStringList{"mnuAbout"});
    EXPECT_FALSE(gate.Allows(QStringLiteral("mnuDelete")));
    EXPECT_TRUE(gate.Allows(QStringLiteral("mnuAbout")));

    // Allowed: the rules' last word shows.
    State = S::Panel;
    int changes = 0;
    QObject::connect(&gate, &TCommandGate::StateChanged, [&changes] { ++changes; });
    gate.Refresh();
    // The state is still Panel, so this second call emits nothing and the count stays at 1.
    gate.Refresh();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(gate.State(), S::Panel);
    EXPECT_TRUE(Delete->isEnabled());
    // The rule's "disabled" is given in Panel, then the state goes through Connected, which
    // withholds the command, to Project, which allows it. Delete is still disabled there, so
    // lifting the mask restores the last decision instead of simply enabling.
    Delete->setEnabled(false);
    State = S::Connected;
    gate.Refresh();
    State = S::Project;
    gate.Refresh();
    EXPECT_FALSE(Delete->isEnabled());
    Delete->setEnabled(true);
    EXPECT_TRUE(Delete->isEnabled());
}

TEST_F(CommandGate, ShowsWhatTheRulesAloneDecideOnRequest)
{
    // Set before the gate exists, so the flags an action already has count as the rules' decision:
    // About reads false below although no state withholds it.
    Delete->setEnabled(false);
    About->setEnabled(false);
    TCommandGate gate(Window, Table, [this] { return State; });
    Delete->setEnabled(true);
    std::map<QString, bool> rules;
    // While the callback runs, isEnabled() gives the rules' value: true for Delete, set during
    // NoProject. Once it returns the mask is back and Delete reads disabled again.
    gate.WithoutMask([&] {
        for (QAction *action : {Delete, About})
            rules[action->objectName()] = action->isEnabled();
    });
    EXPECT_EQ(rules, (std::map<QString, bool>{{"mnuDelete", true}, {"mnuAbout", false}}));
    EXPECT_FALSE(Delete->isEnabled());
}

TEST_F(CommandGate, FollowsTheStateAsTheEventLoopRuns)
{
    TCommandGate gate(Window, Table, [this] { return State; });
    State = S::Project;
    // No Refresh() here: running the event loop alone must make the gate notice the new state.
    QCoreApplication::processEvents();
    EXPECT_EQ(gate.State(), S::Project);
    EXPECT_TRUE(Delete->isEnabled());
}

} // namespace
} // namespace qorv
