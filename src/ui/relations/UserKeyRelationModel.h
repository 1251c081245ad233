#pragma once
// The user-key editor's rules: each of the panel's two keys has a function and acts on correlation
// groups, kept in the key's own masks (Correlation_Devices: the group's members, Correlation_Groups:
// the group itself). An Unlatch key holds only the panel's last group (bit 199 of
// Correlation_Devices), shown as a placeholder row.
#include "properties/PropertyType.h"
#include "ui/relations/RelationModel.h"

namespace qorv {

class TPropUserKey;

class TUserKeyRelationModel : public TRelationModel
{
public:
    static constexpr int UnlatchBit = 199;
    static constexpr int OptionColumnWidth = 130;

    TUserKeyRelationModel(TTovraPanel &Panel, const IProjectUser *User);

    int GetRelationCount() const override;
    // The key from the stored last one, then the correlation list.
    void PrepareEditor(int StoredKey);
    void PrepareEditor() override { PrepareEditor(1); }
    void FillRelationList() override;
    // The panel's correlations 1 to 199.
    void FillSourceLists(bool Inputs, bool Outputs) override;
    void FillMemberLists() override {}
    void SelectRelation(int n) override;
    void AddSelectedItems(TRelationList Source) override;
    void RemoveSelectedItems(TRelationList Destination) override;
    void RebuildRelationMarks() override {}

    TPropUserKey *CurrentKey() const;
    // The function list's choice (what the window shows).
    TUserKeyFunction FunctionChoice() const { return FChoice; }
    static QStringList FunctionCaptions();
    static QStringList OptionCaptions();
    // Changing the key's function, with the confirmations and the Unlatch rules. Throws
    // qorv::Exception("Unlatch function failed") when the panel lacks its last group.
    void SetKeyFunction(TUserKeyFunction Function);
    // "Members", "Group" or "Members + Group" for an Items row while the function is Disable.
    void SetItemOption(int Row, const QString &Option);
    // The Items row may take an option (function Disable, not the placeholder).
    bool MayChooseOption(int Row) const;

    // The Items list is editable (and the correlation list enabled) for users who may edit.
    bool ListsEditable() const { return FListsEditable; }
    // The Option column's width: 130 for Disable, hidden otherwise.
    int OptionWidth() const { return FChoice == TUserKeyFunction::ufDisable ? OptionColumnWidth : 0; }
    // What Add and double-click, a drop and the Delete key may do under the current function.
    bool MayAddByButton() const;
    bool MayDrop() const;
    bool MayDelete() const;

    // Settles the keys' enabled flags at closing.
    void Close();

protected:
    bool DestinationOf(const TRelationRow &Row, TRelationList Source, TRelationList &Destination) const override;

private:
    void SetKeyEnabled(bool Enabled);
    void RemoveAllItems();
    void SetUnlatch();
    void ShowItems();
    void SetMasks(int Correlation, bool Members, bool Group);
    // Whether a releasing device takes part in correlation c (as input or output, or through a zone).
    bool HoldsReleasingDevice(int Correlation) const;

    TUserKeyFunction FChoice = TUserKeyFunction::ufNone;
    bool FListsEditable = false;
};

} // namespace qorv
