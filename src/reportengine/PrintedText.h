#pragma once
// How the reports print a value stored in a document.
#include <QString>

namespace qorv {

// A stored value as words in the user's language: every "_" a blank, a number run into the word
// after it apart ("1Minute" as "1 Minute", as the panel documents of the conventional families
// store their timers), then translated.
QString PrintedText(QString Text);

} // namespace qorv
