#pragma once
// One simulated panel family: it reads requests from the byte channels (pseudo-terminal or TCP)
// and answers them, and takes control lines from the test.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

class SimTransport;

class SimPanel : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // The panel answers on this channel too. `framed`: serial framing (pty) or bare packets (TCP).
    virtual void AddChannel(SimTransport *channel, bool framed) = 0;
    // One control line split into words; false with a reason when the line is not understood.
    virtual bool Control(const QStringList &words, QString &error) = 0;

signals:
    // A line for the request log on stdout.
    void Log(const QString &line);
};
