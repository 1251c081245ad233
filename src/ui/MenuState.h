#pragma once
// What a menu rule decides: for each menu item it names (by objectName), whether it is visible,
// enabled and what it reads. Whatever a rule leaves unset, and every item it does not name, stays as
// it is when the state is applied; a later rule's settings override an earlier one's.
#include <QString>

#include <map>
#include <optional>

namespace qorv {

struct TMenuItemState
{
    std::optional<bool> Visible;
    std::optional<bool> Enabled;
    std::optional<QString> Caption;
};

class MenuState
{
public:
    MenuState &SetVisible(const QString &Name, bool Visible) { FItems[Name].Visible = Visible; return *this; }
    MenuState &SetEnabled(const QString &Name, bool Enabled) { FItems[Name].Enabled = Enabled; return *this; }
    MenuState &SetCaption(const QString &Name, const QString &Caption) { FItems[Name].Caption = Caption; return *this; }

    // None when the rule leaves the item alone.
    const TMenuItemState *Find(const QString &Name) const
    {
        const auto it = FItems.find(Name);
        return it == FItems.end() ? nullptr : &it->second;
    }
    const std::map<QString, TMenuItemState> &Items() const { return FItems; }

    // Later's settings win over this one's.
    void Merge(const MenuState &Later)
    {
        for (const auto &[name, state] : Later.FItems) {
            TMenuItemState &mine = FItems[name];
            if (state.Visible)
                mine.Visible = state.Visible;
            if (state.Enabled)
                mine.Enabled = state.Enabled;
            if (state.Caption)
                mine.Caption = state.Caption;
        }
    }

private:
    std::map<QString, TMenuItemState> FItems;
};

} // namespace qorv
