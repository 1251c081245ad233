#pragma once
// The main window's own life: its first activation (the project manager after the first start), F1
// and the keys no control used, and its closing (save, log "Exiting Application", let go of
// everything, end the program).
#include <QObject>

class QKeyEvent;
class QMainWindow;

namespace qorv {

class TAppContext;
class TCommandActions;
class TFormObjectInspector;
class TMainWindowProject;

class TMainWindowLifeCycle : public QObject
{
    Q_OBJECT
public:
    // FirstRun: the window's mark that the first administrator was made during this start; the
    // first activation reads and clears it. The project is saved and let go as the window closes
    // by the view's leaving (TMainWindowProject::Leaving); without one the window saves the current
    // panel and its read and diagnostics copies itself, for a user who may change the project, and
    // the project document.
    TMainWindowLifeCycle(QMainWindow &Window, TMainWindowProject &View, TFormObjectInspector *Inspector,
                         TAppContext &Context, TCommandActions &Actions, bool &FirstRun);
    ~TMainWindowLifeCycle() override;

    void FormActivate();
    // F1 anywhere in the window and Help > "Help Topics": the help at its start page.
    void OpenHelp();
    // A key that no control of the window used: F1 opens the help, any other goes to the object
    // inspector's key handling. The inspector's own keys and those of the lists the user moves in
    // (the project tree, the fronts' lists) have been used where they were typed. True when used.
    bool FormKeyDown(const QKeyEvent &Event);
    // Closing the window: logs "Exiting Application", saves and frees; runs once.
    void FormDestroy();
    bool BringPreviewToFront();

signals:
    // The first activation after the first administrator was made during this start: the project
    // manager opens (Management > "&Project..."). None listening: the window simply shows empty and
    // keeps its mark.
    void FirstRunActivated();
    // The window's close was accepted and everything was let go: the program ends (main quits its
    // event loop, whatever other windows were ever opened).
    void Ended();

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void SaveOpenPanelsHere();
    void ReportSaveFailure(const QString &Text);
    // After the close was accepted: the other windows still on show close, and Ended is told.
    void EndProgram();

    QMainWindow &FWindow;
    TMainWindowProject &FView;
    TFormObjectInspector *FInspector;
    TAppContext &FContext;
    bool &FFirstRun;
    bool FDestroyed = false;
    // The close saved the open panels (or the user chose to leave them unsaved): FormDestroy does
    // not write them again.
    bool FSavedBeforeClosing = false;
};

} // namespace qorv
