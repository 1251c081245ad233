#pragma once
// The Communication page of the addressable replica: the connection method, its three pictures that
// open the method's settings, Connect, Write to panel, Read from panel, help, and the two red hints.
class QWidget;

namespace qorv {

// Fills the page's background panel (pnlTovraCommunication).
void BuildTovraCommunicationSheet(QWidget *Panel);

} // namespace qorv
