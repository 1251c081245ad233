#pragma once
// The window that lets the user pick which project device an actual device is: the project's
// devices of the loop that may be it, one a row. OK copies the actual device's identity to the
// chosen one (SelectExpectedRules / MapActions hold the rules).
#include <QDialog>

#include <vector>

class QPushButton;
class QTableWidget;

namespace qorv {

struct TMapContext;
class TPropDevice;

class TFormSelectExpected : public QDialog
{
    Q_OBJECT
public:
    TFormSelectExpected(TMapContext &Context, TPropDevice &Actual, QWidget *parent = nullptr);

    // Lists the candidates (done on show; callable before).
    void Fill();
    int DeviceCount() const { return int(FDevices.size()); }
    QTableWidget *DeviceGrid() const { return FGrid; }
    QPushButton *btnOk() const { return FOk; }
    QPushButton *btnCancel() const { return FCancel; }
    // The row's device becomes the chosen one and takes the identity; without a device the window
    // closes as Cancel.
    void OkClick();

protected:
    void showEvent(QShowEvent *Event) override;

private:
    TMapContext &FContext;
    TPropDevice &FActual;
    std::vector<TPropDevice *> FDevices;
    bool FFilled = false;
    QTableWidget *FGrid;
    QPushButton *FOk;
    QPushButton *FCancel;
    QPushButton *FHelp;
};

} // namespace qorv
