#pragma once
// The window "Communication Status" (TCommStatusForm): the log of one addressable job with its
// error and retry counts, a progress bar, and one button that cancels the job or, once the job has
// ended, closes the window. Its rules live in TCommStatusLog; this class only shows them.
#include "comm/CommStatusLog.h"
#include "comm/TovraSessionServices.h"

#include <QDialog>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QTextEdit;

namespace qorv {

class TTovraSessionManager;

class TCommStatusForm : public QDialog, public ITovraStatusWindow
{
    Q_OBJECT

public:
    explicit TCommStatusForm(QWidget *Parent = nullptr);

    // The session whose job the window shows (the button's cancel and the window's close go to it).
    // A link of an earlier manager is forgotten: it went with its manager.
    void SetManager(TTovraSessionManager *Manager)
    {
        FManager = Manager;
        FLink = nullptr;
    }
    TTovraSessionManager *Manager() const { return FManager; }
    // The main window the window stays above (none: a window of its own). The owner gives the
    // window back (nullptr) before it goes, so the window is never freed with it.
    void SetOwnerWindow(QWidget *Owner);
    // Asks a Yes/No question; by default a message box.
    std::function<bool(const QString &Question)> AskYesNo;

    // ITovraStatusWindow
    void ShowForJob() override;
    void HideWindow() override { hide(); }
    void CloseWindow() override { close(); }
    void AttachLink(TTovraBaseCommunication *Link, bool Detach) override;
    void Finish(const QString &Text) override;
    bool Finished() const override { return FFinished; }
    void Reveal() override;
    void ResetProgress() override;
    void StepProgress() override;
    void SetProgressPosition(int Position) override;
    void AddLine(const QString &Text) override { AddCommStatusLine(Text); }

    void AddCommStatusLine(const QString &Text);
    void ShowInfoLine(const QString &Text);
    void ShowErrorLine(int Code, const QString &Text);
    void ClearClick();

    QTextEdit *EventLog() const { return FEventLog; }
    QLabel *ErrorCountLabel() const { return lblErrorCount; }
    QLabel *RetryCountLabel() const { return lblRetryCount; }
    QPushButton *MultiButton() const { return btbnMulti; }
    QProgressBar *Progress() const { return ProgressBar; }
    const TCommStatusLog &Log() const { return FLog; }

protected:
    // Escape is the button's key: it asks before it disconnects, as the button does.
    void keyPressEvent(QKeyEvent *Event) override;

private:
    void AppendLine(const TStatusLine &Line);
    void ButtonClicked();
    void ShowCounts();

    TCommStatusLog FLog;
    TTovraSessionManager *FManager = nullptr;
    TTovraBaseCommunication *FLink = nullptr;
    bool FFinished = false;
    QTextEdit *FEventLog;
    QLabel *Label1;
    QLabel *lblErrorCount;
    QLabel *Label2;
    QLabel *lblRetryCount;
    QProgressBar *ProgressBar;
    QPushButton *btbnMulti;
};

// The one Communication Status window, created on first use and kept.
TCommStatusForm &GetCommStatusForm();

} // namespace qorv
