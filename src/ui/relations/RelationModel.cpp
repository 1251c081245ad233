/*
 * Holds the membership logic that the relation editors share: it walks a panel's devices, zones,
 * events and NAC zones, turns them into list rows, and reads or writes their bit masks.
 * PrepareEditor fills the relation list, SelectRelation sets the current relation, and
 * FillMemberLists rebuilds the destination lists from the masks through ShowIfMember. Adding or
 * removing a selection changes the masks and rows together and then refreshes the relation's mark.
 * Mask access goes through the virtual MaskOf and SetMember, whose base versions store nothing, so
 * a subclass has to supply both. Row selections are plain indexes, so they are dropped whenever
 * rows are cleared or erased.
 */
#include "ui/relations/RelationModel.h"

#include "foundation/BitArrayHelper.h"
#include "panels/PropDetector.h"
#include "panels/TovraPanel.h"
#include "ui/NotificationTableModel.h"

#include <algorithm>

namespace qorv {

int InitialRelation(int Stored, int Count)
{
    // Relations count from 1. With Stored 12 and Count 10 the result is 1. With Count 0 it is also
    // 1, which SelectRelation then turns into no current relation if the model has none.
    return Stored >= 1 && Stored <= Count ? Stored : 1;
}

bool MayEditRelations(const IProjectUser *User)
{
    // Membership follows the same permission as the notification editor, so a change to that rule
    // changes this one too.
    return MayEditNotifications(User);
}

bool IsKeyControlled(TTovraPanel &Panel, int Correlation)
{
    // A key's device and group correlations are merged into one mask, in which bit 0 stands for
    // correlation 1. Correlation must therefore be at least 1 and at most CorrelationMaskBits, as
    // the bit is read without a range check here.
    for (int k = 0; k < Panel.UserKeyCount(); ++k) {
        const TBitArrayHelper keyed(Panel.UserKeyAt(k).CombineCorrelations(0, CorrelationMaskBits), CorrelationMaskBits);
        if (keyed.GetBit(Correlation - 1))
            return true;
    }
    return false;
}

int KeyControlledCorrelationOfZone(TTovraPanel &Panel, int Zone)
{
    const TBitArrayHelper inputs(Panel.ZoneAt(Zone).Correlation_IN1(), CorrelationMaskBits);
    // Keys form the outer loop, so the result is the lowest match of the first key that has one.
    // If the first key controls 7, the second controls 3 and the zone is an input of both, 7 is
    // returned.
    for (int k = 0; k < Panel.UserKeyCount(); ++k) {
        const TBitArrayHelper keyed(Panel.UserKeyAt(k).CombineCorrelations(0, CorrelationMaskBits), CorrelationMaskBits);
        for (int c = 1; c <= CorrelationMaskBits; ++c) {
            if (inputs.GetBit(c - 1) && keyed.GetBit(c - 1))
                return c;
        }
    }
    return 0;
}

// The panel is kept by reference and the user by pointer, neither being owned, so both must
// outlive the model.
TRelationModel::TRelationModel(TTovraPanel &Panel, const IProjectUser *User) : FUser(User), FPanel(Panel) {}

TRelationModel::~TRelationModel() = default;

bool TRelationModel::MayEdit() const
{
    return MayEditRelations(FUser);
}

void TRelationModel::SetEdition(quint8 Edition)
{
    // The qualifier is needed because the member function of the same name hides the free one.
    // Rows copy the caption when they are built, so rows already in a list keep the old text until
    // the lists are filled again.
    FModel87Caption = qorv::Model87Caption(Edition);
}

void TRelationModel::PrepareEditor()
{
    // The zone filter has to be off before the source lists are filled, because FillSourceLists
    // reads it. Nothing here turns it on again if the reporting mode changes later.
    if (FPanel.Panel().Event_Notification() == TEventNotification::enDevice) {
        Filters.Zone = false;
        ZoneFilterVisible = false;
    }
    FillRelationList();
}

QString TRelationModel::PanelReportingText() const
{
    switch (FPanel.Panel().Event_Notification()) {
    case TEventNotification::enZone:
        return QStringLiteral("Zone");
    case TEventNotification::enZoneDevice:
        return QStringLiteral("Zone/Device");
    case TEventNotification::enDevice:
        return QStringLiteral("Device ");
    }
    // Reached for a mode outside the three cases, which gives an empty text.
    return {};
}

// ---- Lists ----

void TRelationModel::AddRelationEntry(int Number, const QString &Description, int Digits)
{
    // Pads with zeros, so number 7 with three digits reads "007". Entries must be added in the
    // order 1, 2, 3 and so on, because CurrentEntry, BarPicture and AddMark find relation n at
    // index n-1.
    FRelations.push_back({QStringLiteral("%1").arg(Number, Digits, 10, QLatin1Char('0')), Description, {}, rpNone});
}

void TRelationModel::AppendRow(TRelationList List, TRelationRow Row)
{
    // Appending leaves the indexes of existing rows alone, so the selection can stay.
    FLists[int(List)].push_back(std::move(Row));
    BumpRevision(List);
}

void TRelationModel::ClearList(TRelationList List)
{
    // The selection has to go with the rows, as its indexes would otherwise point past the end or
    // at different objects after a refill.
    FLists[int(List)].clear();
    FSelections[int(List)].clear();
    BumpRevision(List);
}

void TRelationModel::RemoveRows(TRelationList List, QList<int> Rows)
{
    // Erasing from the highest index down keeps the remaining indexes valid. For rows 1 and 3, row
    // 3 goes first and row 1 is still in place; the other way round, old row 4 would be erased
    // instead of row 3. The numbers must be distinct, since a repeated one would erase a neighbour
    // as well.
    std::sort(Rows.begin(), Rows.end(), std::greater<int>());
    auto &rows = FLists[int(List)];
    for (int r : Rows) {
        if (r >= 0 && r < int(rows.size()))
            rows.erase(rows.begin() + r);
    }
    FSelections[int(List)].clear();
    BumpRevision(List);
}

void TRelationModel::SetSelection(TRelationList List, const QList<int> &Rows)
{
    QList<int> &selection = FSelections[int(List)];
    // Rows must not be the stored selection itself, because it is emptied before Rows is read.
    // Indexes outside the list and repeats are dropped, which gives RemoveRows the distinct
    // numbers it needs. The revision stays the same, as no row changes.
    selection.clear();
    const int count = int(FLists[int(List)].size());
    for (int r : Rows) {
        if (r >= 0 && r < count && !selection.contains(r))
            selection.append(r);
    }
}

void TRelationModel::SelectAll(TRelationList List, bool Select)
{
    QList<int> rows;
    if (Select) {
        for (int r = 0; r < int(FLists[int(List)].size()); ++r)
            rows.append(r);
    }
    SetSelection(List, rows);
}

void TRelationModel::Deselect(TRelationList List, int Row)
{
    FSelections[int(List)].removeAll(Row);
}

void TRelationModel::ProcessEvents() const
{
    // Calling an empty std::function throws, so the callback is optional only through this test.
    if (OnProcessEvents)
        OnProcessEvents();
}

bool TRelationModel::OffersInputModule(TPropDevice &) const
{
    return true;
}

bool TRelationModel::OffersEvent(int Number) const
{
    // Numbers are 1-based positions in the panel's event list. Event 15 is offered only on a panel
    // with exactly two loops.
    static const QList<int> offered = {5, 23, 26, 27, 33, 34, 39, 40, 41, 42, 43, 44, 45};
    return offered.contains(Number) || (Number == 15 && FPanel.LoopCount() == 2);
}

bool TRelationModel::OffersNAC(int Number) const
{
    // Zone 3 depends on zone 1 and zone 4 on zone 2: when the partner is Class A, the higher zone
    // is not offered. The count is checked first so that a partner the panel lacks is not looked
    // up. FillMemberLists applies the same rule, so a withheld zone does not appear as a member
    // either.
    if (Number == 3 || Number == 4) {
        const int partner = Number - 2;
        if (partner <= FPanel.NACZoneCount() && FPanel.TovraNACZoneAt(partner).NAC_Class() == TClassType::A)
            return false;
    }
    return true;
}

void TRelationModel::FillSourceLists(bool Inputs, bool Outputs)
{
    // Only the requested side is cleared and refilled, so the other list keeps its rows and
    // selection.
    if (Inputs)
        ClearList(TRelationList::SourceInputs);
    if (Outputs)
        ClearList(TRelationList::SourceOutputs);
    TTovraDevices &devices = FPanel.Devices();
    for (int loop = 1; loop <= FPanel.LoopCount(); ++loop) {
        for (int i = 0; i < devices.DeviceCount(loop); ++i) {
            TPropDevice &device = *devices.DeviceAt(loop, i);
            if (Inputs && device.IsInput()) {
                if (Filters.Detector && device.IsDetector()) {
                    // A device with two elements gives two rows, since each element can join a
                    // relation on its own. The element chosen here later decides which mask
                    // AddSelectedItems writes, so a secondary-only device must not go in as
                    // Single: its membership would land in the primary mask, where ShowIfMember
                    // does not look for it.
                    if (ElementNamesOf(device).IsPair()) {
                        AppendRow(TRelationList::SourceInputs,
                                  DeviceRow(device, TElement::Primary, false, FModel87Caption));
                        AppendRow(TRelationList::SourceInputs,
                                  DeviceRow(device, TElement::Secondary, false, FModel87Caption));
                    } else {
                        AppendRow(TRelationList::SourceInputs,
                                  DeviceRow(device, IsSecondaryOnly(device) ? TElement::Secondary : TElement::Single,
                                            false, FModel87Caption));
                    }
                } else if (Filters.Module && device.IsModule() && OffersInputModule(device)) {
                    AppendRow(TRelationList::SourceInputs, DeviceRow(device, TElement::Single, false, FModel87Caption));
                }
            }
            // This is a separate test and not an else, so a device that is both input and output
            // appears in both source lists.
            if (Outputs && device.IsOutput()) {
                if (Filters.OutputModule && device.IsModule()) {
                    AppendRow(TRelationList::SourceOutputs, DeviceRow(device, TElement::Single, false, FModel87Caption));
                } else if (Filters.RelaySounders && device.IsDetector()) {
                    // Bases that follow the head or the riser are left out, and the others are
                    // listed with the base caption added to the description.
                    const auto follow = static_cast<TPropDetector &>(device).Follow_Option();
                    if (follow != TWexoBaseFollowOption::foFollow_Head && follow != TWexoBaseFollowOption::foFollow_Riser)
                        AppendRow(TRelationList::SourceOutputs,
                                  DeviceRow(device, TElement::Single, true, FModel87Caption));
                }
            }
        }
    }
    if (Inputs && Filters.Zone) {
        for (int z = 1; z <= FPanel.ZoneCount(); ++z)
            AppendRow(TRelationList::SourceInputs, ZoneRow(FPanel.ZoneAt(z), z));
    }
    if (Inputs && Filters.Event) {
        for (int e = 1; e <= FPanel.EventCount(); ++e) {
            if (OffersEvent(e))
                AppendRow(TRelationList::SourceInputs, EventRow(FPanel.EventAt(e), e));
        }
    }
    if (Outputs && Filters.NAC) {
        for (int n = 1; n <= FPanel.NACZoneCount(); ++n) {
            if (OffersNAC(n))
                AppendRow(TRelationList::SourceOutputs, NACRow(FPanel.TovraNACZoneAt(n), n));
        }
    }
}

TBitArrayHelper TRelationModel::MaskOf(TPropRelation &, TMemberMask) const
{
    // A mask of eight clear bits, so without an override no object counts as a member of any
    // relation.
    return TBitArrayHelper(QStringLiteral("0"), 8);
}

bool TRelationModel::HasMember(TPropRelation &Object, TMemberMask Mask, int n) const
{
    const TBitArrayHelper mask = MaskOf(Object, Mask);
    // The range test makes a relation beyond the mask a non-member: relation 9 in an 8-bit mask
    // gives false without reading a bit.
    return n >= 1 && n <= mask.BitCount() && mask.GetBit(n - 1);
}

// Without an override an added row would appear in the destination list but nothing would be
// stored, and the next FillMemberLists would drop it.
void TRelationModel::SetMember(TPropRelation &, TMemberMask, int, bool) {}

int TRelationModel::AddObjectRow(TRelationList List, const TRelationRow &Row)
{
    const auto &rows = FLists[int(List)];
    // The element is compared as well as the object, so both halves of a two-element device can
    // stand in the list while a second copy of either is refused.
    for (const TRelationRow &row : rows) {
        if (row.SameObject(Row) && row.Element == Row.Element)
            return -1;
    }
    AppendRow(List, Row);
    return int(rows.size()) - 1;
}

void TRelationModel::ShowIfMember(TPropRelation &Object, bool ToInputs, bool ToOutputs)
{
    const int n = FCurrent;
    auto *device = dynamic_cast<TPropDevice *>(&Object);
    if (ToInputs) {
        if (device) {
            // Mirrors the element choice of FillSourceLists: a pair is tested per element, a
            // secondary-only device by the secondary mask, and other devices by the primary mask.
            // If the two methods differed, a member could be listed under the wrong element or not
            // at all.
            if (ElementNamesOf(*device).IsPair()) {
                if (HasMember(Object, TMemberMask::Primary, n))
                    AddObjectRow(TRelationList::DestInputs, DeviceRow(*device, TElement::Primary, false, FModel87Caption));
                if (HasMember(Object, TMemberMask::Secondary, n))
                    AddObjectRow(TRelationList::DestInputs,
                                 DeviceRow(*device, TElement::Secondary, false, FModel87Caption));
            } else if (IsSecondaryOnly(*device)) {
                if (HasMember(Object, TMemberMask::Secondary, n))
                    AddObjectRow(TRelationList::DestInputs,
                                 DeviceRow(*device, TElement::Secondary, false, FModel87Caption));
            } else if (HasMember(Object, TMemberMask::Primary, n)) {
                AddObjectRow(TRelationList::DestInputs, DeviceRow(*device, TElement::Single, false, FModel87Caption));
            }
        } else if (HasMember(Object, TMemberMask::Primary, n) || HasMember(Object, TMemberMask::Secondary, n)) {
            if (auto *zone = dynamic_cast<TPropTovraZone *>(&Object))
                AddObjectRow(TRelationList::DestInputs, ZoneRow(*zone, zone->Index()));
            else if (auto *event = dynamic_cast<TPropTovraEvent *>(&Object)) {
                // The event's number is found by comparing addresses with the panel's events,
                // which relies on EventAt returning the same object each time.
                for (int e = 1; e <= FPanel.EventCount(); ++e) {
                    if (&FPanel.EventAt(e) == event)
                        AddObjectRow(TRelationList::DestInputs, EventRow(*event, e));
                }
            }
        }
    }
    // A device that is both input and output can be added to both destination lists in one call.
    if (ToOutputs && HasMember(Object, TMemberMask::Output, n)) {
        if (device)
            AddObjectRow(TRelationList::DestOutputs, DeviceRow(*device, TElement::Single, true, FModel87Caption));
        else if (auto *nac = dynamic_cast<TPropTovraNACZone *>(&Object)) {
            for (int k = 1; k <= FPanel.NACZoneCount(); ++k) {
                if (&FPanel.TovraNACZoneAt(k) == nac)
                    AddObjectRow(TRelationList::DestOutputs, NACRow(*nac, k));
            }
        }
    }
}

void TRelationModel::FillMemberLists()
{
    ClearList(TRelationList::DestInputs);
    ClearList(TRelationList::DestOutputs);
    // Both lists are already cleared at this point, so having no current relation leaves them
    // empty.
    if (FCurrent < 1)
        return;
    TTovraDevices &devices = FPanel.Devices();
    for (int loop = 1; loop <= FPanel.LoopCount(); ++loop) {
        for (int i = 0; i < devices.DeviceCount(loop); ++i) {
            TPropDevice &device = *devices.DeviceAt(loop, i);
            ShowIfMember(device, device.IsInput(), device.IsOutput());
        }
    }
    for (int z = 1; z <= FPanel.ZoneCount(); ++z)
        ShowIfMember(FPanel.ZoneAt(z), true, false);
    for (int e = 1; e <= FPanel.EventCount(); ++e)
        ShowIfMember(FPanel.EventAt(e), true, false);
    for (int n = 1; n <= FPanel.NACZoneCount(); ++n) {
        if (OffersNAC(n))
            ShowIfMember(FPanel.TovraNACZoneAt(n), false, true);
    }
}

// ---- Relations ----

void TRelationModel::SelectRelation(int n)
{
    // An empty name resets entries marked as holding the selected object to their normal picture
    // before the current relation changes.
    if (FCurrent >= 1)
        MarkRelationsOf({});
    // A number outside 1 to GetRelationCount() becomes 0, the value that the add and remove
    // methods take as no relation.
    FCurrent = n >= 1 && n <= GetRelationCount() ? n : 0;
    FillMemberLists();
}

int TRelationModel::RelationOfRow(int Index, bool Ascending) const
{
    // With 10 relations in descending order, row 0 is relation 10 and row 9 is relation 1. Index
    // is not checked here.
    return Ascending ? Index + 1 : GetRelationCount() - Index;
}

bool TRelationModel::RenameRelation(const QString &)
{
    return false;
}

TRelationEntry *TRelationModel::CurrentEntry()
{
    // The size test also covers a relation chosen before the relation list was filled. The
    // returned pointer is valid only until FRelations grows or is refilled.
    if (FCurrent < 1 || FCurrent > int(FRelations.size()))
        return nullptr;
    return &FRelations[size_t(FCurrent - 1)];
}

int TRelationModel::BarPicture() const
{
    if (FCurrent < 1 || FCurrent > int(FRelations.size()))
        return rpNone;
    return FRelations[size_t(FCurrent - 1)].Picture;
}

void TRelationModel::UpdateRelationMark()
{
    TRelationEntry *entry = CurrentEntry();
    if (!entry)
        return;
    // The names are rebuilt from the rows rather than adjusted. Both elements of a device share
    // one member name, so after one element is removed the name must stay while the other is still
    // listed.
    entry->Members.clear();
    for (TRelationList list : {TRelationList::DestInputs, TRelationList::DestOutputs}) {
        for (const TRelationRow &row : Rows(list)) {
            if (!row.MemberName.isEmpty())
                entry->Members.insert(row.MemberName);
        }
    }
    entry->Picture = entry->Members.isEmpty() ? rpNone : rpHasMembers;
}

void TRelationModel::SetRelationPicturesFromMembers()
{
    for (TRelationEntry &entry : FRelations)
        entry.Picture = entry.Members.isEmpty() ? rpNone : rpHasMembers;
}

void TRelationModel::AddMark(int Relation, const QString &Name)
{
    if (Relation >= 1 && Relation <= int(FRelations.size()))
        FRelations[size_t(Relation - 1)].Members.insert(Name);
}

void TRelationModel::RebuildRelationMarks()
{
    // Names are cleared in all entries first, so objects that lost their membership disappear from
    // the marks.
    for (TRelationEntry &entry : FRelations)
        entry.Members.clear();
    // Limits the walk to relations that both exist and have an entry; the loop below also stops at
    // each mask's own length.
    const int count = std::min(GetRelationCount(), int(FRelations.size()));
    auto mark = [&](TPropRelation &object, const QString &name) {
        ProcessEvents();
        // One name is added for a bit in any of the three masks, and the set absorbs repeats, so a
        // device that is both an input and an output of a relation is held once.
        const TBitArrayHelper masks[] = {MaskOf(object, TMemberMask::Primary), MaskOf(object, TMemberMask::Secondary),
                                         MaskOf(object, TMemberMask::Output)};
        for (const TBitArrayHelper &mask : masks) {
            for (int n = 1; n <= std::min(count, int(mask.BitCount())); ++n) {
                if (mask.GetBit(n - 1))
                    AddMark(n, name);
            }
        }
    };
    TTovraDevices &devices = FPanel.Devices();
    for (int loop = 1; loop <= FPanel.LoopCount(); ++loop) {
        for (int i = 0; i < devices.DeviceCount(loop); ++i) {
            TPropDevice &device = *devices.DeviceAt(loop, i);
            mark(device, DeviceMemberName(device));
        }
    }
    // These names must match the MemberName values set by NACRow and ZoneRow, since
    // MarkRelationsOf compares plain text.
    for (int n = 1; n <= FPanel.NACZoneCount(); ++n)
        mark(FPanel.TovraNACZoneAt(n), QStringLiteral("NAC_Zone_%1").arg(n));
    for (int z = 1; z <= FPanel.ZoneCount(); ++z)
        mark(FPanel.ZoneAt(z), QStringLiteral("Zone_%1").arg(z));
    if (Filters.Event) {
        for (int e : {5, 15, 23, 34}) {
            if (e <= FPanel.EventCount())
                mark(FPanel.EventAt(e), EventRow(FPanel.EventAt(e), e).MemberName);
        }
    }
    SetRelationPicturesFromMembers();
}

void TRelationModel::MarkRelationsOf(const QString &MemberName)
{
    // Works from the stored names and not from the masks, so they must be current. Every entry
    // gets a picture again, which also removes the marks of the previous name.
    for (TRelationEntry &entry : FRelations) {
        if (!MemberName.isEmpty() && entry.Members.contains(MemberName))
            entry.Picture = rpHoldsSelected;
        else
            entry.Picture = entry.Members.isEmpty() ? rpNone : rpHasMembers;
    }
}

// ---- Membership ----

bool TRelationModel::DestinationOf(const TRelationRow &Row, TRelationList Source, TRelationList &Destination) const
{
    // For a device that is both input and output, the source list decides the side. Destination is
    // left unset when the result is false, so callers must test the result first; correlation and
    // placeholder rows end up there.
    switch (Row.Kind) {
    case TRowKind::Detector:
    case TRowKind::Module:
        if (Source == TRelationList::SourceInputs && Row.Device->IsInput()) {
            Destination = TRelationList::DestInputs;
            return true;
        }
        if (Source == TRelationList::SourceOutputs && Row.Device->IsOutput()) {
            Destination = TRelationList::DestOutputs;
            return true;
        }
        return false;
    case TRowKind::Zone:
    case TRowKind::Event:
        Destination = TRelationList::DestInputs;
        return true;
    case TRowKind::NAC:
        Destination = TRelationList::DestOutputs;
        return true;
    default:
        return false;
    }
}

void TRelationModel::AddSelectedItems(TRelationList Source)
{
    if (!MayEdit() || FCurrent < 1)
        return;
    // A copy is needed because Deselect changes the stored selection during the loop.
    const QList<int> selected = Selection(Source);
    for (int r : selected) {
        const TRelationRow row = Rows(Source)[size_t(r)];
        TRelationList destination;
        // The mask is written only when a new row was added, so an object that is already listed
        // is just deselected.
        if (DestinationOf(row, Source, destination) && AddObjectRow(destination, row) >= 0) {
            TPropRelation &object = *row.Relation();
            if (destination == TRelationList::DestOutputs)
                SetMember(object, TMemberMask::Output, FCurrent, true);
            else
                SetMember(object, row.Element == TElement::Secondary ? TMemberMask::Secondary : TMemberMask::Primary,
                          FCurrent, true);
        }
        Deselect(Source, r);
    }
    UpdateRelationMark();
}

void TRelationModel::RemoveSelectedItems(TRelationList Destination)
{
    if (!MayEdit() || FCurrent < 1)
        return;
    const QList<int> selected = Selection(Destination);
    for (int r : selected) {
        // A reference is enough here, because the rows are erased only after the loop.
        const TRelationRow &row = Rows(Destination)[size_t(r)];
        TPropRelation *object = row.Relation();
        if (!object)
            continue;
        if (Destination == TRelationList::DestOutputs) {
            SetMember(*object, TMemberMask::Output, FCurrent, false);
        } else {
            // A primary row leaves the secondary bit alone and a secondary row leaves the primary
            // one, so the other element stays a member. A Single row clears both masks.
            if (row.Element != TElement::Secondary)
                SetMember(*object, TMemberMask::Primary, FCurrent, false);
            if (row.Element != TElement::Primary)
                SetMember(*object, TMemberMask::Secondary, FCurrent, false);
        }
    }
    // Erases the rows in one step, so the indexes in the copy stay right throughout the loop
    // above. Rows without an object are erased too, with no mask written.
    RemoveRows(Destination, selected);
    UpdateRelationMark();
}

} // namespace qorv
