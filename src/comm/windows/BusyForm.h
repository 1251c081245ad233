#pragma once
// The window "Please Wait" (TBusyForm): shown before a job while an earlier request is still
// outstanding; it closes itself once the link is free, and its Cancel abandons the job. The rule is
// TTovraBusyWait's; this window only shows it.
#include "comm/TovraBusyWait.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace qorv {

class TBusyForm : public QDialog, public ITovraBusyWaiter
{
    Q_OBJECT

public:
    // Log: the Communication Status log, where "Busy timer" lines go.
    explicit TBusyForm(std::function<void(const QString &)> Log, IClock &Clock = SystemClock(),
                       QWidget *Parent = nullptr);

    // Shows the window (modal to the application) and waits; Then runs once the link is free (true)
    // or the user cancelled (false).
    void Wait(TTovraBaseCommunication &Link, std::function<void(bool Completed)> Then) override;
    void reject() override;

    QPushButton *CancelButton() const { return btnCancel; }

private:
    TTovraBusyWait FWait;
    QLabel *Label1;
    QPushButton *btnCancel;
};

} // namespace qorv
