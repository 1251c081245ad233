#pragma once
// What the panels show of themselves, over the main window's shared windows (their messages go to
// the program's prompter): the hourglass, the waiting notice ("Preparing Report . . ."), pending
// events without user input, and the main window disabled around a report that stays on top.
#include "panels/PanelServices.h"

class QWidget;

namespace qorv {

class TPanelUi : public IPanelUi
{
public:
    explicit TPanelUi(QWidget &MainWindow) : FMainWindow(MainWindow) {}

    void SetBusyCursor() override;
    void RestoreCursor() override;
    void ShowWaitingNotice() override;
    void CloseWaitingNotice() override;
    void SetMainWindowEnabled(bool Enabled) override;

private:
    QWidget &FMainWindow;
};

} // namespace qorv
