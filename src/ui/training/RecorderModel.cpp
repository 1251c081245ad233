/*
 * Writes each change straight into the TTraining it refers to, which must outlive it. Adding and
 * recording follow one pattern: insert the command, add its parameters at the same position, then
 * save, so that the command is complete when it is saved.
 */
#include "ui/training/RecorderModel.h"

#include "ui/training/Training.h"

namespace qorv {

namespace C = TrainingCommand;

void TRecorderModel::AddDelay(int Position)
{
    FTraining.InsertCommand(Position, C::Delay, QString());
    FTraining.AddParam(Position, QStringLiteral("Delay (ms)"), QStringLiteral("1000"));
    FTraining.Save();
}

void TRecorderModel::AddNarrate(int Position)
{
    FTraining.InsertCommand(Position, C::Narrate, QString());
    FTraining.AddParam(Position, QStringLiteral("Message"), QString());
    FTraining.AddParam(Position, QStringLiteral("Sync"), QStringLiteral("True"));
    FTraining.Save();
}

void TRecorderModel::AddPlaySound(int Position, const QString &FileName, bool Wait)
{
    FTraining.InsertCommand(Position, C::PlaySoundFile, QString());
    FTraining.AddParam(Position, QStringLiteral("File Name"), FileName);
    FTraining.AddParam(Position, QStringLiteral("Wait"), TrueFalseText(Wait));
    FTraining.Save();
}

void TRecorderModel::RecordButton(int Position, const QString &Name, const QString &Caption)
{
    FTraining.InsertCommand(Position, C::PressButton, Name);
    FTraining.AddParam(Position, QStringLiteral("Caption"), Caption);
    FTraining.Save();
}

void TRecorderModel::RecordLed(int Position, const QString &Name, bool Blinking)
{
    FTraining.InsertCommand(Position, C::Blink, Name);
    // The parameter carries the control's own name, and its value is the opposite of Blinking:
    // True is recorded when Blinking is false.
    FTraining.AddParam(Position, Name, TrueFalseText(!Blinking));
    FTraining.Save();
}

void TRecorderModel::RecordDisplayLine(int Position, int Line, const QString &LabelName, const QString &Message)
{
    // A Line other than 2 is recorded as DisplayLine1.
    FTraining.InsertCommand(Position, Line == 2 ? C::DisplayLine2 : C::DisplayLine1, LabelName);
    FTraining.AddParam(Position, QStringLiteral("Message"), Message);
    FTraining.Save();
}

int TRecorderModel::Delete(int SelectedRow)
{
    if (FTraining.CommandCount() == 0)
        return -1;
    FTraining.DeleteCommand(SelectedRow);
    FTraining.Save();
    if (FTraining.CommandCount() == 0)
        return -1;
    // Deleting row 3 selects row 2; deleting row 0 selects row 0 again, now the command that
    // followed it.
    return SelectedRow > 0 ? SelectedRow - 1 : 0;
}

int TRecorderModel::Drop(int From, int Under)
{
    FTraining.MoveCommand(From, Under + 1);
    FTraining.Save();
    // With four commands, a drop on row 1 selects row 2, while a drop on row 3 gives min(4, 3) and
    // selects row 3, the last.
    return qMin(Under + 1, FTraining.CommandCount() - 1);
}

} // namespace qorv
