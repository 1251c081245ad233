#pragma once
// The dialog "COM Port Setting": direct cable or modem, the serial port, the network flag and the
// Debug switch. OK stores the three file values; Debug is written as soon as its box changes, so
// Cancel does not undo it. The port is picked from the machine's serial ports or typed as a device
// path (pseudo-terminals are not listed); OK asks before it keeps a path with no device behind it.
// The rules live in ComportChoice.h.
#include "comm/ComportChoice.h"
#include "foundation/RegIniObj.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;

namespace qorv {

class TFormComport : public QDialog
{
    Q_OBJECT

public:
    // Ports: the machine's serial ports (MachineSerialPorts in the program).
    TFormComport(TPropComPort &setting, TRegIniObj &registry, const QList<TSerialPortEntry> &Ports,
                 QWidget *parent = nullptr);

    QCheckBox *UseComPortBox() const { return cbUseComPort; }
    QCheckBox *UseNetworkBox() const { return cbUseNetwork; }
    QCheckBox *DebugBox() const { return cbDebug; }
    QGroupBox *PortGroup() const { return rgComport; }
    // Editable: its text is the device path of the port.
    QComboBox *PortBox() const { return cbPort; }
    QPushButton *OkButton() const { return FOk; }

    // The device path the port box names.
    QString ChosenDevice() const;

    void accept() override;

private:
    TPropComPort &FSetting;
    QCheckBox *cbUseComPort;
    QCheckBox *cbUseNetwork;
    QCheckBox *cbDebug;
    QGroupBox *rgComport;
    QComboBox *cbPort;
    QPushButton *FOk;
};

} // namespace qorv
