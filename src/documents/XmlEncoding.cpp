/*
 * Turns a document's bytes into UTF-8 on the way in, and serialised UTF-8 into ISO-8859-1 bytes on
 * the way out. Reading settles the encoding by byte-order mark, declaration and a validity check,
 * in that order, and falls back to ISO-8859-1, in which any byte sequence can be read. Writing
 * copies ASCII runs whole and decodes the characters between them one by one. The free functions
 * keep no state between calls; an encoder holds the start of a split character, so each output
 * needs its own encoder, fed in order.
 */
#include "documents/XmlEncoding.h"

#include <QStringConverter>
#include <QStringDecoder>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace qorv {

namespace {

bool IsXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsValidUtf8(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *end = p + bytes.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int extra;
        char32_t cp;
        // C0 and C1 could only begin overlong forms of ASCII; with them left out here, two-byte
        // sequences need no overlong check below.
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The lead byte counts too: E2 82 at the very end has extra = 2 and two bytes left, so it
        // is rejected before p[2] is read.
        if (end - p <= extra)
            return false;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        // Overlong forms, surrogates and values beyond U+10FFFF are not UTF-8.
        if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF))
            || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        p += extra + 1;
    }
    return true;
}

QByteArray Latin1ToUtf8(const QByteArray &bytes)
{
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype size = bytes.size();
    // Looked for eight bytes at a time first: a panel's document of a megabyte is read at every
    // selection, and mostly holds none.
    std::uint64_t any = 0;
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, in + i, sizeof word);
        any |= word;
    }
    for (; i < size; ++i)
        any |= in[i];
    // The mask tests the top bit of all eight bytes; the tail loop's bytes land in the lowest one.
    // ASCII is the same in both encodings, so the array goes back as it came.
    if ((any & 0x8080808080808080ULL) == 0)
        return bytes;
    qsizetype high = 0;
    for (i = 0; i < size; ++i)
        high += in[i] >> 7;
    // Each high byte becomes two, so this size is exact and the loop fills the whole uninitialised
    // buffer. In hexadecimal, E9 gives C0 | 3 = C3, then 80 | 29 = A9.
    QByteArray out(size + high, Qt::Uninitialized);
    auto *o = reinterpret_cast<unsigned char *>(out.data());
    for (i = 0; i < size; ++i) {
        const unsigned char c = in[i];
        if (c < 0x80) {
            *o++ = c;
        } else {
            *o++ = static_cast<unsigned char>(0xC0 | (c >> 6));
            *o++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

} // namespace

bool IsLatin1EncodingName(QByteArrayView encoding)
{
    const QByteArray name = encoding.toByteArray().toUpper();
    return name == "ISO-8859-1" || name == "ISO_8859-1" || name == "ISO8859-1" || name == "LATIN1"
        || name == "LATIN-1" || name == "L1";
}

QByteArray DeclaredEncoding(QByteArrayView bytes)
{
    // As the parser sees a declaration: after leading white space, "<?xml" in any letter case, then
    // pseudo-attributes name="value" up to "?>".
    qsizetype at = 0;
    const auto skipSpace = [&] {
        while (at < bytes.size() && IsXmlSpace(bytes[at]))
            ++at;
    };
    skipSpace();
    // Six bytes cover the marker and the space after it, which keeps both accesses in bounds.
    // Asking for that space stops "<?xml-stylesheet" from passing as a declaration.
    if (bytes.size() - at < 6 || bytes.sliced(at, 5).compare("<?xml", Qt::CaseInsensitive) != 0
        || !IsXmlSpace(bytes[at + 5]))
        return {};
    at += 5;
    for (;;) {
        skipSpace();
        const qsizetype name = at;
        while (at < bytes.size() && !IsXmlSpace(bytes[at]) && bytes[at] != '=' && bytes[at] != '?')
            ++at;
        const QByteArrayView attribute = bytes.sliced(name, at - name);
        skipSpace();
        // Also the ordinary end: at "?>" the name scan stops at once and leaves an empty name. Any
        // other pass moves beyond a closing quote, so the loop terminates.
        if (attribute.isEmpty() || at >= bytes.size() || bytes[at] != '=')
            return {};
        ++at;
        skipSpace();
        if (at >= bytes.size() || (bytes[at] != '"' && bytes[at] != '\''))
            return {};
        const char quote = bytes[at++];
        const qsizetype end = bytes.indexOf(quote, at);
        if (end < 0)
            return {};
        if (attribute == "encoding")
            return bytes.sliced(at, end - at).toByteArray();
        at = end + 1;
    }
}

QByteArray XmlBytesToUtf8(const QByteArray &bytes)
{
    // With this mark the declaration is not consulted: valid UTF-8 stays UTF-8 even if ISO-8859-1
    // is declared. The mark itself is dropped.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        const QByteArray rest = bytes.sliced(3);
        return IsValidUtf8(rest) ? rest : Latin1ToUtf8(rest);
    }
    const std::optional<QStringConverter::Encoding> bom = QStringConverter::encodingForData(bytes);
    if (bom && *bom != QStringConverter::Utf8 && *bom != QStringConverter::Latin1) {
        QStringDecoder decode(*bom);
        return QString(decode(bytes)).toUtf8();
    }
    // The declaration is asked first because ISO-8859-1 bytes can happen to form valid UTF-8: C3
    // A9 becomes two characters when it is declared, one otherwise. Other declared names do not
    // affect the choice.
    if (IsLatin1EncodingName(DeclaredEncoding(bytes)) || !IsValidUtf8(bytes))
        return Latin1ToUtf8(bytes);
    return bytes;
}

QString XmlTreeText(QByteArrayView utf8)
{
    if (!utf8.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(utf8);
    QStringDecoder decode(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decode(utf8);
}

namespace {

// A stray continuation byte counts as length 1, so the result is 1 to 4: Encode always advances,
// and a sequence fits FPending.
int SequenceLength(unsigned char lead)
{
    return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

char32_t DecodeSequence(const unsigned char *bytes, int length)
{
    // The lead byte gives its payload bits, each later byte six more: E2 82 AC goes 2, 0x82,
    // 0x20AC, which is 8364. Nothing is validated here; the caller must have all the bytes.
    char32_t code = length == 1 ? bytes[0] : length == 2 ? (bytes[0] & 0x1F) : length == 3 ? (bytes[0] & 0x0F) : (bytes[0] & 0x07);
    for (int i = 1; i < length; ++i)
        code = (code << 6) | (bytes[i] & 0x3F);
    return code;
}

} // namespace

void XmlTextEncoder::Emit(char32_t code, QByteArray &out)
{
    // Zero only comes from a malformed sequence (a reference beyond Unicode decoded by the parser);
    // as a reference it cannot end a string early.
    if (code != 0 && code <= 0xFF) {
        out.append(static_cast<char>(code));
    } else {
        out.append("&#");
        out.append(QByteArray::number(static_cast<uint>(code)));
        out.append(';');
    }
}

void XmlTextEncoder::Encode(const char *utf8, qsizetype size, QByteArray &out)
{
    const auto *p = reinterpret_cast<const unsigned char *>(utf8);
    const auto *end = p + size;
    // The end of a character begun in the previous chunk. Fewer bytes than its sequence's length
    // are ever pending, so the array's bound always holds; stated here, the optimiser sees it too.
    while (FPendingSize > 0 && FPendingSize < std::ssize(FPending) && p < end) {
        FPending[FPendingSize++] = *p++;
        const int length = SequenceLength(FPending[0]);
        if (FPendingSize == length) {
            Emit(DecodeSequence(FPending, length), out);
            FPendingSize = 0;
        }
    }
    while (p < end) {
        const auto *run = p;
        while (p < end && *p < 0x80)
            ++p;
        out.append(reinterpret_cast<const char *>(run), p - run);
        if (p == end)
            break;
        const int length = SequenceLength(*p);
        if (end - p < length) {
            // FPending is empty here, since the first loop leaves bytes in it only when the chunk
            // is used up. At most three bytes are kept, and nothing of them reaches the output
            // until a later call completes the character.
            std::copy(p, end, FPending);
            FPendingSize = static_cast<int>(end - p);
            break;
        }
        Emit(DecodeSequence(p, length), out);
        p += length;
    }
}

} // namespace qorv
