#pragma once
// The central-station images of an addressable panel:
//   DACT.bin, 135 bytes: the telephone dialer, its two accounts and the call-back settings of the
//     modem this system reaches the panel through;
//   OP.bin, 108 bytes: the off-premise notification defaults;
//   OH<n>.bin, 92 bytes: IP receiver n (1-8), its IP dialer and IP account.
//
// Dialer image (numbers big-endian):
//   0-3 Dialer_Mode; 4-39 account 1, 40-75 account 2 (block below); 76-79 Line_1_Dialing;
//   80 Line_1_Cut_Duration; 81-84 Line_2_Dialing; 85 Line_2_Cut_Duration; 86 Dial_Tone_TimeOut;
//   87 Calling_Party_Disconnect; 88-89 Transmission_Test_Time (BCD); 90 Transmission_Test_Frequency;
//   91 Rings_To_Answer; 92-95 Ring_Type; 96 CallBack_Enable; 97-106 CallBack_Number (packed);
//   107-108 DTML_Level (0x0210 + 0x100 * ordinal); 109-110 DTMT_Level (0x03CD + 0x100 * ordinal).
//   Account block: 0-1 Account_ID (hexadecimal, 0xFFFF when it is not); 2-11 Primary_Phone and
//   12-21 Secondary_Phone (packed, ImageBytes.h); 22-25 Event_Format; 26-29 Send_Restoral;
//   30 Retry_Time; 31 Retry_Count; 32-35 Account_Reporting of an addressable account, else 0.
// Off-premise image: 0 Swinger_Shut_Down; the rest zero (92-107 pool area).
// IP-dialer image: 0-3 Receiver_Type, 4-7 Hello_Time, 8-11 Time_Out, 12-15 Receiver_Number,
//   16-19 Line_Number, 20-23 Account_ID (hexadecimal), 24-63 the receiver address "%d.%d.%d.%d"
//   ended by a zero byte, 64-67 TCP_IP_Port, 68-71 Account_Restoration, 72-75 Account_Reporting;
//   76-91 pool area, zero.
//
// No image carries its Byte_Pool; an encoder still stops with the conversion error on a pool that
// is not hexadecimal. Every encoder writes the record at the stream's position and then its copy in
// "Downloaded"; every decoder writes its copy in "Uploaded" before it changes anything.
#include "properties/PropKelmDialer.h"
#include "properties/PropTovraDialer.h"
#include "properties/PropTovraIPAccount.h"
#include "properties/PropTovraIPDialer.h"
#include "properties/PropTovraOffPremiseDefaults.h"
#include "properties/PropTovraQORVDialer.h"

#include <QByteArray>
#include <QIODevice>

#include <array>
#include <memory>

namespace qorv {

class TTovraPanel;

inline constexpr int DialerImageSize = 135;
inline constexpr int OffPremiseImageSize = 108;
inline constexpr int IPDialerImageSize = 92;

// The objects of an addressable panel that the dialer images read and write.
class ITovraDialerObjects
{
public:
    virtual ~ITovraDialerObjects() = default;
    virtual TPropTovraDialer &TelcoDialer() = 0;
    // Account 1 or 2; an addressable account (TPropTovraAccount) also carries Account_Reporting.
    virtual TPropAccount &AccountAt(int Index) = 0;
    virtual TPropTovraQORVDialer &Modem() = 0;
    virtual TPropTovraOffPremiseDefaults &OffPremiseDefaults() = 0;
    // Receiver 1 to 8; "List index out of bounds (n - 1)" for any other number.
    virtual TPropTovraIPDialer &IPDialerAt(int Index) = 0;
    virtual TPropTovraIPAccount &IPAccountAt(int Index) = 0;
};

// The addressable panel's own objects, so the images read from and store into its document.
class TTovraPanelDialerObjects : public ITovraDialerObjects
{
public:
    explicit TTovraPanelDialerObjects(TTovraPanel &Panel) : FPanel(Panel) {}
    TPropTovraDialer &TelcoDialer() override;
    TPropAccount &AccountAt(int Index) override;
    TPropTovraQORVDialer &Modem() override;
    TPropTovraOffPremiseDefaults &OffPremiseDefaults() override;
    TPropTovraIPDialer &IPDialerAt(int Index) override;
    TPropTovraIPAccount &IPAccountAt(int Index) override;

private:
    TTovraPanel &FPanel;
};

// Free-standing objects that keep their own values: the codecs' tests, fuzz replayer and benchmark
// use them where a whole panel would only slow the run.
class TDialerObjectsStandIn : public ITovraDialerObjects
{
public:
    TDialerObjectsStandIn();
    TPropTovraDialer &TelcoDialer() override { return FDialer; }
    TPropAccount &AccountAt(int Index) override;
    TPropTovraQORVDialer &Modem() override { return FModem; }
    TPropTovraOffPremiseDefaults &OffPremiseDefaults() override { return FOffPremise; }
    TPropTovraIPDialer &IPDialerAt(int Index) override;
    TPropTovraIPAccount &IPAccountAt(int Index) override;

private:
    TPropTovraDialer FDialer;
    std::array<std::unique_ptr<TPropAccount>, 2> FAccounts;
    TPropTovraQORVDialer FModem;
    TPropTovraOffPremiseDefaults FOffPremise;
    std::array<std::unique_ptr<TPropTovraIPDialer>, 8> FIPDialers;
    std::array<std::unique_ptr<TPropTovraIPAccount>, 8> FIPAccounts;
};

// Pure halves: the record from the objects, and the record (zero-padded to its size) into them.
// The packers raise EConvertError for a pool that is not hexadecimal, the IP-dialer packer also for
// an Account_ID that is not hexadecimal (an empty one included); the unpackers qorv::Exception for
// an ordinal that names no value; the IP halves the list-index error for a receiver outside 1-8.
QByteArray PackDialerImage(ITovraDialerObjects &Panel);
void UnpackDialerImage(ITovraDialerObjects &Panel, const QByteArray &Record);
QByteArray PackOffPremiseImage(ITovraDialerObjects &Panel);
void UnpackOffPremiseImage(ITovraDialerObjects &Panel, const QByteArray &Record);
QByteArray PackIPDialerImage(ITovraDialerObjects &Panel, int Receiver);
void UnpackIPDialerImage(ITovraDialerObjects &Panel, int Receiver, const QByteArray &Record);

// Copies "Downloaded/DACT.bin" and "Uploaded/DACT.bin". The decoder reads from the start of the
// stream and puts what follows the 135 bytes into the dialer's Byte_Pool as hexadecimal digits.
void EncodeDialerImage(ITovraDialerObjects &Panel, QIODevice &Stream);
void DecodeDialerImage(ITovraDialerObjects &Panel, QIODevice &Stream);
// Copies "Downloaded/OP.bin" and "Uploaded/Op.bin"; the decoder reads from the stream's position.
void EncodeOffPremiseImage(ITovraDialerObjects &Panel, QIODevice &Stream);
void DecodeOffPremiseImage(ITovraDialerObjects &Panel, QIODevice &Stream);
// Copies "Downloaded/OH<n>.bin" and "Uploaded/OH<n>.bin"; the decoder reads from the stream's
// position and writes its copy before it looks for receiver n.
void EncodeIPDialerImage(ITovraDialerObjects &Panel, QIODevice &Stream, int Receiver);
void DecodeIPDialerImage(ITovraDialerObjects &Panel, QIODevice &Stream, int Receiver);

} // namespace qorv
