#pragma once
// Training in the main window: the real sound player, voice and pause, the training controller with
// the hidden Help menu commands it handles, the two front handlers (device map, clock) and the narrator picture.
// The training mode runs on the main window's own project store, project commands, tree and panel
// fronts, reached through ITrainingHost.
#include <memory>

#include "ui/training/windows/TrainingController.h"
#include "ui/training/windows/TrainingHost.h"
#include "ui/training/windows/TrainingMedia.h"
#include "ui/training/windows/FrontHandlers.h"
#include "ui/windows/ProjectViewRequests.h"

class QLabel;
class QMainWindow;

namespace qorv {

class TFormObjectInspector;
class TMainWindowProject;
class TProjectCommands;
class TPropProject;

class TMainWindowTraining : public ITrainingHost, public IMacroRecorder
{
public:
    // View: the window's project side (none when the start-up ended before it was made).
    TMainWindowTraining(QMainWindow &Window, TMainWindowProject *View, TFormObjectInspector *Inspector);
    ~TMainWindowTraining() override;

    TTrainingController &Controller() { return *FController; }
    TFrontHandlers &FrontHandlers() { return *FFrontHandlers; }

    // Set by the main window once its project store and commands exist; without them the training
    // mode does not start.
    TPropProject *Project = nullptr;
    TProjectCommands *Commands = nullptr;

    // IMacroRecorder: the controller's recording; a display line by its tag and name.
    bool MacroRecording() const override { return FController->MacroRecording; }
    void RecordDisplayLine(QLabel &Label) override;

    // ITrainingHost
    QWidget *Window() override;
    void SetProjectName(const QString &Name) override;
    void SetProjectFolder(const QString &Folder) override;
    void CloseProjectView() override;
    void OpenProjectFile(const QString &FileName) override;
    void BuildProjectTree(const QString &RootCaption) override;
    void ShowProject() override;
    void ActivateFirstChildNode() override;
    void HideInspectorAndModem() override;
    void ShowNarratorImage() override;
    QTabWidget *CurrentFront() override;
    QLabel *DisplayLine(int Line) override;

private:
    // The training mode needs the project store, the project commands and the project view.
    void RequirePlugged() const;

    QMainWindow &FWindow;
    TMainWindowProject *FView;
    TFormObjectInspector *FInspector;
    QLabel *FNarratorImage = nullptr;
    TQtMediaPlayer FMedia;
    TQtNarrator FVoice;
    TThreadSleeper FSleeper;
    std::unique_ptr<TTrainingController> FController;
    std::unique_ptr<TFrontHandlers> FFrontHandlers;
};

} // namespace qorv
