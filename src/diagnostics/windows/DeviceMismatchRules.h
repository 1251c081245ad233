#pragma once
// The device mismatch window's rules: which devices of one loop exist on one side only. The
// unconfigured list holds the devices the panel reported that the project lacks, the uninstalled
// list the project's devices the panel did not report. Matching follows the edition: by device
// address in editions 3 and 6, by serial number in 4 and 5, no counterpart in any other.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace qorv {

class TTovraPanel;

enum class TMismatchMatch { None, ByAddress, BySerial };
TMismatchMatch MismatchMatchOf(int Edition);

// "Total = %3.3d".
QString MismatchTotalText(int Count);

// One list: its column captions and its rows.
struct TMismatchList
{
    QStringList Captions;
    QList<QStringList> Rows;

    QString TotalText() const { return MismatchTotalText(int(Rows.size())); }
    // Each column as wide as its widest text (caption included) + 10.
    QList<int> ColumnWidths(const std::function<int(const QString &)> &TextWidth) const;
};

class TDeviceMismatches
{
public:
    void SetActualPanel(TTovraPanel *Panel) { FActual = Panel; }
    void SetExpectedPanel(TTovraPanel *Panel) { FExpected = Panel; }
    void SetLoop(int Loop) { FLoop = Loop; }
    // The lists are filled only once both panels and the loop are set.
    bool IsReady() const { return FActual && FExpected && FLoop != 0; }

    // The actual panel's devices without a counterpart: "Address", "Model" and, except in edition 3,
    // "Serial Number". Empty rows when not ready.
    TMismatchList Unconfigured(int Edition) const;
    // The expected panel's devices without a counterpart: "Address", "Serial Number" (except in
    // edition 3), "Line 1", "Line 2".
    TMismatchList Uninstalled(int Edition) const;

private:
    TTovraPanel *FActual = nullptr;
    TTovraPanel *FExpected = nullptr;
    int FLoop = 0;
};

} // namespace qorv
