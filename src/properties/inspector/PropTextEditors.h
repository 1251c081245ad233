#pragma once
// The single-line in-place editors: a text editor and its descendants for serial numbers, modem
// phone numbers, object names, integers, hexadecimal digits, CID codes and memos.
//
// An editor is bound to a property name and a list of objects; it shows the first object's value
// and writes what the user types into every object of the list, key by key. A failed check puts
// back the values the objects had when the editor was attached.
#include "properties/inspector/EditorKeys.h"
#include "properties/inspector/EditorRules.h"
#include "properties/inspector/PropEditorBinding.h"

#include <QLineEdit>

#include <algorithm>

#include <functional>

namespace qorv {

class TPropBaseEditor : public QLineEdit
{
    Q_OBJECT
public:
    using TKeyEvent = TEditorKeyEvent;
    using TErrorEvent = std::function<void(QWidget *Editor, const QString &Text)>;

    // A field of an editor of several fields keeps the value as it was when the editor was
    // entered: Escape there takes back the whole value, not just what came after the last field.
    bool RemembersTakenValues = true;

    explicit TPropBaseEditor(QWidget *parent = nullptr);

    TKeyEvent OnUp, OnDown, OnShiftTab, OnTab;
    // Shows an error text; the inspector gives one to each of its single-field editors.
    TErrorEvent OnError;

    virtual void Attach(TPropBase *Object, const QString &Name);
    virtual void AttachList(const QList<TPropBase *> &List, const QString &Name);
    // Rebinds to one object, or detaches with none (which also ends the commit on exit).
    void SetPropObject(TPropBase *Object);

    void SetCommitOnExit(bool On) { FCommitOnExit = On; }
    bool CommitOnExit() const { return FCommitOnExit; }
    // What leaving the editor does: apply the text, then the class's checks. False when a check
    // refused the text (the old values are back then).
    virtual bool ExitAction();
    // What leaving the editor and Return do: the exit action when commit on exit is on; the text it
    // leaves is what Escape goes back to from then on. A read-only editor writes nothing.
    bool Commit();

    virtual bool ValidateLength(bool ShowErrors);
    // Sets the text on every object; an object whose setter fails keeps its old value.
    virtual void ApplyValue(const QString &Text);
    // Every object gets back its value of when the editor was attached, and the editor starts
    // afresh from there: Escape and a key that edits nothing write nothing more.
    void RestoreOldValues();
    // Writes the text into the objects when it differs from what they were last given: a release of
    // a key that changed nothing (Shift, a Down that brought the focus here) writes nothing.
    void ApplyTyped();
    // The value is taken: the panel's step of the typing ends, and the field's own undo starts
    // afresh from the text taken.
    void EndTyping();
    // Shows Text for the value the objects hold (a stand-in such as "(Memo)", or the value in
    // another form): it is what Escape goes back to, and no key writes it until the user edits it.
    void ShowInPlaceOfValue(const QString &Text);
    // The registered error text of Code goes to OnError; then the old values come back.
    void ShowError(int Code);
    // Something typed since the last commit, which Escape would take back.
    bool DiffersFromOldValue() const;
    // Something typed or taken since the editor was attached.
    bool DiffersFromAttachedValue() const;

    // Bound to a password or pass code: assistive tools get no characters of it.
    bool EditsSecret() const;
    TPropBase *BoundObject() const { return FBinding.Object(); }
    const QString &PropName() const { return FBinding.Name(); }
    const TPropEditorBinding &Binding() const { return FBinding; }

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

    // The typed-character set (Any for free text).
    virtual TKeySet Keys() const { return TKeySet::Any; }
    // A printable character about to go in: changed, refused (false) or let through.
    virtual bool FilterChar(QChar &C);
    // What a key release does: the typed text goes to the objects (Escape did its work on the press).
    virtual void KeyReleased();
    // The old text back, caret at the end; what the typing wrote is undone on every object.
    void EscapeToOldText();
    // The bound property is a password or pass code.
    bool IsSecretRow() const;
    // Text holds characters beyond ISO-8859-1, which the panels cannot show and the cipher cannot
    // take: a beep, and OnError says which and why.
    void RefuseCharacters(const QString &Text);
    // A secret shows in clear while it is typed (unless its row wants it typed unseen), else masked.
    // Read from the row when the editor is bound: a focus change may come after its object is gone.
    void UpdateEchoMode();
    void FocusSelf();

    TPropEditorBinding FBinding;
    QString FOldText;
    bool FShowErrors = false;
    // Up, Down and Tab go to the callbacks.
    bool FNavigates = true;

private:
    void Bind(const QList<TPropBase *> &List, const QString &Name);
    bool FCommitOnExit = false;
    bool FInExit = false;
    bool FSecret = false;
    EchoMode FIdleEcho = Normal;
    EchoMode FEditingEcho = Normal;
    // The text the objects were last given by the typing (or showed when the editor was attached),
    // whether the typing has written anything since then or since the last commit, and whether
    // the editor has committed since it was attached.
    QString FAppliedText;
    bool FTyped = false;
    bool FCommitted = false;
};

class TPropStringEditor : public TPropBaseEditor
{
    Q_OBJECT
public:
    using TPropBaseEditor::TPropBaseEditor;

    // Applies the text; a text typed to a length the row does not take (a pass code of a fixed
    // length) is refused with the row's text.
    bool ExitAction() override;
};

class TPropModemPhoneEditor : public TPropStringEditor
{
    Q_OBJECT
public:
    using TPropStringEditor::TPropStringEditor;

protected:
    TKeySet Keys() const override { return TKeySet::ModemPhone; }
};

class TPropNameEditor : public TPropStringEditor
{
    Q_OBJECT
public:
    using TPropStringEditor::TPropStringEditor;
    // (old name, new name): true keeps the new name.
    std::function<bool(QString &OldName, QString &NewName)> OnRename;

    bool ExitAction() override;

protected:
    bool FilterChar(QChar &C) override;
};

class TPropIntegerEditor : public TPropStringEditor
{
    Q_OBJECT
public:
    using TPropStringEditor::TPropStringEditor;
    // 0 no conflict, 1 the panel's port, 2 another IP account's port.
    std::function<int(TPropIntegerEditor *Editor)> OnConflict;

    bool ExitAction() override;

protected:
    TKeySet Keys() const override { return TKeySet::Digits; }
};

class TPropHexEditor : public TPropStringEditor
{
    Q_OBJECT
public:
    using TPropStringEditor::TPropStringEditor;
    bool AllowZ() const { return FAllowZ; }
    void SetAllowZ(bool On) { FAllowZ = On; }

    bool ExitAction() override;

protected:
    TKeySet Keys() const override { return FAllowZ ? TKeySet::HexWithZ : TKeySet::Hex; }

private:
    bool FAllowZ = false;
};

class TPropSerialNumberEditor : public TPropStringEditor
{
    Q_OBJECT
public:
    explicit TPropSerialNumberEditor(QWidget *parent = nullptr);
    static constexpr char16_t NoSerialNumber[] = u"0000000000";

    bool ExitAction() override;

protected:
    TKeySet Keys() const override { return TKeySet::Digits; }
};

class TPropCIDEditor : public TPropBaseEditor
{
    Q_OBJECT
public:
    using TPropBaseEditor::TPropBaseEditor;

    bool ValidateLength(bool ShowErrors) override;
    bool ExitAction() override;

protected:
    TKeySet Keys() const override { return TKeySet::Cid; }
    void KeyReleased() override;
};

// Read-only, shows "(Memo)"; a double click (or the inspector's button) opens the memo dialog.
class TPropMemoEditor : public TPropBaseEditor
{
    Q_OBJECT
public:
    explicit TPropMemoEditor(QWidget *parent = nullptr);
    static QString MemoText();

    void Attach(TPropBase *Object, const QString &Name) override;
    void AttachList(const QList<TPropBase *> &List, const QString &Name) override;
    bool ExitAction() override { return true; }
    // Opens the memo dialog over the value; OK stores the lines in every object.
    void EditMemo();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

// A box of a field of several differs from the value the field was attached with.
template <class Boxes>
bool AnyDiffersFromAttached(const Boxes &Fields)
{
    return std::any_of(Fields.begin(), Fields.end(), [](const TPropBaseEditor *field) { return field->DiffersFromAttachedValue(); });
}

} // namespace qorv
