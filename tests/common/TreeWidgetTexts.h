#pragma once
// What a list shows: the texts of its top-level rows.
#include <QStringList>
#include <QTreeWidget>

namespace qorv::test {

// The texts of one column, a row each, top to bottom.
inline QStringList ColumnTexts(const QTreeWidget *List, int Column)
{
    QStringList texts;
    for (int i = 0; i < List->topLevelItemCount(); ++i)
        texts << List->topLevelItem(i)->text(Column);
    return texts;
}

} // namespace qorv::test
