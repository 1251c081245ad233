/*
 * Shows the text a TCommunicationLog emits and passes the user's Hang Up back to it. The
 * constructor builds a window of fixed size and ties the log's signals to the memo, so logged text
 * reaches the screen through LineAdded and Cleared. Each show event centres the window and then
 * tells the log through Shown().
 */
#include "comm/windows/FormCommunication.h"

#include "foundation/Common.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>

namespace qorv {

TFormCommunication::TFormCommunication(IPrompter &prompter, QWidget *parent, IClock &clock)
    : QDialog(parent), FLog(clock, prompter)
{
    setObjectName(QStringLiteral("FormCommunication"));
    setWindowTitle(Tx("Communication"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    MemoComm = new QPlainTextEdit(this);
    MemoComm->setObjectName(QStringLiteral("MemoComm"));
    MemoComm->setReadOnly(true);
    MemoComm->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The memo drops its oldest lines by itself once it holds MaxLines, so a long job cannot grow
    // it without end.
    MemoComm->setMaximumBlockCount(TCommunicationLog::MaxLines);
    QFont bold = MemoComm->font();
    bold.setBold(true);
    MemoComm->setFont(bold);
    btnHangUp = new QPushButton(Tx("Hang Up"), this);
    btnHangUp->setObjectName(QStringLiteral("btnHangUp"));
    btnExit = new QPushButton(Tx("Exit"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnHangUp);
    buttons->addWidget(btnExit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(MemoComm);
    layout->addLayout(buttons);
    layout->addWidget(StatusBar);
    resize(520, 420);
    setFixedSize(size());

    connect(&FLog, &TCommunicationLog::LineAdded, MemoComm, &QPlainTextEdit::appendPlainText);
    connect(&FLog, &TCommunicationLog::Cleared, MemoComm, &QPlainTextEdit::clear);
    connect(btnHangUp, &QPushButton::clicked, this, [this] { FLog.HangUpClick(); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::close);
}

void TFormCommunication::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // rect() starts at 0,0, so its centre is the offset from the window's corner to its middle. On
    // a 1920x1040 area at 0,0 the centres are 959,519 and 259,209, and the 520x420 window moves to
    // 700,310.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    FLog.Shown();
}

} // namespace qorv

#include "moc_FormCommunication.cpp"
