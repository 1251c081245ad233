#pragma once
// A simulated addressable panel. It answers Status Request (129) with its 65-byte status record,
// Configuration Download (131) by storing the image and answering 00 (a user-key image, type 5,
// under the key its first byte names), Configuration Upload (132) with what is stored (with
// number 0, type 4 steps through the accounts 1 to 8 and type 5 through the keys 1 and 2), Terminate
// Communications (133) with 00 and Initiate Session (134) with 00 01 when the packed password
// matches its own (00 02, the call-back code, after "set callback on"), else the refusal FF 03.
// Internal Point Range (159) answers "not in use", Valid Device List (156) no device, Analog Status
// (147) ten zero bytes, Loop Progress (152) a 28-byte record of the asked loop with every count 0,
// 151, 154 and 155 a 00; fixed answers (control "answer" or files read by "load") come first. Any
// other command is refused with FF 01.
//
// Report pages: the event history (130) and the walk test (144) answer up to three 79-byte events
// from the asked event number on (events are numbered from 0; none left: no data); the device
// status (145) pages up to four 60-byte device records from the asked loop and index on over every
// loop, the sensitivity (146) up to four 58-byte records of the asked loop only (235 bytes when
// full); both start with the index and loop of their last record, and answer no data when nothing
// is left. Each event and device carries the message "Event <n>" or "Device <loop>.<address>".
//
// The status record shows mapping in progress on loop 1 (byte 32, bit 0) after "set mapping on" and
// a second loop (byte 39, bit 3) after "set loops 2".
//
// Control lines:
//   set model <n> | set brand <n> | set firmware <a> <b> <c> | set database <a> <b> <c> <d>
//   set password [<text>] | set callback on|off | set mapping on|off | set loops 1|2
//   events 130|144 <count> | devices <loop> <count> | dump <folder> | fault ... (see SimFaults.h)
//   clear | load <folder> | answer <cmd> [<arguments hex>] <reply hex or -> | forget
// Request log, one line per request taken:
//   request seq <s> cmd <c> type <t> number <n> index <i> length <l> [arguments <hex>]
// ("-" where not carried; the arguments of other commands than 131, 132 and 134, when they have any)
#include "SimFaults.h"
#include "SimPanel.h"

#include <QHash>
#include <QMap>

class AddressablePanel : public SimPanel
{
    Q_OBJECT
public:
    using SimPanel::SimPanel;
    void AddChannel(SimTransport *channel, bool framed) override;
    bool Control(const QStringList &words, QString &error) override;

private:
    struct Channel
    {
        bool Framed = true;
        bool InFrame = false;
        QByteArray Buffer;
        QByteArray LastReply; // as last written, for coalesced delivery
    };

    void Receive(SimTransport *channel, const QByteArray &bytes);
    void FrameArrived(SimTransport *channel, const QByteArray &frame);
    void PacketArrived(SimTransport *channel, const QByteArray &packet);
    // The reply data to a request, or nothing when the panel keeps quiet.
    QByteArray Answer(quint8 command, const QByteArray &arguments);
    QByteArray StatusRecord() const;
    // Up to three events from First on, of the report of Command (130 or 144).
    QByteArray EventPage(quint8 Command, int First) const;
    // Up to four device records from (Loop, Index) on; within Loop only for the sensitivity (146).
    QByteArray DevicePage(quint8 Command, int Loop, int Index) const;
    void SendReply(SimTransport *channel, quint8 sequence, quint8 command, QByteArray data);
    bool Dump(const QString &folder, QString &error) const;
    // Reads image-<type>-<number>-<index>.bin into the store and answer-<cmd>[-<arguments hex>].bin
    // as fixed answers.
    bool Load(const QString &folder, QString &error);

    QHash<SimTransport *, Channel> FChannels;
    FaultTable FFaults;
    int FModel = 100;
    int FBrand = 3;
    int FFirmware[3] = {1, 0, 0};
    int FDatabase[4] = {0, 0, 0, 16};
    QString FPassword;
    bool FCallback = false; // Initiate Session answered with the call-back code 00 02
    bool FMapping = false;  // the status record shows mapping in progress
    int FLoops = 1;         // 2: the status record shows a second loop
    QMap<int, int> FEvents;  // report command (130, 144) -> its number of events
    QMap<int, int> FDevices; // loop -> number of devices, at addresses 1 to n
    QMap<QString, QByteArray> FStore; // key "type-number-index"
    QMap<QString, QByteArray> FAnswers; // key "cmd" or "cmd-<arguments hex>"
    int FNextAccount = 1;             // the OH account 132 of type 4 with number 0 answers next
    int FNextUserKey = 1;             // the user key 132 of type 5 with number 0 answers next
};
