#pragma once
#include <QString>

namespace qorv {

// Replaces FileName with Text, exactly as given (no line end added), in ISO-8859-1. False when the
// file cannot be written or Text holds a character that ISO-8859-1 cannot hold; the file is then
// left as it was. The new contents appear at once or not at all.
bool WriteTextFile(const QString &fileName, const QString &text);

} // namespace qorv
