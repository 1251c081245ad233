/*
 * Carries bytes between the simulator and a pseudo-terminal or TCP socket, with optional baud-rate
 * pacing. Bytes read from the system go through the inbound pacer and come out as the Received
 * signal; bytes given to Send go through the outbound pacer to the subclass's WriteNow. Without a
 * baud rate both paths run synchronously inside the caller. With one, a timer descriptor watched
 * by the event loop releases the queue, so the event loop must be running.
 */
#include "SimTransport.h"

#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <sys/timerfd.h>
#include <time.h>
#include <termios.h>
#include <utility>
#include <unistd.h>

namespace {

// Uses the same clock as the pacer's timer, so these values can serve directly as its absolute
// expiry times.
qint64 MonotonicUs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1'000'000 + now.tv_nsec / 1000;
}

} // namespace

Pacer::Pacer(std::function<void(const QByteArray &)> release, QObject *parent)
    : QObject(parent), FRelease(std::move(release))
{
    FTimer = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (FTimer < 0)
        qFatal("timerfd_create: %s", strerror(errno));
    FExpired = new QSocketNotifier(FTimer, QSocketNotifier::Read, this);
    connect(FExpired, &QSocketNotifier::activated, this, [this] {
        quint64 expirations = 0;
        // Reading the count makes the descriptor unreadable again; without it the notifier would
        // keep firing.
        while (::read(FTimer, &expirations, sizeof expirations) < 0 && errno == EINTR) {
        }
        Pump();
    });
}

Pacer::~Pacer()
{
    // The notifier must go before its descriptor is closed, so that it never watches a closed one.
    delete FExpired;
    ::close(FTimer);
}

void Pacer::Push(const QByteArray &bytes)
{
    if (FBaud <= 0) {
        FRelease(bytes);
        return;
    }
    // After an idle spell the line time moves up to now. Otherwise the idle time would count as
    // transmission time and a new burst would be released at once.
    if (FQueue.isEmpty())
        FReleasedAtUs = qMax(FReleasedAtUs, MonotonicUs());
    FQueue += bytes;
    Pump();
}

void Pacer::Clear()
{
    FQueue.clear();
    Arm(0);
}

void Pacer::Pump()
{
    if (FQueue.isEmpty())
        return;
    if (FBaud <= 0) { // pacing switched off with bytes still on the line
        Arm(0);
        FRelease(std::exchange(FQueue, QByteArray()));
        return;
    }
    const qint64 nowUs = MonotonicUs();
    // Ten bits a byte, in microseconds: 4166 at 2400 baud, 86 at 115200. At the higher rate a
    // millisecond wake-up therefore releases about 11 bytes together.
    const qint64 byteUs = 10'000'000 / FBaud;
    qsizetype due = 0;
    while (due < FQueue.size() && FReleasedAtUs + byteUs <= nowUs) {
        // Advances by byte times rather than to the current time, so a late wake-up is caught up
        // and delays do not add up.
        FReleasedAtUs += byteUs;
        ++due;
    }
    if (due > 0) {
        const QByteArray out = FQueue.left(due);
        // The queue is updated before the callback, which may push more bytes into this pacer.
        FQueue.remove(0, due);
        FRelease(out);
    }
    if (FQueue.isEmpty()) {
        Arm(0);
        return;
    }
    // The next wake-up: in a millisecond, or when the last byte queued is through if that is sooner.
    const qint64 lastUs = FReleasedAtUs + byteUs * FQueue.size();
    Arm(qMin(lastUs, qMax(nowUs + 1000, FReleasedAtUs + byteUs)));
}

// Sets an absolute expiry, where 0 disarms the timer. For example, 2,500,000 becomes 2 s and
// 500,000,000 ns; a time already past fires at once.
void Pacer::Arm(qint64 atUs)
{
    itimerspec when{};
    if (atUs > 0) {
        when.it_value.tv_sec = atUs / 1'000'000;
        when.it_value.tv_nsec = (atUs % 1'000'000) * 1000;
    }
    timerfd_settime(FTimer, TFD_TIMER_ABSTIME, &when, nullptr);
}

SimTransport::SimTransport(QObject *parent)
    : QObject(parent), FIn([this](const QByteArray &b) { emit Received(b); }, this),
      FOut([this](const QByteArray &b) { WriteNow(b); }, this)
{
}

void SimTransport::SetBaud(int baud)
{
    FIn.SetBaud(baud);
    FOut.SetBaud(baud);
}

void SimTransport::Send(const QByteArray &bytes) { FOut.Push(bytes); }

PtyTransport::PtyTransport(QObject *parent) : SimTransport(parent) {}

PtyTransport::~PtyTransport() { Disconnect(); }

bool PtyTransport::Open(QString &error)
{
    char name[256] = {};
    if (openpty(&FMaster, &FSlave, name, nullptr, nullptr) != 0) {
        error = QString::fromLocal8Bit(strerror(errno));
        return false;
    }
    termios raw{};
    tcgetattr(FSlave, &raw);
    // Raw mode stops the terminal layer from echoing bytes, translating line ends or waiting for
    // whole lines, which would corrupt binary frames.
    cfmakeraw(&raw);
    tcsetattr(FSlave, TCSANOW, &raw);
    // ReadMaster reads until nothing is left, so the last read must return instead of blocking.
    fcntl(FMaster, F_SETFL, fcntl(FMaster, F_GETFL) | O_NONBLOCK);
    FSlavePath = QString::fromLocal8Bit(name);
    FNotifier = new QSocketNotifier(FMaster, QSocketNotifier::Read, this);
    connect(FNotifier, &QSocketNotifier::activated, this, &PtyTransport::ReadMaster);
    return true;
}

void PtyTransport::ReadMaster()
{
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(FMaster, buffer, sizeof buffer);
        if (n > 0) {
            // A receiver may call Disconnect from here; the descriptor is then -1, the next read
            // fails and the loop ends.
            Arrived(QByteArray(buffer, qsizetype(n)));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        return;
    }
}

void PtyTransport::WriteNow(const QByteArray &bytes)
{
    qsizetype done = 0;
    // Handles partial writes. When the buffer is full (EAGAIN) it retries at once, so the call
    // lasts until the reader makes room; another error abandons the rest.
    while (FMaster >= 0 && done < bytes.size()) {
        const ssize_t n = ::write(FMaster, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0)
            done += n;
        else if (n < 0 && errno != EINTR && errno != EAGAIN)
            return;
    }
}

void PtyTransport::Disconnect()
{
    if (FNotifier) {
        FNotifier->setEnabled(false);
        // Deletion is deferred because this may run inside the notifier's own signal. The null and
        // -1 resets make a second call harmless, as when the destructor follows an explicit
        // Disconnect.
        FNotifier->deleteLater();
        FNotifier = nullptr;
    }
    if (FMaster >= 0)
        ::close(FMaster);
    if (FSlave >= 0)
        ::close(FSlave);
    FMaster = FSlave = -1;
}

TcpTransport::TcpTransport(QObject *parent) : SimTransport(parent), FServer(new QTcpServer(this))
{
    connect(FServer, &QTcpServer::newConnection, this, &TcpTransport::Accept);
}

bool TcpTransport::Listen(QString &error)
{
    // Port 0 lets the system pick a free port, which Port() then reports.
    if (FServer->listen(QHostAddress(QHostAddress::LocalHost), 0))
        return true;
    error = FServer->errorString();
    return false;
}

quint16 TcpTransport::Port() const { return FServer->serverPort(); }

void TcpTransport::Accept()
{
    while (QTcpSocket *socket = FServer->nextPendingConnection()) {
        // One panel, one connection: a newer one replaces the old. The old one is let go first, since
        // abort() reports its disconnection at once.
        if (QTcpSocket *old = std::exchange(FSocket, nullptr)) {
            old->abort();
            old->deleteLater();
        }
        FSocket = socket;
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Arrived(socket->readAll()); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // Only the current socket clears the pointer, so the end of a replaced connection
            // cannot detach its successor.
            if (FSocket == socket)
                FSocket = nullptr;
            socket->deleteLater();
        });
    }
}

void TcpTransport::WriteNow(const QByteArray &bytes)
{
    if (FSocket) {
        FSocket->write(bytes);
        // Hands the bytes to the system now instead of on return to the event loop. With no client
        // connected they are dropped.
        FSocket->flush();
    }
}

void TcpTransport::Disconnect()
{
    if (FSocket)
        FSocket->disconnectFromHost();
}

#include "moc_SimTransport.cpp"
