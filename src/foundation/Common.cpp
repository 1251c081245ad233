/*
 * Defines the process-wide variables and the small helpers for edition lookup, text and
 * translation; none of the functions here changes those variables. The edition is found by
 * completing and normalising the program's name and then searching EditionExeNames. Built-in
 * English texts pass from Tx through TranslateText to ResStrings once that is set.
 */
#include "foundation/Common.h"

#include "foundation/Exception.h"
#include "foundation/ResStrings.h"
#include "foundation/Version.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace qorv {

QString AppFolder;
QString BuiltinFolder = QStringLiteral(":/data/");
QString HelpTopicFolder;
quint8 EditionCode = 0;
bool UseLutreSensors = false;

namespace {

// The part after the last folder separator; both kinds count, so Windows paths work too.
qsizetype FileNameStart(const QString &path)
{
    // Without a separator both searches give -1, so the result is 0 and the whole text is the file
    // name.
    return qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))) + 1;
}

} // namespace

// ---- Edition and application folder ----

quint8 EditionFromFileName(const QString &path)
{
    QString name = path;
    // "/opt/tarn_qorv.exe" ends up as "TARN-QORV.EXE" and gives edition 3.
    name.replace(QLatin1Char('_'), QLatin1Char('-'));
    name = name.mid(FileNameStart(name));
    for (QChar &c : name) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    for (const TEditionExeName &entry : EditionExeNames) {
        if (name == entry.Name)
            return entry.Edition;
    }
    return 0;
}

quint8 EditionFromProgramName(const QString &argv0)
{
    // The search starts at the file name, so the dot in "/opt/app.d/qorv" is not taken for an
    // extension.
    const bool hasExtension = argv0.indexOf(QLatin1Char('.'), FileNameStart(argv0)) >= 0;
    return EditionFromFileName(hasExtension ? argv0 : argv0 + QLatin1String(".EXE"));
}

QString GetExeFileVersion5()
{
    return ProgramVersion().left(5);
}

// ---- Text ----

QString PadRight(const QString &text, int length, QChar fill)
{
    return text.leftJustified(length, fill);
}

QString PadLeft(const QString &text, int length, QChar fill)
{
    return text.rightJustified(length, fill);
}

QString StripTrailing(const QString &suffix, const QString &text)
{
    // Text ends with the empty suffix at every pass and chopping 0 characters changes nothing, so
    // the loop below would not end.
    if (suffix.isEmpty())
        return text;
    QString result = text;
    while (result.endsWith(suffix))
        result.chop(suffix.size());
    return result;
}

const char *StrToPCharBuffer(const QString &text, TPCharBuffer &buffer)
{
    // One place of the buffer is kept for the closing zero. The first cut counts UTF-16 units, and
    // encoding can turn 256 of them into more than 256 bytes.
    constexpr qsizetype Capacity = qsizetype(std::tuple_size_v<TPCharBuffer>) - 1;
    QByteArray bytes = QFile::encodeName(text.left(Capacity));
    if (bytes.size() > Capacity) {
        // Multi-byte characters: cut before a continuation byte so no character is split.
        qsizetype cut = Capacity;
        // The byte at cut is the first one dropped. For "a" followed by 255 "é" in UTF-8, byte 256
        // is a continuation byte, so cut moves to 255 and keeps "a" and 127 whole "é".
        while (cut > 0 && (quint8(bytes.at(cut)) & 0xC0) == 0x80)
            --cut;
        bytes.truncate(cut);
    }
    std::memcpy(buffer.data(), bytes.constData(), size_t(bytes.size()));
    buffer[size_t(bytes.size())] = '\0';
    return buffer.data();
}

QString NoYesToStr(TNoYes value)
{
    return value == TNoYes::Yes ? QStringLiteral("Yes") : QStringLiteral("No");
}

TNoYes StrToNoYes(const QString &text)
{
    if (text.compare(QLatin1String("No"), Qt::CaseInsensitive) == 0)
        return TNoYes::No;
    if (text.compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0)
        return TNoYes::Yes;
    // The words of the property system's error for a name that is no value of an enumeration.
    throw Exception(QStringLiteral("\"%1\" is no value of TNoYes").arg(text));
}

QString TranslateText(const QString &text)
{
    return ResStrings ? ResStrings->TranslateToLanguage(text) : text;
}

QString Tx(const char *English)
{
    return TranslateText(QString::fromLatin1(English));
}

} // namespace qorv
