/*
 * Puts objects into the inspector: singly, added to a selection, or by the rows chosen in a list.
 * The paths that hand over an object call ApplyVisitorReadOnly first, so the inspector receives it
 * with the user's rights already applied.
 */
#include "ui/windows/MainWindowProject.h"

#include <algorithm>
#include <vector>

#include <QApplication>
#include <QListWidget>
#include <QTreeView>

#include "properties/PropBase.h"
#include "properties/inspector/FormObjectInspector.h"

namespace qorv {

void TMainWindowProject::ApplyVisitorReadOnly(TPropBase *Object) const
{
    // Levels with fewer rights compare greater, so this covers Operator and Visitor, and Visitor
    // is also the level while no authority is set. Nothing here lifts the mark again.
    if (Object && CurrentAuthority() >= TAuthority::Operator)
        Object->SetAllReadOnly();
}

void TMainWindowProject::ShowObject(TPropBase *Object)
{
    ApplyVisitorReadOnly(Object);
    FInspector->Inspect(Object);
    FInspector->show();
}

void TMainWindowProject::HideInspector()
{
    FInspector->Inspect(nullptr);
    FInspector->hide();
}

void TMainWindowProject::InspectObject(bool Add, QWidget *Control, TPropBase *Object)
{
    ApplyVisitorReadOnly(Object);
    if (Add) {
        if (!FInspector->AddToSelection(Object)) {
            FTree->selectionModel()->clearSelection();
            QApplication::beep();
        }
    } else {
        FInspector->Inspect(Object);
    }
    if (Control)
        FInspector->MarkControl(Control);
    FInspector->show();
}

void TMainWindowProject::InspectListSelection(QListWidget *List, const std::vector<TPropBase *> &Objects)
{
    if (!List)
        return;
    QList<int> rows;
    for (const QListWidgetItem *item : List->selectedItems())
        rows << List->row(item);
    // selectedItems promises no row order. Once sorted, selected rows 4 and 1 inspect object 1
    // first and then add object 4.
    std::sort(rows.begin(), rows.end());
    const auto object = [&](int Row) { return Row >= 0 && Row < int(Objects.size()) ? Objects[size_t(Row)] : nullptr; };
    if (rows.size() > 1) {
        ApplyVisitorReadOnly(object(rows.first()));
        FInspector->Inspect(object(rows.first()));
        for (int i = 1; i < rows.size(); ++i) {
            ApplyVisitorReadOnly(object(rows[i]));
            FInspector->AddToSelection(object(rows[i]));
        }
    } else if (TPropBase *current = object(List->currentRow())) {
        ApplyVisitorReadOnly(current);
        FInspector->Inspect(current);
    }
    FInspector->hide();
    FInspector->show();
}

} // namespace qorv
