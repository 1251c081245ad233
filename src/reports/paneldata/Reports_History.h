#pragma once
// The history and walk-test report data of an addressable panel: decodes the panel's 79-byte event
// records into the rows of the report document (.HST for the history, .WAT for the walk test). One
// instance serves each; the dispatcher hands it packet type 7 (history) or 8 (walk test).
#include "diagnostics/DiagnosticsRegistry.h"
#include "reports/paneldata/IReports_History.h"
#include "reports/paneldata/ReportDataFile.h"

namespace qorv {

class TTovraPanel;

class TReports_History : public IReportDataParser
{
public:
    static constexpr int RecordSize = 79;

    TReports_History();

    // The panel whose devices name a trouble bit 16 (not owned; none: "General Fault" stays).
    void SetPanel(TTovraPanel *Panel) { FPanel = Panel; }
    TTovraPanel *Panel() const { return FPanel; }

    void OpenHistoryFile(const QString &FileName) { FFile.Open(FileName); }
    QString FileName() const { return FFile.FileName(); }
    // Raises NoReportDataFile before the first OpenHistoryFile.
    IReports_History::IXMLHistoryType Document() const { return FFile.Document(); }

    // One panel answer: rows for every whole record from its start (a trouble word with n bits set
    // gives n rows, lowest bit first; none set gives one row); a shorter rest is left unread.
    // Nothing is saved.
    void ParseHistoryStream(const QByteArray &Answer);
    void AddFromStream(const QByteArray &Answer) override { ParseHistoryStream(Answer); }
    void ClearHistoryData() { FFile.Clear(); }
    // Writes the document to the file name, then empties it in memory.
    void SaveHistoryFile() { FFile.SaveAndClear(); }
    // Appends the row of one record for a trouble bit (0 to 31; -1: no trouble). A row that cannot be
    // filled keeps what it has and gets the message "Error Retrieving Record".
    void ConvertHistoryRecord(const QByteArray &Record, int TroubleBit);

private:
    QString TroubleText(int TroubleBit, int Loop, int Address) const;

    TReportDataFile<IReports_History::IXMLHistoryType> FFile;
    TTovraPanel *FPanel = nullptr;
};

} // namespace qorv
