#pragma once
// The masked editors: a text under an edit mask (the phone editor's "(999)000-0000"), applied to
// every object on each key release.
#include "properties/inspector/EditorKeys.h"
#include "properties/inspector/PropEditorBinding.h"

#include <QLineEdit>

#include <functional>

namespace qorv {

class TPropMaskEditor : public QLineEdit
{
    Q_OBJECT
public:
    using TKeyEvent = TEditorKeyEvent;

    explicit TPropMaskEditor(QWidget *parent = nullptr);

    TKeyEvent OnUp, OnDown;

    void Attach(TPropBase *Object, const QString &Name);
    void AttachList(const QList<TPropBase *> &List, const QString &Name);
    void Detach() { FBinding.Unbind(); }
    // Sets the text on every object; when that fails the old text comes back and the failure is
    // passed on.
    void ApplyValue(const QString &Text);

    TPropBase *BoundObject() const { return FBinding.Object(); }
    const QString &PropName() const { return FBinding.Name(); }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    TPropEditorBinding FBinding;
    QString FOldText;
};

// Mask text in the system's notation: "!" keeps blanks at the end, ";1" keeps the literal
// characters in the value, "_" shows a blank.
inline constexpr char16_t PhoneEditMask[] = u"!\\(999\\)000-0000;1;_";
// The same mask in Qt's notation.
QString QtInputMask(const QString &SystemMask);

class TPropPhoneEditor : public TPropMaskEditor
{
    Q_OBJECT
public:
    explicit TPropPhoneEditor(QWidget *parent = nullptr);
};

} // namespace qorv
