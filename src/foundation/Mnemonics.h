#pragma once
// Keyboard mnemonics for captions made at run time (a menu's entries named after panel models).
#include <QStringList>

namespace qorv {

// Each caption with "&" before a letter or digit that no caption before it took (letters alike in
// either case): its first character, else the first free one from its end. A caption with a
// mnemonic already keeps it and takes its letter; one without a free character stays as it is.
QStringList WithMnemonics(const QStringList &Captions);

// The character a caption's mnemonic marks, in lower case; none (a null character) without one.
QChar MnemonicOf(const QString &Caption);

} // namespace qorv
