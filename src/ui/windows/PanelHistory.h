#pragma once
// The undo history of the open panels: one QUndoStack per panel in one QUndoGroup, the active stack
// following the current panel. A step is one act of the user: the changes the act made to the
// panel's documents, as the documents kept them (XmlDocument::TakeChanges: each value with the one
// it replaced, each element added or removed with its place), so that undo and redo put back
// exactly what was there, whichever editor made the change, at the cost of the change and not of
// the documents. An act that replaced the documents (a read accepted, a template, a rename) keeps
// the documents of before and after as they are: undo and redo put them back in the panel.
// Steps are taken when the act is over: every value a property object stores
// (properties/EditObserver.h) asks for it once the event loop is back, named by the property's
// caption unless the act named itself (NameStep), and an editor may take it at once (Settle).
// A text typed into a field is written key by key, but is one step once the field's value is taken;
// a value the field's rules refuse is never a step: the documents go back to the last step's.
// A rename is a step of its own that renames the panel back (files, project entry, tree) or again.
//
// A panel's history outlives the panel object: loaded again (another panel was shown meanwhile),
// the panel finds its history where it left it, as long as its files are what the history knows.
//
// "Changed since saved" stays what it is, the documents against what their files hold: a step put
// back gives the documents of then, so undoing to the saved state leaves nothing to save.
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QUndoGroup;
class QUndoStack;
class QWidget;

namespace qorv {

class IPrompter;
class TPanelBase;
class TPropBase;
class XmlDocument;

// Gives a window of its own (a modal editor over the panel) the main window's Edit > Undo and Redo
// as actions of that window, with the keys the menu table declares for them.
void AddPanelUndoKeys(QWidget &Window);

class TPanelHistory : public QObject
{
    Q_OBJECT
public:
    // The steps each panel keeps at least.
    static constexpr int StepLimit = 100;

    // Prompter: where a withheld undo, or why the history begins anew, is said.
    explicit TPanelHistory(IPrompter &Prompter, QObject *Parent = nullptr);
    ~TPanelHistory() override;

    // The history of the program, none while no main window made one.
    static TPanelHistory *Instance();

    QUndoGroup &Group() const { return *FGroup; }
    // Starts the history of a panel just loaded (its documents as they are now are where it
    // begins), or takes up the one it had when it was last loaded from the same file, when the
    // documents are still what that history knows; makes it the active one. The panel's releasing
    // notice puts the history aside until the panel is loaded again.
    void Open(TPanelBase &Panel);
    // The histories of panels not loaded now go (the project they belong to was left).
    void ForgetPutAside();
    // The panel's history; none for a panel not opened here.
    QUndoStack *StackOf(const TPanelBase &Panel) const;

    // Names the act under way; its step takes that name instead of a property's caption.
    void NameStep(const QString &Name);
    // Takes the step of the act under way now, for every open panel whose documents changed since
    // their last step (named as NameStep or the first property changed, else Name). A text still
    // being typed is no step yet.
    void Settle(const QString &Name = QString());
    // A field's text is being typed (each key writes it); until EndTyping its writes are no step.
    void BeginTyping();
    // The field's value was taken (Taken) or its old values put back: what it wrote becomes one
    // step, or none when it was given up; a value the field's rules refuse puts the documents back
    // as the last step left them.
    void EndTyping(bool Taken = true);
    // While held, every write is typing, and EndTyping waits for the release.
    void HoldTyping(bool On);

    // Renames the current panel from one name to another as the user does in the inspector (its
    // files, project entry, tree node and captions); false when it could not, the user told why.
    std::function<bool(const QString &From, const QString &To)> RenamePanel;
    // Panel was renamed by the user: the act is a step that renames it back on undo.
    void PanelRenamed(TPanelBase &Panel, const QString &OldName, const QString &NewName);

    // Why undo and redo are withheld now (a job runs on the panel, the user may not edit); empty
    // when they are not. Set by the main window.
    std::function<QString()> WithheldReason;
    // Undo and redo of the active history, with the step of the act under way taken first. False
    // when nothing was done (no step, or withheld: the user was told why).
    bool Undo();
    bool Redo();
    bool CanUndo() const;
    bool CanRedo() const;
    // "Undo " / "Redo " and the step's name, or the bare word without a step.
    QString UndoCaption() const;
    QString RedoCaption() const;

signals:
    // Before a step is put back into Panel: a window that shows its loop devices lets go of them
    // (a step that added, removed or moved devices builds them anew).
    void AboutToRestore(qorv::TPanelBase *Panel);
    // After: the windows show the panel's objects again; Rebuilt when the loop devices are new.
    void Restored(qorv::TPanelBase *Panel, bool Rebuilt);

private:
    struct TRecord;
    struct TTouched
    {
        TPropBase *Object = nullptr;
        QString Name;
    };
    class TStep;
    friend class TStep;

    using TDocuments = std::vector<std::shared_ptr<XmlDocument>>;
    // Record's documents now become where the history stands, the changes kept since going into
    // Step (its end).
    static void TakeInto(TRecord &Record, TStep &Step);
    // The changes kept since the last step that say nothing new (a save's stamp, values written
    // back) go with the last step, or with none when there is none.
    void FoldKept(TRecord &Record);
    void SettleLater();
    QString ActName(const QString &Name) const;
    void ClearAct();
    // A value typed and written that the field's rules refuse.
    bool TypedValueRefused() const;
    // The typing under way ends without a step: what it wrote goes.
    void DropTyping();
    // Takes the step of Record; false when nothing changed.
    bool SettleOne(TRecord &Record, const QString &Name);
    // Puts Documents back as Record's panel's, Move bringing them to the state wanted first.
    void Restore(TRecord &Record, const TDocuments &Documents, const std::function<void()> &Move);
    // Undo (Back) or redo of Step.
    void Restore(TRecord &Record, const TStep &Step, bool Back);
    // Record's documents back to where the last step left them (what was written since goes).
    void RestoreKnown(TRecord &Record);
    void BeforeSave(TRecord &Record);
    void PutAside(TRecord &Record);
    bool Withheld();
    static TStep *StepAt(const QUndoStack &Stack, int Index);
    // Undo (Back) or redo of the active history.
    bool Move(bool Back);
    // The rename of the step Back moves over, done first; false when it could not be.
    bool RenameOver(QUndoStack &Stack, bool Back);
    TRecord *RecordOf(const TPanelBase &Panel) const;
    TRecord *ActiveRecord() const;

    IPrompter &FPrompter;
    QUndoGroup *FGroup;
    std::vector<std::unique_ptr<TRecord>> FRecords;
    QString FStepName;
    QString FCaptionName;
    // The step a save took for the act under way (a rename saves first).
    TStep *FActStep = nullptr;
    // The values written while a field's text is typed.
    std::vector<TTouched> FTouched;
    bool FTyping = false;
    bool FHeld = false;
    bool FSettlePending = false;
    bool FRestoring = false;
};

} // namespace qorv
