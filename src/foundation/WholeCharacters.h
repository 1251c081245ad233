#pragma once
// Texts cut and cleaned so that no character beyond the basic plane is split in two: half of one
// cannot be stored in any file, and would come back as "?".
#include <QString>

namespace qorv {

// At most the first `length` UTF-16 units of text, one fewer where the cut would split a character.
QString LeftWholeCharacters(const QString &text, qsizetype length);
// text without the halves of characters whose other half is missing.
QString WithoutLoneSurrogates(const QString &text);

} // namespace qorv
