#include "comm/windows/CommStatusForm.h"
#include "comm/JobHold.h"
#include "comm/ListenerFaults.h"

#include "comm/TovraBaseCommunication.h"
#include "comm/TovraSessionManager.h"
#include "comm/TovraSessionText.h"
#include "foundation/controls/WindowGeometry.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include <exception>

namespace qorv {


namespace {

QLabel *BoldLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

TCommStatusForm::TCommStatusForm(QWidget *Parent) : QDialog(Parent)
{
    setWindowTitle(Tx("Communication Status"));
    // Above the main window it belongs to (see SetOwnerWindow), not above every other window: a
    // question or a report opened meanwhile comes in front of it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    FEventLog = new QTextEdit(this);
    FEventLog->setAccessibleName(Tx("Communication Log"));
    FEventLog->setReadOnly(true);
    FEventLog->setLineWrapMode(QTextEdit::NoWrap);
    FEventLog->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FEventLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Label1 = BoldLabel(Tx("Error Count:"), this);
    lblErrorCount = BoldLabel(QStringLiteral("0"), this);
    Label1->hide();
    lblErrorCount->hide();
    Label2 = BoldLabel(Tx("Retry Count:"), this);
    lblRetryCount = BoldLabel(QStringLiteral("0"), this);
    ProgressBar = new QProgressBar(this);
    ProgressBar->hide();
    btbnMulti = new QPushButton(Tx("Cancel"), this);
    QFont bold = btbnMulti->font();
    bold.setBold(true);
    btbnMulti->setFont(bold);
    btbnMulti->setAutoDefault(false);
    connect(btbnMulti, &QPushButton::clicked, this, [this] { ButtonClicked(); });

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Label1);
    bottom->addWidget(lblErrorCount);
    bottom->addSpacing(10);
    bottom->addWidget(Label2);
    bottom->addWidget(lblRetryCount);
    bottom->addStretch();
    bottom->addWidget(btbnMulti);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FEventLog);
    layout->addWidget(ProgressBar);
    layout->addLayout(bottom);
    resize(520, 360);

    // However the user closes the window (its button, Escape, the window manager's close), a
    // connection still being made ends with it, so nothing that waited for it runs unseen; then the
    // connection counts as declined (the session's ConnectDeclined).
    connect(this, &QDialog::finished, this, [this] {
        // A slot is the edge of the event loop: nothing may cross it.
        try {
            if (!FFinished && FManager)
                FManager->CancelConnect();
            if (FManager)
                FManager->DeclineConnect();
        } catch (const std::exception &e) {
            AddCommStatusLine(QString::fromStdString(e.what()));
        }
    });
    AskYesNo = [this](const QString &question) {
        return QMessageBox::information(this, windowTitle(), question, QMessageBox::Yes | QMessageBox::No)
               == QMessageBox::Yes;
    };
}

void TCommStatusForm::SetOwnerWindow(QWidget *Owner) { setParent(Owner, windowFlags()); }

void TCommStatusForm::ShowForJob()
{
    FEventLog->clear();
    FLog.Reset();
    ShowCounts();
    FFinished = false;
    // The manager's link of now: the one attached before may have been replaced and freed.
    if (FManager)
        FLink = FManager->Link();
    AttachLink(FLink, false);
    btbnMulti->setText(Tx("Cancel"));
    show();
    // Over the window that started the job, also a modal one (the loop map), whose user must see
    // and may cancel it; shown already for a job before, it is stood there anew.
    StandOverAsker(*this);
    raise();
    FEventLog->setFocus();
}

void TCommStatusForm::AttachLink(TTovraBaseCommunication *Link, bool Detach)
{
    if (Link)
        FLink = Link;
    if (!FLink)
        return;
    // The window hears the link it is attached to once, and stops hearing it when detached.
    disconnect(FLink, &TTovraBaseCommunication::LinkErrorReported, this, nullptr);
    disconnect(FLink, &TTovraBaseCommunication::StatusTextShown, this, nullptr);
    if (Detach)
        return;
    ListenTo(FLink, &TTovraBaseCommunication::LinkErrorReported, this,
             [this](int code, const QString &text) { ShowErrorLine(code, text); });
    ListenTo(FLink, &TTovraBaseCommunication::StatusTextShown, this, [this](const QString &text) { ShowInfoLine(text); });
}

void TCommStatusForm::AppendLine(const TStatusLine &Line)
{
    QTextCharFormat format;
    if (Line.Style != TStatusLineStyle::Normal) {
        format.setFontWeight(QFont::Bold);
        format.setFontPointSize(12);
        switch (Line.Style) {
        case TStatusLineStyle::Blue: format.setForeground(Qt::blue); break;
        case TStatusLineStyle::Red: format.setForeground(Qt::red); break;
        case TStatusLineStyle::Olive: format.setForeground(QColor(128, 128, 0)); break;
        case TStatusLineStyle::Normal: break;
        }
    }
    QTextCursor cursor(FEventLog->document());
    cursor.movePosition(QTextCursor::End);
    if (!FEventLog->document()->isEmpty())
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.insertText(Line.Text, format);
    FEventLog->setTextCursor(cursor);
}

void TCommStatusForm::AddCommStatusLine(const QString &Text) { AppendLine({Text}); }

void TCommStatusForm::ShowInfoLine(const QString &Text)
{
    AppendLine(FLog.InfoLine(Text));
    ShowCounts();
}

void TCommStatusForm::ShowErrorLine(int Code, const QString &Text)
{
    AppendLine(FLog.ErrorLine(Code, Text));
    ShowCounts();
}

void TCommStatusForm::ShowCounts()
{
    lblErrorCount->setText(QString::number(FLog.ErrorCount()));
    lblRetryCount->setText(QString::number(FLog.RetryCount()));
}

void TCommStatusForm::ClearClick()
{
    FLog.Reset();
    ShowCounts();
    FEventLog->clear();
}

void TCommStatusForm::Finish(const QString &Text)
{
    AppendLine(FLog.FinishLine(Text));
    btbnMulti->setText(Tx("Close"));
    FFinished = true;
    AttachLink(nullptr, true);
}

void TCommStatusForm::Reveal()
{
    if (!isVisible())
        show();
    raise();
}

void TCommStatusForm::ResetProgress()
{
    ProgressBar->setRange(0, 0);
    ProgressBar->setValue(0);
}

void TCommStatusForm::StepProgress() { ProgressBar->setValue(ProgressBar->value() + 1); }

void TCommStatusForm::SetProgressPosition(int Position) { ProgressBar->setValue(Position); }

void TCommStatusForm::ButtonClicked()
{
    // A slot is the edge of the event loop: nothing may cross it.
    try {
        if (FFinished || !FManager || TCommStatusLog::CancelOnlyCloses(FManager->State())) {
            // Cancel ends what it cancels: the close ends a connection still being made.
            close();
            return;
        }
        lower();
        // The job waits for the answer (JobHold.h), and one ended on Yes sees nothing it held.
        const TJobHold::TScope hold;
        // The user ended the job: it says "cancelled", and that only.
        if (AskYesNo && AskYesNo(Tx("Are you sure that you want to disconnect?")))
            FManager->CancelJob();
        raise();
    } catch (const std::exception &e) {
        AddCommStatusLine(QString::fromStdString(e.what()));
    }
}

void TCommStatusForm::keyPressEvent(QKeyEvent *Event)
{
    if (Event->key() == Qt::Key_Escape && Event->modifiers() == Qt::NoModifier) {
        btbnMulti->click();
        return;
    }
    QDialog::keyPressEvent(Event);
}

TCommStatusForm &GetCommStatusForm()
{
    static TCommStatusForm *form = new TCommStatusForm;
    return *form;
}

} // namespace qorv

#include "moc_CommStatusForm.cpp"
