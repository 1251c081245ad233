/*
 * Maps property reads and writes onto the attributes of one record in a panel's history file.
 * Setting the panel name has to come first: until then, reading or writing a record property
 * throws, while the record count is 0 and saving returns false. The current record number applies
 * to reads and writes, but an insert takes its own and leaves the current one alone.
 */
#include "PropHistory.h"

#include "foundation/Exception.h"
#include "foundation/TovraFiles.h"

namespace qorv {

TPropHistory::TPropHistory(const TPropClass &cls) : TPropBase(cls) {}

TPropHistory::~TPropHistory() = default;

QString TPropHistory::PanelName() { return FPanelName; }

void TPropHistory::SetPanelName(QString value)
{
    if (!TovraFiles)
        throw Exception(QStringLiteral("No project folder is open"));
    // Binding fails with the loader's error, which reaches the caller.
    FFile = std::make_unique<TConvHistoryFile>(TovraFiles->PanelHistoryPath(value));
    // Set last, so a load that throws leaves the earlier file and name bound together.
    FPanelName = std::move(value);
}

TConvHistoryFile &TPropHistory::File() const
{
    if (!FFile)
        throw Exception(QStringLiteral("The event history is bound to no panel"));
    return *FFile;
}

int TPropHistory::RecordCount() const { return FFile ? FFile->RecordCount() : 0; }

bool TPropHistory::InsertEventHistory(int recordNumber)
{
    File().InsertEmptyRecord(recordNumber);
    return true;
}

bool TPropHistory::Save() { return FFile && FFile->Save(); }

void TPropHistory::DoChange(const QString &Name)
{
    if (SamePropName(Name, u"PanelName"))
        return;
    QString text = GetPropText(Name);
    if (Name == QLatin1String("ID")) {
        bool ok = false;
        const int id = text.trimmed().toInt(&ok);
        if (!ok)
            throw Exception(QStringLiteral("'%1' is not a valid integer value").arg(text));
        // Stored in plain decimal form: " 007 " becomes "7".
        text = QString::number(id);
    }
    File().SetAttribute(FRecordNumber, Name, text);
}

bool TPropHistory::DoGetValue(const QString &Name, QString &ValueText)
{
    if (SamePropName(Name, u"PanelName"))
        return false; // the name is the object's own, not the file's
    ValueText = File().Attribute(FRecordNumber, Name);
    return true;
}

} // namespace qorv
