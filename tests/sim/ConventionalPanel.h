#pragma once
// A simulated conventional panel on the serial channel (0x7E frames, CRC-16/XMODEM). It answers
// Initiate Session (86) with 00 01 when the packed passcode matches (00 02 after "set callback on"),
// else FF 03; Status (81) with its 32-byte status; write (83) into flat banks 0 and 1, a bank-0
// write answered with the echo of its data and two remote-module bytes, a bank-1 write with 00;
// read (84) from the banks (bank 0 with the two remote-module bytes); Event History (82) with its
// records two a page; Terminate (85) with 00. Any other command: FF 02.
//
// Control lines:
//   set model <n> | set firmware <a> <b> <c> | set dialer <a> <b> <c> | set jumper <byte>
//   set password [<text>] | set callback on|off | set remote <r1> <r2> | history <8 hex bytes>
//   fault ... | clear
// Request log: request cmd <c> bank <b> address <a> length <l>   ("-" where not carried)
#include "SimFaults.h"
#include "SimPanel.h"

#include <QHash>
#include <QList>

class ConventionalPanel : public SimPanel
{
    Q_OBJECT
public:
    using SimPanel::SimPanel;
    void AddChannel(SimTransport *channel, bool framed) override;
    bool Control(const QStringList &words, QString &error) override;

private:
    void Receive(SimTransport *channel, const QByteArray &bytes);
    void FrameArrived(SimTransport *channel, const QByteArray &frame);
    // The reply payload after the length byte; empty: no reply.
    QByteArray Answer(const QByteArray &payload, const Fault &fault);
    // The two remote-module bytes after every panel-block answer.
    QByteArray Remote() const;

    struct Channel
    {
        bool InFrame = false;
        QByteArray Buffer;
    };
    QHash<SimTransport *, Channel> FChannels;
    FaultTable FFaults;
    int FModel = 5;
    int FFirmware[3] = {1, 0, 0};
    int FDialer[3] = {1, 0, 0};
    int FJumper = 0x11;
    int FRemote[2] = {0, 0};
    QString FPassword;
    bool FCallback = false;
    QByteArray FBanks[2] = {QByteArray(512, '\0'), QByteArray(1024, '\0')};
    QList<QByteArray> FHistory;
};
