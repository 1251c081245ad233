#include "foundation/IniFile.h"
#include "foundation/AtomicFile.h"
#include "foundation/WholeCharacters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cerrno>

namespace qorv {

namespace {

bool SameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool IsCommentStart(QChar c)
{
    return c == QLatin1Char(';') || c == QLatin1Char('#');
}

// The file's text: UTF-8 when the bytes are valid UTF-8, else Latin-1 (Latin1 tells which). A
// byte-order mark stays in the text, so that the reader knows it was there.
QString DecodeText(const QByteArray &bytes, bool &latin1)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8(bytes);
    latin1 = utf8.hasError();
    return latin1 ? QString::fromLatin1(bytes) : text;
}

} // namespace

IniFile::IniFile(const QString &fileName) : FFileName(fileName)
{
    QFile file(fileName);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        // What is there but cannot be read must not be replaced by the little we know of it. A file
        // the system reported missing needs no second look.
        FUnreadable = errno != ENOENT && QFileInfo::exists(fileName);
        return;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        FUnreadable = true;
        return;
    }

    QString text = DecodeText(bytes, FLatin1);
    FBom = text.startsWith(QChar(0xFEFF));
    if (FBom)
        text.remove(0, 1);

    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString raw = lines[i];
        const bool last = i + 1 == lines.size();
        if (last && raw.isEmpty())
            break; // the line end after the last line
        QString end;
        if (!last) {
            // Only the CR of a CR LF pair belongs to the line end; a stray CR before it stays.
            end = QStringLiteral("\n");
            if (raw.endsWith(QLatin1Char('\r'))) {
                raw.chop(1);
                end = QStringLiteral("\r\n");
            }
        }
        Line line = ParseLine(raw);
        line.end = end;
        FLines.push_back(line);
    }
    if (!FLines.empty() && !FLines.front().end.isEmpty())
        FLineEnd = FLines.front().end;
}

QString IniFile::FileName() const
{
    return FFileName;
}

IniFile::Line IniFile::ParseLine(const QString &raw)
{
    Line line;
    line.raw = raw;
    const QString t = raw.trimmed();
    if (t.isEmpty() || IsCommentStart(t.front()))
        return line;
    if (t.front() == QLatin1Char('[')) {
        const qsizetype close = t.indexOf(QLatin1Char(']'));
        if (close > 0) {
            line.kind = Line::Section;
            line.name = t.mid(1, close - 1).trimmed();
        }
        return line;
    }
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    if (eq <= 0)
        return line;
    line.kind = Line::Key;
    line.name = t.left(eq).trimmed();
    QString value = t.mid(eq + 1).trimmed();
    if (value.size() >= 2 && value.front() == QLatin1Char('"') && value.back() == QLatin1Char('"'))
        value = value.mid(1, value.size() - 2);
    line.value = value;
    return line;
}

IniFile::Line IniFile::NewLine(const QString &raw) const
{
    Line line = ParseLine(raw);
    line.end = FLineEnd;
    return line;
}

QString IniFile::EncodeValue(const QString &value)
{
    const bool needsQuotes = !value.isEmpty()
        && (value.front().isSpace() || value.back().isSpace()
            || (value.size() >= 2 && value.front() == QLatin1Char('"') && value.back() == QLatin1Char('"')));
    return needsQuotes ? QLatin1Char('"') + value + QLatin1Char('"') : value;
}

int IniFile::FindSection(const QString &section) const
{
    for (size_t i = 0; i < FLines.size(); ++i)
        if (FLines[i].kind == Line::Section && SameName(FLines[i].name, section.trimmed()))
            return int(i);
    return -1;
}

int IniFile::SectionEnd(int header) const
{
    size_t i = size_t(header) + 1;
    while (i < FLines.size() && FLines[i].kind != Line::Section)
        ++i;
    return int(i);
}

int IniFile::FindKey(const QString &section, const QString &key) const
{
    const int header = FindSection(section);
    if (header < 0)
        return -1;
    const int end = SectionEnd(header);
    for (int i = header + 1; i < end; ++i)
        if (FLines[size_t(i)].kind == Line::Key && SameName(FLines[size_t(i)].name, key.trimmed()))
            return i;
    return -1;
}

QString IniFile::ReadString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const int i = FindKey(section, key);
    return i < 0 ? defaultValue : FLines[size_t(i)].value;
}

int IniFile::ReadInteger(const QString &section, const QString &key, int defaultValue) const
{
    bool ok = false;
    const int value = ReadString(section, key, QString()).trimmed().toInt(&ok, 10);
    return ok ? value : defaultValue;
}

bool IniFile::ReadBool(const QString &section, const QString &key, bool defaultValue) const
{
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniFile::ValueExists(const QString &section, const QString &key) const
{
    return FindKey(section, key) >= 0;
}

bool IniFile::SectionExists(const QString &section) const
{
    return FindSection(section) >= 0;
}

QStringList IniFile::ReadSection(const QString &section) const
{
    QStringList keys;
    const int header = FindSection(section);
    if (header < 0)
        return keys;
    const int end = SectionEnd(header);
    for (int i = header + 1; i < end; ++i) {
        const Line &line = FLines[size_t(i)];
        if (line.kind == Line::Key && !keys.contains(line.name, Qt::CaseInsensitive))
            keys << line.name;
    }
    return keys;
}

QStringList IniFile::ReadSections() const
{
    QStringList sections;
    for (const Line &line : FLines)
        if (line.kind == Line::Section && !sections.contains(line.name, Qt::CaseInsensitive))
            sections << line.name;
    return sections;
}

bool IniFile::IsStorable(const QString &value)
{
    return !value.contains(QLatin1Char('\n')) && !value.contains(QLatin1Char('\r'))
        && WithoutLoneSurrogates(value).size() == value.size();
}

void IniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    // Names are looked up as they read back, trimmed: an untrimmed name must find its line, not add
    // a second one that the first would hide.
    const QString k = key.trimmed();
    const QString sec = section.trimmed();
    if (!IsStorable(value) || !IsStorable(k) || !IsStorable(sec) || k.isEmpty()
        || k.contains(QLatin1Char('=')) || IsCommentStart(k.front()) || k.front() == QLatin1Char('[')
        || sec.contains(QLatin1Char(']')))
        return;
    Line line = NewLine(k + QLatin1Char('=') + EncodeValue(value));

    const int existing = FindKey(sec, k);
    if (existing >= 0) {
        line.end = FLines[size_t(existing)].end;
        FLines[size_t(existing)] = line;
        return;
    }
    int header = FindSection(sec);
    if (header < 0) {
        FLines.push_back(NewLine(QLatin1Char('[') + sec + QLatin1Char(']')));
        FLines.push_back(line);
        return;
    }
    // After the section's last key, so that blank lines and comments before the next section stay
    // where they are.
    int at = header + 1;
    const int end = SectionEnd(header);
    for (int i = header + 1; i < end; ++i)
        if (FLines[size_t(i)].kind == Line::Key)
            at = i + 1;
    FLines.insert(FLines.begin() + at, line);
}

void IniFile::WriteInteger(const QString &section, const QString &key, int value)
{
    WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::DeleteKey(const QString &section, const QString &key)
{
    const int i = FindKey(section, key);
    if (i >= 0)
        FLines.erase(FLines.begin() + i);
}

void IniFile::EraseSection(const QString &section)
{
    const int header = FindSection(section);
    if (header >= 0)
        FLines.erase(FLines.begin() + header, FLines.begin() + SectionEnd(header));
}

QString IniFile::Text() const
{
    // What was read is written back as read: a text that itself begins with U+FEFF (a file that
    // began with more than one mark) keeps it behind the mark the reader took away.
    QString text = FBom ? QString(QChar(0xFEFF)) : QString();
    for (size_t i = 0; i < FLines.size(); ++i) {
        const Line &line = FLines[i];
        // A last line without a line end gets one once another line follows it.
        const bool needsEnd = line.end.isEmpty() && i + 1 < FLines.size();
        text += line.raw + (needsEnd ? FLineEnd : line.end);
    }
    return text;
}

bool IniFile::UpdateFile()
{
    if (FUnreadable)
        return false;
    const QString text = Text();
    QByteArray bytes = text.toUtf8();
    bool latin1 = false;
    if (FLatin1) {
        // Latin-1 only while its bytes read back as the same text: once they happen to be valid
        // UTF-8 ("\xC3\xA9" is "é" there), or a character is beyond Latin-1, UTF-8 keeps the text.
        const QByteArray latin1Bytes = text.toLatin1();
        if (DecodeText(latin1Bytes, latin1) == text)
            bytes = latin1Bytes;
        else
            latin1 = false;
    }

    const QFileInfo info(FFileName);
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    if (!WriteFileAtomically(FFileName, bytes))
        return false;
    FLatin1 = latin1;
    return true;
}

} // namespace qorv
