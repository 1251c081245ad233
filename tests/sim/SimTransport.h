#pragma once
// Byte channels of the simulator: the master side of a pseudo-terminal pair and one TCP connection
// at a time on 127.0.0.1. Optional pacing makes every byte in and out take 10/baud seconds.
#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

class QSocketNotifier;
class QTcpServer;
class QTcpSocket;

// Releases bytes no faster than a line of the given baud rate (10 bits a byte); 0 means at once.
// A byte is released when its last bit is through: every millisecond while a run of bytes is on the
// line, and the run's last byte at its own time to the microsecond, so that the far side's answer is
// not held back by the simulator's clock (a millisecond a turn is several percent of a short frame).
class Pacer : public QObject
{
    Q_OBJECT
public:
    explicit Pacer(std::function<void(const QByteArray &)> release, QObject *parent = nullptr);
    ~Pacer() override;
    void SetBaud(int baud) { FBaud = baud; }
    void Push(const QByteArray &bytes);
    void Clear();

private:
    void Pump();
    void Arm(qint64 atUs);
    std::function<void(const QByteArray &)> FRelease;
    int FBaud = 0;
    QByteArray FQueue;
    qint64 FReleasedAtUs = 0; // when the last released byte has finished
    int FTimer = -1;          // a timer descriptor on the monotonic clock
    QSocketNotifier *FExpired = nullptr;
};

class SimTransport : public QObject
{
    Q_OBJECT
public:
    explicit SimTransport(QObject *parent = nullptr);
    void SetBaud(int baud);
    // Writes the bytes in one write call (paced when a baud rate is set).
    void Send(const QByteArray &bytes);
    // Ends the connection as a cable pulled out would.
    virtual void Disconnect() = 0;
    virtual QString Name() const = 0;

signals:
    void Received(const QByteArray &bytes);

protected:
    virtual void WriteNow(const QByteArray &bytes) = 0;
    void Arrived(const QByteArray &bytes) { FIn.Push(bytes); }

private:
    Pacer FIn;
    Pacer FOut;
};

class PtyTransport : public SimTransport
{
    Q_OBJECT
public:
    explicit PtyTransport(QObject *parent = nullptr);
    ~PtyTransport() override;
    bool Open(QString &error);
    QString SlavePath() const { return FSlavePath; }
    void Disconnect() override;
    QString Name() const override { return QStringLiteral("pty"); }

protected:
    void WriteNow(const QByteArray &bytes) override;

private:
    void ReadMaster();
    int FMaster = -1;
    int FSlave = -1; // kept open so that the line stays up between the test's opens
    QString FSlavePath;
    QSocketNotifier *FNotifier = nullptr;
};

class TcpTransport : public SimTransport
{
    Q_OBJECT
public:
    explicit TcpTransport(QObject *parent = nullptr);
    bool Listen(QString &error); // 127.0.0.1, a free port
    quint16 Port() const;
    void Disconnect() override;
    QString Name() const override { return QStringLiteral("tcp"); }

protected:
    void WriteNow(const QByteArray &bytes) override;

private:
    void Accept();
    QTcpServer *FServer;
    QTcpSocket *FSocket = nullptr;
};
