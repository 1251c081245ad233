#include "comm/windows/FormTFTPServer.h"

#include "foundation/Common.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace qorv {

void TBellSoundPlayer::Play(const QString &) { QApplication::beep(); }

TFormTFTPServer::TFormTFTPServer(QWidget *parent, ISoundPlayer *sounds, IClock &clock, const QHostAddress &address,
                                 std::optional<quint16> port)
    : QDialog(parent), FSession(sounds ? *sounds : FBell, clock)
{
    setWindowTitle(Tx("TFTP Firmware Transfer"));
    auto *label = new QLabel(Tx("File Path"), this);
    edFilePath = new QLineEdit(this);
    edFilePath->setObjectName(QStringLiteral("edFilePath"));
    sbLaunchFilePicker = new QToolButton(this);
    sbLaunchFilePicker->setObjectName(QStringLiteral("sbLaunchFilePicker"));
    sbLaunchFilePicker->setText(QStringLiteral("..."));
    auto *btbnClose = new QPushButton(Tx("Close"), this);
    btbnClose->setObjectName(QStringLiteral("btbnClose"));
    auto *myStatusBar = new QStatusBar(this);
    myStatusBar->setObjectName(QStringLiteral("myStatusBar"));
    myStatusBar->setSizeGripEnabled(false);
    FStatusPanel = new QLabel(this);
    FStatusPanel->setMinimumWidth(170);
    myStatusBar->addWidget(FStatusPanel, 1);

    auto *pathRow = new QHBoxLayout;
    pathRow->addWidget(label);
    pathRow->addWidget(edFilePath, 1);
    pathRow->addWidget(sbLaunchFilePicker);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(btbnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(pathRow);
    layout->addLayout(buttonRow);
    layout->addWidget(myStatusBar);

    AskYesNo = [this](const QString &question) {
        return QMessageBox::warning(this, windowTitle(), question, QMessageBox::Yes | QMessageBox::No)
               != QMessageBox::No;
    };
    connect(btbnClose, &QPushButton::clicked, this, &QDialog::close);
    connect(sbLaunchFilePicker, &QToolButton::clicked, this, &TFormTFTPServer::LaunchFilePicker);
    connect(edFilePath, &QLineEdit::textChanged, this, [this](const QString &text) { FSession.SetFolder(text); });

    FSession.OnChanged = [this] { ShowState(); };
    FSession.Open(address, port);
    edFilePath->setText(FSession.Folder());
    ShowState();
    if (!FSession.Message().isEmpty())
        FStatusPanel->setToolTip(FSession.Message());
}

TFormTFTPServer::~TFormTFTPServer()
{
    FSession.OnChanged = nullptr;
    if (!FClosed)
        FSession.Close();
}

QString TFormTFTPServer::StatusText() const { return FStatusPanel->text(); }

void TFormTFTPServer::ShowState()
{
    FStatusPanel->setText(FSession.StatusText());
    edFilePath->setEnabled(FSession.FolderEditable());
    sbLaunchFilePicker->setEnabled(FSession.FolderEditable());
}

void TFormTFTPServer::LaunchFilePicker()
{
    const QString file = QFileDialog::getOpenFileName(this, Tx("Select Small Analog Image File"), edFilePath->text(),
                                                      QStringLiteral("Image files (*.BIN);;All files (*)"));
    if (!file.isEmpty())
        edFilePath->setText(TTftpServerSession::FolderOfChosenFile(file));
}

void TFormTFTPServer::closeEvent(QCloseEvent *event)
{
    const QString question = FSession.CloseQuestion();
    if (!question.isEmpty() && AskYesNo && !AskYesNo(question)) {
        event->ignore();
        return;
    }
    FSession.SetFolder(edFilePath->text());
    FSession.Close();
    FClosed = true;
    event->accept();
}

} // namespace qorv
