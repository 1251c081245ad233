/*
 * Tells the main window about a new panel name or loop count and clears loop 2 when one loop is
 * left, through a callback that keeps the rules object alive.
 */
#include "ui/conventional/TovraPanelRules.h"

#include "panels/TovraPanel.h"

namespace qorv {

std::shared_ptr<TTovraPanelRules> TTovraPanelRules::Bind(TTovraPanel &Panel, TPanelRuleHost Host)
{
    auto rules = std::make_shared<TTovraPanelRules>(Panel, std::move(Host));
    Panel.Panel().OnValidate = [rules](const void *Sender, const QString &Name) {
        return rules->OnTovraPanelChanged(Sender, Name);
    };
    return rules;
}

bool TTovraPanelRules::OnTovraPanelChanged(const void *, const QString &Name)
{
    if (Name == QLatin1String("Panel_Name")) {
        FHost.Renamed(FPanel.Panel().Panel_Name());
    } else if (Name == QLatin1String("Number_of_Loops")) {
        FHost.TovraEventsChanged();
        // Only a count of exactly one clears devices; other counts leave both loops as they are.
        if (FPanel.LoopCount() == 1)
            FPanel.Devices().ClearLoop(2);
    }
    return true;
}

} // namespace qorv
