#pragma once
// A user's mouse on the main window's project tree and keys in its inspector's name row.
#include <QTest>
#include <QTreeView>

#include "properties/inspector/FormObjectInspector.h"
#include "properties/inspector/InspectorModel.h"
#include "properties/inspector/PropTextEditors.h"

namespace qorv::test {

// Clicks Node of Tree with the mouse, its branch opened and scrolled to first; false when the node
// was not on show where the click landed.
inline bool ClickTreeNode(QTreeView &Tree, const QModelIndex &Node)
{
    for (QModelIndex above = Node.parent(); above.isValid(); above = above.parent())
        Tree.expand(above);
    Tree.scrollTo(Node);
    const QRect place = Tree.visualRect(Node);
    QTest::mouseClick(Tree.viewport(), Qt::LeftButton, {}, place.center());
    return !place.isEmpty();
}

// Types Name over the panel's name in the inspector showing a panel and ends the edit with Return;
// false when the inspector has no such row or its name editor did not open.
inline bool TypeOverPanelName(TFormObjectInspector &Inspector, const QString &Name)
{
    const TInspectorModel &rows = *Inspector.Model();
    int row = -1;
    for (int r = 0; r < rows.rowCount(); ++r)
        if (rows.PropertyName(r) == QLatin1String("Panel_Name"))
            row = r;
    if (row < 0)
        return false;
    Inspector.SelectRow(row);
    if (Inspector.OpenEditor() != Inspector.NameEditor())
        return false;
    Inspector.NameEditor()->selectAll();
    QTest::keyClicks(Inspector.NameEditor(), Name);
    QTest::keyClick(Inspector.NameEditor(), Qt::Key_Return);
    Inspector.CommitEditors();
    return true;
}

} // namespace qorv::test
