#pragma once
// Readable Qt values in GoogleTest failure messages: text, not "2-byte object <70-00>". Every test
// source gets this header through the compiler's -include.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <ostream>

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList &list, std::ostream *out)
{
    *out << '{';
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i > 0)
            *out << ", ";
        PrintTo(list[i], out);
    }
    *out << '}';
}

// Printable bytes as they are, the others as \xNN, so that a frame or a file reads back as sent.
inline void PrintTo(const QByteArray &bytes, std::ostream *out)
{
    *out << '"';
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && byte != '\\' && byte != '"')
            *out << c;
        else
            *out << "\\x" << QByteArray(1, c).toHex().constData();
    }
    *out << "\" (" << bytes.size() << " bytes)";
}

inline void PrintTo(const QVariant &value, std::ostream *out)
{
    if (!value.isValid()) {
        *out << "QVariant()";
        return;
    }
    *out << "QVariant(" << value.typeName() << ", ";
    if (value.canConvert<QStringList>() && value.typeId() == QMetaType::QStringList)
        PrintTo(value.toStringList(), out);
    else if (value.typeId() == QMetaType::QByteArray)
        PrintTo(value.toByteArray(), out);
    else
        PrintTo(value.toString(), out);
    *out << ')';
}
