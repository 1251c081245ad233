#pragma once
// The help pane below the project tree: the inspector's help window, dropped on the project viewer,
// docks there under its title (pnlHelpDesc); a click on the title lets it float again where it was.
// The node views' help topics are shown in the inspector's help window, docked or not.
#include <QObject>
#include <QRect>

class QLabel;
class QSplitter;
class QWidget;

namespace qorv {

class TFormObjectInspector;
class TFormWebHelp;

class TProjectHelpPane : public QObject
{
    Q_OBJECT
public:
    // The pane is made hidden in Splitter, below the tree; Viewer is the project viewer around both.
    TProjectHelpPane(QWidget &Viewer, QSplitter &Splitter, TFormObjectInspector *Inspector, QObject *Parent);
    // The docked help window goes back to the inspector.
    ~TProjectHelpPane() override;

    QLabel *Description() const { return FDescription; }
    // Docks Pane when it lies over the project viewer; elsewhere the docking place stays hidden.
    void Dock(TFormWebHelp *Pane);
    // The docked help window floats again, at its bounds before it was docked.
    void Undock();
    // A topic of the embedded help ("Kelm_CONV\Panel"); none: the help shows what it showed.
    void ShowTopic(const QString &Topic);

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    QWidget &FViewer;
    QSplitter &FSplitter;
    TFormObjectInspector *FInspector;
    QWidget *FPanel = nullptr;
    QLabel *FDescription = nullptr;
    QWidget *FDockPanel = nullptr;
    TFormWebHelp *FDocked = nullptr;
    QRect FPaneBounds;
};

} // namespace qorv
