#pragma once
// Keyboard mnemonics for captions made at run time (a menu's entries named after panel models).
#include <QStringList>

namespace qorv {

// Each caption with "&" before its first letter or digit that no caption before it took (letters
// alike in either case); a caption with a mnemonic already keeps it and takes its letter; one
// without a free character stays as it is. Empty captions stay empty.
QStringList WithMnemonics(const QStringList &Captions);

// The character a caption's mnemonic marks, in lower case; none (a null character) without one.
QChar MnemonicOf(const QString &Caption);

} // namespace qorv
