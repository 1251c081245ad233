#include "properties/inspector/PropTextEditors.h"

#include "foundation/Common.h"
#include "foundation/StringCipher.h"
#include "properties/PropBase.h"
#include "properties/inspector/FormMemo.h"
#include "properties/inspector/Notice.h"

#include <QKeyEvent>
#include <QScopeGuard>
#include <QScopedValueRollback>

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

} // namespace

// ---- TPropBaseEditor ----

TPropBaseEditor::TPropBaseEditor(QWidget *parent) : QLineEdit(parent) {}

void TPropBaseEditor::Bind(const QList<TPropBase *> &List, const QString &Name)
{
    if (List.isEmpty())
        return;
    FBinding.Bind(List, Name);
    const int maxLength = BoundObject()->GetMaxLength(Name, 0);
    setMaxLength(maxLength > 0 ? maxLength : 32767);
    setText(FBinding.FirstOldValue());
    FOldText = text();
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
    FBinding.Unbind();
    FCommitOnExit = false;
}

bool TPropBaseEditor::ExitAction()
{
    ApplyValue(text());
    return true;
}

bool TPropBaseEditor::ValidateLength(bool ShowErrors)
{
    FShowErrors = ShowErrors;
    if (!BoundObject() || LengthWithinLimits(*BoundObject(), PropName(), text()))
        return true;
    Beep();
    if (ShowErrors)
        ShowError(0);
    return false;
}

void TPropBaseEditor::ApplyValue(const QString &Text)
{
    // A secret is stored enciphered, and the cipher takes Latin-1 only: a pasted character beyond it
    // would make the store fail, so the old value stays.
    if (IsSecretRow() && !IsEncryptable(Text)) {
        Beep();
        RestoreOldValues();
        return;
    }
    FBinding.Apply(Text);
}

bool TPropBaseEditor::IsSecretRow() const
{
    return BoundObject() && BoundObject()->IsSecret(PropName());
}

void TPropBaseEditor::RestoreOldValues()
{
    FBinding.Restore();
    setText(FBinding.FirstOldValue());
}

void TPropBaseEditor::ShowError(int Code)
{
    if (!BoundObject())
        return;
    const QString message = BoundObject()->GetErrorText(PropName(), Code);
    if (!message.isEmpty() && OnError)
        OnError(this, message);
    RestoreOldValues();
    end(false);
    FocusSelf();
}

void TPropBaseEditor::FocusSelf()
{
    if (isVisible() && isEnabled())
        setFocus();
}

void TPropBaseEditor::EscapeToOldText()
{
    setText(FOldText);
    ApplyValue(text());
    end(false);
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

bool TPropBaseEditor::SpecialKeyPress(QKeyEvent *)
{
    return false;
}

void TPropBaseEditor::keyPressEvent(QKeyEvent *event)
{
    if (SpecialKeyPress(event))
        return;
    if (FNavigates && RouteUpDown(this, event, OnUp, OnDown))
        return;
    const QString typed = event->text();
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    if (typed.size() == 1 && typed.at(0).isPrint() && !command) {
        QChar c = typed.at(0);
        if (IsSecretRow() && !IsEncryptable(QString(c))) {
            Beep();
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

void TPropBaseEditor::KeyReleased(QKeyEvent *event)
{
    if (IsKey(event, Qt::Key_Escape))
        setText(FOldText);
    ApplyValue(text());
}

void TPropBaseEditor::keyReleaseEvent(QKeyEvent *event)
{
    QLineEdit::keyReleaseEvent(event);
    if (!event->isAutoRepeat())
        KeyReleased(event);
}

void TPropBaseEditor::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    selectAll();
}

void TPropBaseEditor::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // A message box or a popup taking the focus is no exit; the window commits on deactivation.
    const bool windowChange = event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
    if (!FCommitOnExit || FInExit || windowChange)
        return;
    const QScopedValueRollback guard(FInExit, true);
    ExitAction();
}

// ---- TPropNameEditor ----

bool TPropNameEditor::FilterChar(QChar &C)
{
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

bool TPropIntegerEditor::SpecialKeyPress(QKeyEvent *event)
{
    if (IsKey(event, Qt::Key_Escape)) {
        EscapeToOldText();
        return true;
    }
    return IsEnter(event);
}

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

bool TPropHexEditor::SpecialKeyPress(QKeyEvent *event)
{
    if (IsKey(event, Qt::Key_Escape)) {
        EscapeToOldText();
        return true;
    }
    if (IsEnter(event)) {
        ApplyValue(text());
        return true;
    }
    return false;
}

bool TPropHexEditor::ExitAction()
{
    ApplyValue(text());
    TPropBase *object = BoundObject();
    if (!object || !object->HasLengthLimit(PropName()) || text().size() == object->GetMaxLength(PropName(), 0))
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

bool TPropSerialNumberEditor::SpecialKeyPress(QKeyEvent *event)
{
    if (IsKey(event, Qt::Key_Escape)) {
        EscapeToOldText();
        return true;
    }
    return IsEnter(event);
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

void TPropCIDEditor::KeyReleased(QKeyEvent *event)
{
    if (IsKey(event, Qt::Key_Escape))
        setText(FOldText);
    if (ValidateLength(false))
        ApplyValue(text());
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
    setText(MemoText());
    FOldText = text();
}

void TPropMemoEditor::AttachList(const QList<TPropBase *> &List, const QString &Name)
{
    TPropBaseEditor::AttachList(List, Name);
    setText(MemoText());
    FOldText = text();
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
