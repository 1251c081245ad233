#pragma once
// A conventional panel's event history, its ".HST" file: an EventHistories root holding
// EventHistory elements, newest first. A missing file starts as the empty default document.
// Before each insertion a history of more than 2000 records loses records from its oldest end
// back to and including the first "Downloaded" marker met from there; without a marker it loses
// only its oldest records down to 2000, never the whole history.
#include "comm/ConvReplies.h"
#include "documents/XmlDocument.h"
#include "documents/XmlElement.h"

#include <QString>

namespace qorv {

class TConvHistoryFile
{
public:
    static constexpr int MaxRecords = 2000;

    // Binds to the file, writing the default document first when it does not exist. Throws with
    // the loader's message when the file cannot be read.
    explicit TConvHistoryFile(const QString &fileName);

    int RecordCount() const;
    // Makes room, then inserts an empty record at recordNumber (1-based); past the end it is appended.
    void InsertEmptyRecord(int recordNumber);
    // Makes room, then inserts a record at recordNumber (1-based) and fills it.
    void InsertRecord(int recordNumber, const TConvHistoryRecord &record);
    // The attribute of record n (1-based); empty when absent.
    QString Attribute(int recordNumber, const QString &name) const;
    // Sets the attribute of record n; false when there is no such record.
    bool SetAttribute(int recordNumber, const QString &name, const QString &value);
    // Writes the document atomically; false on any error.
    bool Save() const;

private:
    void MakeRoom();
    XmlElement RecordAt(int recordNumber) const;

    XmlDocumentPtr FDocument;
    XmlElement FRoot;
};

} // namespace qorv
