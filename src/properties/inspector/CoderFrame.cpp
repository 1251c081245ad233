#include "properties/inspector/CoderFrame.h"

#include "foundation/Common.h"
#include "properties/inspector/EditorRules.h"
#include "properties/inspector/Notice.h"
#include "properties/inspector/PropTextEditors.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScopedValueRollback>

namespace qorv {

TPropFrameCoder::TPropFrameCoder(QWidget *parent) : QFrame(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            layout->addWidget(new QLabel(QStringLiteral("-"), this));
        auto *field = new TPropIntegerEditor(this);
        field->RemembersTakenValues = false;
        field->setFixedWidth(25);
        field->setProperty("tag", i + 1);
        field->installEventFilter(this);
        connect(field, &QLineEdit::textChanged, this, &TPropFrameCoder::FieldChanged);
        layout->addWidget(field);
        FFields[i] = field;
    }
    layout->addStretch();
    FStepHold.Start();
    SetLabel(TranslateText(QStringLiteral("Coder")));
}

TPropFrameCoder::~TPropFrameCoder()
{
    // The fields go away with the frame: their focus changes are no leave.
    for (TPropIntegerEditor *field : FFields) {
        field->removeEventFilter(this);
        field->disconnect(this);
    }
}

QString TPropFrameCoder::PropertyName(int Position)
{
    return QStringLiteral("Coder%1").arg(Position);
}

void TPropFrameCoder::Attach(TPropBase *Object)
{
    FErrorPosition = -1;
    FWatchChanges = false;
    for (int i = 0; i < 4; ++i) {
        if (Object) {
            FFields[i]->Attach(Object, PropertyName(i + 1));
            // Leaving a field checks the whole pattern, which runs each field's own exit.
            FFields[i]->SetCommitOnExit(false);
        } else {
            FFields[i]->SetPropObject(nullptr);
        }
    }
    FWatchChanges = Object != nullptr;
    FOwnExit = Object != nullptr;
}

void TPropFrameCoder::AttachList(const QList<TPropBase *> &List)
{
    FErrorPosition = -1;
    FWatchChanges = false;
    for (int i = 0; i < 4; ++i)
        FFields[i]->AttachList(List, PropertyName(i + 1));
    FWatchChanges = !List.isEmpty();
    FOwnExit = false;
}

bool TPropFrameCoder::CheckRule(bool ShowMessages)
{
    if (FErrorPosition != -1) {
        // The exits that the error handling itself causes pass unchecked.
        FErrorPosition = -1;
        return true;
    }
    QList<int> numbers;
    for (TPropIntegerEditor *field : FFields) {
        if (field->text().isEmpty()) {
            field->setText(QStringLiteral("0"));
            field->ApplyValue(field->text());
        }
        numbers.append(IntegerOrZero(field->text()));
    }
    int zero = 0;
    const int broken = CoderRuleBreak(numbers, &zero);
    if (broken == 0)
        return true;
    if (ShowMessages) {
        ShowMessage(TranslateText(QStringLiteral("Zero is invalid if a trailing number is greater than zero!")));
        Field(broken)->RestoreOldValues();
    }
    FErrorPosition = zero;
    return false;
}

void TPropFrameCoder::RestoreOldValues()
{
    // The pattern as it was is valid: no rule check while the fields go back.
    const QScopedValueRollback leaving(FLeaving, true);
    for (TPropIntegerEditor *field : FFields)
        field->RestoreOldValues();
    FErrorPosition = -1;
}

void TPropFrameCoder::RestoreErrorField()
{
    if (FErrorPosition < 1)
        return;
    TPropIntegerEditor *field = Field(FErrorPosition);
    field->RestoreOldValues();
    if (field->isVisible())
        field->setFocus();
}

bool TPropFrameCoder::TakePattern()
{
    for (TPropIntegerEditor *field : FFields)
        field->ExitAction();
    if (CheckRule(true))
        return true;
    RestoreErrorField();
    return false;
}

void TPropFrameCoder::FieldLeft()
{
    if (FLeaving || !FOwnExit || !Field(1)->BoundObject())
        return;
    const QScopedValueRollback leaving(FLeaving, true);
    TakePattern();
    FWatchChanges = false;
}

bool TPropFrameCoder::Commit()
{
    // Inside a leave or a check already running (its message box takes the window's activation,
    // which commits again) there is nothing more to take.
    if (FLeaving || !FOwnExit || !Field(1)->BoundObject())
        return true;
    const QScopedValueRollback leaving(FLeaving, true);
    // The pass that a refusal leaves for the focus changes it causes is not for a command.
    FErrorPosition = -1;
    return TakePattern();
}

void TPropFrameCoder::FieldChanged()
{
    if (!FWatchChanges || FLeaving)
        return;
    for (TPropIntegerEditor *field : FFields)
        if (field->text().isEmpty())
            return;
    const QScopedValueRollback leaving(FLeaving, true);
    if (!CheckRule(true))
        RestoreErrorField();
}

QList<QLineEdit *> TPropFrameCoder::Boxes() const
{
    return {FFields.begin(), FFields.end()};
}

void TPropFrameCoder::SetLabel(const QString &Label)
{
    MakeOneTabStop(Boxes(), Label);
}

void TPropFrameCoder::MoveFocus(int From, int Step)
{
    Field((From - 1 + Step + 4) % 4 + 1)->setFocus(Qt::TabFocusReason);
}

bool TPropFrameCoder::eventFilter(QObject *watched, QEvent *event)
{
    auto *field = qobject_cast<TPropIntegerEditor *>(watched);
    if (!field)
        return QFrame::eventFilter(watched, event);
    const int position = field->property("tag").toInt();
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (RouteBoxKeys(*this, Boxes(), position - 1, *key))
            return true;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            MoveFocus(position, 1);
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            // Without a row to go to the keys are the window's.
            return RouteUpDown(this, key, OnUp, OnDown);
        case Qt::Key_Escape:
            // A pattern as it was goes on to the window, which Escape closes.
            if (!AnyDiffersFromAttached(FFields))
                return false;
            RestoreOldValues();
            field->end(false);
            return true;
        default:
            break;
        }
    } else if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            FieldLeft();
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace qorv

#include "moc_CoderFrame.cpp"
