#pragma once
// The date and time pickers: each change of the picker writes the chosen date (the short date
// format) or time ("HH:mm") into every object.
#include "properties/inspector/PropListEditor.h"

#include <QDateTimeEdit>

namespace qorv {

class TPropDateTimePicker : public TPropListEditor<QDateTimeEdit>
{
    Q_OBJECT
public:
    void AttachList(const QList<TPropBase *> &List, const QString &Name) override;
    void ApplyValue(const QString &Text);
    // The format in which values are shown and stored.
    const QString &Format() const { return FFormat; }

protected:
    TPropDateTimePicker(const QString &format, QWidget *parent);
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The picker takes typed digits only into a selected section: these give the typing one.
    void SelectFirstSectionIfAllSelected();
    void SelectSectionUnderCursor();
    void ShowValue(const QString &Value);
    void Changed();

    QString FFormat;
    bool FShowing = false;
};

class TPropDatePicker : public TPropDateTimePicker
{
    Q_OBJECT
public:
    explicit TPropDatePicker(QWidget *parent = nullptr);
};

class TPropTimePicker : public TPropDateTimePicker
{
    Q_OBJECT
public:
    explicit TPropTimePicker(QWidget *parent = nullptr);
};

} // namespace qorv
