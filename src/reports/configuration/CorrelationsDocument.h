#pragma once
// The configuration report's correlations document: the correlation masks of an addressable panel
// inverted into one member list per group, written to the panel's ".COR" file and read back as the
// report's correlation dataset.
#include "reportengine/DataSet.h"

#include <QHash>
#include <QString>
#include <QSet>
#include <QStringList>

#include <future>
#include <utility>

namespace qorv {

class TPropDevice;
class TTovraPanel;

struct TCorrelationFiles
{
    QString Document;  // the panel's ".COR" file
    QString Transform; // "Correlations.xtr" beside the executable, rewritten when outdated
};

// The files of the panel of that name in the open project.
TCorrelationFiles CorrelationFilesOf(const QString &PanelName);

// The captions of the Device_Type values of a panel's devices (DeviceTypeCaption), each device's
// looked up once: a report asks for the same device's in several lists. Lives for one report, while
// nothing changes the panel's devices.
class TDeviceTypeCaptions
{
public:
    explicit TDeviceTypeCaptions(TTovraPanel *Panel) : FPanel(Panel) {}
    QString Caption(const QString &Loop, const QString &Address);

private:
    TTovraPanel *FPanel;
    QHash<std::pair<QString, QString>, QString> FKnown;
};

struct TCorrelationsBuild
{
    // The groups as read back, pruned in memory: member rows without entries removed, then groups
    // without member rows. The file keeps every row.
    TDataSet Correlations;
    // One line per mask position naming a group beyond those written: skipped, not fatal.
    QStringList Skipped;
    // The files' write (StartCorrelations), run by WaitWritten; empty once it ran.
    std::future<void> Writing;
    // Returns once the files are on disk; throws when they could not be written.
    void WaitWritten();
};

// Builds and writes the document from the panel dataset (one row, TovraPanel.xtr) of Panel's
// document. The file is written whole through the atomic writer; a write failure throws and leaves
// the old file as it was.
TCorrelationsBuild BuildCorrelations(TTovraPanel &Panel, const TDataSet &PanelData, const TCorrelationFiles &Files);
// The same, with the files written only when the caller calls WaitWritten (the report reads its
// groups from memory and builds its pages first): it calls it before it shows anything, so that a
// failed write still stops the report. Captions serves the caller's later lists too.
TCorrelationsBuild StartCorrelations(TTovraPanel &Panel, const TDataSet &PanelData, const TCorrelationFiles &Files,
                                     TDeviceTypeCaptions &Captions);

// The panel's device at that loop and address, as the document's texts give them; none when the
// loop or the address is no whole number or no such device exists.
TPropDevice *DeviceAt(TTovraPanel *Panel, const QString &Loop, const QString &Address);
// The caption of the Device_Type value of the panel's device at that loop and address; "" when
// the loop or the address is no whole number, there is no such device, or anything fails.
QString DeviceTypeCaption(TTovraPanel *Panel, const QString &Loop, const QString &Address);

// The name a multi-sensor detector's input walk lists it under; the listed pairs carry the loop.
class TSensorElementNames
{
public:
    // Model for a device that is no multi-sensor detector.
    QString InputName(const TDataSet &Detectors, int Row, const QString &Loop, int Group);

private:
    QSet<QString> FListed;
};

} // namespace qorv
