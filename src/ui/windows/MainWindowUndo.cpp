/*
 * Keeps the Undo and Redo actions in step with the panel history. The actions run the history, and
 * each signal of its undo group leads to the one Update, which sets captions, enabled state and
 * tips together. A change of job or user level sends no such signal, so it shows at the next
 * Update.
 */
#include "ui/windows/MainWindowUndo.h"

#include "foundation/Common.h"
#include "ui/Prompter.h"
#include "ui/windows/CommandActions.h"
#include "ui/windows/PanelHistory.h"

#include <QAction>
#include <QMainWindow>
#include <QUndoGroup>
#include <QUndoStack>

namespace qorv {

// An empty answer means both commands are offered. With a job running and no right to edit, the
// job is the reason given.
QString UndoWithheldReason(bool JobRunning, bool MayEdit)
{
    if (JobRunning)
        return Tx("Undo and Redo wait until the job on the panel has ended.");
    if (!MayEdit)
        return Tx("Your user level may not change the panel: Undo and Redo are not offered.");
    return QString();
}

TMainWindowUndo::TMainWindowUndo(QMainWindow &Window, IPrompter &Prompter, std::function<QString()> WithheldReason)
    : QObject(&Window), FUndo(&TCommandActions::Of(Window).Action(QStringLiteral("mnuUndo"))),
      FRedo(&TCommandActions::Of(Window).Action(QStringLiteral("mnuRedo"))), FHistory(new TPanelHistory(Prompter, this)),
      FWithheldReason(std::move(WithheldReason))
{
    // The history asks the same function as the actions, so both withhold for the same reason.
    FHistory->WithheldReason = FWithheldReason;
    TCommandActions &actions = TCommandActions::Of(Window);
    actions.On(QStringLiteral("mnuUndo"), *this, [this] { FHistory->Undo(); });
    actions.On(QStringLiteral("mnuRedo"), *this, [this] { FHistory->Redo(); });
    QUndoGroup &group = FHistory->Group();
    for (auto signal : {&QUndoGroup::canUndoChanged, &QUndoGroup::canRedoChanged})
        connect(&group, signal, this, [this] { Update(); });
    // A loop of its own, as these signals carry a text and the two above a bool, which makes their
    // pointer types differ.
    for (auto signal : {&QUndoGroup::undoTextChanged, &QUndoGroup::redoTextChanged})
        connect(&group, signal, this, [this] { Update(); });
    connect(&group, &QUndoGroup::activeStackChanged, this, [this] { Update(); });
    // No signal has come yet, so the first state is set by hand.
    Update();
}

TMainWindowUndo::~TMainWindowUndo() = default;

void TMainWindowUndo::Update()
{
    const QString reason = FWithheldReason ? FWithheldReason() : QString();
    FUndo->setText(FHistory->UndoCaption());
    FRedo->setText(FHistory->RedoCaption());
    FUndo->setEnabled(reason.isEmpty() && FHistory->CanUndo());
    FRedo->setEnabled(reason.isEmpty() && FHistory->CanRedo());
    for (QAction *action : {FUndo, FRedo}) {
        action->setStatusTip(reason);
        action->setToolTip(reason.isEmpty() ? action->text() : reason);
    }
}

} // namespace qorv
