#pragma once
// What the window "TFTP Firmware Transfer" does, without the window: it runs the firmware server on
// the served folder, shows the server's state as a status text with its sound, returns to
// "Listening..." a minute after an end state, and keeps the folder in the setting FirmwarePath.
#include "comm/Clock.h"
#include "comm/links/TftpServer.h"

#include <QObject>
#include <QString>

#include <memory>

namespace qorv {

// Plays a system sound by its name without waiting for it.
class ISoundPlayer
{
public:
    virtual ~ISoundPlayer() = default;
    virtual void Play(const QString &systemSoundName) = 0;
};

enum class TTftpState { Listening = 0, Transferring = 1, FileNotFound = 2, Error = 3, Done = 4, Failed = 5 };

class TTftpServerSession : public QObject
{
    Q_OBJECT
public:
    static constexpr int RefreshMs = 60000;

    TTftpServerSession(ISoundPlayer &sounds, IClock &clock = SystemClock());
    ~TTftpServerSession();

    // Opens: the folder from FirmwarePath, then listening on the address ("127.0.0.1"; by default
    // the empty address, all local addresses) and port (by default the setting "TftpPort"). A port
    // that cannot be bound gives the error state and a message naming the port (Message); the window
    // stays usable.
    void Open(const QString &address = QString(), std::optional<quint16> port = std::nullopt);
    // Closes: the server stops and the folder is stored in FirmwarePath.
    void Close();

    TTftpState State() const { return FState; }
    QString StatusText() const { return FStatusText; }
    // The last message for the user (the port that could not be bound), empty when none.
    QString Message() const { return FMessage; }
    bool TransferInProgress() const { return FServer.RunningTransfers() > 0; }
    // The folder edit and its picker are usable exactly while no transfer runs.
    bool FolderEditable() const { return !TransferInProgress(); }
    QString Folder() const { return FServer.Folder(); }
    void SetFolder(const QString &folder) { FServer.SetFolder(folder); }
    // The folder of a file chosen in the picker, with its trailing separator.
    static QString FolderOfChosenFile(const QString &filePath);
    // The question asked before closing while a transfer runs; empty when the window may close.
    QString CloseQuestion() const;
    // The status text of a state, with the requested file's name where it names one.
    static QString StatusTextOf(TTftpState state, const QString &name = {});

    TTftpServer &Server() { return FServer; }

signals:
    // After every change of what the window shows.
    void Changed();

private:
    void Enter(TTftpState state, const QString &name = {});

    ISoundPlayer &FSounds;
    TTftpServer FServer;
    std::unique_ptr<ITimer> FRefresh;
    TTftpState FState = TTftpState::Listening;
    QString FStatusText;
    QString FMessage;
};

} // namespace qorv
