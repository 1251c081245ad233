#pragma once
// The recorder's rules over the open macro: where a new command goes, the commands it adds,
// records and deletes, and the reordering by drag and drop. Every change is saved at once.
#include <QString>

namespace qorv {

class TTraining;

class TRecorderModel
{
public:
    explicit TRecorderModel(TTraining &Training) : FTraining(Training) {}

    // The position of a new command: the selected row + 1, or 0 with no row selected (-1).
    static int InsertPosition(int SelectedRow) { return SelectedRow < 0 ? 0 : SelectedRow + 1; }

    // The commands of "&Add Command", inserted at Position and saved.
    void AddDelay(int Position);
    void AddNarrate(int Position);
    void AddPlaySound(int Position, const QString &FileName, bool Wait);

    // Clicks on the front recorded at Position and saved; nothing on the front changes.
    void RecordButton(int Position, const QString &Name, const QString &Caption);
    void RecordLed(int Position, const QString &Name, bool Blinking);
    void RecordDisplayLine(int Position, int Line, const QString &LabelName, const QString &Message);

    // Deletes the selected command and saves; the row to select next (the one above, else the
    // first, -1 when none is left). Nothing with an empty macro (-1).
    int Delete(int SelectedRow);
    // A drop of row From on row Under (the last row when dropped below the rows): the command moves
    // before Under + 1, the macro is saved; the row to select next (Under + 1, or the last row).
    int Drop(int From, int Under);

    // "Delay" milliseconds as typed: "0" for an empty box.
    static QString DelayValue(const QString &Typed) { return Typed.isEmpty() ? QStringLiteral("0") : Typed; }

private:
    TTraining &FTraining;
};

} // namespace qorv
