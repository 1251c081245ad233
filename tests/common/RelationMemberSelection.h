#pragma once
// Selects the rows of a relation editor's list that stand for one member (by its member name), as
// the user's clicks do, for the tests that drive the editors' windows.
#include "ui/relations/windows/FormBaseRelation.h"

#include <QTreeWidget>

namespace qorv::test {

inline void SelectMember(TFormBaseRelation &Form, TRelationList Which, const QString &MemberName)
{
    QTreeWidget *list = Form.List(Which);
    list->clearSelection();
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = list->topLevelItem(i);
        const int row = item->data(0, Qt::UserRole + 1).toInt();
        item->setSelected(Form.Model().Rows(Which)[size_t(row)].MemberName == MemberName);
    }
}

} // namespace qorv::test
