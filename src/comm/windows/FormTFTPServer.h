#pragma once
// The window "TFTP Firmware Transfer": while it is open the firmware server listens and serves the
// files of the folder in its edit; the status bar shows the server's state. Its rules live in
// TTftpServerSession; this class only shows them.
#include "comm/links/TftpServerSession.h"

#include <QDialog>

#include <functional>
#include <optional>

class QLineEdit;
class QToolButton;

namespace qorv {

class TElidedLabel;

// Plays the system sounds of the window. There is no sound theme of our own yet: every named
// sound is the desktop's bell.
class TBellSoundPlayer : public ISoundPlayer
{
public:
    void Play(const QString &systemSoundName) override;
};

class TFormTFTPServer : public QDialog
{
    Q_OBJECT

public:
    // sounds and clock: the window's own when not given. address and port: where the server
    // listens ("127.0.0.1"; all local addresses and the setting "TftpPort" when not given).
    explicit TFormTFTPServer(QWidget *parent = nullptr, ISoundPlayer *sounds = nullptr,
                             IClock &clock = SystemClock(), const QString &address = QString(),
                             std::optional<quint16> port = std::nullopt);
    ~TFormTFTPServer() override;

    TTftpServerSession &Session() { return FSession; }
    QLineEdit *FilePathEdit() const { return edFilePath; }
    QString StatusText() const;
    // Asks a Yes/No question; true for Yes. A message box unless a test sets its own.
    std::function<bool(const QString &question)> AskYesNo;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void ShowState();
    void LaunchFilePicker();
    // Shows Folder in the path field, which becomes wide enough for it.
    void SetFolder(const QString &Folder);

    TBellSoundPlayer FBell;
    TTftpServerSession FSession;
    QLineEdit *edFilePath;
    QToolButton *sbLaunchFilePicker;
    TElidedLabel *FStatusPanel;
    bool FClosed = false;
};

} // namespace qorv
