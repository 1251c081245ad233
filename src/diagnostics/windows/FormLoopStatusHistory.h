#pragma once
// The loop-status history window: every change of the loop-status bits that the loop-status
// manager's history holds, built once when shown; "Clear" keeps only the newest and oldest items.
#include <QDialog>

class QTreeWidget;
class QPushButton;

namespace qorv {

class TFormLoopStatus_History : public QDialog
{
    Q_OBJECT
public:
    // PanelName empty: the caption stays "LoopStatus History".
    explicit TFormLoopStatus_History(const QString &PanelName, QWidget *parent = nullptr);

    QTreeWidget *lvLoopStatus_History() const { return FList; }
    QPushButton *btnClear() const { return FClear; }

    // Fills the list from the manager's change list.
    void Fill();
    void Clear();

protected:
    void showEvent(QShowEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;

private:
    QTreeWidget *FList;
    QPushButton *FClear;
    bool FFilled = false;
};

} // namespace qorv
