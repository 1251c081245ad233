#pragma once
// Edit > Undo and Edit > Redo of the main window over the undo history of the open panels
// (PanelHistory.h): the commands name the step, are enabled only when there is one, and are
// withheld, saying why, while a job runs on the panel or for a user who may not edit.
#include <QObject>

#include <functional>

class QAction;
class QMainWindow;

namespace qorv {

class IPrompter;
class TPanelHistory;

class TMainWindowUndo : public QObject
{
public:
    // Prompter: where the history says why it withholds a step. WithheldReason: why the commands
    // are withheld now (empty: they are not).
    TMainWindowUndo(QMainWindow &Window, IPrompter &Prompter, std::function<QString()> WithheldReason);
    ~TMainWindowUndo() override;

    TPanelHistory &History() const { return *FHistory; }
    // Captions, enabled state and the reason, taken again (also when the program's state changed).
    void Update();

private:
    QAction *FUndo;
    QAction *FRedo;
    TPanelHistory *FHistory;
    std::function<QString()> FWithheldReason;
};

// The reasons the undo commands are withheld: a job runs on the current panel, or the user may not
// edit; empty when they are not.
QString UndoWithheldReason(bool JobRunning, bool MayEdit);

} // namespace qorv
