/*
 * Edits what the panel's user keys do, keeping the Items rows and two bit masks on the key in
 * step. SelectRelation reads the masks into rows through ShowItems; adding, removing, choosing an
 * option or changing the function then writes rows and masks together. The shared state is the
 * selected key number, the shown function FChoice and the flag that makes the lists editable.
 * Correlation c is held in bit c - 1, and bit 199 is reserved for Unlatch, so the mask width
 * passed to WithBit decides whether that bit survives an edit. Close finally derives the enabled
 * flags from the masks.
 */
#include "ui/relations/UserKeyRelationModel.h"

#include "foundation/Common.h"
#include "panels/TovraPanel.h"
#include "ui/Prompter.h"

namespace qorv {

namespace {

// These texts are both what a Disable row shows in its Option column and the values SetItemOption
// compares against, so they must stay identical in both uses.
const QString Members = QStringLiteral("Members");
const QString Group = QStringLiteral("Group");
const QString MembersAndGroup = QStringLiteral("Members + Group");

// The mask with bit Index set or cleared, as hex without leading zeros, read and written over Bits.
QString WithBit(const QString &Mask, int Index, bool On, int Bits)
{
    // Bits also selects what is kept. Callers pass 199 to shed the Unlatch bit while changing a
    // correlation, and 200 to keep or set it. A negative Index changes no bit inside the width:
    // bit 0 is written back with its own value just to force the rebuild.
    TBitArrayHelper helper(Mask, Bits);
    // Setting a bit rebuilds the text from the bits, which drops the bits beyond the width.
    if (Index >= 0)
        helper.SetBit(Index, On ? 1 : 0);
    else
        helper.SetBit(0, helper.GetBit(0) ? 1 : 0);
    return helper.GetHex();
}

// Looks at bits 0 to Bits - 1 only, so callers that must notice an Unlatch key have to pass
// UnlatchBit + 1.
bool HasAnyBit(const QString &Mask, int Bits)
{
    const TBitArrayHelper helper(Mask, Bits);
    for (int i = 0; i < Bits; ++i) {
        if (helper.GetBit(i))
            return true;
    }
    return false;
}

} // namespace

TUserKeyRelationModel::TUserKeyRelationModel(TTovraPanel &Panel, const IProjectUser *User) : TRelationModel(Panel, User)
{
    // The left list holds correlations only, so the event and zone filters are switched off and
    // their controls hidden.
    Filters.Event = Filters.Zone = false;
    EventFilterVisible = ZoneFilterVisible = false;
}

int TUserKeyRelationModel::GetRelationCount() const
{
    return Panel().UserKeyCount();
}

QStringList TUserKeyRelationModel::FunctionCaptions()
{
    // SetKeyFunction picks a caption with Ord(Function), so the order here has to follow the
    // values of TUserKeyFunction.
    return {QStringLiteral("None"), QStringLiteral("Activate"), QStringLiteral("Disable"), QStringLiteral("Unlatch"),
            QStringLiteral("Restore")};
}

QStringList TUserKeyRelationModel::OptionCaptions()
{
    return {Members, Group, MembersAndGroup};
}

void TUserKeyRelationModel::PrepareEditor(int StoredKey)
{
    // The key entries are built before one is selected, and selecting it already fills the Items
    // list. The correlation list does not depend on the key, so it is filled once at the end.
    FillRelationList();
    SelectRelation(InitialRelation(StoredKey, GetRelationCount()));
    FillSourceLists(true, false);
}

void TUserKeyRelationModel::FillRelationList()
{
    FRelations.clear();
    for (int k = 1; k <= GetRelationCount(); ++k)
        AddRelationEntry(k, {}, 2);
}

void TUserKeyRelationModel::FillSourceLists(bool Inputs, bool)
{
    // Correlations are offered as inputs only; a request for outputs alone leaves the list as it
    // is.
    if (!Inputs)
        return;
    ClearList(TRelationList::SourceInputs);
    for (int c = 1; c <= Panel().MaxCorrelationIndex(); ++c)
        AddObjectRow(TRelationList::SourceInputs, CorrelationRow(Panel(), c));
}

// FCurrent counts keys from 1 while UserKeyAt counts from 0, so key 2 is read at index 1. The
// result is null while no key is selected, which callers must check before using it.
TPropUserKey *TUserKeyRelationModel::CurrentKey() const
{
    return FCurrent >= 1 ? &Panel().UserKeyAt(FCurrent - 1) : nullptr;
}

void TUserKeyRelationModel::SelectRelation(int n)
{
    // A number outside 1 to GetRelationCount() becomes 0, meaning no key; ShowItems then leaves
    // the Items list empty and the function at None.
    FCurrent = n >= 1 && n <= GetRelationCount() ? n : 0;
    ShowItems();
}

void TUserKeyRelationModel::ShowItems()
{
    ClearList(TRelationList::DestInputs);
    TPropUserKey *key = CurrentKey();
    FChoice = key ? key->User_Key_Function() : TUserKeyFunction::ufNone;
    // Stays false on the early returns below, so the lists are locked without a key, under None
    // and under Unlatch.
    FListsEditable = false;
    if (!key || FChoice == TUserKeyFunction::ufNone)
        return;
    const TBitArrayHelper devices(key->Correlation_Devices(), UnlatchBit + 1);
    if (FChoice == TUserKeyFunction::ufUnlatch) {
        // An Unlatch key shows the placeholder only if bit 199 is really set; its other bits are
        // not turned into rows.
        if (devices.GetBit(UnlatchBit))
            AppendRow(TRelationList::DestInputs, PlaceholderRow());
        return;
    }
    const TBitArrayHelper groups(key->Correlation_Groups(), UnlatchBit + 1);
    // The limit of 199 keeps the loop on bits 0 to 198, so the Unlatch bit can't appear as a
    // correlation. For example, with bits 0 and 2 in the device mask and bit 2 in the group mask,
    // rows appear for correlations 1 and 3; under Disable they read "Members" and "Members +
    // Group".
    for (int c = 1; c <= qMin(UnlatchBit, Panel().MaxCorrelationIndex()); ++c) {
        const bool member = devices.GetBit(c - 1), group = groups.GetBit(c - 1);
        if (!member && !group)
            continue;
        TRelationRow row = CorrelationRow(Panel(), c);
        if (FChoice == TUserKeyFunction::ufDisable)
            row.Option = member && group ? MembersAndGroup : member ? Members : Group;
        AppendRow(TRelationList::DestInputs, row);
    }
    FListsEditable = true;
}

bool TUserKeyRelationModel::DestinationOf(const TRelationRow &Row, TRelationList, TRelationList &Destination) const
{
    // The destination is filled in even when the row is refused, so callers must go by the return
    // value.
    Destination = TRelationList::DestInputs;
    return Row.Kind == TRowKind::Correlation;
}

// Scans the devices of every loop and stops at the first match. A releasing module counts if it
// carries the correlation itself, or if a zone in its primary zone mask does.
bool TUserKeyRelationModel::HoldsReleasingDevice(int Correlation) const
{
    TTovraPanel &panel = Panel();
    TTovraDevices &devices = panel.Devices();
    for (int loop = 1; loop <= panel.LoopCount(); ++loop) {
        for (int i = 0; i < devices.DeviceCount(loop); ++i) {
            TPropDevice &device = *devices.DeviceAt(loop, i);
            if (!IsReleasingModule(device))
                continue;
            if (device.HasCorrelationBit(Correlation, 3))
                return true;
            for (int z = 1; z <= panel.ZoneCount(); ++z) {
                // Zone z is bit z - 1 of the device's mask: zone 3 is tested with the value 4. The
                // correlation is looked up only for zones the module belongs to.
                if ((device.Zone() & (qint64(1) << (z - 1))) && panel.ZoneAt(z).HasCorrelationBit(Correlation, 1))
                    return true;
            }
        }
    }
    return false;
}

// The bool parameters hide the caption constants of the same names. Both masks are written over
// 200 bits, so the Unlatch bit is left as it was. CurrentKey() is dereferenced unchecked, so a key
// must be selected.
void TUserKeyRelationModel::SetMasks(int Correlation, bool Members, bool Group)
{
    TPropUserKey &key = *CurrentKey();
    key.SetCorrelation_Devices(WithBit(key.Correlation_Devices(), Correlation - 1, Members, UnlatchBit + 1));
    key.SetCorrelation_Groups(WithBit(key.Correlation_Groups(), Correlation - 1, Group, UnlatchBit + 1));
}

void TUserKeyRelationModel::AddSelectedItems(TRelationList Source)
{
    TPropUserKey *key = CurrentKey();
    // MayDrop also rejects None and Unlatch, so items are added only under a function that takes a
    // list of correlations.
    if (!MayEdit() || !key || Source != TRelationList::SourceInputs || !MayDrop())
        return;
    // Stores the shown function with the first items, so that the key does not hold members under
    // a different function from the one in the window.
    key->SetUser_Key_Function(FChoice);
    const QList<int> selected = Selection(Source);
    for (int r : selected) {
        const TRelationRow row = Rows(Source)[size_t(r)];
        if (HoldsReleasingDevice(row.Number)) {
            Prompter()->Information(MessageCaption(),
                                    FormatNumbers(TranslateText(QStringLiteral(
                                                      "REL device(s) can not be controlled by a User Key.Remove any "
                                                      "REL device from Correlation %d then try again.")),
                                                  {row.Number}));
            // Ends the whole operation at the first refused correlation. Items handled before it
            // stay added, and this one and those after it stay selected.
            break;
        }
        const int added = AddObjectRow(TRelationList::DestInputs, row);
        // The mask changes only if a row was really added. A new item starts with its device bit
        // alone, which matches the "Members" option given under Disable; the width of 199 also
        // drops any Unlatch bit.
        if (added >= 0) {
            if (FChoice == TUserKeyFunction::ufDisable)
                RowAt(TRelationList::DestInputs, added).Option = Members;
            key->SetCorrelation_Devices(WithBit(key->Correlation_Devices(), row.Number - 1, true, UnlatchBit));
        }
        Deselect(Source, r);
    }
}

void TUserKeyRelationModel::RemoveSelectedItems(TRelationList Destination)
{
    TPropUserKey *key = CurrentKey();
    if (!MayEdit() || !key || Destination != TRelationList::DestInputs)
        return;
    // The masks are cleared first and the rows removed together afterwards, because the selected
    // indexes and the row references are valid only while the list is unchanged.
    const QList<int> selected = Selection(Destination);
    for (int r : selected) {
        const TRelationRow &row = Rows(Destination)[size_t(r)];
        // Over 199 bits: the Unlatch bit goes as well.
        const int bit = row.Kind == TRowKind::Correlation ? row.Number - 1 : -1;
        // Both masks lose the bit whatever the row's option was. For a placeholder the index is
        // -1, so no correlation bit changes and only bit 199 falls away.
        key->SetCorrelation_Devices(WithBit(key->Correlation_Devices(), bit, false, UnlatchBit));
        key->SetCorrelation_Groups(WithBit(key->Correlation_Groups(), bit, false, UnlatchBit));
    }
    RemoveRows(Destination, selected);
}

void TUserKeyRelationModel::RemoveAllItems()
{
    // Goes through the selection so that rows and masks are cleared by the same code as a manual
    // removal, including its check that the user may edit.
    SelectAll(TRelationList::DestInputs, true);
    RemoveSelectedItems(TRelationList::DestInputs);
}

void TUserKeyRelationModel::SetKeyEnabled(bool Enabled)
{
    const TNoYes flag = Enabled ? TNoYes::Yes : TNoYes::No;
    // Any key other than the first is treated as the second, so callers must make sure that a key
    // is selected.
    if (FCurrent == 1)
        Panel().Panel().SetUser_Key_1_Enabled(flag);
    else
        Panel().Panel().SetUser_Key_2_Enabled(flag);
    // Switching off also empties the key and resets its function, whereas switching on touches the
    // flag alone.
    if (!Enabled) {
        RemoveAllItems();
        CurrentKey()->SetUser_Key_Function(TUserKeyFunction::ufNone);
    }
}

void TUserKeyRelationModel::SetUnlatch()
{
    try {
        // Called only to see whether it throws. It has to come before RemoveAllItems, so that a
        // panel without this group keeps the key's rows and masks.
        Panel().CorrelationAt(UnlatchBit);
    } catch (const Exception &) {
        throw Exception(QStringLiteral("Unlatch function failed"));
    }
    RemoveAllItems();
    TPropUserKey &key = *CurrentKey();
    key.SetCorrelation_Groups(QStringLiteral("0"));
    // Needs the full 200 bits: over 199 the bit being set would lie outside the mask. It also
    // follows RemoveAllItems, whose narrower rewrite would drop it again.
    key.SetCorrelation_Devices(WithBit(key.Correlation_Devices(), UnlatchBit, true, UnlatchBit + 1));
    AppendRow(TRelationList::DestInputs, PlaceholderRow());
    FListsEditable = false;
}

void TUserKeyRelationModel::SetKeyFunction(TUserKeyFunction Function)
{
    TPropUserKey *key = CurrentKey();
    const TUserKeyFunction previous = FChoice;
    if (!MayEdit() || !key || Function == previous)
        return;
    // The key gets the new function before the question below, while FChoice keeps the old one
    // until the user agrees; a refusal therefore has to put the previous value back into the key.
    key->SetUser_Key_Function(Function);
    if (Function == TUserKeyFunction::ufNone) {
        FChoice = Function;
        if (previous == TUserKeyFunction::ufUnlatch)
            FillSourceLists(true, false);
        SetKeyEnabled(false);
        FListsEditable = false;
        return;
    }
    // Asks only when there are real items to lose or convert. Coming from None there are none, and
    // coming from Unlatch the only row is the placeholder.
    if (!Rows(TRelationList::DestInputs).empty() && previous != TUserKeyFunction::ufNone
        && previous != TUserKeyFunction::ufUnlatch) {
        const QString text =
            Function == TUserKeyFunction::ufUnlatch
                ? FormatNumbers(TranslateText(QStringLiteral("All items assigned to User Key %d will be removed. Continue?")),
                                {FCurrent})
                : FormatNumbers(TranslateText(QStringLiteral("All items in User Key %d will change to function %s. Continue?")),
                                {FCurrent})
                      .replace(QLatin1String("%s"), TranslateText(FunctionCaptions().at(Ord(Function))));
        if (!Prompter()->YesNo(MessageCaption(), text)) {
            key->SetUser_Key_Function(previous);
            return;
        }
    }
    FChoice = Function;
    if (Function != TUserKeyFunction::ufUnlatch)
        FListsEditable = true;
    SetKeyEnabled(true);
    // Takes away the placeholder and its bit 199 before the Disable loop, which expects each row
    // to have a correlation number.
    if (previous == TUserKeyFunction::ufUnlatch)
        RemoveAllItems();
    if (Function == TUserKeyFunction::ufDisable) {
        // Every item acts on the group's members; the masks say the same as the rows.
        for (int r = 0; r < int(Rows(TRelationList::DestInputs).size()); ++r) {
            TRelationRow &row = RowAt(TRelationList::DestInputs, r);
            row.Option = Members;
            SetMasks(row.Number, true, false);
        }
    } else if (Function == TUserKeyFunction::ufUnlatch) {
        SetUnlatch();
    }
}

bool TUserKeyRelationModel::MayChooseOption(int Row) const
{
    const auto &rows = Rows(TRelationList::DestInputs);
    // The range test comes before front(), so an empty list is never read. Checking the first row
    // is enough, since the placeholder is shown alone.
    return FChoice == TUserKeyFunction::ufDisable && Row >= 0 && Row < int(rows.size())
        && rows.front().Kind != TRowKind::Placeholder;
}

void TUserKeyRelationModel::SetItemOption(int Row, const QString &Option)
{
    if (!MayEdit() || !MayChooseOption(Row) || !OptionCaptions().contains(Option))
        return;
    TRelationRow &row = RowAt(TRelationList::DestInputs, Row);
    row.Option = Option;
    // "Members" sets only the device bit, "Group" only the group bit, and "Members + Group"
    // differs from both and so sets the two.
    SetMasks(row.Number, Option != Group, Option != Members);
}

bool TUserKeyRelationModel::MayAddByButton() const
{
    return MayEdit() && FChoice != TUserKeyFunction::ufNone && FChoice != TUserKeyFunction::ufUnlatch;
}

bool TUserKeyRelationModel::MayDrop() const
{
    // The correlation list is disabled under Unlatch, so nothing can be dragged from it then.
    return MayAddByButton();
}

bool TUserKeyRelationModel::MayDelete() const
{
    // RemoveSelectedItems does not apply this rule itself, because RemoveAllItems relies on it to
    // clear an Unlatch key's placeholder.
    return MayEdit() && FChoice != TUserKeyFunction::ufUnlatch;
}

void TUserKeyRelationModel::Close()
{
    if (!MayEdit())
        return;
    // Goes over all keys of the panel, not just the selected one.
    for (int k = 0; k < Panel().UserKeyCount(); ++k) {
        TPropUserKey &key = Panel().UserKeyAt(k);
        // A key without items controls nothing: it is off, whatever the function list shows, so
        // that opening and closing the window leaves an empty key as it was.
        const bool empty =
            !HasAnyBit(key.Correlation_Devices(), UnlatchBit + 1) && !HasAnyBit(key.Correlation_Groups(), UnlatchBit + 1);
        if (empty && FChoice != TUserKeyFunction::ufNone && key.User_Key_Function() != TUserKeyFunction::ufUnlatch)
            key.SetUser_Key_Function(TUserKeyFunction::ufNone);
        const TNoYes flag = empty ? TNoYes::No : TNoYes::Yes;
        if (k == 0)
            Panel().Panel().SetUser_Key_1_Enabled(flag);
        else
            Panel().Panel().SetUser_Key_2_Enabled(flag);
    }
}

} // namespace qorv
