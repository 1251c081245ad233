#pragma once
// The date and time pickers: each change of the picker writes the chosen date (the short date
// format) or time ("HH:mm") into every object.
#include "properties/inspector/EditorKeys.h"
#include "properties/inspector/PropEditorBinding.h"

#include <QDateTimeEdit>

#include <functional>

namespace qorv {

class TPropDateTimePicker : public QDateTimeEdit
{
    Q_OBJECT
public:
    using TKeyEvent = TEditorKeyEvent;

    TKeyEvent OnUp, OnDown;

    void Attach(TPropBase *Object, const QString &Name);
    void AttachList(const QList<TPropBase *> &List, const QString &Name);
    void Detach() { FBinding.Unbind(); }
    void ApplyValue(const QString &Text);

    TPropBase *BoundObject() const { return FBinding.Object(); }
    const QString &PropName() const { return FBinding.Name(); }
    // The format in which values are shown and stored.
    const QString &Format() const { return FFormat; }

protected:
    TPropDateTimePicker(const QString &format, QWidget *parent);
    void keyPressEvent(QKeyEvent *event) override;

private:
    void ShowValue(const QString &Value);
    void Changed();

    TPropEditorBinding FBinding;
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
