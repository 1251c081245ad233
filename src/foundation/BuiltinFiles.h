#pragma once
// The built-in texts, the two writers, and the table of the fixed files: the built-in read-only files
// (read from the built-in folder, never written by a start) and the user store's first text.
//
// Built-in texts are 8-bit, lines end with CR LF and there is no line end after the last line.
// Every file is written through QSaveFile: a failed write leaves the old file as it was.
#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QDateTime>
#include <QString>

#include <functional>
#include <vector>

namespace qorv {

// ---- File date stamps ----
// A packed stamp: the local last-write time with the date in the high 16 bits (years since 1980,
// month, day) and the time in the low 16 bits (hours, minutes, seconds in units of two). Stamps are
// compared as unsigned numbers, so dates from 2044 on (top bit set) are still later.

// 0 for a time that has no packed form (before 1980 or after 2107, or invalid).
quint32 DateTimeToFileStamp(const QDateTime &dateTime);
QDateTime FileStampToDateTime(quint32 stamp);
// The file's stamp, or -1 when the file does not exist.
qint64 FileDateStamp(const QString &fileName);
// The running program's own stamp (its executable file's).
quint32 ExecutableFileStamp();

// ---- Writers ----
// Both throw qorv::Exception when the file cannot be written; the old file then stays unchanged.

// Writes the text as the file's whole contents when no file of that name exists.
void WriteTextFileIfMissing(const QString &fileName, const QByteArray &text);
// Writes the text when the file is missing or its stamp is older than `stamp`, then gives the file
// that stamp (a stamp that cannot be set is let go). An equal or newer file is left alone.
void WriteTextFileIfOutdated(const QString &fileName, const QByteArray &text, quint32 stamp);

// ---- Short built-in texts ----

QByteArray XmlDeclaration(); // <?xml version="1.0" encoding="ISO-8859-1"?>
QByteArray DefaultUsersXml();
QByteArray DefaultActivitiesXml();
QByteArray DefaultEventHistoriesXml();
QByteArray DefaultLoopsXml();
QByteArray DefaultTrainingXml();
QByteArray DefaultHistoryReportXml();
QByteArray DefaultDeviceStatusReportXml();
QByteArray DefaultSensitivityReportXml();
QByteArray DefaultProjectValidationXml();
QByteArray DefaultMappingErrorsXml();
QByteArray DefaultMessageCountersXml();
QByteArray DefaultAnalogStatusXml();
QByteArray DefaultDeviceStatusHistoryXml();
QByteArray DefaultUserKeysXml();
QByteArray DefaultCorrelationsXml();
QByteArray DefaultLoopStatusXml();
QByteArray DefaultLoopProgressXml();
// A new project version's Project.XML; name and version are escaped for an XML attribute.
QByteArray DefaultProjectXml(const QString &name, const QString &version);
// The start date: now, as a day count in the US number format.
QByteArray DefaultProjectXml(const QString &name, const QString &version, const QDateTime &startDate);

// A text as the value of an XML attribute in ISO-8859-1: markup characters, tab, CR and LF as
// references, characters beyond Latin-1 as numeric references; other control characters, which XML
// cannot carry, are left out.
QByteArray XmlAttributeText(const QString &text);

// A built-in text kept under data/ (":/data/<path>"). Throws qorv::Exception when it is not there.
QByteArray BuiltinDataText(const QString &path);
// The tab-separated rows of a built-in table (UTF-8); empty lines and lines starting with "#" are
// skipped, each line trimmed.
QList<QStringList> BuiltinTableRows(const QString &path);
// The named builders of the texts kept under data/ (report and dataset transformation files, device
// database tables, lookup tables, the internal point table), each the whole text of its file.
#define QORV_BUILTIN_DATA(Builder, FileName, DataPath, Batch) QByteArray Builder();
#include "foundation/BuiltinDataFiles.def"
#undef QORV_BUILTIN_DATA

// ---- The fixed files of the application folder ----

enum class TBuiltinBatch {
    bbStartupA, // report transformation files
    bbStartupB, // the addressable editions' tables and dataset transformation files
    bbOnDemand, // written by the feature that needs it (WriteBuiltinFile)
};

enum class TBuiltinWriter { bwIfMissing, bwIfOutdated };

struct TBuiltinFile
{
    QString FileName; // in the application folder, exact letter case
    std::function<QByteArray()> Builder;
    TBuiltinBatch Batch;
    TBuiltinWriter Writer;
};

// The table, in writing order.
const std::vector<TBuiltinFile> &BuiltinFiles();

// Writes the one file of that name (any batch). Throws when the table has no such file or the file
// cannot be written.
void WriteBuiltinFile(const QString &fileName, const QString &folder, quint32 stamp);

// Editions 3 to 6.
bool IsAddressableEdition(quint8 edition);

} // namespace qorv
