#pragma once
// The cipher for short texts stored in the system's files (user store fields, panel passwords and
// access codes): AES-256-CBC, written as Base64. The cipher text of an n-character text is
// 16 * (n / 16 + 2) bytes before Base64: a random first block, the whole blocks of the text, and a last
// block with the remaining 0 to 15 bytes and their count in its sixteenth byte.
// Characters are taken as bytes (ISO-8859-1); EncryptString refuses a text with any other character
// rather than store it changed. DecryptString never throws.
#include <QString>

namespace qorv {

// Derives the key from the "CipherPassPhrase" setting. Runs when the foundation starts; calling it
// again re-reads the setting. The operations below call it themselves when it has not run.
void InitStringCipher();
// Lets the next operation below derive the key afresh (from the setting as it then is), so that a
// start that never ciphers anything never derives one.
void RekeyStringCipherOnNextUse();

// Loads the cipher's library and derives the key now, where the user waits for nothing (while the
// logon window waits for the user): the logon's first password check would otherwise pay for both.
// A failure is left to the first text ciphered, whose operation says it as it always does.
void PrepareStringCipher() noexcept;

// The message EncryptString fails with for a text that is not IsEncryptable.
inline constexpr const char *NotEncryptableMessage =
    "A password or access code can only hold characters of ISO-8859-1 (Latin-1)";
// True when every character of Text is one byte in ISO-8859-1 (up to U+00FF): what editors of
// passwords and access codes let through.
bool IsEncryptable(const QString &text);
// Empty text for empty input or a failure of the cipher. Throws qorv::Exception with
// NotEncryptableMessage when Text is not IsEncryptable.
QString EncryptString(const QString &text);
// Empty text for empty input or a text that is not cipher text of this form.
QString DecryptString(const QString &text);

} // namespace qorv
