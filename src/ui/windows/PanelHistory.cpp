#include "ui/windows/PanelHistory.h"

#include "documents/XmlDocument.h"
#include "foundation/Common.h"
#include "panels/PanelBase.h"
#include "properties/EditObserver.h"
#include "properties/PropBase.h"
#include "properties/inspector/EditorRules.h"
#include "projects/Formatted.h"
#include "ui/Prompter.h"
#include "ui/windows/CommandActions.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDataStream>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QUndoGroup>
#include <QUndoStack>

#include <algorithm>
#include <memory>

namespace qorv {

namespace {

TPanelHistory *TheHistory = nullptr;

QString CaptionOf(TPropBase &Object, const QString &Name)
{
    QString caption;
    try {
        caption = Object.GetPropCaption(Name);
    } catch (...) {
        // An object that does not know the name is named by the name.
    }
    if (caption.isEmpty())
        caption = Name;
    return caption.replace(QLatin1Char('_'), QLatin1Char(' ')).remove(QLatin1Char('&'));
}

// A text field with nothing of its own to undo (or redo) lets the key through to the panel's
// history, as a text field in a document window does.
class TUndoPassThrough : public QObject
{
public:
    explicit TUndoPassThrough(QObject *Parent) : QObject(Parent)
    {
        FUndoKeys = DeclaredKeys(QStringLiteral("mnuUndo"));
        FRedoKeys = DeclaredKeys(QStringLiteral("mnuRedo"));
    }

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Event->type() != QEvent::ShortcutOverride)
            return false;
        const QKeySequence pressed(static_cast<QKeyEvent *>(Event)->keyCombination());
        const bool undo = FUndoKeys.contains(pressed), redo = FRedoKeys.contains(pressed);
        if (!undo && !redo)
            return false;
        auto *edit = qobject_cast<QLineEdit *>(Watched);
        if (!edit)
            if (auto *box = qobject_cast<QAbstractSpinBox *>(Watched))
                edit = box->findChild<QLineEdit *>();
        if (!edit)
            if (auto *box = qobject_cast<QComboBox *>(Watched))
                edit = box->lineEdit();
        if (!edit || edit->isReadOnly())
            return false;
        // Left unaccepted, the key goes on to the window's shortcuts.
        return undo ? !edit->isUndoAvailable() : !edit->isRedoAvailable();
    }

private:
    // The keys of the main window's command.
    static QList<QKeySequence> DeclaredKeys(const QString &Command)
    {
        const std::unique_ptr<QAction> declared(NewDeclaredAction(Command, nullptr));
        return declared->shortcuts();
    }

    QList<QKeySequence> FUndoKeys;
    QList<QKeySequence> FRedoKeys;
};

} // namespace

void AddPanelUndoKeys(QWidget &Window)
{
    for (const bool undo : {true, false}) {
        QAction *action = NewDeclaredAction(undo ? QStringLiteral("mnuUndo") : QStringLiteral("mnuRedo"), &Window);
        action->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(action, &QAction::triggered, &Window, [undo] {
            guarded(QString(), [undo] {
                if (TPanelHistory *history = TPanelHistory::Instance())
                    undo ? history->Undo() : history->Redo();
            });
        });
        Window.addAction(action);
    }
}

struct TPanelHistory::TRecord
{
    // None while the panel is not loaded: the history waits for it under its file's name.
    TPanelBase *Panel = nullptr;
    QString FileName;
    QUndoStack *Stack = nullptr;
    // The panel's documents as the last step left them (the same objects until a load or a rename
    // replaced them), kept while the history waits for the panel to be loaded again.
    TDocuments Documents;
    // Their edit counts when the panel let them go: a document changed since is not what the
    // steps know.
    std::vector<quint64> EditsAside;
};

namespace {

// Documents keep their changes for the history while it watches them.
void Watch(const std::vector<XmlDocumentPtr> &Documents, bool On)
{
    for (const XmlDocumentPtr &document : Documents)
        document->KeepChanges(On);
}

std::vector<quint64> EditCounts(const std::vector<XmlDocumentPtr> &Documents)
{
    std::vector<quint64> counts;
    for (const XmlDocumentPtr &document : Documents)
        counts.push_back(document->EditCount());
    return counts;
}

// The documents of before and those of now, each once.
std::vector<XmlDocumentPtr> Both(const std::vector<XmlDocumentPtr> &Before, const std::vector<XmlDocumentPtr> &Now)
{
    std::vector<XmlDocumentPtr> both = Before;
    for (const XmlDocumentPtr &document : Now)
        if (std::find(both.begin(), both.end(), document) == both.end())
            both.push_back(document);
    return both;
}

} // namespace

// One act: the panel's documents before and after it, what it changed in each, and the panel's
// names around it when it renamed the panel.
class TPanelHistory::TStep : public QUndoCommand
{
public:
    TStep(TPanelHistory &History, TRecord &Record, const QString &Name, TDocuments Before)
        : QUndoCommand(Name), Before(std::move(Before)), FHistory(History), FRecord(Record)
    {
    }
    void undo() override { FHistory.Restore(FRecord, *this, true); }
    // Pushed when the act is already done: the first redo finds the documents as they are.
    void redo() override
    {
        if (!std::exchange(FDone, false))
            FHistory.Restore(FRecord, *this, false);
    }

    TDocuments Before, After;
    std::vector<std::pair<XmlDocumentPtr, XmlDocument::TChanges>> Changes;
    QString RenamedFrom, RenamedTo;

private:
    TPanelHistory &FHistory;
    TRecord &FRecord;
    bool FDone = true;
};

TPanelHistory::TStep *TPanelHistory::StepAt(const QUndoStack &Stack, int Index)
{
    if (Index < 0 || Index >= Stack.count())
        return nullptr;
    return const_cast<TStep *>(static_cast<const TStep *>(Stack.command(Index)));
}

TPanelHistory::TPanelHistory(IPrompter &Prompter, QObject *Parent)
    : QObject(Parent), FPrompter(Prompter), FGroup(new QUndoGroup(this))
{
    TheHistory = this;
    PropEditObserver() = [this](TPropBase &Object, const QString &Name) {
        if (FRestoring || FRecords.empty())
            return;
        if (FCaptionName.isEmpty())
            FCaptionName = CaptionOf(Object, Name);
        if (FTyping && std::none_of(FTouched.begin(), FTouched.end(), [&](const TTouched &Touched) {
                return Touched.Object == &Object && Touched.Name == Name;
            }))
            FTouched.push_back({&Object, Name});
        SettleLater();
    };
    PanelStepHooks() = {[this](const QString &Name) { NameStep(Name); }, [this] { BeginTyping(); },
                        [this](bool Taken) { EndTyping(Taken); }, [this](bool On) { HoldTyping(On); }};
    qApp->installEventFilter(new TUndoPassThrough(this));
}

TPanelHistory::~TPanelHistory()
{
    // The panels went before (the window frees them first); none is touched here.
    PropEditObserver() = nullptr;
    PanelStepHooks() = {};
    if (TheHistory == this)
        TheHistory = nullptr;
}

TPanelHistory *TPanelHistory::Instance()
{
    return TheHistory;
}

void TPanelHistory::Open(TPanelBase &Panel)
{
    if (TRecord *known = RecordOf(Panel)) {
        FGroup->setActiveStack(known->Stack);
        return;
    }
    const QString file = Panel.DocumentFileName();
    TRecord *record = nullptr;
    for (auto at = FRecords.begin(); at != FRecords.end(); ++at) {
        TRecord &aside = **at;
        if (aside.Panel || file.isEmpty() || aside.FileName != file)
            continue;
        // The history goes on where it stopped only over the documents it left: files changed
        // since (a save that failed and was left, another program) end it.
        bool same = EditCounts(aside.Documents) == aside.EditsAside;
        try {
            same = same && Panel.DocumentTexts() == DocumentTextsOf(aside.Documents);
        } catch (const std::exception &) {
        }
        if (same) {
            record = &aside;
        } else {
            FGroup->removeStack(aside.Stack);
            aside.Stack->deleteLater();
            FRecords.erase(at);
        }
        break;
    }
    if (!record) {
        auto made = std::make_unique<TRecord>();
        made->Stack = new QUndoStack(FGroup);
        made->Stack->setUndoLimit(StepLimit);
        record = made.get();
        FRecords.push_back(std::move(made));
        record->Panel = &Panel;
        record->Documents = Panel.EditedDocuments();
    } else {
        // The documents the steps know take the place of the ones just loaded, which say the same.
        record->Panel = &Panel;
        Restore(*record, TDocuments(record->Documents), [] {});
    }
    Watch(record->Documents, true);
    Panel.BeforeOwnSave = [this, record] { BeforeSave(*record); };
    Panel.AfterOwnSave = [this, record] { FoldKept(*record); };
    // The history waits for the panel to be loaded again.
    Panel.Releasing().Hold(record->Stack, [this, record] { PutAside(*record); });
    FGroup->setActiveStack(record->Stack);
}

void TPanelHistory::PutAside(TRecord &Record)
{
    TPanelBase &panel = *Record.Panel;
    // The act under way ends with the panel: the documents kept are where its step left them.
    if (!FTyping)
        SettleOne(Record, ActName(QString()));
    panel.BeforeOwnSave = nullptr;
    panel.AfterOwnSave = nullptr;
    // A field typed into goes with its panel.
    FTyping = FHeld;
    FTouched.clear();
    Record.FileName = panel.DocumentFileName();
    Record.EditsAside = EditCounts(Record.Documents);
    Record.Panel = nullptr;
    if (FGroup->activeStack() == Record.Stack)
        FGroup->setActiveStack(nullptr);
    if (Record.Stack->count() > 0 && !Record.FileName.isEmpty())
        return;
    Watch(Record.Documents, false);
    FGroup->removeStack(Record.Stack);
    Record.Stack->deleteLater();
    std::erase_if(FRecords, [&Record](const std::unique_ptr<TRecord> &Kept) { return Kept.get() == &Record; });
}

void TPanelHistory::ForgetPutAside()
{
    std::erase_if(FRecords, [this](const std::unique_ptr<TRecord> &Record) {
        if (Record->Panel)
            return false;
        FGroup->removeStack(Record->Stack);
        Record->Stack->deleteLater();
        return true;
    });
}

TPanelHistory::TRecord *TPanelHistory::RecordOf(const TPanelBase &Panel) const
{
    for (const auto &record : FRecords)
        if (record->Panel == &Panel)
            return record.get();
    return nullptr;
}

TPanelHistory::TRecord *TPanelHistory::ActiveRecord() const
{
    for (const auto &record : FRecords)
        if (record->Panel && record->Stack == FGroup->activeStack())
            return record.get();
    return nullptr;
}

QUndoStack *TPanelHistory::StackOf(const TPanelBase &Panel) const
{
    const TRecord *record = RecordOf(Panel);
    return record ? record->Stack : nullptr;
}

void TPanelHistory::NameStep(const QString &Name)
{
    FStepName = Name;
    SettleLater();
}

void TPanelHistory::SettleLater()
{
    if (std::exchange(FSettlePending, true))
        return;
    QMetaObject::invokeMethod(
        this, [this] { guarded(QString(), [this] { Settle(); }); }, Qt::QueuedConnection);
}

void TPanelHistory::Settle(const QString &Name)
{
    FSettlePending = false;
    // Not taken yet: the field may still refuse it.
    if (FTyping)
        return;
    const QString name = ActName(Name);
    for (auto &record : FRecords)
        SettleOne(*record, name);
    ClearAct();
}

void TPanelHistory::ClearAct()
{
    FStepName.clear();
    FCaptionName.clear();
    FActStep = nullptr;
}

QString TPanelHistory::ActName(const QString &Name) const
{
    const QString name = !FStepName.isEmpty() ? FStepName : !FCaptionName.isEmpty() ? FCaptionName : Name;
    return name.isEmpty() ? Tx("Edit") : name;
}

void TPanelHistory::BeginTyping()
{
    FTyping = true;
}

void TPanelHistory::HoldTyping(bool On)
{
    if (On) {
        FHeld = true;
        FTyping = true;
        return;
    }
    // Taken once the event loop is back: a frame that goes away with its window lets go after
    // the panels went, when nothing is left to take.
    if (std::exchange(FHeld, false))
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!FHeld)
                    guarded(QString(), [this] { EndTyping(true); });
            },
            Qt::QueuedConnection);
}

void TPanelHistory::EndTyping(bool Taken)
{
    // The frame's other fields are still to come.
    if (FHeld)
        return;
    if (!FTyping) {
        Settle();
        return;
    }
    if (TypedValueRefused()) {
        DropTyping();
        return;
    }
    FTyping = false;
    FTouched.clear();
    if (Taken) {
        Settle();
        return;
    }
    // The old values are back: the documents stand where the last step left them, whatever bytes
    // the values were written as again.
    for (auto &record : FRecords)
        FoldKept(*record);
    ClearAct();
}

bool TPanelHistory::TypedValueRefused() const
{
    for (const TTouched &touched : FTouched) {
        try {
            const QString value = touched.Object->GetPropText(touched.Name);
            if (!TypedTextAccepted(*touched.Object, touched.Name, value)
                || RangeErrorCode(*touched.Object, touched.Name, value) != 0)
                return true;
        } catch (const std::exception &) {
            // A value that cannot be read back was not taken either.
            return true;
        }
    }
    return false;
}

void TPanelHistory::DropTyping()
{
    FTyping = FHeld;
    FTouched.clear();
    for (auto &record : FRecords)
        RestoreKnown(*record);
    ClearAct();
}

void TPanelHistory::RestoreKnown(TRecord &Record)
{
    if (!Record.Panel)
        return;
    const TDocuments both = Both(Record.Documents, Record.Panel->EditedDocuments());
    if (both == Record.Documents
        && std::none_of(both.begin(), both.end(), [](const XmlDocumentPtr &Document) { return Document->HasKeptChanges(); }))
        return;
    Restore(Record, TDocuments(Record.Documents), [&both] {
        for (const XmlDocumentPtr &document : both)
            document->Revert(document->TakeChanges());
    });
}

void TPanelHistory::TakeInto(TRecord &Record, TStep &Step)
{
    const TDocuments now = Record.Panel->EditedDocuments();
    for (const XmlDocumentPtr &document : Both(Record.Documents, now)) {
        XmlDocument::TChanges changes = document->TakeChanges();
        if (changes.empty())
            continue;
        auto kept = std::find_if(Step.Changes.begin(), Step.Changes.end(), [&document](const auto &Kept) {
            return Kept.first == document;
        });
        if (kept == Step.Changes.end())
            Step.Changes.emplace_back(document, std::move(changes));
        else
            kept->second.insert(kept->second.end(), std::make_move_iterator(changes.begin()),
                                std::make_move_iterator(changes.end()));
    }
    Step.After = now;
    Record.Documents = now;
    Watch(now, true);
}

bool TPanelHistory::SettleOne(TRecord &Record, const QString &Name)
{
    if (!Record.Panel)
        return false;
    const TDocuments now = Record.Panel->EditedDocuments();
    const TDocuments both = Both(Record.Documents, now);
    // Nothing changed since the last step, or nothing the documents say (reads, values written back).
    if (both == Record.Documents
        && std::none_of(both.begin(), both.end(), [](const XmlDocumentPtr &Document) { return Document->HasContentChanges(); }))
        return false;
    auto *step = new TStep(*this, Record, Name, Record.Documents);
    TakeInto(Record, *step);
    Record.Stack->push(step);
    return true;
}

void TPanelHistory::BeforeSave(TRecord &Record)
{
    // The act that led to the save is a step of its own; the save's stamp belongs to none. A text
    // being typed is taken by the save, unless the field's rules refuse it.
    if (FTyping && TypedValueRefused())
        return;
    if (SettleOne(Record, ActName(QString())))
        FActStep = StepAt(*Record.Stack, Record.Stack->index() - 1);
}

void TPanelHistory::FoldKept(TRecord &Record)
{
    if (!Record.Panel)
        return;
    if (TStep *step = StepAt(*Record.Stack, Record.Stack->index() - 1); step && step->After == Record.Documents) {
        TakeInto(Record, *step);
        return;
    }
    for (const XmlDocumentPtr &document : Both(Record.Documents, Record.Panel->EditedDocuments()))
        document->TakeChanges();
    Record.Documents = Record.Panel->EditedDocuments();
    Watch(Record.Documents, true);
}

void TPanelHistory::PanelRenamed(TPanelBase &Panel, const QString &OldName, const QString &NewName)
{
    TRecord *record = RecordOf(Panel);
    // A rename of the history's own (an undo or redo) is the step's already.
    if (!record || FRestoring)
        return;
    // The name typed is taken, and with it whatever the act changed.
    FTyping = false;
    FTouched.clear();
    QUndoStack &stack = *record->Stack;
    TStep *step = StepAt(stack, stack.index() - 1);
    if (!FActStep || step != FActStep) {
        const QString name = ActName(Tx("Panel Name"));
        // The documents may stand as they did: the step renames only.
        if (!SettleOne(*record, name)) {
            auto *renames = new TStep(*this, *record, name, record->Documents);
            TakeInto(*record, *renames);
            stack.push(renames);
        }
        step = StepAt(stack, stack.index() - 1);
    } else {
        // The step the rename's save took: it ends with the documents as renamed.
        TakeInto(*record, *step);
    }
    step->RenamedFrom = OldName;
    step->RenamedTo = NewName;
    ClearAct();
}

void TPanelHistory::Restore(TRecord &Record, const TDocuments &Documents, const std::function<void()> &Move)
{
    if (!Record.Panel)
        return;
    TPanelBase &panel = *Record.Panel;
    const QScopedValueRollback restoring(FRestoring, true);
    // Should putting them back fail, the failure reaches the user through the command's edge.
    emit AboutToRestore(&panel);
    const bool rebuilt = panel.RestoreDocuments(Documents, Move);
    Record.Documents = Documents;
    Watch(Documents, true);
    emit Restored(&panel, rebuilt);
}

void TPanelHistory::Restore(TRecord &Record, const TStep &Step, bool Back)
{
    Restore(Record, Back ? Step.Before : Step.After, [&Step, Back] {
        if (Back)
            for (auto changed = Step.Changes.rbegin(); changed != Step.Changes.rend(); ++changed)
                changed->first->Revert(changed->second);
        else
            for (const auto &[document, changes] : Step.Changes)
                document->Replay(changes);
    });
}

bool TPanelHistory::Withheld()
{
    const QString reason = WithheldReason ? WithheldReason() : QString();
    if (reason.isEmpty())
        return false;
    FPrompter.Tell(reason);
    return true;
}

bool TPanelHistory::Undo()
{
    return Move(true);
}

bool TPanelHistory::Redo()
{
    return Move(false);
}

bool TPanelHistory::Move(bool Back)
{
    // A text typed but not taken is given up: the step moved over is the last one taken.
    if (FTyping)
        DropTyping();
    Settle();
    QUndoStack *stack = FGroup->activeStack();
    if (!stack || !(Back ? stack->canUndo() : stack->canRedo()) || Withheld())
        return false;
    // What reads added since the last step goes: the step finds the documents as it left them.
    if (TRecord *record = ActiveRecord())
        RestoreKnown(*record);
    if (!RenameOver(*stack, Back))
        return false;
    Back ? stack->undo() : stack->redo();
    return true;
}

bool TPanelHistory::RenameOver(QUndoStack &Stack, bool Back)
{
    const TStep *step = StepAt(Stack, Back ? Stack.index() - 1 : Stack.index());
    if (!step || step->RenamedFrom.isEmpty())
        return true;
    const QString from = Back ? step->RenamedTo : step->RenamedFrom;
    const QString to = Back ? step->RenamedFrom : step->RenamedTo;
    bool renamed = false;
    {
        const QScopedValueRollback restoring(FRestoring, true);
        renamed = RenamePanel && RenamePanel(from, to);
    }
    if (renamed)
        return true;
    // The files keep the name they have: no step may put the other name back into the documents.
    Stack.clear();
    const QString text = Formatted(QStringLiteral("Panel %s cannot be renamed %s again: the panel's Undo and Redo "
                                                  "begin anew here."),
                                   {from, to});
    FPrompter.Tell(text);
    return false;
}

bool TPanelHistory::CanUndo() const
{
    return FGroup->canUndo();
}

bool TPanelHistory::CanRedo() const
{
    return FGroup->canRedo();
}

QString TPanelHistory::UndoCaption() const
{
    const QString text = FGroup->undoText();
    return text.isEmpty() ? Tx("Undo") : Tx("Undo ") + text;
}

QString TPanelHistory::RedoCaption() const
{
    const QString text = FGroup->redoText();
    return text.isEmpty() ? Tx("Redo") : Tx("Redo ") + text;
}

} // namespace qorv

#include "moc_PanelHistory.cpp"
