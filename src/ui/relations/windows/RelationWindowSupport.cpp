#include "ui/relations/windows/RelationWindowSupport.h"

#include "panels/TovraPanel.h"

#include "foundation/Common.h"
#include "foundation/PanelWindowHold.h"
#include "foundation/RegIniObj.h"
#include "properties/PropTovraNotifications.h"
#include "ui/windows/FormProgress.h"

#include <QDialog>

namespace qorv {

TFormEventNotification::TRows NotificationRowsOf(TPropTovraNotifications &Source)
{
    TFormEventNotification::TRows rows;
    for (int i = 1; i <= Source.GetNotificationCount(); ++i)
        rows.append(&Source.GetNotification(i));
    return rows;
}

int ReadLastRelation(TLastRelation Which)
{
    if (!RegIniObj)
        return 0;
    switch (Which) {
    case TLastRelation::Zone:
        return RegIniObj->ReadLastSelZone();
    case TLastRelation::Correlation:
        return RegIniObj->ReadLastSelCorr();
    case TLastRelation::UserKey:
        return RegIniObj->ReadLastSelUserKey();
    }
    return 0;
}

void WriteLastRelation(TLastRelation Which, int Value)
{
    if (!RegIniObj)
        return;
    switch (Which) {
    case TLastRelation::Zone:
        RegIniObj->WriteLastSelZone(Value);
        break;
    case TLastRelation::Correlation:
        RegIniObj->WriteLastSelCorr(Value);
        break;
    case TLastRelation::UserKey:
        RegIniObj->WriteLastSelUserKey(Value);
        break;
    }
}

int RunRelationEditor(QDialog &Editor, const std::function<void()> &Prepare)
{
    // The editor holds the panel from its preparation on. Should the panel go all the same while
    // the progress window prepares the editor, nothing more is prepared and the editor never opens.
    const TPanelWindowHold hold(Editor);
    ShowProgress(TranslateText(QStringLiteral("Initializing data please wait...")), false, [&] {
        if (!hold.LetGo())
            Prepare();
    });
    return hold.LetGo() ? int(QDialog::Rejected) : Editor.exec();
}

} // namespace qorv
