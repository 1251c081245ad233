/*
 * Turns the firmware server's signals into the state, status text and sound that a window shows.
 * State changes from the server, from Open and from the refresh timer go through Enter, which sets
 * state and text together, starts or stops the timer and emits Changed. Open takes the folder from
 * the settings before it listens, and Close writes back whichever folder the server then has.
 */
#include "comm/links/TftpServerSession.h"

#include "foundation/Common.h"
#include "foundation/RegIniObj.h"

#include <QDir>
#include <QFileInfo>

namespace qorv {

namespace {

// StateLooks is indexed by the value of TTftpState, so its rows must keep the enum's order:
// FileNotFound = 2 is the third row.
struct TStateLook
{
    const char *Sound; // nullptr: none
    const char *Text;  // "%s": the name
};

// Per state: its sound and its status text.
constexpr TStateLook StateLooks[] = {
    {nullptr, "Listening..."},
    {"DeviceConnect", "Transferring: %s"},
    {"SystemExclamation", "The file \"%s\" cannot be found at the specified location."},
    {"SystemHand", "Unexpected error!"},
    {"SystemAsterisk", "Transfer completed successfully"},
    {"DeviceFail", "Transfer failed!!"},
};

} // namespace

TTftpServerSession::TTftpServerSession(ISoundPlayer &sounds, IClock &clock)
    : FSounds(sounds), FServer(clock), FRefresh(clock.CreateTimer())
{
    FRefresh->OnExpired = [this] { Enter(TTftpState::Listening); };
    QObject::connect(&FServer, &TTftpServer::ReadRequested, [this](const QString &name) {
        Enter(TTftpState::Transferring, name);
    });
    QObject::connect(&FServer, &TTftpServer::FileNotFound, [this](const QString &name) {
        Enter(TTftpState::FileNotFound, name);
    });
    // ReadRequested has already entered Transferring, but only now does the server count the
    // transfer, so FolderEditable and CloseQuestion have new answers.
    QObject::connect(&FServer, &TTftpServer::TransferStarted, this, &TTftpServerSession::Changed);
    QObject::connect(&FServer, &TTftpServer::RequestFailed, [this](const QString &) { Enter(TTftpState::Error); });
    QObject::connect(&FServer, &TTftpServer::TransferEnded, [this](bool succeeded) {
        Enter(succeeded ? TTftpState::Done : TTftpState::Failed);
    });
}

TTftpServerSession::~TTftpServerSession()
{
    // The timer and the server are destroyed after this body, and their handlers capture this.
    FRefresh->OnExpired = nullptr;
    QObject::disconnect(&FServer, nullptr, nullptr, nullptr);
}

void TTftpServerSession::Open(const QString &address, std::optional<quint16> port)
{
    FServer.SetFolder(RegIniObj ? RegIniObj->ReadFirmwarePath() : QDir::homePath());
    // A given port of 0 counts as a value: it asks for any free port instead of the setting's.
    const quint16 listenPort = port.value_or(TTftpServer::ConfiguredPort());
    QString error;
    if (!FServer.Listen(address, listenPort, error)) {
        // Set before Enter, so that a listener to Changed already finds it.
        FMessage = QStringLiteral("The TFTP server cannot listen on UDP port %1: %2").arg(listenPort).arg(error);
        Enter(TTftpState::Error);
        return;
    }
    Enter(TTftpState::Listening);
}

void TTftpServerSession::Close()
{
    FRefresh->Stop();
    FServer.Close();
    if (RegIniObj)
        RegIniObj->WriteFirmwarePath(FServer.Folder());
}

QString TTftpServerSession::FolderOfChosenFile(const QString &filePath)
{
    // "/srv/fw/a.bin" gives "/srv/fw/"; a file in the root gives "/", which gets no second
    // separator.
    QString folder = QFileInfo(filePath).absolutePath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString TTftpServerSession::CloseQuestion() const
{
    return TransferInProgress() ? Tx("A file transfer is in progress.  Are you sure that you want to exit?")
                                : QString();
}

QString TTftpServerSession::StatusTextOf(TTftpState state, const QString &name)
{
    // The name goes in after Tx, which thus sees just the fixed text; a text without %s leaves the
    // name out.
    return Tx(StateLooks[int(state)].Text).replace(QLatin1String("%s"), name);
}

void TTftpServerSession::Enter(TTftpState state, const QString &name)
{
    const TStateLook &look = StateLooks[int(state)];
    FState = state;
    FStatusText = StatusTextOf(state, name);
    if (look.Sound)
        FSounds.Play(QString::fromLatin1(look.Sound));
    // An end state returns to listening a minute later; a new request changes the state at once.
    if (state == TTftpState::Listening || state == TTftpState::Transferring)
        FRefresh->Stop();
    else
        FRefresh->Start(RefreshMs);
    emit Changed();
}

} // namespace qorv

#include "moc_TftpServerSession.cpp"
