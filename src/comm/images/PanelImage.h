#pragma once
// The panel image (Panel.bin): the 120-byte record of an addressable panel's panel-wide settings,
// its banner, circuit classes, loops, passwords, network addresses and daylight-saving rule. The
// first image of a configuration write and the first one decoded after a read.
//
// Layout (bytes; numbers big-endian; 0 where nothing is said):
//   0-39 banner lines 1 and 2, 20 characters each, blank-padded (a longer line is cut to 20); 40 0
//   41 bit 7 Zone_Resound No, 6 Reset_Inhibit ri1_Minute, 5 Daylight_Saving_Time, 4 FR_CA, 3 Canada
//   42-45 edition value (3 in edition 3, 2 in 4, 1 in 5, else 0; written only)
//   46 AC_Fail_Delay; 47 Auto_Signal_Silence minutes (0 for siOff and at database 13 and below)
//   48-49 Day_Start, 50-51 Night_Start: BCD hour, BCD minute
//   52-55 1 for the US marketplace (written only); 56-59 Event_Notification
//   60 NAC zone n class A in bit 8-n, Annunciator_Class A in bit 3
//   61 loop 1: bit 7 class A, bit 6 always, bit 5 Mapping
//   62 loop 2: bit 7 class A, bit 6 two loops, bit 5 Mapping, bit 3 two loops at 14+ with gr101To125
//   63-64, 65-66, 67-68 Level_1, Level_2 and Annunciator passwords: four hexadecimal digits (the
//   annunciator's four decimal digits read with their leading zeros)
//   76-79 IP1-IP4, 80-83 SubNetMask1-4, 84-87 Gateway1-4
//   88 Panel_Lock_Remote_Read; 89 DST_ADjustment; 90 start/end month + 1 (nibbles);
//   91 start/end week; 92 start/end weekday; 93 start hour; 94 end hour
//   95 bit 7 Aux_Reset, 6 User_Key_1_Enabled, 5 User_Key_2_Enabled; 96 Voltage
//   97 language (EN_US 0, FR_CA 1, PT_BR 3, ES_CO 4); 98 marketplace; 99 International with Lutre
//   sensors; 100 In_Suite_Auto_Signal_Silence_Timer (0 at 13 and below)
//   101-102 TCP_IP_Port of the TCP/IP object (written only); 103-119 pool area, zero
#include <QByteArray>
#include <QIODevice>

namespace qorv {

class TTovraPanel;

inline constexpr int PanelImageSize = 120;

// The record built from the panel's objects. EConvertError for a Database_Version that is not a
// decimal number or a Byte_Pool that is not hexadecimal.
QByteArray PackPanelImage(TTovraPanel &Panel);
// The record (PanelImageSize bytes) into the panel's objects, whole or not at all: EConvertError for
// a Database_Version that is not a decimal number and qorv::Exception for an ordinal that names no
// value stop it before anything is set. A month nibble that names no month (0 where the panel's
// rule was never set) leaves that month as it was.
void UnpackPanelImage(TTovraPanel &Panel, const QByteArray &Record);

// Packs the record, writes it at the stream's position, then the copy "Downloaded/Panel.bin". The
// panel object is left as it is: a write that does not complete changes nothing of the project.
void EncodePanelImage(TTovraPanel &Panel, QIODevice &Stream);
// Once a write has completed, the panel opens its next session with the level 2 password it was
// sent: the connection's password follows.
void TakeWrittenPassword(TTovraPanel &Panel);
// Reads up to 120 bytes from the start of the stream (a short stream counts as zero-padded), writes
// the copy "Uploaded/Panel.bin", then unpacks. A copy that cannot be written leaves the panel as it was.
void DecodePanelImage(TTovraPanel &Panel, QIODevice &Stream);

} // namespace qorv
