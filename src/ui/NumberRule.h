#pragma once
// The number dialog's rules: which typed characters it takes, and what OK does with the text.
#include <QChar>
#include <QString>

namespace qorv {

// Digits, Backspace and Enter; every other character is dropped.
bool NumberCharAccepted(QChar C);

struct TNumberCheck
{
    bool Accept; // the text is within the range: the dialog closes with OK
    QString Text; // the text the edit box shows afterwards (the limit that was passed)
    int Value;
};

// OK on Text: above Maximum the text becomes Maximum, below Minimum it becomes Minimum, and the
// dialog stays open. A text that is no number raises the conversion error.
TNumberCheck CheckNumber(const QString &Text, int Minimum, int Maximum);

} // namespace qorv
