#pragma once
// The user-key image (UserKey_<n>.bin, 92 bytes) and the usage counts of the correlation groups.
//
// Layout: 0 the key's number (1 or 2, written only); 1 User_Key_Function; 2-26 Correlation_Groups
// and 27-51 Correlation_Devices as 200-bit arrays (group i in byte i / 8 under 0x80 >> i % 8);
// 52-91 zero.
#include <QByteArray>
#include <QIODevice>

namespace qorv {

class TPropRelation;
class TPropUserKey;
class TTovraPanel;

inline constexpr int UserKeyImageSize = 92;

QByteArray PackUserKeyImage(TPropUserKey &Key);
// qorv::Exception for a function ordinal that names no value.
void UnpackUserKeyImage(TPropUserKey &Key, const QByteArray &Image);

// The image of key KeyIndex (0 or 1) at the stream's position, then "Downloaded/UserKey_<number>.bin".
// A key index other than 0 or 1 stops with the panel's list-index error before anything is written.
void EncodeUserKeyImage(TTovraPanel &Panel, int KeyIndex, QIODevice &Stream);
// Up to 92 bytes from the stream's position (a short stream counts as zero-padded), the copy
// "Uploaded/UserKey_<KeyIndex + 1>.bin", then the key; a bad index fails after the copy is written.
void DecodeUserKeyImage(TTovraPanel &Panel, int KeyIndex, QIODevice &Stream);

// Adds 1 to the usage count of every group set in Item's Correlation_IN1 and 1 more for every
// group set in its Correlation_IN2. A group beyond the panel's last stops with its list-index error
// (the groups before it counted).
void CountCorrelationInputs(TTovraPanel &Panel, TPropRelation &Item);

} // namespace qorv
