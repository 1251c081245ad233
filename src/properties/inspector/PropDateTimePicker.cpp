#include "properties/inspector/PropDateTimePicker.h"
#include "foundation/UsFormat.h"

#include "foundation/Common.h"

#include <QKeyEvent>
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
    if (!hasFocus() || !RouteUpDown(this, event, OnUp, OnDown))
        QDateTimeEdit::keyPressEvent(event);
}

} // namespace qorv
