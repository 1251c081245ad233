#pragma once
// What the three editor windows share besides their base: the notification rows of an event source,
// the stored last relation, and the way the editors are opened.
#include "ui/windows/FormEventNotification.h"

#include <functional>

class QDialog;

namespace qorv {

class TTovraPanel;

class TPropTovraNotifications;

TFormEventNotification::TRows NotificationRowsOf(TPropTovraNotifications &Source);

// The registry values of the last relation; 0 while no settings object exists.
enum class TLastRelation { Zone, Correlation, UserKey };
int ReadLastRelation(TLastRelation Which);
void WriteLastRelation(TLastRelation Which, int Value);

// Prepares Editor inside the progress window "Initializing data please wait..." (no bar, no cancel),
// then shows it modally. The editor shows a panel's objects: it holds the open panels
// (PanelWindowHold.h).
int RunRelationEditor(QDialog &Editor, const std::function<void()> &Prepare);

} // namespace qorv
