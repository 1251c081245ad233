#pragma once
// The rules of an addressable panel's settings: a new name goes to the panel's tree node, a change of
// the number of loops refills the Events list and, down to one loop, empties loop 2.
#include "ui/conventional/PairRules.h"

#include <memory>

namespace qorv {

class TTovraPanel;

class TTovraPanelRules
{
public:
    TTovraPanelRules(TTovraPanel &Panel, TPanelRuleHost Host) : FPanel(Panel), FHost(std::move(Host)) {}
    // Hands the callback to the panel settings; it keeps the rules alive.
    static std::shared_ptr<TTovraPanelRules> Bind(TTovraPanel &Panel, TPanelRuleHost Host);

    bool OnTovraPanelChanged(const void *Sender, const QString &Name);

private:
    TTovraPanel &FPanel;
    TPanelRuleHost FHost;
};

} // namespace qorv
