#include "foundation/controls/OrvelSpinEdit.h"

#include "foundation/controls/AccessibleFactory.h"
#include "foundation/controls/MySpinButton.h"

#include <QAccessibleValueChangeEvent>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <array>

namespace qorv {

namespace {

const int SpinButtonWidth = 15;

// Keys that change the text without typing a character.
const std::array<QKeySequence::StandardKey, 10> EditingKeys{
    QKeySequence::Cut, QKeySequence::Paste, QKeySequence::Delete, QKeySequence::Undo,
    QKeySequence::Redo, QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfWord,
    QKeySequence::DeleteEndOfLine, QKeySequence::DeleteCompleteLine, QKeySequence::Backspace};

bool IsEditingKey(QKeyEvent *event)
{
    for (const QKeySequence::StandardKey key : EditingKeys) {
        if (event->matches(key))
            return true;
    }
    return false;
}

bool IsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool IsHexDigit(QChar c)
{
    const char16_t u = c.toUpper().unicode();
    return IsDigit(c) || (u >= u'A' && u <= u'F');
}

// What assistive tools learn of a spin edit: a spin box named by its label, whose value is the
// number shown (the default text while that is shown), with its range and step, that the up and
// down actions change as the arrow buttons do.
class TSpinEditAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit TSpinEditAccessible(TOrvelSpinEdit *Edit) : QAccessibleWidget(Edit, QAccessible::SpinBox) {}

    TOrvelSpinEdit *Edit() const { return static_cast<TOrvelSpinEdit *>(widget()); }

    QString text(QAccessible::Text Kind) const override
    {
        return Kind == QAccessible::Value ? Edit()->text() : QAccessibleWidget::text(Kind);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = Edit()->EditorEnabled() && !Edit()->isReadOnly();
        state.readOnly = !state.editable;
        return state;
    }
    void *interface_cast(QAccessible::InterfaceType Type) override
    {
        if (Type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(Type);
    }

    QVariant currentValue() const override { return Edit()->Value(); }
    void setCurrentValue(const QVariant &Value) override
    {
        if (Edit()->isEnabled() && !Edit()->isReadOnly())
            Edit()->SetValue(Value.toInt());
    }
    QVariant maximumValue() const override { return Edit()->MaxValue(); }
    QVariant minimumValue() const override { return Edit()->MinValue(); }
    QVariant minimumStepSize() const override { return Edit()->Increment(); }

    QStringList actionNames() const override
    {
        return QAccessibleWidget::actionNames() << increaseAction() << decreaseAction();
    }
    void doAction(const QString &Action) override
    {
        if (Action == increaseAction() && Edit()->isEnabled())
            Edit()->UpClick();
        else if (Action == decreaseAction() && Edit()->isEnabled())
            Edit()->DownClick();
        else
            QAccessibleWidget::doAction(Action);
    }
};

QAccessibleInterface *MakeSpinEditAccessible(TOrvelSpinEdit &Edit)
{
    return new TSpinEditAccessible(&Edit);
}

} // namespace

TOrvelSpinEdit::TOrvelSpinEdit(QWidget *parent) : QLineEdit(parent), FButton(new TMySpinButton(this))
{
    InstallAccessibleFactory<TOrvelSpinEdit, MakeSpinEditAccessible>();
    FButton->resize(SpinButtonWidth, 11);
    FButton->SetFocusControl(this);
    FButton->show();
    connect(FButton, &TMySpinButton::OnUpClick, this, [this] { UpClick(); });
    connect(FButton, &TMySpinButton::OnDownClick, this, [this] { DownClick(); });
    connect(this, &QLineEdit::textChanged, this, [this] {
        emit valueChanged(Value());
        if (QAccessible::isActive()) {
            QAccessibleValueChangeEvent change(this, Value());
            QAccessible::updateAccessibility(&change);
        }
    });
    setText(QStringLiteral("0"));
    setMinimumHeight(MinimumFieldHeight());
    PlaceButton();
}

TOrvelSpinEdit::~TOrvelSpinEdit() = default;

int TOrvelSpinEdit::Value() const
{
    const QString shown = text();
    if (FUseDefaultText && shown == FDefaultText)
        return FMinValue - FIncrement;
    bool ok = false;
    if (FShowHex) {
        const QString digits = shown.startsWith(QLatin1Char('-')) ? shown.mid(1) : shown;
        const bool allHex = !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), IsHexDigit);
        const int value = allHex ? shown.toInt(&ok, 16) : 0;
        return ok ? value : FMinValue;
    }
    const int value = shown.toInt(&ok, 10);
    return ok ? value : 0;
}

void TOrvelSpinEdit::SetValue(int value)
{
    WriteValue(value);
}

void TOrvelSpinEdit::WriteValue(qint64 value)
{
    if (FUseDefaultText && value < FMinValue) {
        setText(FDefaultText);
        return;
    }
    setText(FormatValue(CheckValue(value)));
}

// The range check: a value past either end carries into or borrows from the upper spin edit and
// wraps to the other end, unless the upper one reaches its own limit by it.
qint64 TOrvelSpinEdit::CheckValue(qint64 value)
{
    if (FMinValue == FMaxValue)
        return FMinValue;
    if (value < FMinValue) {
        qint64 result = FMinValue;
        if (FLinkSpinUpper) {
            FLinkSpinUpper->WriteValue(qint64(FLinkSpinUpper->Value()) - 1);
            if (FLinkSpinUpper && FLinkSpinUpper->Value() > FLinkSpinUpper->MinValue())
                result = FMaxValue;
        }
        return result;
    }
    if (value > FMaxValue) {
        qint64 result = FMaxValue;
        if (FLinkSpinUpper) {
            FLinkSpinUpper->WriteValue(qint64(FLinkSpinUpper->Value()) + 1);
            if (FLinkSpinUpper && FLinkSpinUpper->Value() < FLinkSpinUpper->MaxValue())
                result = FMinValue;
        }
        return result;
    }
    return value;
}

QString TOrvelSpinEdit::FormatValue(qint64 value) const
{
    QString digits = QString::number(value < 0 ? -value : value, FShowHex ? 16 : 10).toUpper();
    if (FLeadingZeros > 0)
        digits = digits.rightJustified(FLeadingZeros, QLatin1Char('0'));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

void TOrvelSpinEdit::SetShowHex(bool value)
{
    const int current = Value();
    FShowHex = value;
    WriteValue(current);
}

void TOrvelSpinEdit::SetLeadingZeros(int value)
{
    const int current = Value();
    FLeadingZeros = value;
    WriteValue(current);
}

void TOrvelSpinEdit::SetLinkSpinUpper(TOrvelSpinEdit *value)
{
    // A chain that leads back here would carry round it for ever.
    for (const TOrvelSpinEdit *link = value; link; link = link->FLinkSpinUpper) {
        if (link == this) {
            value = nullptr;
            break;
        }
    }
    FLinkSpinUpper = value;
}

void TOrvelSpinEdit::UpClick()
{
    if (isReadOnly())
        Beep();
    else
        WriteValue(qint64(Value()) + FIncrement);
}

void TOrvelSpinEdit::DownClick()
{
    if (isReadOnly())
        Beep();
    else
        WriteValue(qint64(Value()) - FIncrement);
}

void TOrvelSpinEdit::Beep()
{
    QApplication::beep();
}

bool TOrvelSpinEdit::CanEditText() const
{
    return FEditorEnabled && !isReadOnly();
}

bool TOrvelSpinEdit::IsValidChar(QChar c) const
{
    if (c == QLatin1Char('\r'))
        return false;
    if (!FEditorEnabled && (c == QLatin1Char('\b') || c.isPrint()))
        return false;
    if (c.category() == QChar::Other_Control)
        return true;
    if (FShowHex)
        return IsHexDigit(c);
    return IsDigit(c) || c == QLatin1Char('+') || c == QLatin1Char('-')
           || QLocale().decimalPoint() == QString(c);
}

void TOrvelSpinEdit::keyPressEvent(QKeyEvent *event)
{
    // The arrows end here: a single-line field has no use for them, and a view holding the field as
    // its editor would otherwise move its current row as well.
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        if (event->key() == Qt::Key_Up)
            UpClick();
        else
            DownClick();
        event->accept();
        return;
    }
    if (!event->text().isEmpty() && !IsValidChar(event->text().at(0))) {
        Beep();
        // Enter goes on to the window, whose default button may want it.
        if (event->text().at(0) == QLatin1Char('\r'))
            event->ignore();
        else
            event->accept();
        return;
    }
    if (!CanEditText() && IsEditingKey(event)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TOrvelSpinEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    if (!CanEditText()) {
        for (QAction *action : menu->actions()) {
            const QString name = action->objectName();
            if (name == QLatin1String("edit-cut") || name == QLatin1String("edit-paste")
                || name == QLatin1String("edit-delete") || name == QLatin1String("edit-undo")
                || name == QLatin1String("edit-redo"))
                action->setEnabled(false);
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TOrvelSpinEdit::dropEvent(QDropEvent *event)
{
    if (CanEditText())
        QLineEdit::dropEvent(event);
    else
        event->ignore();
}

void TOrvelSpinEdit::focusInEvent(QFocusEvent *event)
{
    const Qt::FocusReason reason = event->reason();
    if (!FAutoSelect
        && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)) {
        QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason); // the field would select all on its own
        QLineEdit::focusInEvent(&plain);
    } else {
        QLineEdit::focusInEvent(event);
    }
    if (FAutoSelect && reason != Qt::MouseFocusReason)
        selectAll();
}

// Leaving the field puts the value in range and in its padded form. The range check runs once, so
// an out-of-range value carries into or borrows from the upper spin edit once.
void TOrvelSpinEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // A menu or another window taking the focus does not leave the field.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return;
    const qint64 value = Value();
    if (FUseDefaultText && value < FMinValue) {
        setText(FDefaultText);
        return;
    }
    const qint64 checked = CheckValue(value);
    if (checked != value || text().length() < FLeadingZeros)
        setText(FormatValue(checked));
}

int TOrvelSpinEdit::MinimumFieldHeight() const
{
    const int fontHeight = fontMetrics().height();
    const int systemHeight = QFontMetrics(QApplication::font()).height();
    const int borderHeight = 1;
    return fontHeight + std::min(fontHeight, systemHeight) / 4 + 4 * borderHeight + 2;
}

void TOrvelSpinEdit::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        setMinimumHeight(MinimumFieldHeight());
}

void TOrvelSpinEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    PlaceButton();
}

// The button sits inside the frame at the right edge, as high as the text area; the text stops
// 2 pixels left of it.
void TOrvelSpinEdit::PlaceButton()
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    const int buttonWidth = FButton->width();
    FButton->setGeometry(width() - frame - buttonWidth, frame, buttonWidth, height() - 2 * frame);
    setTextMargins(0, 0, buttonWidth + 2, 0);
}

} // namespace qorv

#include "moc_OrvelSpinEdit.cpp"
