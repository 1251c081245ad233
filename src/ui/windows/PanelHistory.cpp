#include "ui/windows/PanelHistory.h"

#include "foundation/Common.h"
#include "panels/PanelBase.h"
#include "properties/EditObserver.h"
#include "properties/PropBase.h"
#include "ui/Prompter.h"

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

#include <optional>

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
    using QObject::QObject;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Event->type() != QEvent::ShortcutOverride)
            return false;
        const auto *key = static_cast<QKeyEvent *>(Event);
        const bool undo = key->matches(QKeySequence::Undo), redo = key->matches(QKeySequence::Redo)
                                                                  || PanelRedoKey(*key);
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
    static bool PanelRedoKey(const QKeyEvent &Key)
    {
        const QKeyCombination pressed = Key.keyCombination();
        return pressed == QKeyCombination(Qt::ControlModifier, Qt::Key_Y)
               || pressed == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
    }
};

} // namespace

void AddPanelUndoKeys(QWidget &Window)
{
    const auto add = [&Window](const QString &Keys, bool Undo) {
        auto *action = new QAction(&Window);
        action->setShortcuts(QKeySequence::listFromString(Keys));
        action->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(action, &QAction::triggered, &Window, [Undo] {
            guarded(QString(), [Undo] {
                if (TPanelHistory *history = TPanelHistory::Instance())
                    Undo ? history->Undo() : history->Redo();
            });
        });
        Window.addAction(action);
    };
    add(QStringLiteral("Ctrl+Z"), true);
    add(QStringLiteral("Ctrl+Shift+Z; Ctrl+Y"), false);
}

struct TPanelHistory::TRecord
{
    TPanelBase *Panel = nullptr;
    QUndoStack *Stack = nullptr;
    // The documents as the last step left them (or as they were opened), as text and packed (packed
    // when first needed: a panel only looked at is never packed). As opened, they are written out
    // only once the first change comes: until then Known is pending and nothing changed.
    TDocumentTexts Known;
    QByteArray KnownPacked;
    bool KnownPending = false;
};

// One act: the documents before and after it. A text typed into a field is written key by key:
// its writes join one open step until the field's value is taken.
class TPanelHistory::TStep : public QUndoCommand
{
public:
    TStep(TPanelHistory &History, TPanelBase &Panel, const QString &Name, QByteArray Before, QByteArray After,
          std::optional<TTypedValue> Typed)
        : QUndoCommand(Name), FHistory(History), FPanel(Panel), FBefore(std::move(Before)), FAfter(std::move(After)),
          FTyped(std::move(Typed))
    {
    }
    void undo() override { FHistory.Restore(FPanel, FBefore); }
    // Pushed when the act is already done: the first redo finds the documents as they are.
    void redo() override
    {
        if (!std::exchange(FDone, false))
            FHistory.Restore(FPanel, FAfter);
    }
    int id() const override { return FTyped ? 1 : -1; }
    bool mergeWith(const QUndoCommand *Other) override
    {
        const auto *next = static_cast<const TStep *>(Other);
        if (!FOpen || !FTyped || next->FTyped != FTyped)
            return false;
        FAfter = next->FAfter;
        // Typed and taken back: the step changes nothing, and goes.
        setObsolete(FAfter == FBefore);
        return true;
    }
    void Close() { FOpen = false; }
    QByteArray &Before() { return FBefore; }
    QByteArray &After() { return FAfter; }

private:
    TPanelHistory &FHistory;
    TPanelBase &FPanel;
    QByteArray FBefore, FAfter;
    std::optional<TTypedValue> FTyped;
    bool FOpen = true;
    bool FDone = true;
};

TPanelHistory::TPanelHistory(QObject *Parent) : QObject(Parent), FGroup(new QUndoGroup(this))
{
    TheHistory = this;
    PropEditObserver() = [this](TPropBase &Object, const QString &Name) {
        if (FRestoring || FRecords.empty())
            return;
        if (FCaptionName.isEmpty())
            FCaptionName = CaptionOf(Object, Name);
        // An act that stores many values (a panel's devices set up) compares each name without
        // making a lower-case copy of it.
        if (!FActValue)
            FActValue = TTypedValue{&Object, Name.toLower()};
        else if (!FActValues && FActValue->Name.compare(Name, Qt::CaseInsensitive) != 0)
            FActValues = true; // one value given to several objects is still one value
        SettleLater();
    };
    PanelStepHooks() = {[this](const QString &Name) { NameStep(Name); }, [this] { FTyping = true; },
                        [this] { EndTyping(); }};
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

QByteArray TPanelHistory::Pack(const TDocumentTexts &Texts)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << Texts.Panel << Texts.Extension;
    return qCompress(bytes);
}

const QByteArray &TPanelHistory::KnownPacked(TRecord &Record)
{
    if (Record.KnownPacked.isEmpty())
        Record.KnownPacked = Pack(Record.Known);
    return Record.KnownPacked;
}

TDocumentTexts TPanelHistory::Unpack(const QByteArray &Packed)
{
    const QByteArray bytes = qUncompress(Packed);
    QDataStream in(bytes);
    TDocumentTexts texts;
    in >> texts.Panel >> texts.Extension;
    return texts;
}

void TPanelHistory::Open(TPanelBase &Panel)
{
    if (TRecord *known = RecordOf(Panel)) {
        FGroup->setActiveStack(known->Stack);
        return;
    }
    auto record = std::make_unique<TRecord>();
    record->Panel = &Panel;
    record->Stack = new QUndoStack(FGroup);
    record->Stack->setUndoLimit(StepLimit);
    TRecord &opened = *record;
    opened.KnownPending = Panel.BeforeNextDocumentChange([&opened] { KnowTexts(opened); });
    if (!opened.KnownPending)
        opened.Known = Panel.DocumentTexts();
    QUndoStack *stack = record->Stack;
    Panel.BeforeOwnSave = [this, &Panel] { BeforeSave(Panel); };
    Panel.AfterOwnSave = [this, &Panel] { AfterSave(Panel); };
    // The history goes with the panel.
    Panel.Releasing().Hold(stack, [this, &Panel, stack] {
        Panel.BeforeNextDocumentChange(nullptr);
        Panel.BeforeOwnSave = nullptr;
        Panel.AfterOwnSave = nullptr;
        FRecords.erase(&Panel);
        stack->deleteLater();
        FGroup->removeStack(stack);
    });
    FRecords[&Panel] = std::move(record);
    FGroup->setActiveStack(stack);
}

void TPanelHistory::KnowTexts(TRecord &Record)
{
    Record.KnownPending = false;
    try {
        Record.Known = Record.Panel->DocumentTexts();
    } catch (const std::exception &) {
        // A document that cannot be written out cannot be saved either, which saving says; its
        // step then has nothing to put back.
        Record.Known = {};
    }
}

void TPanelHistory::EndPending(TRecord &Record)
{
    Record.Panel->BeforeNextDocumentChange(nullptr);
    Record.KnownPending = false;
}

TPanelHistory::TRecord *TPanelHistory::RecordOf(const TPanelBase &Panel) const
{
    const auto found = FRecords.find(&Panel);
    return found == FRecords.end() ? nullptr : found->second.get();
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
    const QString name = ActName(Name);
    for (auto &[panel, record] : FRecords)
        SettleOne(*record, name);
    FStepName.clear();
    FCaptionName.clear();
    FActValue.reset();
    FActValues = false;
    FTyping = false;
}

QString TPanelHistory::ActName(const QString &Name) const
{
    const QString name = !FStepName.isEmpty() ? FStepName : !FCaptionName.isEmpty() ? FCaptionName : Name;
    return name.isEmpty() ? Tx("Edit") : name;
}

void TPanelHistory::EndTyping()
{
    Settle();
    for (auto &[panel, record] : FRecords)
        CloseTop(*record->Stack);
}

void TPanelHistory::CloseTop(QUndoStack &Stack)
{
    if (Stack.index() > 0)
        const_cast<TStep *>(static_cast<const TStep *>(Stack.command(Stack.index() - 1)))->Close();
}

void TPanelHistory::SettleOne(TRecord &Record, const QString &Name)
{
    // Nothing changed the documents since they were opened.
    if (Record.KnownPending)
        return;
    TDocumentTexts now = Record.Panel->DocumentTexts();
    if (now == Record.Known)
        return;
    QByteArray packed = Pack(now);
    std::optional<TTypedValue> typed;
    if (FTyping && FActValue && !FActValues)
        typed = FActValue;
    else
        CloseTop(*Record.Stack);
    Record.Stack->push(new TStep(*this, *Record.Panel, Name, KnownPacked(Record), packed, typed));
    Record.Known = std::move(now);
    Record.KnownPacked = std::move(packed);
}

void TPanelHistory::BeforeSave(TPanelBase &Panel)
{
    // The act that led to the save is a step of its own; the save's stamp belongs to none.
    if (TRecord *record = RecordOf(Panel))
        SettleOne(*record, ActName(QString()));
}

void TPanelHistory::AfterSave(TPanelBase &Panel)
{
    TRecord *record = RecordOf(Panel);
    if (!record)
        return;
    // The saved documents are where the history stands: the steps that ended or begin here take
    // them, so that undo or redo back to this point finds nothing to save.
    QUndoStack &stack = *record->Stack;
    const QByteArray old = stack.count() > 0 ? KnownPacked(*record) : QByteArray();
    EndPending(*record);
    record->Known = Panel.DocumentTexts();
    record->KnownPacked.clear();
    const int at = stack.index();
    if (at > 0)
        if (auto *step = const_cast<TStep *>(static_cast<const TStep *>(stack.command(at - 1))); step->After() == old)
            step->After() = KnownPacked(*record);
    if (at < stack.count())
        if (auto *step = const_cast<TStep *>(static_cast<const TStep *>(stack.command(at))); step->Before() == old)
            step->Before() = KnownPacked(*record);
}

void TPanelHistory::Restore(TPanelBase &Panel, const QByteArray &Packed)
{
    TRecord *record = RecordOf(Panel);
    if (!record)
        return;
    TDocumentTexts texts = Unpack(Packed);
    const QScopedValueRollback restoring(FRestoring, true);
    // A text of the panel's own making parses again; should it not, the documents stay as they are
    // and the failure reaches the user through the command's edge.
    emit AboutToRestore(&Panel);
    const bool rebuilt = Panel.RestoreDocumentTexts(texts);
    EndPending(*record);
    record->Known = std::move(texts);
    record->KnownPacked = Packed;
    emit Restored(&Panel, rebuilt);
}

bool TPanelHistory::Withheld()
{
    const QString reason = WithheldReason ? WithheldReason() : QString();
    if (reason.isEmpty())
        return false;
    if (OnWithheld)
        OnWithheld(reason);
    else
        ShowInformation(reason);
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
    Settle();
    QUndoStack *stack = FGroup->activeStack();
    if (!stack || !(Back ? stack->canUndo() : stack->canRedo()) || Withheld())
        return false;
    // The step left behind is closed: what is typed next is a step of its own.
    CloseTop(*stack);
    Back ? stack->undo() : stack->redo();
    CloseTop(*stack);
    return true;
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
