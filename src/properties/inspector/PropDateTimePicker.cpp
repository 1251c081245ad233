#include "properties/inspector/PropDateTimePicker.h"
#include "foundation/UsFormat.h"

#include "foundation/Common.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>

namespace qorv {

TPropDateTimePicker::TPropDateTimePicker(const QString &format, QWidget *parent)
    : TPropListEditor(parent), FFormat(format)
{
    setDisplayFormat(format);
    lineEdit()->installEventFilter(this);
    connect(this, &QDateTimeEdit::dateTimeChanged, this, &TPropDateTimePicker::Changed);
}

TPropDatePicker::TPropDatePicker(QWidget *parent) : TPropDateTimePicker(LocalDateFormat(), parent) {}

TPropTimePicker::TPropTimePicker(QWidget *parent) : TPropDateTimePicker(QStringLiteral("HH:mm"), parent) {}

void TPropDateTimePicker::ShowValue(const QString &Value)
{
    const QScopedValueRollback showing(FShowing, true);
    const QDateTime value = QDateTime::fromString(Value, FFormat);
    setDateTime(value.isValid() ? value : QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
}

void TPropDateTimePicker::AttachList(const QList<TPropBase *> &List, const QString &Name)
{
    if (List.isEmpty())
        return;
    FBinding.Bind(List, Name);
    setDisplayFormat(FFormat);
    ShowValue(FBinding.FirstOldValue());
}

void TPropDateTimePicker::ApplyValue(const QString &Text)
{
    FBinding.Apply(Text);
}

void TPropDateTimePicker::Changed()
{
    if (!FShowing && BoundObject())
        ApplyValue(dateTime().toString(FFormat));
}

void TPropDateTimePicker::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && BoundObject()) {
        FBinding.Restore();
        ShowValue(FBinding.FirstOldValue());
        return;
    }
    const QString typed = event->text();
    if (typed.size() == 1 && typed.front().isDigit())
        SelectFirstSectionIfAllSelected();
    if (!hasFocus() || !RouteUpDown(this, event, OnUp, OnDown))
        QDateTimeEdit::keyPressEvent(event);
}

bool TPropDateTimePicker::eventFilter(QObject *watched, QEvent *event)
{
    // The click has placed the cursor by now; a drag or a double click has selected for itself.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease && !lineEdit()->hasSelectedText())
        SelectSectionUnderCursor();
    return TPropListEditor::eventFilter(watched, event);
}

void TPropDateTimePicker::SelectFirstSectionIfAllSelected()
{
    // Digits typed over the whole text (Ctrl+A) make a new value from its first section on; in the
    // middle of a value being typed the picker moves from section to section by itself.
    const QLineEdit *edit = lineEdit();
    if (edit->hasSelectedText() && edit->selectedText() == edit->text())
        setSelectedSection(sectionAt(0));
}

void TPropDateTimePicker::SelectSectionUnderCursor()
{
    // A click past the end of the text (the value cell is wider than the value) starts a new value
    // from its first section; a click on a section takes that section.
    if (lineEdit()->cursorPosition() >= lineEdit()->text().size())
        setSelectedSection(sectionAt(0));
    else
        setSelectedSection(currentSection());
}

} // namespace qorv

#include "moc_PropDateTimePicker.cpp"
