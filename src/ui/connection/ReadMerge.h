#pragma once
// Read From Panel and what follows it: the read itself, the end of the read (message 1054) with
// "Overwrite QORV data with panel data?", and the end of a read made for the difference report
// (message 1060). On Yes the project keeps its own panel name, password, connection method and
// contact, modem, COM-port and TCP/IP settings; everything else comes from the panel.
#include <QObject>
#include <QString>

#include <functional>

namespace qorv {

class TConnectionController;
class TPropBase;
class TTovraPanel;

// Sets every published property of Target that has a setter from Source (an object of the same
// class).
void CopyPublishedProperties(TPropBase &Source, TPropBase &Target);

// The read copy takes the project panel's contact, modem dialer, COM-port and TCP/IP settings.
void TakeConnectionSettings(TTovraPanel &Current, TTovraPanel &Read);

// The Yes at "Overwrite QORV data with panel data?": the read copy (saved as its ".ACT") replaces
// the current panel's ".XML", keeping the current panel's name, password, connection method and
// settings; the current panel is loaded from the new file and saved.
void MergeReadIntoCurrent(TTovraPanel &Current, TTovraPanel &Read);

class TReadMerge : public QObject
{
    Q_OBJECT

public:
    explicit TReadMerge(TConnectionController &Controller);

    // btnReadFromPanelClick; an exception is shown as "btnReadFromPanelClick " and its message.
    void ReadFromPanel();
    // The read of the Difference Report: empties the read copy and the configured-item lists, then
    // reads the configuration; its end (message 1060) prints the report.
    void ReadForDifference();
    // ConfigUpload1Click: the read of ReadFromPanel without emptying the read copy first; it hides
    // the floating windows as every read does.
    void ConfigUpload();
    // 1054.
    void WMTovraReadComplete();
    // 1060.
    void WMTovraReadForDifference();

signals:
    // Read From Panel is about to read: a panel the inspector renamed since its last load is loaded
    // again from its new files now.
    void ReadStarting();
    // The read for the difference report has ended and the read copy is saved: the report of the
    // current panel prints now, while the floating windows are hidden.
    void DifferenceReportDue();
    // The read has ended: when a tree node is selected, the panel's "Status" in the project becomes
    // "Read" and the project is saved.
    void MarkPanelRead();
    // The project's panel took the read: the replica's display labels show its banner lines.
    void ShowBanner();
    // The hourglass while the read replaces the project's panel.
    void BusyCursor(bool On);

private:
    void StartRead(std::function<void()> Done);
    void StartRead();

    TConnectionController &FController;
};

} // namespace qorv
