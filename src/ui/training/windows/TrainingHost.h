#pragma once
// What the training controller needs of the main window: the project view (the project commands),
// the project tree and the current panel front (the replicas). The main window implements it.
#include <QString>

class QLabel;
class QTabWidget;
class QWidget;

namespace qorv {

class ITrainingHost
{
public:
    virtual ~ITrainingHost() = default;

    // The main window (parent and placement of the training windows).
    virtual QWidget *Window() = 0;

    // Entering the training mode, in this order: the open project's name as the main window keeps
    // it; the project object's folder; close the project view; open the project file; build the
    // tree under the root caption; show the project panel; select the first child of the selected
    // node and activate it; hide the inspector and the modem picture; show the narrator picture.
    virtual void SetProjectName(const QString &Name) = 0;
    virtual void SetProjectFolder(const QString &Folder) = 0;
    virtual void CloseProjectView() = 0;
    virtual void OpenProjectFile(const QString &FileName) = 0;
    virtual void BuildProjectTree(const QString &RootCaption) = 0;
    virtual void ShowProject() = 0;
    virtual void ActivateFirstChildNode() = 0;
    virtual void HideInspectorAndModem() = 0;
    virtual void ShowNarratorImage() = 0;

    // The page control of the current panel front (null when none is shown) and its two display
    // lines as chosen when the front was activated (null when it has none).
    virtual QTabWidget *CurrentFront() = 0;
    virtual QLabel *DisplayLine(int Line) = 0;
};

} // namespace qorv
