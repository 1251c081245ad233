#include "foundation/IniFile.h"
#include "foundation/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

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

} // namespace

IniFile::IniFile(const QString &fileName) : FFileName(fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    FCrLf = bytes.contains("\r\n");

    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError()) {
        FLatin1 = true;
        text = QString::fromLatin1(bytes);
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the line end after the last line
    for (QString &raw : lines) {
        if (raw.endsWith(QLatin1Char('\r')))
            raw.chop(1);
        FLines.push_back(ParseLine(raw));
    }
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
        if (FLines[i].kind == Line::Section && SameName(FLines[i].name, section))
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
        if (FLines[size_t(i)].kind == Line::Key && SameName(FLines[size_t(i)].name, key))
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
    return !value.contains(QLatin1Char('\n')) && !value.contains(QLatin1Char('\r'));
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
    Line line = ParseLine(k + QLatin1Char('=') + EncodeValue(value));

    const int existing = FindKey(sec, k);
    if (existing >= 0) {
        FLines[size_t(existing)] = line;
        return;
    }
    int header = FindSection(sec);
    if (header < 0) {
        FLines.push_back(ParseLine(QLatin1Char('[') + sec + QLatin1Char(']')));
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
    const QString lineEnd = FCrLf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QString text;
    for (const Line &line : FLines)
        text += line.raw + lineEnd;
    return text;
}

bool IniFile::UpdateFile()
{
    const QString text = Text();
    QByteArray bytes;
    bool latin1 = FLatin1;
    if (latin1)
        for (QChar c : text)
            if (c.unicode() > 0xFF) {
                latin1 = false;
                break;
            }
    bytes = latin1 ? text.toLatin1() : text.toUtf8();

    const QFileInfo info(FFileName);
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    if (!WriteFileAtomically(FFileName, bytes))
        return false;
    FLatin1 = latin1;
    return true;
}

} // namespace qorv
