#pragma once
// A link over a byte link, opened the way the serial transport opens its port, with everything it
// reports recorded.
#include "comm/TovraBaseCommunication.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

#include <functional>

namespace qorv::test {

class TOpenableLink : public TTovraBaseCommunication
{
public:
    using TTovraBaseCommunication::TTovraBaseCommunication;
    void Connect() override
    {
        TTovraBaseCommunication::Connect();
        QString error;
        if (OpenPort(error)) {
            SetConnected(true);
            RaiseConnected();
        }
    }
};

struct TLinkError
{
    int Code;
    QString Text;
    bool operator==(const TLinkError &) const = default;
};

struct TTimedResult
{
    int Code;
    qint64 AtMs;
    bool operator==(const TTimedResult &) const = default;
};

// The status text a link shows each time it sends a frame again.
inline const QString RetransmitText = QStringLiteral("Retransmitting . . .");

// Everything a link reports, with results stamped by the clock.
struct TLinkRecorder
{
    QList<TTimedResult> Results;
    QStringList StatusTexts;
    QList<TLinkError> Errors;
    QList<QByteArray> Responses;
    QStringList Displayed;
    int SessionsInitiated = 0;
    int CallbackWaits = 0;
    int HangUps = 0;

    void Attach(TTovraBaseCommunication &link, const IClock &clock)
    {
        using L = TTovraBaseCommunication;
        QObject::connect(&link, &L::ResultRaised, [this, &clock](quint8 code) { Results.append({code, clock.NowMs()}); });
        QObject::connect(&link, &L::StatusTextShown, [this](const QString &t) { StatusTexts.append(t); });
        QObject::connect(&link, &L::LinkErrorReported, [this](int c, const QString &t) { Errors.append({c, t}); });
        link.SetOnResponse([this](const QByteArray &data) { Responses.append(data); });
        QObject::connect(&link, &L::PacketDisplayed, [this](const QString &t, bool) { Displayed.append(t); });
        QObject::connect(&link, &L::SessionInitiated, [this] { ++SessionsInitiated; });
        QObject::connect(&link, &TTovraBaseCommunication::ReplyReady, &link, &TTovraBaseCommunication::DispatchPanelReply);
        QObject::connect(&link, &TTovraBaseCommunication::CallbackWaitRequested, [this] { ++CallbackWaits; });
        QObject::connect(&link, &TTovraBaseCommunication::HangUpRequested, [this] { ++HangUps; });
    }
};

// Runs the posted events (the link's messages) until none is left.
inline void RunPostedEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Runs the event loop until `done` holds or the deadline passes; the result is `done()`. The loop
// sleeps until an event comes (a tick wakes it to look at the deadline), then runs every event that
// is pending before it looks at `done`, as a spinning loop did: a timed processEvents never waits (it
// drops WaitForMoreEvents), and the spinning took the processor from the simulator and from the
// other tests.
inline bool WaitUntil(const std::function<bool()> &done, int deadlineMs = 10000)
{
    const QDeadlineTimer deadline(deadlineMs);
    QTimer tick;
    tick.start(10);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return done();
}

inline QByteArray Hex(const char *text) { return QByteArray::fromHex(QByteArray(text).replace(' ', "")); }

} // namespace qorv::test
