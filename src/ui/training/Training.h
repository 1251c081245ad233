#pragma once
// One open training macro: its editing operations and its player.
//
// Commands and parameters are addressed by position from 0. The editing operations change the
// document in memory; only SetParamValue and Save write the file. Play reopens the file, so a macro
// plays what was last saved. The player hands each command to its stage and touches no window
// itself; it lets pending events run between commands, so that Stop can come in meanwhile, and says
// by its signals where the play stands.
#include <QObject>
#include <QString>

#include "ui/training/ITraining.h"

namespace qorv {

// The command names of a macro, compared exactly (letter case included); any other name is kept in
// the file and skipped when playing.
namespace TrainingCommand {
inline const QString Blink = QStringLiteral("Blink");
inline const QString Delay = QStringLiteral("Delay");
inline const QString DisplayLine1 = QStringLiteral("DisplayLine1");
inline const QString DisplayLine2 = QStringLiteral("DisplayLine2");
inline const QString PlaySoundFile = QStringLiteral("PlaySoundFile");
inline const QString PressButton = QStringLiteral("PressButton");
inline const QString Narrate = QStringLiteral("Narrate");
} // namespace TrainingCommand

// A flag parameter: "True" in any letter case is on, anything else ("Yes" too) is off.
bool IsTrueText(const QString &value);
QString TrueFalseText(bool value);
// A whole decimal integer, as a Delay's milliseconds; throws qorv::Exception
// "'<text>' is not a valid integer value" otherwise.
int DecimalInteger(const QString &text);

// What the player hands each command to: the panel fronts, the sounds and the voice. What one of
// them raises ends the play at once and reaches the caller of Play.
class ITrainingStage
{
public:
    virtual ~ITrainingStage() = default;
    virtual void Blink(const QString &ControlName, bool On) = 0;
    virtual void Delay(int Milliseconds) = 0;
    virtual void DisplayLine(int Line, const QString &Text) = 0;
    virtual void PressButton(const QString &ControlName) = 0;
    virtual void PlaySound(const QString &FileName, bool Wait) = 0;
    virtual void Narrate(const QString &Text, bool Synchronous) = 0;
};

class TTraining : public QObject
{
    Q_OBJECT
public:
    // Stage: where the commands are played; a macro made without one is only edited, and its play
    // passes over the commands.
    explicit TTraining(ITrainingStage *Stage = nullptr, QObject *parent = nullptr);

    // Writes the new macro text when no file of that name exists, then opens the file.
    void New(const QString &fileName);
    // Loads the file in place of the open document; fails with the loader's message.
    void Open(const QString &fileName);
    bool IsOpen() const { return !FRoot.IsNull(); }
    // Writes the document to the file it was loaded from (atomically).
    void Save() const;
    QString FileName() const;

    int CommandCount() const;
    QString CommandName(int command) const;
    QString ControlName(int command) const;
    int ParamCount(int command) const;
    QString ParamName(int command, int param) const;
    QString ParamValue(int command, int param) const;

    // Before Position (at the end when it equals the count); no parameters; not saved.
    void InsertCommand(int position, const QString &name, const QString &controlName);
    // Appends a parameter; not saved.
    void AddParam(int command, const QString &name, const QString &value);
    // Sets the value and saves the file at once.
    void SetParamValue(int command, int param, const QString &value);
    // Not saved.
    void DeleteCommand(int position);
    // Puts a copy of command From (name, control name, parameters) before position To, then deletes
    // the original: the command ends up right after the one that stood before To. Not saved.
    void MoveCommand(int from, int to);

    // Opens the file and plays from Start to the end or until stopped; see the class comment. A
    // failure (a Delay that is no number, a missing parameter or command, the stage's exception)
    // ends the play at once without Finished and reaches the caller. A Play while one runs is
    // refused.
    void Play(const QString &fileName, int start);
    bool Playing() const { return FPlaying; }
    // Sets the stop flag and says Stopped: a running play ends after its current command.
    void Stop();
    // Says Closed: whoever shows the macro lets it go.
    void Close();

signals:
    // A play began: before its first command (not for a macro without commands).
    void Started();
    // The play moves on to the command at Position (not for the first).
    void Stepped(int Position);
    // The play came to its end or stopped; not after a failure.
    void Finished();
    void Stopped();
    void Closed();

private:
    ITraining::IXMLCommand Command(int command) const;
    ITraining::IXMLTraining Root() const;
    void PlayCommand(int command) const;

    ITrainingStage *FStage;
    ITraining::IXMLTraining FRoot;
    bool FStopped = false;
    bool FPlaying = false;
};

} // namespace qorv
