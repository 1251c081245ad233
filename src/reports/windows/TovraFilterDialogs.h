#pragma once
// The addressable panel's report filter dialogs as the panels ask for them: the history dialog is
// made for each history report; the walk-test, sensitivity and device-status dialogs are made once
// and keep the user's last choices. The start-up makes one of these, with the main window as the
// dialogs' parent, and sets it as PanelServices().TovraFilters.
#include "panels/TovraReportFilters.h"
#include "reports/windows/FormBaseFilter.h"

#include <QPointer>

namespace qorv {

class TTovraFilterDialogs : public ITovraReportFilters
{
public:
    explicit TTovraFilterDialogs(QWidget *MainWindow = nullptr);
    ~TTovraFilterDialogs() override;
    TTovraFilterDialogs(const TTovraFilterDialogs &) = delete;
    TTovraFilterDialogs &operator=(const TTovraFilterDialogs &) = delete;

    std::optional<TDateFilterChoice> AskHistoryFilter() override;
    std::optional<TDateFilterChoice> AskWalkTestFilter() override;
    std::optional<TDeviceStatusChoice> AskDeviceStatusFilter() override;
    std::optional<int> AskSensitivityFilter() override;

    TFormWalkTestFilter &WalkTestDialog() const { return *FWalkTest; }
    TFormSensitivityFilter &SensitivityDialog() const { return *FSensitivity; }
    TFormDeviceStatusFilter &DeviceStatusDialog() const { return *FDeviceStatus; }

private:
    QWidget *FMainWindow;
    // Children of the main window when there is one: whichever of the two goes first takes them.
    QPointer<TFormWalkTestFilter> FWalkTest;
    QPointer<TFormSensitivityFilter> FSensitivity;
    QPointer<TFormDeviceStatusFilter> FDeviceStatus;
};

} // namespace qorv
