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
    if (IsTypedDigit(*event))
        SelectSectionForTyping();
    if (!hasFocus() || !RouteUpDown(this, event, OnUp, OnDown))
        QDateTimeEdit::keyPressEvent(event);
}

bool TPropDateTimePicker::IsTypedDigit(const QKeyEvent &Event)
{
    const QString typed = Event.text();
    return typed.size() == 1 && typed.at(0).isDigit() && !(Event.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

void TPropDateTimePicker::SelectSectionForTyping()
{
    // The picker takes digits only into a selected section, and moves on to the next section once
    // one is full. The whole text selected (Ctrl+A) or the cursor after the last section (where a
    // click on the open editor leaves it) starts at the first section; a cursor inside a section
    // types over that section.
    const QLineEdit *edit = lineEdit();
    const bool all = edit->hasSelectedText() && edit->selectedText() == edit->text();
    if (all || (!edit->hasSelectedText() && edit->cursorPosition() >= edit->text().size()))
        setSelectedSection(sectionAt(0));
    else if (!edit->hasSelectedText())
        setSelectedSection(currentSection());
}

} // namespace qorv
