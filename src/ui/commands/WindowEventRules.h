#pragma once
// The main window's small rules about its own events: the help pane's heights, names typed into
// the inspector, panel names that are taken, and the tree nodes that follow an expansion.
#include <QString>

#include <optional>

namespace qorv {

// The help pane's height after "Minimize" (its title bar's) and "Maximize" (half the project
// viewer's, rounded toward zero).
int MinimizedHelpHeight(int TitleBarHeight);
int MaximizedHelpHeight(int ViewerHeight);

// A name typed into the inspector for a panel or a project: refused when it is empty, "." or "..",
// or holds "/", "\" or a control character (it becomes part of a path).
bool InspectorNameAcceptable(const QString &Name);

// Whether Folder (ending with "/") holds Name + ".XML" in any letter case.
bool PanelDocumentExists(const QString &Folder, const QString &Name);

// Whether expanding or collapsing a node selects it: while the loop devices (991) or the loop map
// (992) node is selected.
bool ExpansionSelectsNode(std::optional<int> SelectedCode);

} // namespace qorv
