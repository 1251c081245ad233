#pragma once
// What the addressable difference report compares, prepared before anything prints: the panel as
// last read (".ACT", the "actual" side) and the project's panel (".XML", the "expected" side) as
// datasets, the loops written into the scratch documents ".ADV"/".EDV" and the user keys into
// ".AUK"/".EUK", every pair pruned so that only rows that differ are left.
//
// The report changes neither panel object nor either panel document; the four scratch files stay in
// the version folder.
#include "documents/IDevice.h"
#include "reportengine/DataSet.h"

#include <QString>

namespace qorv {

class TTovraPanel;
class TPropDevice;

class TTovraDiffData
{
public:
    // Actual: the panel object holding what was read from the panel (saved as its ".ACT");
    // Expected: the project's panel object, whose database version and correlation groups rule.
    TTovraDiffData(TTovraPanel &Actual, TTovraPanel &Expected);

    // Prepares everything for the panel of that name in the open project version. Throws the
    // document layer's error for a missing or unreadable document, and the writers' errors.
    void SetDataFile(const QString &PanelName);

    TTovraPanel &ActualPanel() const { return FActual; }
    TTovraPanel &ExpectedPanel() const { return FExpected; }

    // The panel datasets: one row each (none after pruning when the panels are equal).
    TDataSet ActualPanelData, ExpectedPanelData;
    // The scratch loops (loop, Device, Event) and user keys (key, correlation ordered by number).
    TDataSet ActualLoops, ExpectedLoops;
    TDataSet ActualUserKeys, ExpectedUserKeys;

    // The expected panel's Database_Version as a whole number; 1 when it is not one.
    int DatabaseVersion() const;
    bool IsBeforeVersion14() const { return DatabaseVersion() < 14; }
    bool IsVersion14() const { return DatabaseVersion() == 14; }
    bool IsVersion15() const { return DatabaseVersion() == 15; }

    // The steps of SetDataFile, open for tests.
    void BuildLoopDocuments(const IDevice::IXMLLoops &ActualDoc, const IDevice::IXMLLoops &ExpectedDoc);
    void ProcessData();
    void BuildUserKeyDocuments(const QString &PanelName);

private:
    void PruneLoops();
    void PruneCorrelations();
    static void FillDevice(const IDevice::IXMLDevice &Element, TPropDevice *Device);

    TTovraPanel &FActual;
    TTovraPanel &FExpected;
};

} // namespace qorv
