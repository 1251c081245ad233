/*
 * Passes cursor and waiting-notice requests on to WaitingNotice(); its only state is the reference
 * to the main window, which must outlive this object.
 */
#include "ui/windows/PanelUi.h"

#include <QWidget>

#include "ui/windows/FormWaiting.h"

namespace qorv {

void TPanelUi::SetBusyCursor() { WaitingNotice().SetBusyCursor(); }

void TPanelUi::RestoreCursor() { WaitingNotice().RestoreCursor(); }

void TPanelUi::ShowWaitingNotice() { WaitingNotice().ShowWaitingNotice(); }

void TPanelUi::CloseWaitingNotice() { WaitingNotice().CloseWaitingNotice(); }

void TPanelUi::SetMainWindowEnabled(bool Enabled) { FMainWindow.setEnabled(Enabled); }

} // namespace qorv
