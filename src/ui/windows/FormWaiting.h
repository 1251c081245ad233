#pragma once
// The waiting notice shown while a report or a panel document is prepared. One at a time: its
// creator sets the global FormWaiting, which closing the window empties; whether a waiting window
// exists is read from it. Work that can stop (the reading of a large project) offers a Cancel button
// on it; other work cannot be cancelled.
#include "foundation/IBusyNotice.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace qorv {

class TFormWaiting : public QWidget
{
    Q_OBJECT
public:
    explicit TFormWaiting(QWidget *parent = nullptr);

    void SetTitle(const QString &Text);
    QString Title() const;
    // Shows Cancel below the title while the work can stop, hides it after. Whether it was clicked
    // is kept until the notice closes.
    void OfferCancel(bool Offer);
    bool CancelAsked() const { return FCancelAsked; }
    QPushButton *CancelButton() const { return FCancel; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QLabel *FTitle;
    QPushButton *FCancel;
    bool FCancelAsked = false;
    // The window that was active when the notice came up: it is active again when the notice goes.
    QPointer<QWidget> FReturnTo;
};

extern QPointer<TFormWaiting> FormWaiting;

// Shows the waiting notice unless one is open: with Title, or its own ("Preparing Report . . .")
// when Title is empty; on top of Owner when one is given. A Cancellable notice is modal: while the
// work lets the events run, the user's input reaches its Cancel and no other window.
void ShowWaitingWindow(const QString &Title = QString(), QWidget *Owner = nullptr, bool Cancellable = false);
// Closes the open waiting notice, if any.
void CloseWaitingWindow();

// The hourglass over the application and this waiting notice (its own title).
IBusyNotice &WaitingNotice();

// The waiting notice of work on the project or its panels, on top of the main window. It comes up
// (and is the active window, where the window system makes it one) before the work and is painted
// at once; what a job posted meanwhile waits, as behind a question (PaintHoldingJobs).
class TMainWindowNotice : public IBusyNotice
{
public:
    explicit TMainWindowNotice(QWidget &Window) : FWindow(Window) {}
    // A Modal notice takes all of the user's input while the work lets the events run; a
    // Cancellable one offers Cancel (ShowWaitingWindow).
    void Show(const QString &Title, bool Modal, bool Cancellable);

    void SetBusyCursor() override;
    void RestoreCursor() override;
    void ShowWaitingNotice() override { Show(QString(), false, false); }
    void ShowTitledNotice(const QString &Title) override { Show(Title, false, false); }
    void CloseWaitingNotice() override { CloseWaitingWindow(); }

private:
    QWidget &FWindow;
};

} // namespace qorv
