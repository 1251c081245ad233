#pragma once
// The names through which values pass between the project store objects and the project document.
#include <QString>

namespace qorv {

// The attribute behind a property name of the project (Project attribute) or of a region or site:
// the eighteen names of the store, matched exactly. Null when the name has no attribute there.
const char *ProjectAttributeOf(const QString &PropertyName);
const char *ItemAttributeOf(const QString &PropertyName);
// Whether the name is one of the three counters (integers, passed as decimal text).
bool IsCounterName(const QString &PropertyName);
// The attribute of a panel entry: "ITEMNAME", "PANELTYPE" or "STATUS" in any letter case; else null.
const char *PanelAttributeOf(const QString &PropertyName);

// A counter's text as an integer; EConvertError "'x' is not a valid integer value" when it holds none.
int CounterValue(const QString &Text);

} // namespace qorv
