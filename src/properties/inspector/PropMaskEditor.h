#pragma once
// The masked editors: a text under an edit mask (the phone editor's "(999)000-0000"), applied to
// every object on each key release.
#include "properties/inspector/PropListEditor.h"

#include <QLineEdit>

namespace qorv {

class TPropMaskEditor : public TPropListEditor<QLineEdit>
{
    Q_OBJECT
public:
    explicit TPropMaskEditor(QWidget *parent = nullptr);

    void AttachList(const QList<TPropBase *> &List, const QString &Name) override;
    // Sets the text on every object; when that fails the old text comes back and the failure is
    // passed on.
    void ApplyValue(const QString &Text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    QString FOldText;
    // The text the objects were last given (or showed when the editor was attached).
    QString FAppliedText;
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
