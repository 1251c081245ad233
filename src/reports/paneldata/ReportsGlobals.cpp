/*
 * Turns the built-in text tables and raw panel bytes into what the report parsers need. Each table
 * is read on first use into a function-local static and checked row by row, so a row that does not
 * fit raises an exception at the first lookup. ForEachRecord cuts an answer into fixed-size
 * records and passes each to a callback, which decodes it with the lookups and CharArrayToText.
 */
#include "reports/paneldata/ReportsGlobals.h"

#include "foundation/BuiltinFiles.h"
#include "foundation/Exception.h"

namespace qorv {

namespace {

// A table of texts in entry order, each with the bit that selects it: entry Top - bit. The check
// catches a table edited out of order.
QStringList BitTexts(const char *Name, int Count)
{
    const QString path = QStringLiteral("reports/") + QLatin1String(Name);
    const QList<QStringList> rows = BuiltinTableRows(path);
    if (rows.size() != Count)
        throw Exception(QStringLiteral("%1: %2 entries instead of %3").arg(path).arg(rows.size()).arg(Count));
    QStringList texts;
    for (qsizetype entry = 0; entry < rows.size(); ++entry) {
        const QStringList &row = rows[entry];
        bool ok = false;
        // The size test comes first because row[1] must exist. With 16 entries, entry 0 must carry
        // bit 15 and entry 15 bit 0. The ok test matters for the last entry: an unreadable number
        // converts to 0, which is the bit expected there.
        if (row.size() != 2 || row[1].toInt(&ok) != Count - 1 - entry || !ok)
            throw Exception(QStringLiteral("%1: cannot read \"%2\"").arg(path, row.join(u'\t')));
        texts << row[0];
    }
    return texts;
}

} // namespace

const QStringList &EventStateTexts()
{
    // When BitTexts throws, the static stays uninitialized, so the next call reads the table
    // again.
    static const QStringList texts = BitTexts("EventStateTexts.txt", 16);
    return texts;
}

const QStringList &TroubleTexts()
{
    static const QStringList texts = BitTexts("TroubleTexts.txt", 32);
    return texts;
}

const QStringList &DeviceStateTexts()
{
    static const QStringList texts = BitTexts("DeviceStateTexts.txt", 32);
    return texts;
}

QString SensitivityName(int Code)
{
    static const QStringList names = [] {
        QStringList read;
        for (const QStringList &row : BuiltinTableRows(QStringLiteral("reports/SensitivityNames.txt"))) {
            if (row.size() != 2 || row[0].toInt() != read.size())
                throw Exception(QStringLiteral("reports/SensitivityNames.txt: cannot read \"%1\"").arg(row.join(u'\t')));
            read << row[1];
        }
        return read;
    }();
    if (Code >= 0 && Code < names.size())
        return names[Code];
    return QStringLiteral("Invalid ") + QString::number(Code);
}

const std::vector<TCOLifeLimit> &COLifeDayLimits()
{
    static const std::vector<TCOLifeLimit> limits = [] {
        std::vector<TCOLifeLimit> read;
        for (const QStringList &row : BuiltinTableRows(QStringLiteral("reports/COLifeDayLimits.txt"))) {
            bool ok = false;
            const int days = row.value(0).toInt(&ok);
            // The ages must fall strictly from row to row, since COLifeText takes the first limit
            // reached.
            if (row.size() != 2 || !ok || (!read.empty() && days >= read.back().Days))
                throw Exception(QStringLiteral("reports/COLifeDayLimits.txt: cannot read \"%1\"").arg(row.join(u'\t')));
            read.push_back({days, row[1]});
        }
        return read;
    }();
    return limits;
}

QString COLifeText(int AgeDays)
{
    if (AgeDays == 0xFFFF)
        return QStringLiteral("N/A");
    for (const TCOLifeLimit &limit : COLifeDayLimits()) {
        // With limits of, say, 300, 200 and 100 days, an age of 250 passes over 300 and takes the
        // text of 200.
        if (limit.Days <= AgeDays)
            return limit.Text;
    }
    return QStringLiteral(">66");
}

QString CharArrayToText(const QByteArray &Field)
{
    QString text = QString::fromLatin1(Field);
    for (QChar &c : text) {
        const char16_t code = c.unicode();
        if (code < 0x20 && code != '\t' && code != '\n' && code != '\r')
            c = QLatin1Char(' ');
    }
    return text;
}

void ForEachRecord(const QByteArray &Answer, int HeaderSize, int RecordSize,
                   const std::function<void(const TAnswerRecord &Record)> &Read)
{
    if (Answer.size() < HeaderSize)
        throw Exception(StreamReadError);
    // With a 3-byte header and 60-byte records, an answer of 130 bytes gives records at 3 and 63;
    // the 7 bytes from 123 on are left.
    for (qsizetype at = HeaderSize; Answer.size() - at >= RecordSize; at += RecordSize)
        Read(TAnswerRecord(Answer.mid(at, RecordSize), RecordSize));
}

} // namespace qorv
