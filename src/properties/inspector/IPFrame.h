#pragma once
// The IP frame: the four octets of an address or subnet mask in four integer fields, kept in four
// properties whose names the host sets before attaching. With a mask check, leaving the frame
// refuses an invalid mask as a whole. An address is typed in one go: "." goes on to the next field;
// Escape takes it back as a whole.
#include <QFrame>
#include <QPointer>
#include <QStringList>

#include <array>
#include "properties/inspector/EditorKeys.h"
#include "properties/inspector/FrameStepHold.h"

#include <functional>

class QKeyEvent;
class QLineEdit;

namespace qorv {

class TPropBase;
class TPropIntegerEditor;

class TPropFrameIP : public QFrame
{
    Q_OBJECT
public:
    using TKeyEvent = TEditorKeyEvent;

    explicit TPropFrameIP(QWidget *parent = nullptr);
    ~TPropFrameIP() override;

    // The four property names, set by the host before Attach.
    QStringList PropertyNames;
    TKeyEvent OnUp, OnDown;
    // Assigned for subnet masks only: false refuses the four octets.
    std::function<bool(TPropFrameIP *Frame)> OnMaskCheck;

    // Binds field I to property name I of Object (none detaches the fields).
    void Attach(TPropBase *Object);
    TPropIntegerEditor *Field(int Position) const { return FFields.at(Position - 1); }
    QStringList Octets() const;
    // The four octets as they were when the frame was attached, on the object and in the fields
    // (what Escape in any field does).
    void RestoreOldValues();
    // What leaving the frame does: with a mask check that fails, "Invalid Subnet Mask" is shown
    // and all four fields get their old values back. False when refused.
    bool CheckOnLeave();
    // The field's caption, which names each of its boxes for assistive tools.
    void SetLabel(const QString &Label);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FocusChanged(QWidget *Old, QWidget *Now);
    // "." and a digit typed into a full octet go on to the next octet; true when the key was taken.
    bool TypeOn(int Index, QKeyEvent *Key);
    QList<QLineEdit *> Boxes() const;

    std::array<TPropIntegerEditor *, 4> FFields{};
    // A value of four fields is one step.
    TFrameStepHold FStepHold{*this};
};

} // namespace qorv
