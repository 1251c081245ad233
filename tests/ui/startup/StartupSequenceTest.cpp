// The start-up's order and its three ends: logged on, logon refused, an error shown.
#include <gtest/gtest.h>

#include "foundation/Exception.h"
#include "StartupStepNames.h"
#include "ui/startup/StartupSequence.h"
#include "ui/startup/WhileWaiting.h"

#include <stdexcept>

using namespace qorv;

namespace {

// One object serves as both steps and observer, so Seen holds what was announced and Ran what was
// carried out, and a test can compare the two.
class FakeSteps : public IStartupSteps, public IStartupObserver
{
public:
    void StepStarted(TStartupStep Step) override { Seen << StartupStepName(Step); }
    void RunStep(TStartupStep Step) override
    {
        Ran << StartupStepName(Step);
        if (Step == FailAt)
            Fail();
    }
    bool Logon(TWhileWaiting &Waiting) override
    {
        // Logged by hand so that Ran matches the full list of step names, which includes the
        // logon.
        Ran << QStringLiteral("Logon");
        if (LogonResult && FinishWaiting)
            Waiting.Finish();
        return LogonResult;
    }
    void ShowStartupError(const QString &Text) override { Errors << Text; }

    std::function<void()> Fail;
    // The default must match no step that runs: Fail is empty until a test sets it, and calling an
    // empty std::function throws.
    TStartupStep FailAt = TStartupStep(0);
    bool LogonResult = true;
    bool FinishWaiting = true;
    QStringList Seen, Ran, Errors;
};

} // namespace

TEST(StartupSequence, RunsEveryStepInOrder)
{
    FakeSteps steps;
    EXPECT_EQ(TStartupSequence(steps, &steps).Run(), TStartupResult::LoggedOn);
    EXPECT_EQ(steps.Seen, test::AllStartupStepNames());
    EXPECT_EQ(steps.Ran, test::AllStartupStepNames());
    // The logon has to follow directly, not merely come later.
    EXPECT_EQ(steps.Seen.indexOf("ApplicationStarted") + 1, steps.Seen.indexOf("Logon"));
    EXPECT_EQ(test::AllStartupStepNames().first(), "InitFields");
    EXPECT_EQ(test::AllStartupStepNames().last(), "TreeNodeList");
}

TEST(StartupSequence, RefusedLogonEndsQuietlyAfterTheTreeNodeList)
{
    FakeSteps steps;
    steps.LogonResult = false;
    EXPECT_EQ(TStartupSequence(steps, &steps).Run(), TStartupResult::LogonRefused);
    EXPECT_EQ(steps.Ran.last(), "TreeNodeList");
    EXPECT_TRUE(steps.Errors.isEmpty());
}

TEST(StartupSequence, OrdinaryErrorIsShownAndTheRestIsSkipped)
{
    FakeSteps steps;
    steps.FailAt = TStartupStep::ReportTransforms;
    steps.Fail = [] { throw Exception("Cannot write the file Device.xtr"); };
    EXPECT_EQ(TStartupSequence(steps, &steps).Run(), TStartupResult::Failed);
    EXPECT_EQ(steps.Errors, QStringList{"Cannot write the file Device.xtr"});
    // Both names come after the failing step, so their absence shows the skipping, while
    // TreeNodeList is still run as the last step.
    EXPECT_FALSE(steps.Ran.contains("ProjectRoots"));
    EXPECT_FALSE(steps.Ran.contains("Logon"));
    EXPECT_EQ(steps.Ran.last(), "TreeNodeList");
}

TEST(StartupSequence, OtherExceptionPassesOnAfterTheTreeNodeList)
{
    FakeSteps steps;
    steps.FailAt = TStartupStep::UserStore;
    steps.Fail = [] { throw std::logic_error("broken"); };
    // Only the error of type Exception is turned into a result and a message. The fake lives
    // outside Run, so its lists can still be read after the throw.
    EXPECT_THROW(TStartupSequence(steps, &steps).Run(), std::logic_error);
    EXPECT_TRUE(steps.Errors.isEmpty());
    EXPECT_EQ(steps.Ran.last(), "TreeNodeList");
}
