#include "properties/inspector/PropTextEditors.h"
#include "properties/EditObserver.h"

#include "foundation/Common.h"
#include "foundation/StringCipher.h"
#include "foundation/controls/AccessibleFactory.h"
#include "foundation/controls/PasswordEdit.h"
#include "properties/PropBase.h"
#include "properties/TextFormat.h"
#include "properties/inspector/FormMemo.h"
#include "properties/inspector/Notice.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QToolTip>

namespace qorv {

namespace {

bool IsKey(const QKeyEvent *event, Qt::Key key)
{
    return event->key() == key;
}

bool IsEnter(const QKeyEvent *event)
{
    return IsKey(event, Qt::Key_Return) || IsKey(event, Qt::Key_Enter);
}

// A password or pass code is heard as a password field (PasswordEdit.h).
QAccessibleInterface *MakeSecretEditorAccessible(TPropBaseEditor &Editor)
{
    return Editor.EditsSecret() ? SecretFieldAccessible(Editor) : nullptr;
}

} // namespace

// ---- TPropBaseEditor ----

TPropBaseEditor::TPropBaseEditor(QWidget *parent) : QLineEdit(parent)
{
    InstallAccessibleFactory<TPropBaseEditor, MakeSecretEditorAccessible>();
}

bool TPropBaseEditor::EditsSecret() const
{
    return FSecret;
}

void TPropBaseEditor::Bind(const QList<TPropBase *> &List, const QString &Name)
{
    if (List.isEmpty())
        return;
    // What was typed into the objects before is taken or given up now.
    if (std::exchange(FTyped, false))
        EndTypedPanelStep();
    FBinding.Bind(List, Name);
    // A code a keypad enters is never cut to its length: one typed too long is refused with the
    // length it must have, as one holding a letter is.
    const int maxLength = BoundObject()->IsDigitsOnly(Name) ? 0 : BoundObject()->GetMaxLength(Name, 0);
    setMaxLength(maxLength > 0 ? maxLength : 32767);
    const bool secret = IsSecretRow();
    if (secret != FSecret) {
        FSecret = secret;
        // Assistive tools meet the editor afresh, as the field it now is.
        if (QAccessibleInterface *known = QAccessible::queryAccessibleInterface(this))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(known));
    }
    FIdleEcho = secret ? QLineEdit::Password : QLineEdit::Normal;
    FEditingEcho = secret && BoundObject()->IsTypedUnseen(Name) ? QLineEdit::Password : QLineEdit::Normal;
    UpdateEchoMode();
    setText(FBinding.FirstOldValue());
    FOldText = text();
    FAppliedText = text();
    FTyped = false;
    FCommitted = false;
    selectAll();
    FCommitOnExit = true;
}

void TPropBaseEditor::Attach(TPropBase *Object, const QString &Name)
{
    if (Object)
        Bind({Object}, Name);
}

void TPropBaseEditor::AttachList(const QList<TPropBase *> &List, const QString &Name)
{
    Bind(List, Name);
}

void TPropBaseEditor::SetPropObject(TPropBase *Object)
{
    if (Object) {
        FBinding.Bind({Object}, FBinding.Name());
        return;
    }
    if (std::exchange(FTyped, false))
        EndTypedPanelStep();
    FBinding.Unbind();
    FCommitOnExit = false;
}

bool TPropBaseEditor::ExitAction()
{
    ApplyValue(text());
    return true;
}

bool TPropBaseEditor::Commit()
{
    if (isReadOnly() || !FCommitOnExit || FInExit || !BoundObject())
        return true;
    // A field passed through without a key that edits writes nothing: with several objects selected
    // it shows the first one's value, which must not become every object's. A value typed again as
    // it stood is still checked and written.
    if (!isModified() && !FTyped && text() == FOldText)
        return true;
    const QScopedValueRollback guard(FInExit, true);
    if (!ExitAction())
        return false;
    // What was taken is what a later refusal in this field goes back to.
    if (RemembersTakenValues)
        FBinding.RememberValues();
    FOldText = text();
    FAppliedText = text();
    FTyped = false;
    FCommitted = true;
    setModified(false);
    // The field's own undo covers what is typed after the value was taken; before, it is the
    // panel's step.
    EndTyping();
    return true;
}

void TPropBaseEditor::EndTyping()
{
    EndTypedPanelStep();
    const QSignalBlocker quiet(this);
    const int cursor = cursorPosition();
    setText(text());
    setCursorPosition(cursor);
}

bool TPropBaseEditor::ValidateLength(bool ShowErrors)
{
    FShowErrors = ShowErrors;
    if (!BoundObject() || TypedTextAccepted(*BoundObject(), PropName(), text()))
        return true;
    Beep();
    if (ShowErrors)
        ShowError(0);
    return false;
}

void TPropBaseEditor::ApplyValue(const QString &Text)
{
    // A pasted character beyond Latin-1: the old value stays, and the user is told why.
    if (!IsEncryptable(Text)) {
        RefuseCharacters(Text);
        RestoreOldValues();
        return;
    }
    FBinding.Apply(Text);
}

void TPropBaseEditor::RefuseCharacters(const QString &Text)
{
    Beep();
    QString refused;
    for (const QChar c : Text)
        if (!IsEncryptable(QString(c)) && !refused.contains(c))
            refused += c;
    if (OnError)
        OnError(this, FormatText(TranslateText(QStringLiteral("\"%s\" cannot be taken: a panel shows, and the files and "
                                                              "the user store hold, only characters of ISO-8859-1 (Latin-1)")),
                                 {refused}));
}

bool TPropBaseEditor::IsSecretRow() const
{
    return BoundObject() && BoundObject()->IsSecret(PropName());
}

void TPropBaseEditor::UpdateEchoMode()
{
    setEchoMode(hasFocus() ? FEditingEcho : FIdleEcho);
}

void TPropBaseEditor::RestoreOldValues()
{
    FBinding.Restore();
    // The field's own undo must not bring back what was just refused.
    setText(FBinding.FirstOldValue());
    FOldText = text();
    FAppliedText = text();
    FTyped = false;
    FCommitted = false;
    EndTypedPanelStep(false);
}

void TPropBaseEditor::ShowInPlaceOfValue(const QString &Text)
{
    setText(Text);
    FOldText = Text;
    FAppliedText = Text;
}

void TPropBaseEditor::ShowError(int Code)
{
    if (!BoundObject())
        return;
    // Every refusal says why: a row without a text of its own names its limits.
    QString message = BoundObject()->GetErrorText(PropName(), Code);
    if (message.isEmpty())
        message = DefaultRefusalText(*BoundObject(), PropName(), Code);
    if (!message.isEmpty() && OnError)
        OnError(this, message);
    RestoreOldValues();
    end(false);
    FocusSelf();
}

bool TPropBaseEditor::DiffersFromOldValue() const
{
    return FTyped || text() != FOldText;
}

bool TPropBaseEditor::DiffersFromAttachedValue() const
{
    return DiffersFromOldValue() || (BoundObject() && text() != FBinding.FirstOldValue());
}

void TPropBaseEditor::FocusSelf()
{
    if (isVisible() && isEnabled())
        setFocus();
}

void TPropBaseEditor::EscapeToOldText()
{
    // What was typed goes back within its own step, which then changes nothing and goes.
    if (FTyped)
        TypingPanelStep();
    // Until a commit every object gets its own value back; after one they all hold the committed text.
    if (FTyped && FCommitted)
        ApplyValue(FOldText);
    else if (FTyped)
        RestoreOldValues();
    setText(FOldText);
    FAppliedText = text();
    FTyped = false;
    end(false);
    EndTypedPanelStep(false);
}

void TPropBaseEditor::ApplyTyped()
{
    if (text() == FAppliedText)
        return;
    // Written key by key, the value typed is one step of the panel's history.
    TypingPanelStep();
    ApplyValue(text());
    FAppliedText = text();
    FTyped = true;
}

bool TPropBaseEditor::event(QEvent *event)
{
    if (event->type() == QEvent::KeyPress && FNavigates &&
        RouteTab(this, static_cast<QKeyEvent *>(event), OnTab, OnShiftTab))
        return true;
    return QLineEdit::event(event);
}

bool TPropBaseEditor::FilterChar(QChar &C)
{
    switch (CheckTypedChar(Keys(), C)) {
    case TKeyVerdict::Accept:
        return true;
    case TKeyVerdict::RefuseWithBeep:
        Beep();
        return false;
    case TKeyVerdict::Refuse:
        return false;
    }
    return false;
}

void TPropBaseEditor::keyPressEvent(QKeyEvent *event)
{
    if (FNavigates && RouteUpDown(this, event, OnUp, OnDown))
        return;
    // Return commits this field and Escape takes back what was typed in it; neither goes on to the
    // window, where it would press a button or close the window.
    if (IsEnter(event)) {
        Commit();
        return;
    }
    if (IsKey(event, Qt::Key_Escape)) {
        // With nothing to take back, Escape goes on to the window, which it closes.
        if (!DiffersFromOldValue() || isReadOnly()) {
            event->ignore();
            return;
        }
        EscapeToOldText();
        return;
    }
    const QString typed = event->text();
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    if (typed.size() == 1 && typed.at(0).isPrint() && !command) {
        QChar c = typed.at(0);
        if (!IsEncryptable(QString(c))) {
            RefuseCharacters(QString(c));
            return;
        }
        if (!FilterChar(c))
            return;
        if (c != typed.at(0)) {
            insert(QString(c));
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TPropBaseEditor::KeyReleased()
{
    ApplyTyped();
}

void TPropBaseEditor::keyReleaseEvent(QKeyEvent *event)
{
    QLineEdit::keyReleaseEvent(event);
    // A read-only editor shows a stand-in text ("(Memo)"): no key writes it into the objects.
    if (!event->isAutoRepeat() && !isReadOnly() && BoundObject())
        KeyReleased();
}

void TPropBaseEditor::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    UpdateEchoMode();
    selectAll();
}

void TPropBaseEditor::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    UpdateEchoMode();
    // A message box or a popup taking the focus is no exit; the window commits on deactivation.
    const bool windowChange = event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
    if (!windowChange)
        Commit();
}

// ---- TPropStringEditor ----

bool TPropStringEditor::ExitAction()
{
    ApplyValue(text());
    // Only what was typed is checked: passing through a row whose stored value is already off
    // complains of nothing, the same value typed again does.
    return (!isModified() && text() == FOldText) || ValidateLength(true);
}

// ---- TPropNameEditor ----

bool TPropNameEditor::FilterChar(QChar &C)
{
    // Said where it is typed: the field never shows a name other than the one that will be taken.
    if (const QString note = NameEditorNote(C); !note.isEmpty())
        QToolTip::showText(mapToGlobal(QPoint(0, height())), note, this);
    const std::optional<QChar> accepted = NameEditorChar(C);
    if (!accepted)
        return false;
    C = *accepted;
    return true;
}

bool TPropNameEditor::ExitAction()
{
    TPropBase *object = BoundObject();
    if (!object || !OnRename)
        return true;
    TPropBase::TValidateEvent validate = std::exchange(object->OnValidate, nullptr);
    const auto reattach = qScopeGuard([&] { object->OnValidate = std::move(validate); });
    QString oldName = FOldText;
    QString newName = FBinding.Value();
    if (oldName == newName)
        return true;
    if (!OnRename(oldName, newName)) {
        RestoreOldValues();
        return false;
    }
    FOldText = newName;
    try {
        object->SetPropText(PropName(), newName);
    } catch (...) {
    }
    return true;
}

// ---- TPropIntegerEditor ----

bool TPropIntegerEditor::ExitAction()
{
    ApplyValue(text());
    TPropBase *object = BoundObject();
    if (!object)
        return true;
    if (const int code = RangeErrorCode(*object, PropName(), text())) {
        ShowError(code);
        return false;
    }
    if (object->HasLengthLimit(PropName()) && !LengthWithinLimits(*object, PropName(), text())) {
        ShowError(0);
        return false;
    }
    const int conflict = OnConflict ? OnConflict(this) : 0;
    if (conflict == 0)
        return true;
    ShowMessage(TranslateText(conflict == 1 ? QStringLiteral("Port conflicts with Panel's port - should be unique")
                                            : QStringLiteral("Port conflicts with one of IP account's port - should be unique")));
    RestoreOldValues();
    FocusSelf();
    return false;
}

// ---- TPropHexEditor ----

bool TPropHexEditor::ExitAction()
{
    ApplyValue(text());
    TPropBase *object = BoundObject();
    const bool lengthOk = !object || !object->HasLengthLimit(PropName()) ||
                          text().size() == object->GetMaxLength(PropName(), 0);
    if (!object || (lengthOk && TypedTextAccepted(*object, PropName(), text())))
        return true;
    ShowError(0);
    end(false);
    return false;
}

// ---- TPropSerialNumberEditor ----

TPropSerialNumberEditor::TPropSerialNumberEditor(QWidget *parent) : TPropStringEditor(parent)
{
    // The serial number takes no part in row navigation.
    FNavigates = false;
}

bool TPropSerialNumberEditor::ExitAction()
{
    ApplyValue(text());
    if (!ValidateLength(true))
        return false;
    TPropBase *object = BoundObject();
    if (!object || text() == QStringView(NoSerialNumber) || !object->IsValueInUse(PropName(), text()))
        return true;
    ShowError(3);
    return false;
}

// ---- TPropCIDEditor ----

bool TPropCIDEditor::ValidateLength(bool ShowErrors)
{
    FShowErrors = ShowErrors;
    TPropBase *object = BoundObject();
    if (!object)
        return true;
    const int code = CidErrorCode(*object, PropName(), text());
    if (code < 0)
        return true;
    if (ShowErrors)
        ShowError(code);
    return false;
}

void TPropCIDEditor::KeyReleased()
{
    if (ValidateLength(false))
        ApplyTyped();
}

bool TPropCIDEditor::ExitAction()
{
    if (!ValidateLength(true))
        return false;
    ApplyValue(text());
    return true;
}

// ---- TPropMemoEditor ----

TPropMemoEditor::TPropMemoEditor(QWidget *parent) : TPropBaseEditor(parent)
{
    setReadOnly(true);
}

QString TPropMemoEditor::MemoText()
{
    return TranslateText(QStringLiteral("(Memo)"));
}

void TPropMemoEditor::Attach(TPropBase *Object, const QString &Name)
{
    TPropBaseEditor::Attach(Object, Name);
    ShowInPlaceOfValue(MemoText());
}

void TPropMemoEditor::AttachList(const QList<TPropBase *> &List, const QString &Name)
{
    TPropBaseEditor::AttachList(List, Name);
    ShowInPlaceOfValue(MemoText());
}

void TPropMemoEditor::EditMemo()
{
    if (!BoundObject())
        return;
    QString caption = PropName();
    QString value = FBinding.Value();
    if (TFormMemo::EditValue(window(), caption.replace(u'_', u' '), value))
        ApplyValue(value);
}

void TPropMemoEditor::mouseDoubleClickEvent(QMouseEvent *)
{
    EditMemo();
}

} // namespace qorv

#include "moc_PropTextEditors.cpp"
