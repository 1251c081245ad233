#pragma once
// A scripted Hayes modem between the pseudo-terminal and the panel. In command mode it reads AT
// lines (each logged as "at <line>") and answers them; after a connect it passes bytes both ways
// until "+++" brings it back (logged as "escape"). It also plays the panel's call back: once the modem has been hung up
// and set to auto-answer, it rings ("RING" split over two writes) and connects on "ATA".
//
// Control lines:
//   modem dial <result words>   the answer to the next ATDT (queued; default "CONNECT 2400")
//   modem callback on|off       the panel calls back after the next hang-up
//   modem callback held         the panel asks for the call back but calls only on "modem ring"
//   modem ring                  the panel calls now: "RING" (logged "ring") while the modem is set
//                               to auto-answer (ATS0=n, n > 0; ATZ and ATS0=0 clear it)
//   modem drop                  the carrier goes: "NO CARRIER" and back to command mode (logged "drop")
#include "SimTransport.h"

#include <QStringList>

class ModemFront : public SimTransport
{
    Q_OBJECT
public:
    explicit ModemFront(SimTransport *line, QObject *parent = nullptr);
    bool Control(const QStringList &words, QString &error);
    void Disconnect() override { FLine->Disconnect(); }
    QString Name() const override { return QStringLiteral("modem"); }

signals:
    void Log(const QString &line);

protected:
    void WriteNow(const QByteArray &bytes) override;

private:
    void FromLine(const QByteArray &bytes);
    void Command(const QString &line);
    void Result(const QString &text) { FLine->Send("\r\n" + text.toLatin1() + "\r\n"); }
    void Ring();

    SimTransport *FLine;
    bool FOnline = false;
    bool FCallbackPending = false;
    bool FHungUp = false;
    int FAutoAnswerRings = 0;
    QByteArray FCommand;
    QStringList FDialResults;
};
