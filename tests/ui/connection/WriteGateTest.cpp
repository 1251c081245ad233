// Write To Panel's gate: the release check, the validation, the mapping transfer and the short
// addresses in their order, and what stops the write; Validate Project.
#include <gtest/gtest.h>

#include "ConnectionFakes.h"
#include "QStringPrinter.h"
#include "TovraDevicePanel.h"
#include "foundation/Exception.h"
#include "ui/ScriptedPrompter.h"
#include "ui/SeamRegistry.h"
#include "ui/connection/WriteGate.h"

namespace qorv {
namespace {

using namespace test;

// Three of the gate's four hooks note their turn in Steps; whether the panel was written is read
// from the session's own call list. Validates and TransferFailure are looked up when a hook runs,
// so a test can set them any time before it calls the gate.
class WriteGateTest : public ::testing::Test
{
protected:
    WriteGateTest()
    {
        SetPrompter(&Prompter);
        Window.Current = &Panel.Panel();
        Window.Mapping = &Panel.Panel(); // any panel stands for the mapping copy here
        Gate.CheckProjectBeforeWrite = [this](TTovraPanel &, TTovraPanel *Copy) {
            // A null Copy gets its own entry, so an expected "check project" also proves that the
            // gate passed the mapping panel on.
            Steps << (Copy ? "check project" : "check project without copy");
            return Validates;
        };
        Gate.TransferMappingInfo = [this](TTovraPanel &, TTovraPanel &) {
            Steps << "transfer mapping";
            // The step is noted before the throw, so a failing transfer still counts as reached.
            if (!TransferFailure.isEmpty())
                throw Exception(TransferFailure);
        };
        Gate.AssignShortAddresses = [this](TTovraPanel &) { Steps << "short addresses"; };
        // Leaves no entry in Steps: the Validate Project command is judged by its prompts.
        Gate.ValidateProject = [this](TTovraPanel &, TTovraPanel *) { return Validates; };
    }
    // The prompter is a member and dies with the fixture, so the global pointer to it must be
    // cleared here or the next test would find it dangling.
    ~WriteGateTest() override { SetPrompter(nullptr); }

    // The pre-release circuit of a releasing module (its block starts at 10) in a correlation
    // group Out, with the Reset event's inputs ResetIn1 and ResetIn2.
    void ReleaseCircuit(const char *Out, const char *ResetIn1 = "0", const char *ResetIn2 = "0")
    {
        // Loop 1 and address 14 come back in the expected texts as "Loop Number: 1, and Address:
        // 14".
        TPropDevice &circuit = Panel.Create(1, 14, TDeviceModel::Wexo_M43);
        circuit.SetStart_Address(10);
        circuit.SetCorrelation_OUT(QString::fromLatin1(Out));
        const auto reset = Panel.Panel().Document().SystemEvents().item(22);
        // Both inputs are written on each call, so the default "0" replaces whatever the event
        // held.
        reset.SetCorrelationIN1(QString::fromLatin1(ResetIn1));
        reset.SetCorrelationIN2(QString::fromLatin1(ResetIn2));
    }
    QStringList Written() const { return Session.Calls; }

    TTovraDevicePanel Panel;
    TScriptedPrompter Prompter;
    TFakeTovraSession Session;
    TFakeConnectionWindow Window;
    // Built from the three fakes above, as the gate is from the controller and Seams; members are
    // constructed in order of declaration, so keep this order.
    TConnectionController Controller{Window, Prompter, Session};
    TSeamRegistry Seams;
    TWriteGate Gate{Controller, Seams};
    QStringList Steps;
    bool Validates = true;
    // Empty lets the transfer succeed; any other text becomes the message of the exception it
    // throws.
    QString TransferFailure;
};

TEST_F(WriteGateTest, ConventionalCurrentPanelOnlyHidesTheFloatingWindows)
{
    Window.Current = nullptr;
    Gate.WriteToPanel();
    EXPECT_FALSE(Window.Visible[0] || Window.Visible[1] || Window.Visible[2]);
    EXPECT_TRUE(Steps.isEmpty());
    EXPECT_TRUE(Written().isEmpty());
    EXPECT_TRUE(Prompter.Prompts.isEmpty());
}

TEST_F(WriteGateTest, CleanProjectRunsEveryStepInOrderAndKeepsTheStartState)
{
    // Set before the write, because WriteStartState is expected to hold the state the session had
    // when the write began.
    Session.CurrentState = ITovraSession::ssConnected;
    Gate.WriteToPanel();
    EXPECT_EQ(Steps, (QStringList{"check project", "transfer mapping", "short addresses"}));
    EXPECT_EQ(Written(), QStringList{"write"});
    EXPECT_EQ(Controller.WriteStartState, ITovraSession::ssConnected);
    // The status window is shown again after the write, whatever it was before.
    EXPECT_TRUE(Controller.Remembered(TFloating::CommStatus));
    // The write has only been started up to here; the closing call and the posted message are
    // checked once the session reports its end.
    Session.Done();
    EXPECT_EQ(Window.Calls, QStringList{"closing Write to panel complete"});
    EXPECT_EQ(Window.Posted, QList<int>{1055});
}

TEST_F(WriteGateTest, CircuitInNoCorrelationWarnsAndTheWriteGoesOn)
{
    ReleaseCircuit("0");
    Gate.WriteToPanel();
    // ASSERT rather than EXPECT: with no prompt recorded, Prompts[0] below would index an empty
    // list.
    ASSERT_EQ(Prompter.Prompts.size(), 1);
    EXPECT_EQ(Prompter.Prompts[0].Kind, TPromptKind::Warning);
    EXPECT_EQ(Prompter.Prompts[0].Text,
              "REL pre-release with Loop Number: 1, and Address: 14 is NOT in any correlations.\n\n"
              "Each REL pre-release circuit should be properly configured in correlations.\n"
              "Please refer to Releasing Modules topics in the Help System for more details.");
    EXPECT_EQ(Steps, (QStringList{"check project", "transfer mapping", "short addresses"}));
    EXPECT_EQ(Written(), QStringList{"write"});
}

TEST_F(WriteGateTest, CircuitWithoutResetRestoreStopsTheWrite)
{
    // Group 20 is the circuit's output and also both Reset inputs, so the circuit is in a
    // correlation, yet the write is still refused.
    ReleaseCircuit("20", "20", "20");
    Gate.WriteToPanel();
    ASSERT_EQ(Prompter.Prompts.size(), 1);
    EXPECT_EQ(Prompter.Prompts[0].Kind, TPromptKind::Error);
    EXPECT_EQ(Prompter.Prompts[0].Text,
              "REL pre-release with Loop Number: 1, and Address: 14 is not \n"
              "in any Correlation Group with Reset-Restore setting.\n\n"
              "Each REL pre-release circuit in a correlation must be a member of a\n"
              " correlation that has a Reset-Restore input.\n"
              "Please refer to Releasing Modules topics in the Help System for more details.");
    // Not even "check project" is there: the release check comes before the first hook.
    EXPECT_TRUE(Steps.isEmpty());
    EXPECT_TRUE(Written().isEmpty());
    EXPECT_FALSE(Window.Visible[0]);
}

TEST_F(WriteGateTest, RefusedValidationWritesNothing)
{
    Validates = false;
    Gate.WriteToPanel();
    // The refusal comes from the hook itself, so its own entry stays while the transfer and the
    // short addresses are not reached.
    EXPECT_EQ(Steps, QStringList{"check project"});
    EXPECT_TRUE(Written().isEmpty());
}

TEST_F(WriteGateTest, FailureIsShownAsWriteToPanel)
{
    TransferFailure = QStringLiteral("mapping copy broken");
    Gate.WriteToPanel();
    // The exception does not leave WriteToPanel; its message "mapping copy broken" is appended to
    // "Write to panel" and shown as the only prompt.
    EXPECT_EQ(Prompter.Texts(), QStringList{"Write to panel mapping copy broken"});
    EXPECT_TRUE(Written().isEmpty());
}

TEST_F(WriteGateTest, ValidationTextsByMarketplace)
{
    struct Case
    {
        TCountry Market;
        bool Clean;
        QStringList Texts;
    };
    // A clean project is told "errors" for Canada and "warnings" for the other two markets; a
    // failed validation adds no prompt of the command's own.
    const Case cases[] = {
        {TCountry::Canada, true, {"No errors found in project"}},
        {TCountry::US, true, {"No warnings found in project"}},
        {TCountry::International, true, {"No warnings found in project"}},
        {TCountry::Canada, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.Market));
        // One prompter serves all cases; without this the second case would see two texts.
        Prompter.Prompts.clear();
        Panel.Panel().Panel().SetMarketplace(c.Market);
        Validates = c.Clean;
        Gate.ValidateProjectCommand();
        EXPECT_EQ(Prompter.Texts(), c.Texts);
        EXPECT_TRUE(Window.Visible[0]);
    }
}

} // namespace
} // namespace qorv
