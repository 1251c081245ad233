/*
 * Produces the program's built-in texts and writes them to disk when a file is missing or older
 * than a given stamp. Short XML texts are put together in code, the longer ones are read from the
 * program's resources under ":/data/". BuiltinDataFiles.def is expanded twice here, first into
 * builder functions and then into table rows, so both stay in step from one list. WriteBuiltinFile
 * finds a row by name, and WriteRow passes its builder to the writer that the row asks for. A
 * builder runs only once the writer has decided to write.
 */
#include "foundation/BuiltinFiles.h"
#include "foundation/AtomicFile.h"
#include "foundation/Now.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "foundation/UsFormat.h"
#include "foundation/Exception.h"

namespace qorv {

namespace {

const QByteArray CrLf("\r\n");

// QFileInfo::exists follows links and is false for a link whose target is gone. The second test
// makes such a link count as an existing file, so WriteIfMissing leaves it alone.
bool FileExists(const QString &fileName)
{
    const QFileInfo info(fileName);
    return info.exists() || info.isSymLink();
}

// Turns the false result into an exception, so that WriteIfOutdated cannot go on to set the stamp
// after a failed write.
void WriteTextFile(const QString &fileName, const QByteArray &text)
{
    QString reason;
    if (!WriteFileAtomically(fileName, text, &reason))
        throw Exception(QStringLiteral("Cannot write %1: %2").arg(fileName, reason));
}

// The writers take the text as a builder, so that a file that is left alone costs no built-in text.
using TTextBuilder = std::function<QByteArray()>;

void WriteIfMissing(const QString &fileName, const TTextBuilder &build)
{
    if (!FileExists(fileName))
        WriteTextFile(fileName, build());
}

void WriteIfOutdated(const QString &fileName, const TTextBuilder &build, quint32 stamp)
{
    const qint64 current = FileDateStamp(fileName);
    // The sign is tested before the cast: a missing file's -1 would become the largest quint32 and
    // look newer than any stamp.
    if (current >= 0 && quint32(current) >= stamp)
        return;
    WriteTextFile(fileName, build());
    // Only after the new contents are in place: a failed write must not leave a newer stamp.
    QFile file(fileName);
    // setFileTime needs an open file. ReadWrite opens it without emptying it, and ExistingOnly
    // keeps the call from creating an empty file should the name have vanished.
    if (file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        file.setFileTime(FileStampToDateTime(stamp), QFileDevice::FileModificationTime);
}

// Declaration, opening tag, optional item lines and the closing tag, joined by CR LF.
QByteArray Document(const QByteArray &openingTag, const QList<QByteArray> &items = {})
{
    // The root name ends at the first space, or at ">" when the tag has no attributes: for "<Users
    // NextID="0">" the space is at 6, and the 5 characters from position 1 give "Users" for the
    // closing tag.
    const qsizetype nameEnd = openingTag.indexOf(' ') > 0 ? openingTag.indexOf(' ') : openingTag.indexOf('>');
    const QByteArray root = openingTag.mid(1, nameEnd - 1);
    QByteArray text = XmlDeclaration() + CrLf + openingTag + CrLf;
    for (const QByteArray &item : items)
        text += item + CrLf;
    return text + "</" + root + '>';
}

QByteArray LoopProgressItem(const char *loop)
{
    return QByteArray("<LoopProgressItem Loop=\"") + loop
        + "\" LastUpdate=\"N/A\" ActDevices=\"0\" ActSerial=\"0\" actMapping=\"0\" ActEOL=\"0\""
          " expDevices=\"0\" expMapping=\"0\" expEOL=\"0\"/>";
}

} // namespace

// ---- File date stamps ----

quint32 DateTimeToFileStamp(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return 0;
    const QDateTime local = dateTime.toLocalTime();
    const QDate d = local.date();
    const QTime t = local.time();
    const int years = d.year() - 1980;
    // The year has 7 bits, so 127 is the largest offset that fits; a larger one would be shifted
    // out of the 32 bits.
    if (years < 0 || years > 127)
        return 0;
    // 2024-03-15 10:30:20 packs as 44, 3, 15 and 10, 30, 10, which is 0x586F53CA. Odd seconds
    // round down, so 10:30:21 gives the same stamp.
    return quint32(years) << 25 | quint32(d.month()) << 21 | quint32(d.day()) << 16
        | quint32(t.hour()) << 11 | quint32(t.minute()) << 5 | quint32(t.second() / 2);
}

QDateTime FileStampToDateTime(quint32 stamp)
{
    // The fields are read back as local time. A stamp of 0 has month 0 and day 0, which is no
    // date, so the result is an invalid QDateTime.
    const QDate date(int(stamp >> 25) + 1980, int(stamp >> 21 & 0xF), int(stamp >> 16 & 0x1F));
    const QTime time(int(stamp >> 11 & 0x1F), int(stamp >> 5 & 0x3F), int(stamp & 0x1F) * 2);
    return date.isValid() && time.isValid() ? QDateTime(date, time) : QDateTime();
}

// The signed 64-bit result leaves room for -1 beside the full stamp range. 0 is a different
// answer: the file exists, but its time has no packed form.
qint64 FileDateStamp(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists())
        return -1;
    return DateTimeToFileStamp(info.lastModified());
}

quint32 ExecutableFileStamp()
{
    const qint64 stamp = FileDateStamp(QCoreApplication::applicationFilePath());
    // File times are the file system's: compared with them, only the wall clock makes sense.
    return stamp < 0 ? DateTimeToFileStamp(QDateTime::currentDateTime()) : quint32(stamp);
}

// ---- Writers ----

void WriteTextFileIfMissing(const QString &fileName, const QByteArray &text)
{
    // Capturing by reference is enough, because WriteIfMissing calls the builder, if at all,
    // before it returns.
    WriteIfMissing(fileName, [&text] { return text; });
}

void WriteTextFileIfOutdated(const QString &fileName, const QByteArray &text, quint32 stamp)
{
    WriteIfOutdated(fileName, [&text] { return text; }, stamp);
}

// ---- Short built-in texts ----

QByteArray XmlDeclaration()
{
    // XmlAttributeText writes characters up to U+00FF as single bytes, which matches this encoding
    // name; the two must change together.
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");
}

// Without items, Document gives three lines: the declaration, the opening tag and the closing tag.
QByteArray DefaultUsersXml() { return Document("<Users NextID=\"0\">"); }
QByteArray DefaultActivitiesXml() { return Document("<Activities>"); }
QByteArray DefaultEventHistoriesXml() { return Document("<EventHistories>"); }
QByteArray DefaultLoopsXml() { return Document("<Loops>"); }
QByteArray DefaultTrainingXml() { return Document("<Training>"); }
QByteArray DefaultHistoryReportXml() { return Document("<History>"); }
QByteArray DefaultDeviceStatusReportXml() { return Document("<Status>"); }
QByteArray DefaultSensitivityReportXml() { return Document("<Sensitivity>"); }
QByteArray DefaultProjectValidationXml() { return Document("<ProjectValidation>"); }
QByteArray DefaultMappingErrorsXml() { return Document("<MappingErrors LastUpdate=\"N/A\">"); }
QByteArray DefaultMessageCountersXml() { return Document("<MessageCounters LastUpdate=\"N/A\">"); }
QByteArray DefaultAnalogStatusXml() { return Document("<AnalogStatus  LastUpdate=\"N/A\">"); }
QByteArray DefaultDeviceStatusHistoryXml() { return Document("<DeviceStatusHistory>"); }
QByteArray DefaultUserKeysXml() { return Document("<UserKeys>"); }
QByteArray DefaultCorrelationsXml() { return Document("<Correlations>"); }

QByteArray DefaultLoopStatusXml()
{
    return Document("<LoopStatus LastUpdate=\"N/A\" PanelType=\"0\" PanelDBRev=\"0\" DACTDBRev=\"0\""
                    " OHReceiverRev=\"0\" OPNotifierRev=\"0\" LoopDeviceRev=\"0\" PseudoDeviceRev=\"0\""
                    " Unattended=\"0\" PanelBrand=\"0\" PanelOptions=\"0\">",
                    {"<LoopStatusItem DateTime=\"N/A\" B1=\"0\" B2=\"0\" B3=\"0\" B4=\"0\" B5=\"0\" B6=\"0\""
                     " B7=\"0\" B8=\"0\"/>"});
}

QByteArray DefaultLoopProgressXml()
{
    return Document("<LoopProgress LastUpdate=\"N/A\">", {LoopProgressItem("1"), LoopProgressItem("2")});
}

QByteArray XmlAttributeText(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (auto it = text.begin(); it != text.end(); ++it) {
        char32_t c = it->unicode();
        // A surrogate pair is joined into one code point, so U+1F600 becomes "&#128512;" and not
        // two references. A surrogate without its partner stays as it is and is dropped further
        // down.
        if (it->isHighSurrogate() && it + 1 != text.end() && (it + 1)->isLowSurrogate()) {
            c = QChar::surrogateToUcs4(*it, *(it + 1));
            ++it;
        }
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        // An XML parser turns a literal tab or line break in an attribute into a space; as
        // references they survive. These cases must precede the test for control characters, which
        // would drop them.
        case '\t': out += "&#9;"; break;
        case '\n': out += "&#10;"; break;
        case '\r': out += "&#13;"; break;
        default:
            if (c < 0x20 || (c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFE || c == 0xFFFF)
                break; // not a character XML can carry
            // "é" goes out as the single byte E9, while the euro sign, U+20AC, becomes "&#8364;".
            if (c <= 0xFF)
                out += char(c);
            else
                out += "&#" + QByteArray::number(quint32(c)) + ';';
        }
    }
    return out;
}

QByteArray DefaultProjectXml(const QString &name, const QString &version, const QDateTime &startDate)
{
    // The root element closes itself, so this text is not built with Document, which would add a
    // closing tag.
    return XmlDeclaration() + CrLf + "<Project Name=\"" + XmlAttributeText(name) + "\" Version=\""
        + XmlAttributeText(version) + "\" StartDate=\"" + FloatToStrUS(DateTimeToDayCount(startDate)).toLatin1()
        + "\" ContactName=\"\" Address1=\"\" Address2=\"\" City=\"\" State=\"\" PostalCode=\"\""
          " Country=\"US\" Phone=\"\" FAX=\"\" EMail=\"\" Comment=\"\" Changes=\"\""
          " RegionCounter=\"1\" SiteCounter=\"1\" PanelCounter=\"1\" />";
}

QByteArray DefaultProjectXml(const QString &name, const QString &version)
{
    return DefaultProjectXml(name, version, CurrentDateTime());
}

QByteArray BuiltinDataText(const QString &path)
{
    // Reads from the program's resources, whatever folder BuiltinFolder names.
    QFile file(QStringLiteral(":/data/") + path);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Built-in text %1 is missing").arg(path));
    return file.readAll();
}

QList<QStringList> BuiltinTableRows(const QString &path)
{
    QList<QStringList> rows;
    const QStringList lines = QString::fromUtf8(BuiltinDataText(path)).split(u'\n');
    for (const QString &line : lines) {
        // Trimming removes the CR of a CR LF line end, but also tabs at either end of the line.
        // Empty cells there disappear, so "A\tB\t\t" gives two cells, and callers must not count
        // on a fixed row length. Empty cells in the middle are kept.
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty() && !trimmed.startsWith(u'#'))
            rows.append(trimmed.split(u'\t'));
    }
    return rows;
}

// This expansion uses just the builder name and the data path; the file name and batch are needed
// by the table below.
#define QORV_BUILTIN_DATA(Builder, FileName, DataPath, Batch) \
    QByteArray Builder() { return BuiltinDataText(QStringLiteral(DataPath)); }
#include "foundation/BuiltinDataFiles.def"
#undef QORV_BUILTIN_DATA

// ---- The fixed files of the application folder ----

const std::vector<TBuiltinFile> &BuiltinFiles()
{
    using B = TBuiltinBatch;
    using W = TBuiltinWriter;
    // One row per file, in writing order.
    static const std::vector<TBuiltinFile> table = [] {
        // The table is built once, on the first call. Rows from the list are all given the
        // bwIfOutdated writer, so a file with another rule has to be inserted by hand as below.
        std::vector<TBuiltinFile> rows{
#define QORV_BUILTIN_DATA(Builder, FileName, DataPath, Batch) \
    {QStringLiteral(FileName), Builder, B::Batch, W::bwIfOutdated},
#include "foundation/BuiltinDataFiles.def"
#undef QORV_BUILTIN_DATA
        };
        // The user store follows the report transformation files and is never replaced once it exists.
        const auto firstOfB = std::find_if(rows.begin(), rows.end(),
                                           [](const TBuiltinFile &row) { return row.Batch != B::bbStartupA; });
        // Goes in front of the first row of another batch: A, A, B becomes A, A, Users.XML, B.
        // This relies on the list naming its bbStartupA rows first; if there are no others, the
        // row lands at the end.
        rows.insert(firstOfB, {QStringLiteral("Users.XML"), DefaultUsersXml, B::bbStartupA, W::bwIfMissing});
        return rows;
    }();
    return table;
}

namespace {

// The stamp matters only to bwIfOutdated rows; a bwIfMissing file is kept however old it is.
void WriteRow(const TBuiltinFile &file, const QString &folder, quint32 stamp)
{
    const QString path = QDir(folder).filePath(file.FileName);
    if (file.Writer == TBuiltinWriter::bwIfMissing)
        WriteIfMissing(path, file.Builder);
    else
        WriteIfOutdated(path, file.Builder, stamp);
}

} // namespace

void WriteBuiltinFile(const QString &fileName, const QString &folder, quint32 stamp)
{
    // Names are compared with letter case, so "Users.XML" is found but "users.xml" ends in the
    // exception.
    for (const TBuiltinFile &file : BuiltinFiles())
        if (file.FileName == fileName)
            return WriteRow(file, folder, stamp);
    throw Exception(QStringLiteral("No built-in file %1").arg(fileName));
}

bool IsAddressableEdition(quint8 edition)
{
    // 0, which EditionFromFileName returns for an unknown name, is not addressable.
    return edition >= 3 && edition <= 6;
}

} // namespace qorv
