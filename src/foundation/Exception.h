#pragma once
// The general exception: failures the system reports by message text.
#include "foundation/Common.h"

#include <QString>
#include <stdexcept>

namespace qorv {

class Exception : public std::runtime_error
{
public:
    explicit Exception(const QString &message) : std::runtime_error(message.toStdString()) {}
    explicit Exception(const char *message) : std::runtime_error(message) {}
    QString Message() const { return QString::fromStdString(what()); }
};

// What a window reports when a part it reaches (an editor, a window of another subsystem) is not
// plugged into it: "<What> is not available yet", translated.
[[noreturn]] inline void NotAvailable(const char *What)
{
    throw Exception(Tx(What) + TranslateText(QStringLiteral(" is not available yet")));
}

} // namespace qorv
