#pragma once
// Training in the main window: the hidden Help menu commands, the training mode with its macro
// object and handlers, the pointer's movement, the front sounds and the recording of clicks on the
// panel fronts.
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

#include "ui/training/PointerPath.h"
#include "ui/training/Training.h"
#include "ui/training/TrainingServices.h"

class QAbstractButton;

namespace qorv {

class ITrainingHost;
class TFormNarrator;
class TFormPointer;
class TFormRecordMacro;
class TLomisALed;

struct TTrainingServices
{
    IMediaPlayer &Media;
    INarrator &Voice;
    ISleeper &Sleeper;
};

class TTrainingController : public QObject, public IFrontRecording, private ITrainingStage
{
    Q_OBJECT
public:
    // The Training and Sound folders are the file-name catalogue's (TovraFiles must exist).
    TTrainingController(ITrainingHost &Host, TTrainingServices Services, QObject *parent = nullptr);
    ~TTrainingController() override;

    // The hidden Help menu's commands (the main window's actions run them); each shows its own
    // failure.
    void mnuNewMacroClick();
    void mnuExistingMacroClick();
    void mnuShowMeHelpClick();
    void mnuTrainingSpeedClick();
    void mnuStopMacroClick();

    // Hooks for the panel fronts: clicks on these become commands while a macro is recorded (and
    // do nothing else); the Alarm LED dings at each blink tick while it blinks.
    void ConnectFrontButton(QAbstractButton *Button);
    void ConnectFrontLed(TLomisALed *Led);
    void ConnectAlarmLed(TLomisALed *Led);

    // IFrontRecording
    bool Recording() const override;
    void RecordButton(const QString &Name, const QString &Caption) override;
    void RecordLed(const QString &Name, bool Blinking) override;
    void RecordDisplayLine(int Line, const QString &LabelName) override;

    // The project view's close frees the narrator and closes the recorder through here.
    void CloseTrainingWindows();

    int TrainingSpeed = 3;
    bool MacroRecording = false;
    // The macro of the training mode; null before the first.
    TTraining *Training() const { return FTraining.get(); }
    TFormRecordMacro *Recorder() const;
    TFormNarrator *Narrator() const;
    TFormPointer *Pointer() const;
    QTimer &TimerMove() { return FTimerMove; }

    // The file picker (title, mask, folder, file to start at; the chosen path) and the speed
    // window (the speed in and out); tests put their own in place.
    std::function<bool(const QString &Title, const QString &Mask, const QString &Folder, const QString &File,
                       QString &Path)>
        PickFile;
    std::function<bool(int &Speed)> AskSpeed;

private:
    // A macro object is replaced only between plays.
    void RefuseWhilePlaying() const;
    void EnterTrainingMode();
    void OpenRecorder();
    TFormNarrator *EnsureNarrator();
    QObject *FindControl(const QString &Name) const;
    // The macro's start, finish and stop, and its Close, which leaves the training mode.
    void FollowMacro(TTraining &Macro);
    // ITrainingStage: the macro's commands on the current front.
    void Blink(const QString &ControlName, bool On) override;
    void Delay(int Milliseconds) override;
    void DisplayLine(int Line, const QString &Text) override;
    void PressButton(const QString &ControlName) override;
    void PlaySound(const QString &FileName, bool Wait) override;
    void Narrate(const QString &Text, bool Synchronous) override;
    void MovePointerTo(QPoint Target);
    void TimerMoveTimer();

    ITrainingHost &FHost;
    TTrainingServices FServices;
    std::unique_ptr<TTraining> FTraining;
    // The macro of the training mode before, kept for windows that are still being closed.
    std::unique_ptr<TTraining> FRetired;
    QPointer<TFormRecordMacro> FRecorder;
    QPointer<TFormNarrator> FNarrator;
    QPointer<TFormPointer> FPointer;
    QTimer FTimerMove;
    TPointerPath FPath;
};

} // namespace qorv
