#pragma once
// Training in the main window: the real sound player, voice and pause, the training controller with
// its hidden Help menu items, and the two front handlers (device map, clock). The main window is
// reached through ITrainingHost; the parts of it that later work builds (project view, tree, panel
// fronts) are stand-ins here that say so.
#include <memory>

#include "ui/training/windows/TrainingController.h"
#include "ui/training/windows/TrainingHost.h"
#include "ui/training/windows/TrainingMedia.h"
#include "ui/training/windows/FrontHandlers.h"

class QMainWindow;
class QMenu;

namespace qorv {

class TProjectFolder;

class TMainWindowTraining : public ITrainingHost
{
public:
    // Project: the main window's project object (its folder is pointed at the Training folder).
    TMainWindowTraining(QMainWindow &Window, TProjectFolder &Project, QWidget *Inspector, QMenu *Help);
    ~TMainWindowTraining() override;

    TTrainingController &Controller() { return *FController; }
    TFrontHandlers &FrontHandlers() { return *FFrontHandlers; }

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
    QMainWindow &FWindow;
    TProjectFolder &FProject;
    QWidget *FInspector;
    QString FProjectName;
    TQtMediaPlayer FMedia;
    TQtNarrator FVoice;
    TThreadSleeper FSleeper;
    std::unique_ptr<TTrainingController> FController;
    std::unique_ptr<TFrontHandlers> FFrontHandlers;
};

} // namespace qorv
