#pragma once
// Byte-level conversions between a document file and the UTF-8 text the parser works on.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace qorv {

// True for the names by which a declaration states ISO-8859-1 ("ISO-8859-1", "latin1", ...).
bool IsLatin1EncodingName(QByteArrayView encoding);

// The value of encoding="..." in a leading XML declaration, empty when there is none.
QByteArray DeclaredEncoding(QByteArrayView bytes);

// The file's bytes as UTF-8: a byte-order mark decides first, then the declaration; a file that
// declares ISO-8859-1, or that is not valid UTF-8, is read as ISO-8859-1 (every byte is a character).
QByteArray XmlBytesToUtf8(const QByteArray &bytes);

// A value or name of the tree (UTF-8) as text. Unlike QString::fromUtf8, a leading U+FEFF stays: in
// a value it is a character (a zero-width no-break space), not a byte-order mark.
QString XmlTreeText(QByteArrayView utf8);

// Serialised UTF-8 text to ISO-8859-1 file bytes, fed chunk by chunk (a character may be split
// between two chunks). Characters up to U+00FF are single bytes; every other character becomes a
// numeric reference ("&#8364;"), so no character is ever lost or replaced.
class XmlTextEncoder
{
public:
    void Encode(const char *utf8, qsizetype size, QByteArray &out);

private:
    static void Emit(char32_t code, QByteArray &out);

    unsigned char FPending[4] = {};
    int FPendingSize = 0;
};

} // namespace qorv
