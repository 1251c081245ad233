/*
 * Runs the steps before the logon directly, queues those between the logon and the last one, and
 * hands the queue to Logon. A queued step that throws still ends up in the guard here, because the
 * queue keeps the exception and Finish throws it again.
 */
#include "ui/startup/StartupSequence.h"

#include "foundation/Exception.h"
#include "ui/startup/WhileWaiting.h"

namespace qorv {

QString StartupStepName(TStartupStep Step)
{
    static const char *const Names[StartupStepCount] = {
        "InitFields",     "Edition",       "Settings",         "ProcessTexts",    "DataFolders",
        "ReportTransforms", "ProjectRoots", "ActivityLog",      "UserStore",       "AddressableData",
        "ApplicationStarted", "Logon",     "Inspector",        "AddPanelMenus",   "PanelPictures",
        "ControlTables",  "CommStatusWindow", "SessionManager", "TreeNodeList",
    };
    // Step values start at 1: InitFields (1) reads Names[0] and TreeNodeList (19) reads Names[18].
    // A value outside 1 to 19 gives an empty string.
    const int index = int(Step) - 1;
    return index >= 0 && index < StartupStepCount ? QLatin1String(Names[index]) : QString();
}

void TStartupSequence::Begin(TStartupStep Step)
{
    if (FObserver)
        FObserver->StepStarted(Step);
}

TStartupResult TStartupSequence::Run()
{
    TStartupResult result = TStartupResult::LoggedOn;
    try {
        for (int step = int(TStartupStep::InitFields); step < int(TStartupStep::Logon); ++step) {
            Begin(TStartupStep(step));
            FSteps.RunStep(TStartupStep(step));
        }
        // Local to the guard, so pieces left undone by a refused logon are destroyed before the
        // last step runs.
        TWhileWaiting waiting;
        for (int step = int(TStartupStep::Logon) + 1; step < int(TStartupStep::TreeNodeList); ++step)
            waiting.Add([this, step] {
                Begin(TStartupStep(step));
                FSteps.RunStep(TStartupStep(step));
                // False takes the piece off the queue; true would run the same step again.
                return false;
            });
        Begin(TStartupStep::Logon);
        if (FSteps.Logon(waiting))
            waiting.Finish(); // in case the logon did not need them: the main window does
        else
            result = TStartupResult::LogonRefused;
    } catch (const Exception &e) {
        FSteps.ShowStartupError(QString::fromUtf8(e.what()));
        result = TStartupResult::Failed;
    } catch (...) {
        // Passed on to the program's entry, which ends; the list is made first all the same.
        Begin(TStartupStep::TreeNodeList);
        FSteps.RunStep(TStartupStep::TreeNodeList);
        throw;
    }
    // The catch-all above has already run this step and thrown on, so the list is not made twice.
    Begin(TStartupStep::TreeNodeList);
    FSteps.RunStep(TStartupStep::TreeNodeList);
    return result;
}

} // namespace qorv
