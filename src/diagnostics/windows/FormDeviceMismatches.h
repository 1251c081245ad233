#pragma once
// The device mismatch window: for one loop, the devices the panel reported that the project lacks
// ("Unconfigured") and the project's devices the panel did not report ("Uninstalled"), each list
// with its total. The loop map window opens it modally.
#include "diagnostics/windows/DeviceMismatchRules.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace qorv {

class TFormDeviceMismatches : public QDialog
{
    Q_OBJECT
public:
    static constexpr int HelpContext = 10;

    explicit TFormDeviceMismatches(QWidget *parent = nullptr);

    void SetActualPanel(TTovraPanel *Panel) { FRules.SetActualPanel(Panel); }
    void SetExpectedPanel(TTovraPanel *Panel) { FRules.SetExpectedPanel(Panel); }
    void SetLoop(int Loop) { FRules.SetLoop(Loop); }

    // Fills both lists for the edition in use; nothing until both panels and the loop are set.
    void Fill();

    QTableWidget *sgUnconfigured() const { return FUnconfigured; }
    QTableWidget *sgUninstalled() const { return FUninstalled; }
    QLabel *UnconfiguredTotal() const { return FUnconfiguredTotal; }
    QLabel *UninstalledTotal() const { return FUninstalledTotal; }
    QPushButton *btnOk() const { return FOk; }
    QPushButton *btnHelp() const { return FHelp; }

signals:
    // The Help button asks for the window's help context (HelpContext); whoever opens the window
    // opens the help.
    void HelpRequested(int Context);

protected:
    void showEvent(QShowEvent *Event) override;

private:
    void ShowList(QTableWidget *Grid, QLabel *Total, const TMismatchList &List);

    TDeviceMismatches FRules;
    QTableWidget *FUnconfigured;
    QTableWidget *FUninstalled;
    QLabel *FUnconfiguredTotal;
    QLabel *FUninstalledTotal;
    QPushButton *FOk;
    QPushButton *FHelp;
};

} // namespace qorv
