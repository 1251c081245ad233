#pragma once
// The report operations of the main window (TReportCommands) over the window's project, panels and
// tree, and the two names of the open project the reports print.
#include <QString>

#include <functional>
#include <memory>
#include <utility>

namespace qorv {

class IPanelWindows;
class IReportCommands;
class MainMessageBus;
class TAppContext;
class TMainWindowConvComm;
class TMainWindowProject;

class TMainWindowReports
{
public:
    TMainWindowReports(TMainWindowProject &View, TAppContext &Context, MainMessageBus &Bus, TMainWindowConvComm &ConvComm);
    ~TMainWindowReports();

    // The difference report's two panels go to the program's report preview; until it is set, that
    // report says it is not available.
    void SetWindows(IPanelWindows *Windows) { FWindows = Windows; }
    IPanelWindows *Windows() const { return FWindows; }

    // The name the project manager returned the open project under (the project commands); unset:
    // the project's own Project_Name.
    std::function<QString()> OpenProjectName;

    // Made on first use, once the program's stores are open.
    IReportCommands &Reports();
    // The name the open project was opened under and its own name (both empty while none is open).
    std::pair<QString, QString> ProjectNames();

private:
    class THost;

    TMainWindowProject &FView;
    TAppContext &FContext;
    MainMessageBus &FBus;
    TMainWindowConvComm &FConvComm;
    IPanelWindows *FWindows = nullptr;
    std::unique_ptr<THost> FHost;
    std::unique_ptr<IReportCommands> FReports;
};

} // namespace qorv
