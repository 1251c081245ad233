#pragma once
// Small text helpers of the simulator's panels: control-line numbers and the packed passcode.
#include <QByteArray>
#include <QString>
#include <QStringList>

// The passcode bytes a panel expects: padded with "0" to 8 characters, two a byte, the first in the
// low nibble; a character that is no hexadecimal digit counts as 0.
QByteArray Packed(const QString &password);
// words[from..] as exactly `count` numbers (decimal or 0x hex); false otherwise.
bool ParseInts(const QStringList &words, qsizetype from, int *values, int count);
