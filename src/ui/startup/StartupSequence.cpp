#include "ui/startup/StartupSequence.h"

#include "foundation/Exception.h"

namespace qorv {

QString StartupStepName(TStartupStep Step)
{
    static const char *const Names[StartupStepCount] = {
        "InitFields",  "Edition",     "Settings",         "Inspector",      "ProcessTexts",
        "AddPanelMenus", "PanelPictures", "ControlTables", "DataFolders",    "ReportTransforms",
        "ProjectRoots", "ActivityLog", "UserStore",        "CommStatusWindow", "SessionManager",
        "AddressableData", "ApplicationStarted", "Logon",  "TreeNodeList",
    };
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
        Begin(TStartupStep::Logon);
        if (!FSteps.Logon())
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
    Begin(TStartupStep::TreeNodeList);
    FSteps.RunStep(TStartupStep::TreeNodeList);
    return result;
}

} // namespace qorv
