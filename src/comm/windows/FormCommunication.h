#pragma once
// The window "Communication": the log of a conventional job (progress texts, errors that are not
// message boxes, frame dumps) with Hang Up and Exit. Its rules live in TCommunicationLog; this
// class only shows them.
#include "comm/CommunicationLog.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class QStatusBar;

namespace qorv {

class TFormCommunication : public QDialog
{
    Q_OBJECT

public:
    // Errors shown as messages are told through prompter.
    explicit TFormCommunication(IPrompter &prompter, QWidget *parent = nullptr, IClock &clock = SystemClock());

    TCommunicationLog &Log() { return FLog; }
    void SetCommunication(IConvCommunication *communication) { FLog.SetCommunication(communication); }
    void SetPanel(TPanelBase *panel) { FLog.SetPanel(panel); }
    void SetPendingOperation(int code) { FLog.SetPendingOperation(code); }
    void ClearLogAndConnect() { FLog.ClearLogAndConnect(); }

    QPlainTextEdit *Memo() const { return MemoComm; }
    QPushButton *HangUpButton() const { return btnHangUp; }
    QPushButton *ExitButton() const { return btnExit; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    TCommunicationLog FLog;
    QPlainTextEdit *MemoComm;
    QPushButton *btnHangUp;
    QPushButton *btnExit;
    QStatusBar *StatusBar;
};

} // namespace qorv
