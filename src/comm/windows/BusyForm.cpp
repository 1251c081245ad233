/*
 * Keeps a modal notice on screen while a TTovraBusyWait runs, then reports how the wait ended.
 * Closing goes one way during a wait: Cancel and Escape both reach reject(), which cancels the
 * wait, and the wait's callback then closes the window.
 */
#include "comm/windows/BusyForm.h"

#include "comm/TovraSessionText.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qorv {


TBusyForm::TBusyForm(std::function<void(const QString &)> Log, IClock &Clock, QWidget *Parent)
    : QDialog(Parent), FWait(Clock, std::move(Log))
{
    setWindowTitle(Tx("Please Wait"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);
    Label1 = new QLabel(Tx("The system is busy. Please wait."), this);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    btnCancel = new QPushButton(Tx("Cancel"), this);
    connect(btnCancel, &QPushButton::clicked, this, &TBusyForm::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(btnCancel, 0, Qt::AlignHCenter);
}

void TBusyForm::Wait(TTovraBaseCommunication &Link, std::function<void(bool Completed)> Then)
{
    FWait.Wait(Link, [this, Then = std::move(Then)](bool Completed) {
        // The window closes before Then runs, so whatever Then starts does not begin beneath an
        // application-modal window.
        QDialog::done(Completed ? Accepted : Rejected);
        if (Then)
            Then(Completed);
    });
    show();
}

void TBusyForm::reject()
{
    if (FWait.Waiting())
        FWait.Cancel(); // closes the window through the wait's end
    else
        QDialog::reject();
}

} // namespace qorv

#include "moc_BusyForm.cpp"
