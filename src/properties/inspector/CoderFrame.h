#pragma once
// The coder frame: the four numbers of a coder pattern ("Coder1" to "Coder4") in four integer
// fields. A pattern with a number other than 0 after a 0 is refused; Escape takes back the whole
// pattern.
#include <QFrame>
#include <QList>

#include <array>
#include "properties/inspector/EditorKeys.h"
#include "properties/inspector/FrameStepHold.h"

#include <functional>

class QLineEdit;

namespace qorv {

class TPropBase;
class TPropIntegerEditor;

class TPropFrameCoder : public QFrame
{
    Q_OBJECT
public:
    using TKeyEvent = TEditorKeyEvent;

    explicit TPropFrameCoder(QWidget *parent = nullptr);
    ~TPropFrameCoder() override;

    // Binds the four fields to one object (none detaches them).
    void Attach(TPropBase *Object);
    // Binds the four fields to a list; the fields keep their own exit action.
    void AttachList(const QList<TPropBase *> &List);

    TKeyEvent OnUp, OnDown;

    TPropIntegerEditor *Field(int Position) const { return FFields.at(Position - 1); }
    // The coder rule over the four fields (empty fields become "0"); with messages, a break shows
    // the message and gives the field after the zero its old values back. True when valid.
    bool CheckRule(bool ShowMessages);
    int ErrorPosition() const { return FErrorPosition; }
    // What a command does before it acts while the frame is open: each field's value is taken and
    // the whole pattern checked as on leaving a field, with the same message when it breaks the
    // rule. True when the pattern may stay.
    bool Commit();
    // The four numbers as they were when the frame was attached, on every object and in the fields
    // (what Escape in any field does).
    void RestoreOldValues();

    static QString PropertyName(int Position);
    // The field's caption, which names each of its boxes for assistive tools.
    void SetLabel(const QString &Label);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FieldLeft();
    // Each field's exit, then the rule; a break gives the field after the zero its old values back.
    bool TakePattern();
    void FieldChanged();
    void RestoreErrorField();
    void MoveFocus(int From, int Step);
    QList<QLineEdit *> Boxes() const;

    std::array<TPropIntegerEditor *, 4> FFields{};
    int FErrorPosition = -1;
    bool FWatchChanges = false;
    bool FLeaving = false;
    bool FOwnExit = false; // attached one object: leaving a field runs the frame's exit
    // A value of four fields is one step.
    TFrameStepHold FStepHold{*this};
};

} // namespace qorv
