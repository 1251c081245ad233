#pragma once
// The enumeration list: a drop-down list of a property's value captions. Picking an item writes
// its value name into every object of the list.
#include "properties/inspector/PropListEditor.h"

#include <QComboBox>

#include <functional>

namespace qorv {

class TPropEnumEditor : public TPropListEditor<QComboBox>
{
    Q_OBJECT
public:
    explicit TPropEnumEditor(QWidget *parent = nullptr);

    TKeyEvent OnShiftTab, OnTab;
    // Passes every caption through (the inspector translates them).
    std::function<void(const QString &Caption, QString &Result)> OnCaption;

    void AttachList(const QList<TPropBase *> &List, const QString &Name) override;

    // One item per value not excluded for the property, sorted when the property says so; the
    // item of the current value is selected.
    void FillItems();
    // Selects the next item, after the last the first.
    void SelectNext();
    // The bound object's value as text.
    QString GetValueText() const { return FBinding.Value(); }
    // Opens or closes the list.
    void ToggleList();
    bool Dropped() const { return FDropped; }

    void showPopup() override;
    void hidePopup() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;

private:
    void Change(int Index);
    QString Filtered(const QString &Caption) const;
    QString CurrentCaption() const;

    QString FOldText;
    bool FFilling = false;
    bool FDropped = false;
};

} // namespace qorv
