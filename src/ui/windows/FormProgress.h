#pragma once
// The progress window: a one-line text, optionally with a bar, shown modally while the caller's
// work runs inside it. At most one is open; the functions below reach it through FormProgress and
// do nothing while none is open. It cannot be cancelled.
#include <QDialog>
#include <QPointer>

#include <exception>
#include <functional>

class QLabel;
class QProgressBar;
class QTimer;

namespace qorv {

class TFormProgress : public QDialog
{
    Q_OBJECT
public:
    TFormProgress(const QString &Text, bool ShowBar, std::function<void()> Work, QWidget *parent = nullptr);

    void SetText(const QString &Text);
    QLabel *Label() const { return FLabel; }
    QProgressBar *Bar() const { return FBar; }
    // What the work raised, if it raised.
    std::exception_ptr Failure() const { return FFailure; }

protected:
    void paintEvent(QPaintEvent *Event) override;

private:
    void Execute();

    QLabel *FLabel;
    QProgressBar *FBar;
    QTimer *FExecute;
    std::function<void()> FWork;
    std::exception_ptr FFailure;
    bool FStarted = false;
};

extern QPointer<TFormProgress> FormProgress;

// Shows the window modally, runs Work once the window has painted and returns when it has run. What
// Work raises reaches the caller, after the window is gone and the cursor restored.
void ShowProgress(const QString &Text, bool ShowBar, const std::function<void()> &Work);
void SetProgressText(const QString &Text);
void SetProgressMax(int N);
void SetProgressPosition(int N);

} // namespace qorv
