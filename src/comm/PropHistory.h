#pragma once
// One record of a conventional panel's event history (its ".HST" file) as a property object:
// setting PanelName binds the object to that panel's file, RecordNumber picks the record the seven
// record properties show. Changes stay in memory until Save.
#include "comm/ConvHistoryFile.h"
#include "properties/PropBase.h"

#include <memory>

namespace qorv {

#define QORV_PROPERTIES_TPropHistory(P, C, R) \
    C(QString, PanelName)                     \
    P(QString, Date)                          \
    P(QString, Time)                          \
    P(QString, Code)                          \
    P(QString, State)                         \
    P(QString, ID)                            \
    P(QString, Delivery)                      \
    P(QString, Success)

class TPropHistory : public TPropBase
{
    QORV_PUBLISHED(TPropHistory, TPropBase)
public:
    explicit TPropHistory(const TPropClass &cls = Class());
    ~TPropHistory() override;

    int RecordNumber() const { return FRecordNumber; }
    void SetRecordNumber(int recordNumber) { FRecordNumber = recordNumber; }
    int RecordCount() const;
    // Makes room (the 2000-record cap), then inserts an empty record at recordNumber (1-based).
    bool InsertEventHistory(int recordNumber);
    // Writes the history to its file; false on any error or while unbound.
    bool Save();

    // A record property writes its text into the attribute of the current record (ID as an
    // integer); reading one reads that attribute and always counts as handled.
    void DoChange(const QString &Name) override;
    bool DoGetValue(const QString &Name, QString &ValueText) override;

private:
    // Throws while the object is bound to no panel.
    TConvHistoryFile &File() const;

    std::unique_ptr<TConvHistoryFile> FFile;
    int FRecordNumber = 1;
};

} // namespace qorv
