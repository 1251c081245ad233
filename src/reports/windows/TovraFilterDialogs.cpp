#include "reports/windows/TovraFilterDialogs.h"

#include "foundation/PanelWindowHold.h"
#include "reports/windows/FormBaseFilter.h"

namespace qorv {

TTovraFilterDialogs::TTovraFilterDialogs(QWidget *MainWindow)
    : FMainWindow(MainWindow), FWalkTest(new TFormWalkTestFilter(MainWindow)),
      FSensitivity(new TFormSensitivityFilter(MainWindow)), FDeviceStatus(new TFormDeviceStatusFilter(MainWindow))
{
}

TTovraFilterDialogs::~TTovraFilterDialogs()
{
    delete FWalkTest.data();
    delete FSensitivity.data();
    delete FDeviceStatus.data();
}

namespace {

// A dialog the main window already took with it answers as cancelled. The report it filters is
// made of a panel's objects: the dialog holds the open panels (one that had to let go of them
// answers as cancelled too).
bool Confirmed(QDialog *Shown)
{
    if (!Shown)
        return false;
    const TPanelWindowHold hold(*Shown);
    return Shown->exec() == QDialog::Accepted && !hold.LetGo();
}

} // namespace

std::optional<TDateFilterChoice> TTovraFilterDialogs::AskHistoryFilter()
{
    TFormHistoryFilter dialog(FMainWindow);
    if (!Confirmed(&dialog))
        return std::nullopt;
    return dialog.Rules().Choice();
}

std::optional<TDateFilterChoice> TTovraFilterDialogs::AskWalkTestFilter()
{
    if (!Confirmed(FWalkTest.data()))
        return std::nullopt;
    return FWalkTest->Rules().Choice();
}

std::optional<TDeviceStatusChoice> TTovraFilterDialogs::AskDeviceStatusFilter()
{
    if (!Confirmed(FDeviceStatus.data()))
        return std::nullopt;
    return FDeviceStatus->Rules().Choice();
}

std::optional<int> TTovraFilterDialogs::AskSensitivityFilter()
{
    if (!Confirmed(FSensitivity.data()))
        return std::nullopt;
    return FSensitivity->Rules().Choice();
}

} // namespace qorv
