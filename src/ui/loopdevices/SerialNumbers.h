#pragma once
// Serial numbers of loop devices: ten decimal digits, the tenth a check digit over the first nine.
// The further addresses of a multi-address device carry the serials that follow the first one's.
#include <QString>

namespace qorv {

class TPropDevice;
class IPrompter;

// 0 for a text of fewer than nine characters; otherwise over the first nine digits, those at odd
// positions (1st, 3rd, ...) weighing three: (10 - sum mod 10) mod 10. 123456789 gives 5.
int SerialCheckDigit(const QString &Text);
// The first nine digits plus one, as nine digits, followed by their check digit; empty when the
// next number would need a tenth digit (there is no serial after 999999999x).
QString NextSerialNumber(const QString &Serial);
// The 1-based positions of the "1" characters of Bits joined with ",", a line break (CR LF) after
// a comma wherever the line would pass 75 characters.
QString BitStringToNumberList(const QString &Bits);

// The zone-interface output models (and their NAC variants): IsZoneInterfaceModel and not an input.
bool IsZoneInterfaceOutputModel(int Model);

// Whether the serial of Device may stand: a ten-character serial must end in its check digit (a
// non-digit anywhere counts as a bad check digit); the first device of a Wexo_M78 output, input or
// active block must carry its family code as the serial's first two digits. With Report the
// reason is shown through Prompter. Shorter or longer serials are not checked.
bool ValidateSerialNumber(TPropDevice &Device, IPrompter *Prompter, bool Report = true);

} // namespace qorv
