#pragma once
// The readers under test take a file name: the input goes to one file of the process's own.
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdint>
#include <cstdlib>

namespace qorv::fuzz {

inline QString InputFile(const char *name)
{
    return QDir::temp().filePath(QStringLiteral("qorv-fuzz-%1-%2").arg(QCoreApplication::applicationPid()).arg(QLatin1String(name)));
}

inline QString WriteInput(const char *name, const uint8_t *data, size_t size)
{
    const QString path = InputFile(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        std::abort();
    return path;
}

} // namespace qorv::fuzz
