/*
 * Runs training macros against the main window and records new ones from clicks on its fronts. A
 * menu command enters training mode, which opens the training project through the host and creates
 * a fresh TTraining; then either the recorder opens or the macro plays. During play the macro
 * calls back into this object to move the pointer, press buttons, narrate and make sounds.
 * Recording goes the other way: a click on a front becomes a command in the macro and a row in the
 * recorder. Waiting is done by running events on the same thread, so windows and controls can
 * vanish in the middle of a step.
 */
#include "ui/training/windows/TrainingController.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTabWidget>

#include "foundation/Exception.h"
#include "foundation/Common.h"
#include "foundation/TovraFiles.h"
#include "foundation/controls/LomisALed.h"
#include "ui/Prompter.h"
#include "ui/training/ControlFinder.h"
#include "ui/training/RecorderModel.h"
#include "ui/training/TrainingFiles.h"
#include "ui/training/windows/FormFilePicker.h"
#include "ui/training/windows/FormNarrator.h"
#include "ui/training/windows/FormPointer.h"
#include "ui/training/windows/FormRecordMacro.h"
#include "ui/training/windows/FormShowMeHelp.h"
#include "ui/training/windows/FormTrainingSpeed.h"
#include "ui/training/windows/TrainingHost.h"

namespace qorv {

namespace {

// Gives callers a reference they can use without a null test; a missing prompter ends the command
// with an exception.
IPrompter &Ask()
{
    if (IPrompter *prompter = Prompter())
        return *prompter;
    throw Exception(QStringLiteral("No prompter is set"));
}

} // namespace

TTrainingController::TTrainingController(ITrainingHost &Host, TTrainingServices Services, QObject *parent)
    : QObject(parent), FHost(Host), FServices(Services)
{
    FTimerMove.setInterval(1);
    connect(&FTimerMove, &QTimer::timeout, this, [this] { TimerMoveTimer(); });
    // Replaceable default; OpenRecorder hands the current one on to the recorder.
    PickFile = [this](const QString &Title, const QString &Mask, const QString &Folder, const QString &File,
                      QString &Path) { return TFormFilePicker::Pick(FHost.Window(), Title, Mask, Folder, File, Path); };
    // Speed is written on acceptance only, so a cancelled window leaves the caller's value alone.
    AskSpeed = [this](int &Speed) {
        TFormTrainingSpeed window(FHost.Window());
        window.SetSpeed(Speed);
        if (window.exec() != QDialog::Accepted)
            return false;
        Speed = window.Speed();
        return true;
    };
}

TTrainingController::~TTrainingController()
{
    // The windows are children of the host's window, not of this object, so they are deleted here.
    // The recorder holds a reference to the macro and has to go before the FTraining member does.
    FTimerMove.stop();
    delete FRecorder;
    delete FNarrator;
    delete FPointer;
}

TFormRecordMacro *TTrainingController::Recorder() const { return FRecorder; }
TFormNarrator *TTrainingController::Narrator() const { return FNarrator; }
TFormPointer *TTrainingController::Pointer() const { return FPointer; }

// ---- Menu commands ----

void TTrainingController::RefuseWhilePlaying() const
{
    // Playing keeps events running, so a menu command can arrive in the middle of it. Going on
    // would replace the macro and close its windows under the running Play call.
    if (FTraining && FTraining->Playing())
        throw Exception(TranslateText(QStringLiteral("A training macro is already playing")));
}

void TTrainingController::mnuNewMacroClick()
{
    guarded(QString(), [this] {
        // Before anything is asked or deleted.
        RefuseWhilePlaying();
        QString name;
        if (!Ask().InputText(TranslateText(QStringLiteral("New Macro")),
                             TranslateText(QStringLiteral("Please enter macro name")), name)
            || name.isEmpty())
            return;
        if (!IsAcceptableMacroName(name)) {
            Ask().Error(MessageCaption(), TranslateText(QStringLiteral("Invalid macro name: ")) + name);
            return;
        }
        const QString file = StartedTovraFiles().TrainingMacroPath(name);
        if (QFileInfo::exists(file)) {
            if (!Ask().YesNo(MessageCaption(), TranslateText(QStringLiteral("Are you sure to erase existing file?"))))
                return;
            if (!QFile::remove(file))
                throw Exception(TranslateText(QStringLiteral("Cannot delete file ")) + file);
        }
        // EnterTrainingMode creates the TTraining that New fills, and the recorder binds to that
        // same object, so these steps cannot change places.
        MacroRecording = true;
        EnterTrainingMode();
        FTraining->New(file);
        OpenRecorder();
    });
}

void TTrainingController::mnuExistingMacroClick()
{
    guarded(QString(), [this] {
        RefuseWhilePlaying();
        QString path;
        if (!PickFile(TranslateText(QStringLiteral("Existing Macro")), QStringLiteral("*.MAC"), StartedTovraFiles().TrainingDir(),
                      QString(), path)
            || !QFileInfo(path).isFile())
            return;
        MacroRecording = true;
        EnterTrainingMode();
        FTraining->Open(path);
        OpenRecorder();
        // An opened macro already has commands, so unlike a new one its list must be filled.
        FRecorder->FillCommandList();
    });
}

void TTrainingController::mnuShowMeHelpClick()
{
    guarded(QString(), [this] {
        RefuseWhilePlaying();
        QString path;
        {
            TFormShowMeHelp window(StartedTovraFiles().TrainingDir(), FHost.Window());
            window.exec();
            // The path is copied out before the window is destroyed at the end of this block,
            // ahead of the play.
            path = window.ChosenPath();
        }
        if (path.isEmpty() || !QFileInfo(path).isFile())
            return;
        EnterTrainingMode();
        // The training project is closed again however the play ends.
        struct TCloseView
        {
            TTrainingController &Controller;
            ~TCloseView()
            {
                // This also runs while an exception from Play is passing through; a second one
                // leaving the destructor would terminate the program.
                try {
                    Controller.FHost.CloseProjectView();
                    Controller.CloseTrainingWindows();
                } catch (...) {
                }
            }
        } closeView{*this};
        FTraining->Play(path, 0);
    });
}

void TTrainingController::mnuTrainingSpeedClick()
{
    guarded(QString(), [this] {
        // Allowed during play: TimerMoveTimer reads TrainingSpeed at every tick, so an accepted
        // value affects even a move under way.
        int speed = TrainingSpeed;
        if (AskSpeed(speed))
            TrainingSpeed = speed;
    });
}

void TTrainingController::mnuStopMacroClick()
{
    guarded(QString(), [this] {
        if (FTraining)
            FTraining->Stop();
    });
}

// ---- Training mode ----

void TTrainingController::EnterTrainingMode()
{
    RefuseWhilePlaying();
    const QString trainingDir = StartedTovraFiles().TrainingDir();
    FHost.SetProjectName(trainingDir);
    FHost.SetProjectFolder(trainingDir);
    FHost.CloseProjectView();
    // The old recorder refers to the old macro, so it is closed before FTraining is replaced
    // below.
    CloseTrainingWindows();
    QString project = FindFileAnyCase(trainingDir, TrainingProjectFileName());
    // With no match in any letter case, the standard name is used. It is appended without a
    // separator, so trainingDir must end with one.
    if (project.isEmpty())
        project = trainingDir + TrainingProjectFileName();
    FHost.OpenProjectFile(project);
    FHost.BuildProjectTree(TranslateText(QStringLiteral("Training")));
    FHost.ShowProject();
    FHost.ActivateFirstChildNode();
    FHost.HideInspectorAndModem();

    // The previous macro stays alive until the next entry, because windows just closed may still
    // point to it until their deletion.
    FRetired = std::move(FTraining);
    FTraining = std::make_unique<TTraining>(static_cast<ITrainingStage *>(this));
    FollowMacro(*FTraining);

    EnsureNarrator()->show();
    FHost.ShowNarratorImage();
}

void TTrainingController::FollowMacro(TTraining &Macro)
{
    // Closed ends the whole training session, whereas Finished below removes just the pointer and
    // leaves the recorder open for more editing.
    connect(&Macro, &TTraining::Closed, this, [this] {
        guarded(QString(), [this] {
            FHost.CloseProjectView();
            CloseTrainingWindows();
            MacroRecording = false;
        });
    });
    connect(&Macro, &TTraining::Started, this, [this] {
        if (!FPointer)
            FPointer = new TFormPointer(FHost.Window());
    });
    connect(&Macro, &TTraining::Finished, this, [this] {
        // Stopping the timer also releases the loop in MovePointerTo if it is still waiting.
        FTimerMove.stop();
        if (FPointer)
            FPointer->deleteLater();
        FPointer = nullptr;
    });
    connect(&Macro, &TTraining::Stopped, this, [this] {
        // A failing media service must not throw back into the macro that is emitting the signal.
        try {
            FServices.Media.Stop();
        } catch (...) {
        }
    });
}

void TTrainingController::CloseTrainingWindows()
{
    if (FRecorder)
        FRecorder->close();
    // Cleared at once so that Recording turns false now, not when the window is finally gone.
    FRecorder = nullptr;
    if (FNarrator) {
        FNarrator->hide();
        // Deletion waits for the event loop, since the call may come from one of the narrator's
        // own events. EnsureNarrator creates a new one when it is next needed.
        FNarrator->deleteLater();
    }
    FNarrator = nullptr;
}

TFormNarrator *TTrainingController::EnsureNarrator()
{
    if (!FNarrator)
        FNarrator = new TFormNarrator(FServices.Voice, FHost.Window());
    return FNarrator;
}

void TTrainingController::OpenRecorder()
{
    auto *recorder = new TFormRecordMacro(*FTraining, FHost.Window());
    recorder->SetSoundDir(StartedTovraFiles().SoundDir());
    recorder->PickFile = PickFile;
    if (QTabWidget *front = FHost.CurrentFront()) {
        // Puts the recorder just right of the front: with the client's left edge at screen x 100
        // and a front 600 wide, it opens at x 700, level with the front's top.
        const QWidget *client = front->parentWidget() ? front->parentWidget() : front;
        recorder->move(client->mapToGlobal(QPoint(0, 0)).x() + front->width(), front->mapToGlobal(QPoint(0, 0)).y());
    } else if (QWidget *window = FHost.Window()) {
        recorder->move(window->geometry().topRight());
    }
    recorder->show();
    FRecorder = recorder;

    TFormNarrator *narrator = EnsureNarrator();
    // Recorder and narrator are linked both ways, and the narrator gets the current macro because
    // it may have been created before this recorder.
    narrator->SetTraining(FTraining.get());
    narrator->SetRecorder(recorder);
    recorder->SetNarrator(narrator);
    // Moves sideways only, to 20 pixels right of the recorder's left edge; the height stays.
    narrator->move(recorder->x() + 20, narrator->y());
    narrator->SetEditable(true);
    narrator->show();
}

// ---- The macro's events ----

QObject *TTrainingController::FindControl(const QString &Name) const
{
    QTabWidget *front = FHost.CurrentFront();
    if (!front)
        return nullptr;
    // The search covers the pages of every tab, not just the visible one.
    QList<QObject *> sheets;
    for (int i = 0; i < front->count(); ++i)
        sheets << front->widget(i);
    return FindFrontControl(sheets, Name);
}

void TTrainingController::Blink(const QString &ControlName, bool On)
{
    // An unknown name or a control of another type gives null here, and the command is passed
    // over.
    if (auto *led = qobject_cast<TLomisALed *>(FindControl(ControlName)))
        led->SetBlink(On);
}

void TTrainingController::Delay(int Milliseconds)
{
    FServices.Sleeper.Sleep(Milliseconds);
}

void TTrainingController::DisplayLine(int Line, const QString &Text)
{
    if (QLabel *label = FHost.DisplayLine(Line))
        label->setText(Text);
    // The macro plays on the interface thread, so the new text is painted only if events run
    // before the next command.
    QCoreApplication::processEvents();
}

void TTrainingController::PressButton(const QString &ControlName)
{
    QCoreApplication::processEvents();
    // Events run during the move and may destroy the control; the QPointer then turns null, which
    // is why it is tested again after the waits.
    QPointer<QWidget> control = qobject_cast<QWidget *>(FindControl(ControlName));
    if (!control)
        return;
    if (!FPointer)
        FPointer = new TFormPointer(FHost.Window());
    if (FPointer->isHidden())
        FPointer->show();
    // Aims at the middle of the top edge: for a control 80 wide that is the local point (40, 0).
    MovePointerTo(control->mapToGlobal(QPoint(control->width() / 2, 0)));
    if (!control)
        return;

    const QPalette colour = control->palette();
    const bool filled = control->autoFillBackground();
    QPalette red = colour;
    red.setColor(QPalette::Button, Qt::red);
    red.setColor(QPalette::Window, Qt::red);
    // Without its own background fill, a plain widget would not show the red Window colour.
    control->setAutoFillBackground(true);
    control->setPalette(red);
    QCoreApplication::processEvents();
    // Waits for the click sound to end, then another 500 ms, so the control stays red for both
    // together.
    FServices.Media.Play(StartedTovraFiles().SoundDir() + QStringLiteral("Clicker.wav"), true);
    FServices.Sleeper.Sleep(500);
    if (control) {
        control->setPalette(colour);
        control->setAutoFillBackground(filled);
    }
}

void TTrainingController::MovePointerTo(QPoint Target)
{
    // FPath is shared with TimerMoveTimer, which moves the pointer along it and stops the timer at
    // the end. FPointer must exist here.
    FPath = TPointerPath::Between(FPointer->pos(), Target);
    FTimerMove.start();
    // Events keep running while the pointer moves, so that Stop Macro comes through.
    while (FTimerMove.isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void TTrainingController::TimerMoveTimer()
{
    // A finished path and a missing pointer both give no place; stopping the timer then ends the
    // wait in MovePointerTo.
    const std::optional<QPoint> place = FPointer ? PointerTick(FPath, TrainingSpeed) : std::nullopt;
    if (!place) {
        FTimerMove.stop();
        return;
    }
    FPointer->move(*place);
}

void TTrainingController::PlaySound(const QString &FileName, bool Wait)
{
    // A missing sound file is skipped and the macro goes on.
    if (QFileInfo::exists(FileName))
        FServices.Media.Play(FileName, Wait);
}

void TTrainingController::Narrate(const QString &Text, bool Synchronous)
{
    EnsureNarrator()->Narrate(Text, Synchronous);
}

// ---- Recording from the fronts ----

void TTrainingController::ConnectFrontButton(QAbstractButton *Button)
{
    connect(Button, &QAbstractButton::clicked, this, [this, Button] {
        // Name and caption are read at the click, so a caption changed since connecting is
        // recorded as it stands.
        guarded(QString(), [&] { RecordButton(Button->objectName(), Button->text()); });
    });
}

void TTrainingController::ConnectFrontLed(TLomisALed *Led)
{
    connect(Led, &TLomisALed::OnClick, this, [this](TLomisALed *Sender) {
        guarded(QString(), [&] { RecordLed(Sender->objectName(), Sender->Blink()); });
    });
}

void TTrainingController::ConnectAlarmLed(TLomisALed *Led)
{
    connect(Led, &TLomisALed::OnTimer, this, [this](TLomisALed *Sender) {
        // Sounds at each timer event while the LED blinks, without waiting, so the alarm does not
        // hold up the window.
        if (Sender->Blink())
            guarded(QString(), [this] { FServices.Media.Play(StartedTovraFiles().SoundDir() + QStringLiteral("Ding.wav"), false); });
    });
}

// The flag alone is not enough: it is set before the recorder exists and can remain set after the
// recorder has been closed.
bool TTrainingController::Recording() const { return MacroRecording && FRecorder && FTraining; }

void TTrainingController::RecordButton(const QString &Name, const QString &Caption)
{
    if (!Recording())
        return;
    // Read once and used for both inserts, because adding the row moves the selection: with row 2
    // selected the command goes to 3, and the next one to 4. The model comes first, since the new
    // row shows the parameters of a command that must already exist.
    const int position = FRecorder->InsertPosition();
    TRecorderModel(*FTraining).RecordButton(position, Name, Caption);
    FRecorder->AddCommandRow(position);
}

void TTrainingController::RecordLed(const QString &Name, bool Blinking)
{
    if (!Recording())
        return;
    const int position = FRecorder->InsertPosition();
    TRecorderModel(*FTraining).RecordLed(position, Name, Blinking);
    FRecorder->AddCommandRow(position);
}

void TTrainingController::RecordDisplayLine(int Line, const QString &LabelName)
{
    if (!Recording())
        return;
    // Taken before the box opens, so the command goes where the selection was at the click.
    const int position = FRecorder->InsertPosition();
    // A cancelled box records an empty message, as an input box gives its empty default.
    QString message;
    Ask().InputText(QString(), TranslateText(QStringLiteral("Please enter a message")), message);
    // The recorder or the macro may have gone while the box was open.
    if (!Recording())
        return;
    TRecorderModel(*FTraining).RecordDisplayLine(position, Line, LabelName, message);
    FRecorder->AddCommandRow(position);
}

} // namespace qorv

#include "moc_TrainingController.cpp"
