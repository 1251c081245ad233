/*
 * Edits which loop devices belong to which zone, along with a zone's name, type and message lines.
 * Membership is stored on the device, not on the zone: a 64-bit mask for the primary element and
 * another for the secondary, with zone n in bit n - 1. MaskOf and SetMember give the base class
 * access to those masks, while AddSelectedItems writes them directly to enforce one zone per
 * element. Most edits act on the zone in FCurrent, so one must be selected first, and they do
 * nothing for users who may not edit.
 */
#include "ui/relations/ZoneRelationModel.h"

#include "foundation/Common.h"
#include "panels/NotificationDefaults.h"
#include "panels/TovraPanel.h"
#include "panels/TovraTables.h"
#include "ui/Prompter.h"

namespace qorv {

namespace {

// Used twice: OffersInputModule keeps these types out of the offered modules, and AddSelectedItems
// refuses them if one is selected all the same.
bool IsRemoteControlType(TDeviceTypes Type)
{
    return Type == TDeviceTypes::dtRemote_Reset || Type == TDeviceTypes::dtRemote_Drill
        || Type == TDeviceTypes::dtRemote_Signal_Silence || Type == TDeviceTypes::dtRemote_ACFail;
}

// The lowest zone (1-based) of a zone mask; 0 for none.
int LowestZone(qint64 Mask)
{
    // Zones count from 1 and bits from 0. A mask of 20 has bits 2 and 4 set, so the result is 3
    // and zone 5 goes unreported.
    for (int z = 1; z <= 64; ++z) {
        if (Mask & (qint64(1) << (z - 1)))
            return z;
    }
    return 0;
}

} // namespace

TZoneRelationModel::TZoneRelationModel(TTovraPanel &Panel, const IProjectUser *User) : TRelationModel(Panel, User)
{
    // Zones hold loop devices only.
    Filters.Event = Filters.Zone = false;
    EventFilterVisible = ZoneFilterVisible = false;
}

int TZoneRelationModel::GetRelationCount() const
{
    // This count is also the width of the masks that MaskOf hands out.
    return Panel().ZoneCount();
}

void TZoneRelationModel::PrepareEditor()
{
    TRelationModel::PrepareEditor();
    FillSourceLists(true, false);
    RebuildRelationMarks();
}

void TZoneRelationModel::FillRelationList()
{
    FRelations.clear();
    for (int z = 1; z <= GetRelationCount(); ++z)
        AddRelationEntry(z, Panel().ZoneAt(z).ZoneName());
}

bool TZoneRelationModel::RenameRelation(const QString &Name)
{
    if (!MayEdit() || FCurrent < 1)
        return false;
    // The name is trimmed before the test, so one made only of blanks is refused with a message
    // and the old name stays.
    const QString name = Name.trimmed();
    if (name.isEmpty()) {
        Prompter()->Information(MessageCaption(), TranslateText(QStringLiteral("Invalid Zone Name")));
        return false;
    }
    // The list entry and the panel's zone each hold the name, so both are set to keep the list in
    // step with the panel.
    CurrentEntry()->Description = name;
    CurrentZone()->SetZoneName(name);
    return true;
}

TPropTovraZone *TZoneRelationModel::CurrentZone() const
{
    // ZoneAt takes the zone number itself, counted from 1. Null means that no zone is selected.
    return FCurrent >= 1 ? &Panel().ZoneAt(FCurrent) : nullptr;
}

QString TZoneRelationModel::ZoneNumberText() const
{
    return FCurrent >= 1 ? QString::number(FCurrent) : QStringLiteral("N/A");
}

void TZoneRelationModel::SelectRelation(int n)
{
    // The base class has to switch the selection first, since CurrentZone below must return the
    // newly chosen zone.
    TRelationModel::SelectRelation(n);
    TPropTovraZone *zone = CurrentZone();
    // Showing a zone stores its lines without trailing blanks, as the boxes write back what they show.
    if (zone && MayEdit()) {
        zone->SetMessage_Line_1(StripTrailing(QStringLiteral(" "), zone->Message_Line_1()));
        zone->SetMessage_Line_2(StripTrailing(QStringLiteral(" "), zone->Message_Line_2()));
    }
}

void TZoneRelationModel::SetMessageLine(int Line, const QString &Text)
{
    TPropTovraZone *zone = CurrentZone();
    if (!zone || !MayEdit())
        return;
    const QString text = Text.left(MessageLineLength);
    if (Line == 1)
        zone->SetMessage_Line_1(text);
    else
        zone->SetMessage_Line_2(text);
}

QStringList TZoneRelationModel::ZoneTypeCaptions()
{
    // The position in this list is cast to TTovraZoneType and also picks the notification
    // defaults, so the order must match both.
    return {QStringLiteral("Alarm"), QStringLiteral("Monitor"), QStringLiteral("Supervisory"), QStringLiteral("Water Flow")};
}

void TZoneRelationModel::SetZoneType(int Index)
{
    TPropTovraZone *zone = CurrentZone();
    if (!zone || !MayEdit() || Index < 0 || Index >= ZoneTypeCaptions().size())
        return;
    zone->SetZone_Type(TTovraZoneType(Index));
    // The type is already stored here; a zone without notification rows simply gets no defaults.
    if (zone->GetNotificationCount() < 1)
        return;
    TEventNotificationRec preset;
    DefaultNotificationByZoneType(Index, preset);
    // Choosing a type overwrites these settings in notification row 1, including any the user had
    // changed there. Other rows are left alone.
    TPropNotification &row = zone->GetNotification(1);
    row.SetPropText(QStringLiteral("Printer"), preset.Printer);
    row.SetPropText(QStringLiteral("LCD"), preset.LCD);
    row.SetPropText(QStringLiteral("Telco_Account"), QStringLiteral("at") + preset.Account);
    // The account text is read as a number and cut to 8 bits before it is turned into its property
    // text. Text that is not a number counts as 0, and 300 would become 44.
    row.SetPropText(QStringLiteral("IP_Account"), IPAccountBitsToStr(quint8(preset.IPAccount.toUInt())));
    row.SetPropText(QStringLiteral("CID"), preset.CID);
}

TBitArrayHelper TZoneRelationModel::MaskOf(TPropRelation &Object, TMemberMask Mask) const
{
    // The number is passed on as hex text, the form TBitArrayHelper reads: a mask of 20 becomes
    // "14".
    const qint64 value = Mask == TMemberMask::Secondary ? Object.SecZone() : Object.Zone();
    return TBitArrayHelper(QString::number(value, 16), GetRelationCount());
}

// Changes one bit and keeps the element's other zones, unlike AddSelectedItems, which replaces the
// whole mask. For n = 3 the bit is 4, so switching it on turns 1 into 5 and switching it off turns
// 5 back into 1. n must be at least 1.
void TZoneRelationModel::SetMember(TPropRelation &Object, TMemberMask Mask, int n, bool On)
{
    const qint64 bit = qint64(1) << (n - 1);
    if (Mask == TMemberMask::Secondary)
        Object.SetSecZone(On ? Object.SecZone() | bit : Object.SecZone() & ~bit);
    else
        Object.SetZone(On ? Object.Zone() | bit : Object.Zone() & ~bit);
}

bool TZoneRelationModel::OffersInputModule(TPropDevice &Device) const
{
    const TDeviceTypes type = Device.Device_Type();
    return !IsRemoteControlType(type) && type != TDeviceTypes::dtUnlatchOutputs;
}

void TZoneRelationModel::AddSelectedItems(TRelationList Source)
{
    if (!MayEdit() || FCurrent < 1 || Source != TRelationList::SourceInputs)
        return;
    const QList<int> selected = Selection(Source);
    // A releasing device may not join a zone that feeds a key-controlled correlation: checked on the
    // whole selection first, so that nothing of it is added.
    for (int r : selected) {
        const TRelationRow &row = Rows(Source)[size_t(r)];
        if (!row.Device || !IsReleasingModule(*row.Device))
            continue;
        // A result of 0 means that no key-controlled correlation is fed by this zone, and the
        // check moves on to the next row.
        if (const int correlation = KeyControlledCorrelationOfZone(Panel(), FCurrent)) {
            Prompter()->Information(
                MessageCaption(),
                FormatNumbers(TranslateText(QStringLiteral("REL device(s) can not be controlled by a User Key. Remove "
                                                           "Zone %d from Correlation %d then try again.")),
                              {FCurrent, correlation}));
            RebuildRelationMarks();
            return;
        }
    }

    const bool multiple = selected.size() > 1;
    bool yesToAll = false;
    for (int r : selected) {
        const TRelationRow row = Rows(Source)[size_t(r)];
        TPropDevice *device = row.Device;
        if (!device)
            continue;
        if (IsRemoteControlType(device->Device_Type())) {
            Prompter()->Information(MessageCaption(),
                                    TranslateText(QStringLiteral("This device type cannot be part of a zone")));
            continue;
        }
        // Only a Secondary row uses the second mask; Single and Primary rows both go by the
        // primary one.
        const bool secondary = row.Element == TElement::Secondary;
        const qint64 mask = secondary ? device->SecZone() : device->Zone();
        const int oldZone = LowestZone(mask);
        // Already in this zone, so there is nothing to ask or write; the row is just deselected.
        if (oldZone == FCurrent) {
            Deselect(Source, r);
            continue;
        }
        if (oldZone != 0 && !yesToAll) {
            const QString text = TranslateText(QStringLiteral("Devices can only be part of one zone.")) + QLatin1Char('\r')
                + device->GetEnumCaption(QStringLiteral("Model"), EnumName(device->Model()))
                + TranslateText(QStringLiteral(" at address ")) + QString::number(device->Device_Address())
                + TranslateText(QStringLiteral(" is already part of zone ")) + QString::number(oldZone)
                + QStringLiteral(".\r\r")
                + TranslateText(QStringLiteral("Would you like to change the zone for this Device?"));
            TPromptAnswer answer = TPromptAnswer::No;
            // The answers for all devices are offered only when several rows are selected.
            if (multiple)
                answer = Prompter()->YesNoAll(MessageCaption(), text);
            else
                answer = Prompter()->YesNo(MessageCaption(), text) ? TPromptAnswer::Yes : TPromptAnswer::No;
            // Stops the loop but keeps the moves already made, which is why the marks are still
            // rebuilt after it. A plain No skips this device only and leaves it selected.
            if (answer == TPromptAnswer::NoToAll)
                break;
            if (answer == TPromptAnswer::No)
                continue;
            // Once true it stays true, because the question block is then skipped for the
            // remaining rows.
            yesToAll = answer == TPromptAnswer::YesToAll;
        }
        // The row must enter the members list before the mask is touched, so a device that is no
        // input or whose row is not accepted keeps its old zone. For an accepted one the mask is
        // replaced, not extended: moving from zone 3 to zone 5 turns 4 into 16.
        if (!device->IsInput() || AddObjectRow(TRelationList::DestInputs, row) < 0) {
            Deselect(Source, r);
            continue;
        }
        // One zone per element: the old zone's bit goes with the move.
        if (secondary)
            device->SetSecZone(qint64(1) << (FCurrent - 1));
        else
            device->SetZone(qint64(1) << (FCurrent - 1));
        UpdateRelationMark();
        Deselect(Source, r);
    }
    RebuildRelationMarks();
}

} // namespace qorv
