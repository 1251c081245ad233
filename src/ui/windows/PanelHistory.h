#pragma once
// The undo history of the open panels: one QUndoStack per panel in one QUndoGroup, the active stack
// following the current panel. A step is one act of the user: whatever the act changed in the
// panel's documents, kept as the documents' texts before and after it (compressed, and shared with
// the neighbouring steps), so that undo and redo put back exactly what was there, whichever editor
// made the change. Steps are taken when the act is over: every value a property object stores
// (properties/EditObserver.h) asks for it once the event loop is back, named by the property's
// caption unless the act named itself (NameStep), and an editor may take it at once (Settle).
//
// "Changed since saved" stays what it is, the documents compared with what their files hold: a
// step put back gives the texts of then, so undoing to the saved state leaves nothing to save.
#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class QUndoGroup;
class QUndoStack;
class QWidget;

namespace qorv {

class TPanelBase;
struct TDocumentTexts;

// Gives a window of its own (a modal editor over the panel) the undo keys of the main window's
// Edit menu: Ctrl+Z, and Ctrl+Shift+Z or Ctrl+Y.
void AddPanelUndoKeys(QWidget &Window);

class TPanelHistory : public QObject
{
    Q_OBJECT
public:
    // The steps each panel keeps at least.
    static constexpr int StepLimit = 100;

    explicit TPanelHistory(QObject *Parent = nullptr);
    ~TPanelHistory() override;

    // The history of the program, none while no main window made one.
    static TPanelHistory *Instance();

    QUndoGroup &Group() const { return *FGroup; }
    // Starts the history of a panel just loaded (its documents as they are now are where it
    // begins) and makes it the active one. The history goes when the panel's releasing notice is
    // told.
    void Open(TPanelBase &Panel);
    // The panel's history; none for a panel not opened here.
    QUndoStack *StackOf(const TPanelBase &Panel) const;

    // Names the act under way; its step takes that name instead of a property's caption.
    void NameStep(const QString &Name);
    // Takes the step of the act under way now, for every open panel whose documents changed since
    // their last step (named as NameStep or the first property changed, else Name).
    void Settle(const QString &Name = QString());

    // Why undo and redo are withheld now (a job runs on the panel, the user may not edit); empty
    // when they are not. Set by the main window.
    std::function<QString()> WithheldReason;
    // Says a withheld reason to the user (the main window's message box unless set).
    std::function<void(const QString &Text)> OnWithheld;
    // Undo and redo of the active history, with the step of the act under way taken first. False
    // when nothing was done (no step, or withheld: OnWithheld was told why).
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
    struct TTypedValue
    {
        const void *Object = nullptr;
        QString Name;
        bool operator==(const TTypedValue &) const = default;
    };
    class TStep;
    friend class TStep;

    // The documents of Panel as kept in a step.
    static QByteArray Pack(const TDocumentTexts &Texts);
    static TDocumentTexts Unpack(const QByteArray &Packed);
    static const QByteArray &KnownPacked(TRecord &Record);
    // Record's documents as they are now become its known texts (told before their first change).
    static void KnowTexts(TRecord &Record);
    // The known texts are set now: the first change of the panel is no longer waited for.
    static void EndPending(TRecord &Record);
    void SettleLater();
    QString ActName(const QString &Name) const;
    // The field's value was taken: the step of its typing is closed.
    void EndTyping();
    static void CloseTop(QUndoStack &Stack);
    void SettleOne(TRecord &Record, const QString &Name);
    void Restore(TPanelBase &Panel, const QByteArray &Packed);
    void BeforeSave(TPanelBase &Panel);
    void AfterSave(TPanelBase &Panel);
    bool Withheld();
    // Undo (Back) or redo of the active history.
    bool Move(bool Back);
    TRecord *RecordOf(const TPanelBase &Panel) const;

    QUndoGroup *FGroup;
    std::map<const TPanelBase *, std::unique_ptr<TRecord>> FRecords;
    QString FStepName;
    QString FCaptionName;
    // The value the act under way changed first (object, lower-case name), whether it changed
    // others too, and whether it is a text being typed.
    std::optional<TTypedValue> FActValue;
    bool FActValues = false;
    bool FTyping = false;
    bool FSettlePending = false;
    bool FRestoring = false;
};

} // namespace qorv
