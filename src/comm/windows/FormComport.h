#pragma once
// The dialog "COM Port Setting": direct cable or modem, the COM port, the network flag and the
// Debug switch. OK stores the three file values; Debug is written as soon as its box changes, so
// Cancel does not undo it. The rules live in ComportChoice.h.
#include "comm/ComportChoice.h"
#include "foundation/RegIniObj.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QGroupBox;

namespace qorv {

class TFormComport : public QDialog
{
    Q_OBJECT

public:
    TFormComport(TPropComPort &setting, TRegIniObj &registry, QWidget *parent = nullptr);

    QCheckBox *UseComPortBox() const { return cbUseComPort; }
    QCheckBox *UseNetworkBox() const { return cbUseNetwork; }
    QCheckBox *DebugBox() const { return cbDebug; }
    QGroupBox *PortGroup() const { return rgComport; }
    QButtonGroup *PortButtons() const { return FPorts; }

    void accept() override;

private:
    TPropComPort &FSetting;
    QCheckBox *cbUseComPort;
    QCheckBox *cbUseNetwork;
    QCheckBox *cbDebug;
    QGroupBox *rgComport;
    QButtonGroup *FPorts;
};

} // namespace qorv
