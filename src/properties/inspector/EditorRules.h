#pragma once
// The checks of the in-place editors and frames, as plain functions over text.
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace qorv {

class TPropBase;

// ---- Typed characters ----

enum class TKeyVerdict { Accept, Refuse, RefuseWithBeep };

// The character sets of the text editors. Control characters (Backspace, Ctrl+C, Ctrl+V) never
// reach these checks: the editors let editing and clipboard keys through before asking.
enum class TKeySet { Any, Digits, ModemPhone, Hex, HexWithZ, Cid };

// What a typed printable character does in an editor of that set. Hexadecimal digits and "Z" are
// turned into capitals in C.
TKeyVerdict CheckTypedChar(TKeySet Set, QChar &C);
// The object-name editor: a blank becomes "_", most punctuation is refused.
std::optional<QChar> NameEditorChar(QChar C);
// What the object-name editor made of a typed character that it did not take as typed, in words
// for the user ("Blanks become "_"."); empty for a character taken as it is.
QString NameEditorNote(QChar C);

// ---- Values ----

// The text as an integer, 0 when it is none.
int IntegerOrZero(const QString &Text);

// Within the object's registered length limits (true when Name has none or its maximum is 0).
bool LengthWithinLimits(const TPropBase &Object, const QString &Name, const QString &Text);
// What the length check of a typed value passes: within the length limits, and digits only where
// the row is a code a keypad enters.
bool TypedTextAccepted(const TPropBase &Object, const QString &Name, const QString &Text);

// Error code of the integer editor's range check: 0 within range or no range, 1 below the
// minimum, 2 above the maximum.
int RangeErrorCode(const TPropBase &Object, const QString &Name, const QString &Text);

// What a refusal says where the row registered no text for Code: the row's caption with its range
// (codes 1 and 2) or its length (code 0); empty for any other code.
QString DefaultRefusalText(TPropBase &Object, const QString &Name, int Code);

// The CID editor's check: -1 passes, else the error code (0 length, 1 below, 2 above, 3 in use).
int CidErrorCode(TPropBase &Object, const QString &Name, const QString &Text);

// The coder rule over four numbers: the position (1 to 4) of the first non-zero number after a
// zero, with the position of that zero in ZeroPosition; 0 when the pattern is valid.
int CoderRuleBreak(const QList<int> &Numbers, int *ZeroPosition = nullptr);

// Four octet texts of a subnet mask: each one of 255, 254, 252, 248, 240, 224, 192, 128, 0, and
// only 0 after a field that is not 255.
bool IsValidSubnetMask(const QStringList &Octets);

// Blanks in front of a trimmed text so it stands centred in MaxLength characters.
QString CentredText(const QString &Text, int MaxLength);

// ---- Memo values: lines kept in one text, each followed by the separator ----

inline constexpr char16_t MemoLineSeparator[] = u"&#13;&#10;";
QStringList MemoValueToLines(const QString &Value);
QString MemoLinesToValue(const QStringList &Lines);

// ---- IP-account lists: receivers 1 to 8 as "1,3,5", or the text for none ----

// Which receivers a text names (every digit 1 to 8 it contains).
QList<bool> IPAccountsDown(const QString &Text);
// The canonical text of the receivers that are down.
QString IPAccountsText(const QList<bool> &Down, const QString &NoneText);
// The text after button N went down or up, before it is made canonical.
QString IPAccountsToggled(const QString &Text, int N, bool Down);

// ---- Port check: the host's view of the panel ----

class IInspectorPanel
{
public:
    virtual ~IInspectorPanel() = default;
    // TCP_IP_Port of the panel's TCP/IP settings.
    virtual int PanelTcpIpPort() = 0;
    // TCP_IP_Port of IP account Number (1 to 8).
    virtual int IPAccountTcpIpPort(int Number) = 0;
};

// 0 unique, 1 the panel's port, 2 another IP account's port. Applies only to IP-account objects
// (the others, and a text that is no integer, give 0).
int PortConflict(IInspectorPanel &Panel, TPropBase &Edited, const QString &Text);

} // namespace qorv
