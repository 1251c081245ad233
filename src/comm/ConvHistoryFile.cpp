/*
 * Keeps event records as child elements of one XML root and addresses them by position, counted
 * from 1. The record list is collected afresh from the root at each call, so a number means the
 * record's place at that moment and shifts when a record is inserted before it. Insertions trim
 * first and then place the new element; changes stay in memory until Save is called.
 */
#include "ConvHistoryFile.h"

#include "foundation/AtomicFile.h"
#include "foundation/BuiltinFiles.h"

#include <QFile>

#include <algorithm>

namespace qorv {

namespace {

const QString RecordTag = QStringLiteral("EventHistory");

// Children with another tag are skipped, so record n is element n - 1 of this list whatever else
// the root holds.
QList<XmlElement> Records(const XmlElement &root)
{
    QList<XmlElement> records;
    for (const XmlElement &child : root.ChildElements())
        if (child.NodeName() == RecordTag)
            records.append(child);
    return records;
}

} // namespace

TConvHistoryFile::TConvHistoryFile(const QString &fileName)
{
    if (!QFile::exists(fileName))
        WriteFileAtomically(fileName, DefaultEventHistoriesXml());
    FDocument = XmlDocument::LoadFromFile(fileName);
    FRoot = FDocument->BindRoot("EventHistories");
}

int TConvHistoryFile::RecordCount() const { return int(Records(FRoot).size()); }

void TConvHistoryFile::MakeRoom()
{
    const QList<XmlElement> records = Records(FRoot);
    // Exactly 2000 records are left alone, so the insertion that follows can bring the history to
    // 2001.
    if (records.size() <= MaxRecords)
        return;
    // Find the first marker from the oldest end; without one, only the surplus goes.
    qsizetype cut = MaxRecords;
    for (qsizetype i = records.size() - 1; i >= 0; --i) {
        if (records[i].AttributeValue(QStringLiteral("Code")) == QLatin1String("Downloaded")) {
            cut = i;
            break;
        }
    }
    // With 2001 records and the nearest marker at index 1500, indexes 2000 down to 1500 go and
    // 1500 records stay. Without a marker only index 2000 goes.
    for (qsizetype i = records.size() - 1; i >= cut; --i)
        FRoot.DeleteChild(records[i]);
}

void TConvHistoryFile::InsertEmptyRecord(int recordNumber)
{
    MakeRoom();
    // The list is read after MakeRoom because trimming may have removed the record that stood at
    // this position.
    const QList<XmlElement> records = Records(FRoot);
    const qsizetype at = recordNumber - 1;
    if (at >= 0 && at < records.size())
        FRoot.InsertElementBefore(RecordTag, records[at]);
    else
        FRoot.AppendElement(RecordTag);
}

void TConvHistoryFile::InsertRecord(int recordNumber, const TConvHistoryRecord &record)
{
    InsertEmptyRecord(recordNumber);
    // A number past the end was appended, so the new record is the last one: 50 in a history that
    // now holds 11 becomes 11.
    const int n = std::clamp(recordNumber, 1, RecordCount());
    SetAttribute(n, QStringLiteral("Date"), record.Date);
    SetAttribute(n, QStringLiteral("Time"), record.Time);
    SetAttribute(n, QStringLiteral("State"), record.State);
    // A record without a code gets no Code attribute at all, rather than an empty one.
    if (record.Code)
        SetAttribute(n, QStringLiteral("Code"), *record.Code);
    SetAttribute(n, QStringLiteral("ID"), record.ID);
    SetAttribute(n, QStringLiteral("Success"), record.Success);
    SetAttribute(n, QStringLiteral("Delivery"), record.Delivery);
}

XmlElement TConvHistoryFile::RecordAt(int recordNumber) const
{
    const QList<XmlElement> records = Records(FRoot);
    const qsizetype at = recordNumber - 1;
    return at >= 0 && at < records.size() ? records[at] : XmlElement();
}

QString TConvHistoryFile::Attribute(int recordNumber, const QString &name) const
{
    const XmlElement record = RecordAt(recordNumber);
    return record.IsNull() ? QString() : record.AttributeValue(name);
}

bool TConvHistoryFile::SetAttribute(int recordNumber, const QString &name, const QString &value)
{
    const XmlElement record = RecordAt(recordNumber);
    if (record.IsNull())
        return false;
    record.AddAttribute(name, value);
    return true;
}

bool TConvHistoryFile::Save() const
{
    try {
        FDocument->SaveToFile();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace qorv
