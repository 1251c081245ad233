#pragma once
// The user store keeps its texts enciphered, and the cipher takes ISO-8859-1 only: the windows that
// collect names and passwords refuse any other character before anything reaches the store.
#include <QString>

#include <functional>
#include <initializer_list>

class QLineEdit;

namespace qorv {

// Shows the cipher's message for the first box that holds a character beyond ISO-8859-1, puts the
// focus in that box and answers true; false when every box can be stored.
bool RefuseUnstorableText(std::initializer_list<QLineEdit *> Boxes, const std::function<void(const QString &)> &Message);

} // namespace qorv
