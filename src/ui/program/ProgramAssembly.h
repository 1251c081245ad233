#pragma once
// The program put together: the main window's editors, loop device window, diagnostics window,
// report service with its reports and filter dialogs, the floating event-notification window and the
// panels' UI service are the real windows. The program's main makes one after the main window's
// start-up and keeps it while the window runs; its end withdraws what it published.
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

#include "ui/SeamRegistry.h"
#include "ui/windows/PanelWindows.h"
#include "ui/windows/ProjectViewRequests.h"

namespace qorv {

class TTovraPanel;
class TFormEventNotification;
class TFormQORV;
class TPanelReportBridge;
class TPanelUi;
class TTovraFilterDialogs;

// The windows on the current addressable panel (IPanelWindows) are opened here, through each window's
// own entry point, for the main window's launcher (ui/windows/PanelWindowLauncher.h); so is the
// user manager, for the project view.
class TProgramAssembly : private IPanelWindows, private IUserManagerWindow
{
public:
    explicit TProgramAssembly(TFormQORV &Window);
    ~TProgramAssembly() override;
    TProgramAssembly(const TProgramAssembly &) = delete;
    TProgramAssembly &operator=(const TProgramAssembly &) = delete;

    TPanelReportBridge &Reports() const { return *FReports; }

private:
    // IPanelWindows
    void OpenRelationEditor(TRelationEditor Editor, TTovraPanel &Panel) override;
    void OpenLoopDeviceWindow(TTovraPanel &Panel) override;
    bool LoopDeviceWindowOpen() const override;
    void OpenLoopMap(TTovraPanel &Expected, TTovraPanel *Actual) override;
    void OpenDiagnostics(TTovraPanel &DiagnosticsCopy) override;
    void SetDifferencePanels(TTovraPanel *Actual, TTovraPanel *Expected) override;
    void OpenDialerEventsExport(TTovraPanel &Panel, const QString &DocumentFile, const QString &FileName) override;
    // IUserManagerWindow
    void OpenUserManager() override;

    void PlugEditors();
    void PlugDiagnostics();
    void PlugReports();
    void PlugPanelUi();
    void PlugEventNotifications();
    // Publishes a hook in the window's seam registry; the assembly's end withdraws what it published.
    template <typename Hook, typename Value>
    void Plug(const QString &Name, Hook &Target, Value &&Set)
    {
        Publish(WindowSeams(), Name, Target, std::forward<Value>(Set));
        FPlugged << Name;
    }
    TSeamRegistry &WindowSeams();

    TFormQORV &FWindow;
    std::unique_ptr<TPanelReportBridge> FReports;
    std::unique_ptr<TTovraFilterDialogs> FFilters;
    std::unique_ptr<TPanelUi> FPanelUi;
    std::unique_ptr<TFormEventNotification> FEventNotifications;
    // The diagnostics window follows the main window's connection while this lives.
    std::unique_ptr<QObject> FConnectionFollower;
    // The panels' activation hook as it was before this assembly set its own.
    std::function<void(TTovraPanel &)> FPreviousActivatePanel;
    QStringList FPlugged;
};

} // namespace qorv
