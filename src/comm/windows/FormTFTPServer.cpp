#include "comm/windows/FormTFTPServer.h"

#include "foundation/Common.h"
#include "foundation/controls/ElidedLabel.h"
#include "foundation/controls/WindowGeometry.h"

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

#include <algorithm>

namespace qorv {

namespace {

// A firmware image's name of the usual length, with its version: the status line has room for it.
const char UsualImageName[] = "FIRMWARE_2_13_0000.BIN";

} // namespace

void TBellSoundPlayer::Play(const QString &) { QApplication::beep(); }

TFormTFTPServer::TFormTFTPServer(QWidget *parent, ISoundPlayer *sounds, IClock &clock, const QString &address,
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
    FStatusPanel = new TElidedLabel(this);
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

    // The status line has room for each state's text with a file name of the usual length, the path
    // field for the folder it shows. A longer name asked for by a
    // client is shortened in its middle: the window keeps its width.
    int statusWidth = FStatusPanel->minimumWidth();
    for (int state = int(TTftpState::Listening); state <= int(TTftpState::Failed); ++state) {
        const QString text = TTftpServerSession::StatusTextOf(TTftpState(state), QLatin1String(UsualImageName));
        statusWidth = std::max(statusWidth, FStatusPanel->fontMetrics().horizontalAdvance(text));
    }
    FStatusPanel->setMinimumWidth(statusWidth);

    connect(&FSession, &TTftpServerSession::Changed, this, &TFormTFTPServer::ShowState);
    FSession.Open(address, port);
    SetFolder(FSession.Folder());
    ShowState();
    // On the bar, as the line's own tip is its whole text when that is shortened.
    if (!FSession.Message().isEmpty())
        myStatusBar->setToolTip(FSession.Message());
}

TFormTFTPServer::~TFormTFTPServer()
{
    // The window is going: closing the session is no change for it to show.
    disconnect(&FSession, nullptr, this, nullptr);
    if (!FClosed)
        FSession.Close();
}

QString TFormTFTPServer::StatusText() const { return FStatusPanel->FullText(); }

void TFormTFTPServer::SetFolder(const QString &Folder)
{
    edFilePath->setText(Folder);
    edFilePath->setMinimumWidth(std::max(edFilePath->minimumWidth(), LineEditWidthFor(*edFilePath, Folder)));
}

void TFormTFTPServer::ShowState()
{
    FStatusPanel->SetFullText(FSession.StatusText());
    edFilePath->setEnabled(FSession.FolderEditable());
    sbLaunchFilePicker->setEnabled(FSession.FolderEditable());
}

void TFormTFTPServer::LaunchFilePicker()
{
    const QString file = QFileDialog::getOpenFileName(this, Tx("Select Small Analog Image File"), edFilePath->text(),
                                                      QStringLiteral("Image files (*.BIN);;All files (*)"));
    if (!file.isEmpty())
        SetFolder(TTftpServerSession::FolderOfChosenFile(file));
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

#include "moc_FormTFTPServer.cpp"
