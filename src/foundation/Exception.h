#pragma once
// The general exception: failures the system reports by message text.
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

} // namespace qorv
