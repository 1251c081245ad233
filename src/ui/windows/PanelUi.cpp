#include "ui/windows/PanelUi.h"

#include <QApplication>
#include <QWidget>

#include "ui/Prompter.h"
#include "ui/windows/FormWaiting.h"

namespace qorv {

void TPanelUi::ShowMessage(const QString &Text)
{
    ShowInformation(Text);
}

void TPanelUi::SetBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }

void TPanelUi::RestoreCursor() { QApplication::restoreOverrideCursor(); }

void TPanelUi::ShowWaitingNotice() { ShowWaitingWindow(); }

void TPanelUi::CloseWaitingNotice() { CloseWaitingWindow(); }

void TPanelUi::SetMainWindowEnabled(bool Enabled) { FMainWindow.setEnabled(Enabled); }

} // namespace qorv
