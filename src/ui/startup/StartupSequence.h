#pragma once
// The main window's creation, step by step: the steps run in a fixed order; the first eighteen inside
// one guard, the last (the tree-node data list) in every case. The steps up to the logon are what the
// logon window needs; the steps after it make what only the main window needs, while the logon
// window waits for the user (TWhileWaiting), and all of them are done before the logon completes.
// The window and the process-wide objects (TAppContext) do the work of each step through
// IStartupSteps; an observer sees each step as it begins.
//
// An ordinary error (qorv::Exception) inside the guard is shown and the start ends; a refused or
// cancelled logon ends it without a message (the steps it left undone are never done); any other
// exception passes on after the last step.
#include <QString>

#include <functional>

namespace qorv {

class TWhileWaiting;

enum class TStartupStep {
    InitFields = 1,         // training speed, macro recording, current panel name, previous node, splitter
    Edition,                // edition code and the menus it hides
    Settings,               // the registry settings object
    ProcessTexts,           // help-topic folder, date separator, application folder
    DataFolders,            // "Projects" and "Template"
    ReportTransforms,       // the fifteen report transformation files
    ProjectRoots,           // project, region and site roots; the catalogue's project
    ActivityLog,            // "Activity.XML"
    UserStore,              // "Users.XML" and the user store
    AddressableData,        // editions 3 to 6: data files, device database
    ApplicationStarted,     // the activity "Application Started"
    Logon,                  // logon or first administrator, then the logged-on state
    Inspector,              // the object inspector in the client panel (while the logon waits)
    AddPanelMenus,          // Add Panel in the Configure menu and in the tree's popup
    PanelPictures,          // pictures of the panel fronts; editions 3 to 6: their own front
    ControlTables,          // the replica controls by model and position
    CommStatusWindow,       // the Communication Status window
    SessionManager,         // the addressable session manager
    TreeNodeList,           // the tree-node data list (always)
};
inline constexpr int StartupStepCount = 19;
QString StartupStepName(TStartupStep Step);

class IStartupObserver
{
public:
    virtual ~IStartupObserver() = default;
    virtual void StepStarted(TStartupStep Step) = 0;
};

// The work of one step; Logon answers whether a user is logged on. Waiting holds the steps after
// the logon: Logon starts it once its window is shown and finishes it before it completes the logon.
class IStartupSteps
{
public:
    virtual ~IStartupSteps() = default;
    virtual void RunStep(TStartupStep Step) = 0;
    virtual bool Logon(TWhileWaiting &Waiting) = 0;
    // Shows an ordinary error of a step (the standard message dialog).
    virtual void ShowStartupError(const QString &Text) = 0;
};

enum class TStartupResult {
    LoggedOn,      // the message loop runs
    LogonRefused,  // refused three times or cancelled: the start ends without a message
    Failed,        // an ordinary error was shown: the start ends
};

class TStartupSequence
{
public:
    explicit TStartupSequence(IStartupSteps &Steps, IStartupObserver *Observer = nullptr)
        : FSteps(Steps), FObserver(Observer)
    {
    }
    TStartupResult Run();

private:
    void Begin(TStartupStep Step);

    IStartupSteps &FSteps;
    IStartupObserver *FObserver;
};

} // namespace qorv
