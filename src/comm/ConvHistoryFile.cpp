#include "ConvHistoryFile.h"

#include "foundation/AtomicFile.h"
#include "foundation/BuiltinFiles.h"

#include <QFile>

namespace qorv {

namespace {

const QString RecordTag = QStringLiteral("EventHistory");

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
    for (qsizetype i = records.size() - 1; i >= cut; --i)
        FRoot.DeleteChild(records[i]);
}

void TConvHistoryFile::InsertRecord(int recordNumber, const TConvHistoryRecord &record)
{
    MakeRoom();
    const QList<XmlElement> records = Records(FRoot);
    const qsizetype at = recordNumber - 1;
    const XmlElement element = at >= 0 && at < records.size() ? FRoot.InsertElementBefore(RecordTag, records[at])
                                                              : FRoot.AppendElement(RecordTag);
    element.AddAttribute(QStringLiteral("Date"), record.Date);
    element.AddAttribute(QStringLiteral("Time"), record.Time);
    element.AddAttribute(QStringLiteral("State"), record.State);
    if (record.Code)
        element.AddAttribute(QStringLiteral("Code"), *record.Code);
    element.AddAttribute(QStringLiteral("ID"), record.ID);
    element.AddAttribute(QStringLiteral("Success"), record.Success);
    element.AddAttribute(QStringLiteral("Delivery"), record.Delivery);
}

QString TConvHistoryFile::Attribute(int recordNumber, const char *name) const
{
    const QList<XmlElement> records = Records(FRoot);
    const qsizetype at = recordNumber - 1;
    return at >= 0 && at < records.size() ? records[at].AttributeValue(QString::fromLatin1(name)) : QString();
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
