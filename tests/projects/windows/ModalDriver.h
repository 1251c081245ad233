#pragma once
// Plays a user at modal windows: each step runs on the next modal window that opens (a new one, not
// the one the previous step handled, unless that one closed since), checked by a timer while the modal loop runs.
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>

namespace qorv::test {

class ModalDriver : public QObject
{
public:
    using Step = std::function<void(QWidget *Modal)>;

    ModalDriver()
    {
        FTimer.setInterval(5);
        QObject::connect(&FTimer, &QTimer::timeout, this, [this] { Poll(); });
        FTimer.start();
    }
    void Then(Step Action) { FSteps.push_back(std::move(Action)); }
    // A message box: its text is kept, and it is closed.
    void ThenMessage()
    {
        Then([this](QWidget *Modal) {
            if (auto *box = qobject_cast<QMessageBox *>(Modal))
                Messages.append(box->text());
            Modal->close();
        });
    }
    bool Done() const { return FSteps.empty(); }

    QStringList Messages;
    QStringList Titles; // of every modal window handled

private:
    void Poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == FLast || FSteps.empty())
            return;
        FLast = modal;
        // A window shown again (the logon window's next try) counts as new once it has closed.
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            QObject::connect(dialog, &QDialog::finished, this, [this, dialog] {
                if (FLast == dialog)
                    FLast = nullptr;
            }, Qt::SingleShotConnection);
        Titles.append(modal->windowTitle());
        Step step = std::move(FSteps.front());
        FSteps.pop_front();
        step(modal);
    }

    QTimer FTimer;
    std::deque<Step> FSteps;
    QPointer<QWidget> FLast;
};

} // namespace qorv::test
