#pragma once
// The program put together: the main window's editors, loop device window, diagnostics window and
// report service are the real windows. The program's main makes one after the main window's
// start-up and keeps it while the window runs; its end withdraws what it published.
#include <memory>

namespace qorv {

class TFormQORV;
class TPanelReportBridge;

class TProgramAssembly
{
public:
    explicit TProgramAssembly(TFormQORV &Window);
    ~TProgramAssembly();
    TProgramAssembly(const TProgramAssembly &) = delete;
    TProgramAssembly &operator=(const TProgramAssembly &) = delete;

    TPanelReportBridge &Reports() const { return *FReports; }

private:
    void PlugEditors();
    void PlugDiagnostics();
    void PlugReports();

    TFormQORV &FWindow;
    std::unique_ptr<TPanelReportBridge> FReports;
};

} // namespace qorv
