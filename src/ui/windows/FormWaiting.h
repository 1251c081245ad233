#pragma once
// The waiting notice shown while a report or a panel document is prepared. One at a time: its
// creator sets the global FormWaiting, which closing the window empties; whether a waiting window
// exists is read from it. It cannot be cancelled.
#include "foundation/IBusyNotice.h"

#include "foundation/IBusyNotice.h"

#include <QPointer>
#include <QWidget>

class QLabel;

namespace qorv {

class TFormWaiting : public QWidget
{
    Q_OBJECT
public:
    explicit TFormWaiting(QWidget *parent = nullptr);

    void SetTitle(const QString &Text);
    QString Title() const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QLabel *FTitle;
    // The window that was active when the notice came up: it is active again when the notice goes.
    QPointer<QWidget> FReturnTo;
};

extern QPointer<TFormWaiting> FormWaiting;

// Shows the waiting notice unless one is open: with Title, or its own ("Preparing Report . . .")
// when Title is empty; on top of Owner when one is given.
void ShowWaitingWindow(const QString &Title = QString(), QWidget *Owner = nullptr);
// Closes the open waiting notice, if any.
void CloseWaitingWindow();

// The hourglass over the application and this waiting notice (its own title).
IBusyNotice &WaitingNotice();

// The hourglass over the application and this waiting notice (its own title).
IBusyNotice &WaitingNotice();

} // namespace qorv
