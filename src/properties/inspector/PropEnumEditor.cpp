/*
 * Offers an enumerated property's values in a combo box and writes the picked one through the
 * binding. Attaching binds first and fills second, since filling reads the bound object. A user's
 * pick and SelectNext both end in Change, which writes to all bound objects and then rebuilds the
 * list from the first one. Captions take the same path through OnCaption for the items and for the
 * current value, so that the two can be matched as text.
 */
#include "properties/inspector/PropEnumEditor.h"

#include "properties/PropBase.h"

#include <QKeyEvent>
#include <QScopedValueRollback>

#include <algorithm>

namespace qorv {

TPropEnumEditor::TPropEnumEditor(QWidget *parent) : TPropListEditor(parent)
{
    setEditable(false);
    // Qt emits activated for a user's choice only, not for setCurrentIndex, which is why
    // SelectNext calls Change itself.
    connect(this, &QComboBox::activated, this, &TPropEnumEditor::Change);
}

QString TPropEnumEditor::Filtered(const QString &Caption) const
{
    QString result = Caption;
    if (OnCaption)
        OnCaption(Caption, result);
    return result;
}

QString TPropEnumEditor::CurrentCaption() const
{
    TPropBase *object = BoundObject();
    return object ? Filtered(object->GetEnumCaption(PropName(), GetValueText())) : QString();
}

void TPropEnumEditor::FillItems()
{
    // Change does nothing while this is set. The rollback resets it on the early return too.
    const QScopedValueRollback filling(FFilling, true);
    clear();
    TPropBase *object = BoundObject();
    const TPropInfo *info = object ? object->FindProperty(PropName()) : nullptr;
    if (!info || !info->Enum)
        return;
    std::vector<std::pair<QString, int>> items;
    for (int ordinal = 0; ordinal < info->Enum->Count(); ++ordinal) {
        const QString value = info->Enum->Name(ordinal);
        if (!object->IsEnumValueExcluded(PropName(), value))
            items.emplace_back(Filtered(object->GetEnumCaption(PropName(), value)), ordinal);
    }
    if (object->IsEnumSorted(PropName()))
        std::stable_sort(items.begin(), items.end(),
                         [](const auto &a, const auto &b) { return a.first.localeAwareCompare(b.first) < 0; });
    // The ordinal travels with the caption, because after sorting or leaving out values a row
    // number no longer tells which value it is.
    for (const auto &[caption, ordinal] : items)
        addItem(caption, ordinal);
    // Without a matching caption findText gives -1 and nothing is selected.
    setCurrentIndex(findText(CurrentCaption(), Qt::MatchExactly));
}

void TPropEnumEditor::AttachList(const QList<TPropBase *> &List, const QString &Name)
{
    if (List.isEmpty())
        return;
    FBinding.Bind(List, Name);
    FillItems();
    FOldText = CurrentCaption();
}

void TPropEnumEditor::Change(int Index)
{
    TPropBase *object = BoundObject();
    if (FFilling || !object || Index < 0)
        return;
    const TPropInfo *info = object->FindProperty(PropName());
    if (!info || !info->Enum)
        return;
    const QString value = object->EnumValueFromCaption(PropName(), info->Enum->Name(itemData(Index).toInt()));
    FBinding.Apply(value);
    // Shows what the objects hold after their owners reacted.
    FillItems();
}

void TPropEnumEditor::SelectNext()
{
    if (count() == 0)
        return;
    // With three items, index 2 goes to 0; with nothing selected, -1 also goes to 0.
    const int next = (currentIndex() + 1) % count();
    setCurrentIndex(next);
    Change(next);
}

void TPropEnumEditor::showPopup()
{
    FDropped = true;
    QComboBox::showPopup();
}

void TPropEnumEditor::hidePopup()
{
    FDropped = false;
    QComboBox::hidePopup();
}

void TPropEnumEditor::ToggleList()
{
    if (FDropped)
        hidePopup();
    else
        showPopup();
}

bool TPropEnumEditor::event(QEvent *event)
{
    // Tab is caught here because QWidget::event would use it to move the focus before
    // keyPressEvent saw it.
    if (event->type() == QEvent::KeyPress && RouteTab(this, static_cast<QKeyEvent *>(event), OnTab, OnShiftTab))
        return true;
    return QComboBox::event(event);
}

void TPropEnumEditor::keyPressEvent(QKeyEvent *event)
{
    // An assigned OnUp switches to these keys; without it the combo box keeps its own.
    if (OnUp) {
        switch (event->key()) {
        case Qt::Key_Space:
            ToggleList();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // A closed list ignores Enter.
            return;
        case Qt::Key_Up:
        case Qt::Key_Down:
            // The arrows never reach QComboBox here, where they would change the value.
            RouteUpDown(this, event, OnUp, OnDown);
            return;
        default:
            break;
        }
    }
    QComboBox::keyPressEvent(event);
}

} // namespace qorv

#include "moc_PropEnumEditor.cpp"
