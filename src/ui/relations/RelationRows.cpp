/*
 * Builds the display rows for the relation editors from a panel's devices, events, NAC zones,
 * zones and correlations, and supplies the column titles, widths and number formatting around
 * them. Each builder copies the texts at the time of the call but keeps a pointer to the source
 * object, so the object must outlive the row and later property changes need a new row. The
 * element helpers decide whether a device is shown as one row or two, and the member names give
 * each object a text key that the relation marks are matched by.
 */
#include "ui/relations/RelationRows.h"

#include "foundation/Common.h"
#include "panels/DeviceTables.h"
#include "panels/PropDetector.h"
#include "panels/TovraPanel.h"

namespace qorv {

namespace {

// Fills the columns that have no meaning for a row's kind.
const QString Blank = QStringLiteral(" ");

QString Caption(TPropBase &Object, const QString &Name)
{
    // The property is looked up by its name as text, so a misspelt or renamed property is not
    // caught when compiling.
    return Object.GetEnumCaption(Name, Object.GetPropText(Name));
}

bool IsHeatSmokeType(TDeviceTypes Type)
{
    return Type == TDeviceTypes::dtHeat_Smoke_Alarm || Type == TDeviceTypes::dtHeat_Supv_Smoke_Latching
        || Type == TDeviceTypes::dtHeat_Supv_Smoke_Non_Latching;
}

// The Description of a single-element device: its model's caption, M87 by its element.
QString SingleDescription(TPropDevice &Device, const QString &Model87Caption)
{
    // For this model a non-zero parent address selects the "-CO" ending and zero selects "-Fire",
    // so with the caption "P87" the result is "P87-CO" or "P87-Fire".
    if (Device.Model() == TDeviceModel::Wexo2_M87)
        return Model87Caption + (Device.Parent_Address() != 0 ? QStringLiteral("-CO") : QStringLiteral("-Fire"));
    return Caption(Device, QStringLiteral("Model"));
}

} // namespace

TPropRelation *TRelationRow::Relation() const
{
    // The builders here set at most one object pointer per row, so the order of the tests does not
    // matter for them. Zone is returned when the other three are null, and callers must be ready
    // for a null result.
    if (Device)
        return Device;
    if (Event)
        return Event;
    if (NAC)
        return NAC;
    return Zone;
}

bool TRelationRow::SameObject(const TRelationRow &Other) const
{
    if (Kind != Other.Kind)
        return false;
    // Correlation rows carry no object pointer, so Relation() could not tell one correlation from
    // another and the number is compared instead.
    if (Kind == TRowKind::Correlation)
        return Number == Other.Number;
    // All placeholders count as equal, so AddObjectRow accepts at most one with the same element
    // in a list.
    if (Kind == TRowKind::Placeholder)
        return true;
    // The element is not part of this test; callers that treat the two halves of a device as
    // different must compare it themselves.
    return Relation() == Other.Relation();
}

QStringList TRelationRow::Columns() const
{
    // The order is shared with RelationListColumns, RelationListColumnWidths and the labels in
    // Hint; a column added or moved in one has to change in all four.
    return {Group, Description, Loop, Address, Type, MessageLine1, MessageLine2};
}

QString TRelationRow::Hint() const
{
    static const QStringList labels = {QStringLiteral("Group: "),          QStringLiteral("Description: "),
                                       QStringLiteral("Loop: "),           QStringLiteral("Address: "),
                                       QStringLiteral("Type: "),           QStringLiteral("Message Line 1: "),
                                       QStringLiteral("Message Line 2: ")};
    const QStringList columns = Columns();
    QStringList parts;
    // The loop runs over the labels and reads the column at the same index, so there must be at
    // least as many columns as labels. Labels are translated here, while the values are taken as
    // the row holds them.
    for (int i = 0; i < labels.size(); ++i)
        parts.append(TranslateText(labels.at(i)) + columns.at(i));
    return parts.join(QLatin1Char('\r'));
}

QStringList RelationListColumns()
{
    return {QStringLiteral("Group"),         QStringLiteral("Description"), QStringLiteral("Loop"),
            QStringLiteral("Address"),       QStringLiteral("Type"),        QStringLiteral("Message line 1"),
            QStringLiteral("Message line 2")};
}

QList<int> RelationListColumnWidths()
{
    // One width per title of RelationListColumns, in the same order, 740 in total.
    return {100, 110, 75, 75, 80, 150, 150};
}

QString ShortModelName(TPropDevice &Device)
{
    return StripModelPrefix(EnumName(Device.Model()));
}

bool IsSecondaryOnly(TPropDevice &Device)
{
    // This model is shown as one row, but its input membership is kept in the secondary mask. The
    // list code asks here so that it reads and writes that mask.
    return Device.Model() == TDeviceModel::Wexo2_M80;
}

bool IsReleasingModule(TPropDevice &Device)
{
    return Device.Model() == TDeviceModel::Wexo_M43;
}

TElementNames ElementNamesOf(TPropDevice &Device)
{
    const QString name = ShortModelName(Device);
    // The configured device type is tested before the model, so it wins: an M84 set to one of the
    // heat and smoke types is named "-HEAT" and "-SMOKE", not "-HEAT" and "-CO".
    if (IsHeatSmokeType(Device.Device_Type()))
        return {name + QStringLiteral("-HEAT"), name + QStringLiteral("-SMOKE")};
    switch (Device.Model()) {
    case TDeviceModel::Wexo2_M84:
        return {name + QStringLiteral("-HEAT"), name + QStringLiteral("-CO")};
    case TDeviceModel::Wexo2_M82:
        return {name + QStringLiteral("-SMK/HEAT "), name + QStringLiteral("-CO")};
    case TDeviceModel::Wexo2_M83:
        return {name + QStringLiteral("-SMOKE"), name + QStringLiteral("-CO")};
    default:
        // Empty names tell the callers that the device has no separately listed elements.
        return {};
    }
}

QString DeviceMemberName(TPropDevice &Device)
{
    // Loop 2, address 17 gives "Device_2_17". The element is not included, so both rows of a
    // two-element device share the name and count as one member in the marks.
    return QStringLiteral("Device_%1_%2").arg(Device.LoopNumber()).arg(Device.Device_Address());
}

TRelationRow DeviceRow(TPropDevice &Device, TElement Element, bool WithBase, const QString &Model87Caption)
{
    TRelationRow row;
    row.Device = &Device;
    row.Element = Element;
    const QString shortName = ShortModelName(Device);
    // M53 and M08 are shown as modules even when IsDetector() is true. The base caption further
    // down still depends on IsDetector() alone.
    const bool detector = Device.IsDetector() && shortName != QLatin1String("M53") && shortName != QLatin1String("M08");
    row.Kind = detector ? TRowKind::Detector : TRowKind::Module;
    row.Group = detector ? QStringLiteral("Detector") : QStringLiteral("Module");
    row.Picture = detector ? rpDetector : rpModule;

    const TElementNames names = ElementNamesOf(Device);
    // Element names apply only when the device really has a pair; a request for one element of
    // another device falls through to the single description.
    if (Element == TElement::Primary && names.IsPair())
        row.Description = names.Primary;
    else if (Element == TElement::Secondary && names.IsPair())
        row.Description = names.Secondary;
    else if (IsSecondaryOnly(Device))
        row.Description = shortName;
    else
        row.Description = SingleDescription(Device, Model87Caption);
    // Appends the base after a slash for output rows. Modules have no base caption, so WithBase
    // can be passed for them without effect.
    if (WithBase && Device.IsDetector())
        row.Description += QLatin1Char('/') + Caption(Device, QStringLiteral("Base"));

    row.Loop = QString::number(Device.LoopNumber());
    row.Address = QString::number(Device.Device_Address());
    row.Type = TranslateText(Caption(Device, QStringLiteral("Device_Type")));
    row.MessageLine1 = Device.Message_Line_1();
    row.MessageLine2 = Device.Message_Line_2();
    row.MemberName = DeviceMemberName(Device);
    return row;
}

TRelationRow EventRow(TPropTovraEvent &Event, int Number)
{
    TRelationRow row;
    row.Kind = TRowKind::Event;
    row.Event = &Event;
    row.Number = Number;
    row.Group = QStringLiteral("Event");
    // An event has no loop, address or type, and its text goes into the first message column.
    row.Description = row.Loop = row.Address = row.Type = Blank;
    row.MessageLine1 = TranslateText(Event.Event());
    row.MessageLine2 = Blank;
    row.Picture = rpEvent;
    // The name is built from the untranslated text so that it does not vary with the display
    // language. Spaces become underscores, so "Fire Drill" would give "Event_Fire_Drill".
    row.MemberName = QStringLiteral("Event_") + QString(Event.Event()).replace(QLatin1Char(' '), QLatin1Char('_'));
    return row;
}

namespace {

// A NAC zone's or zone's row: numbered, its type's caption and its message lines.
template <class Object>
TRelationRow NumberedRow(TRowKind Kind, Object &Source, int Number, const QString &TypeName, const QString &MemberPrefix)
{
    // Fills what zones and NAC zones have in common. The caller must still set the object pointer,
    // group, description and picture; without the pointer, Relation() could not lead back to the
    // object.
    TRelationRow row;
    row.Kind = Kind;
    row.Number = Number;
    row.Loop = Blank;
    row.Address = QString::number(Number);
    row.Type = TranslateText(Caption(Source, TypeName));
    row.MessageLine1 = Source.Message_Line_1();
    row.MessageLine2 = Source.Message_Line_2();
    row.MemberName = MemberPrefix + QString::number(Number);
    return row;
}

} // namespace

TRelationRow NACRow(TPropTovraNACZone &NAC, int Number)
{
    TRelationRow row = NumberedRow(TRowKind::NAC, NAC, Number, QStringLiteral("NAC_Type"), QStringLiteral("NAC_Zone_"));
    // The pointer lets membership changes reach the zone's own masks and lets SameObject recognise
    // a repeated row.
    row.NAC = &NAC;
    row.Group = QStringLiteral("NAC");
    row.Description = QStringLiteral("Class ") + EnumName(NAC.NAC_Class());
    row.Picture = rpNAC;
    return row;
}

TRelationRow ZoneRow(TPropTovraZone &Zone, int Number)
{
    TRelationRow row = NumberedRow(TRowKind::Zone, Zone, Number, QStringLiteral("Zone_Type"), QStringLiteral("Zone_"));
    row.Zone = &Zone;
    row.Group = QStringLiteral("Zone");
    row.Description = Blank;
    row.Picture = rpZone;
    return row;
}

TRelationRow CorrelationRow(TTovraPanel &Panel, int Number)
{
    TRelationRow row;
    row.Kind = TRowKind::Correlation;
    row.Number = Number;
    row.Group = QStringLiteral("%1").arg(Number, 3, 10, QLatin1Char('0'));
    // Correlations are fetched by a 0-based index although Number counts from 1, unlike the zones,
    // events and NAC zones, which the list code fetches by their 1-based number.
    row.Description = Panel.CorrelationAt(Number - 1).Correlation_Name();
    row.Picture = rpCorrelation;
    // The group text is padded but this name is not: correlation 7 shows "007" and is named
    // "Correlation_7".
    row.MemberName = QStringLiteral("Correlation_%1").arg(Number);
    return row;
}

TRelationRow PlaceholderRow()
{
    TRelationRow row;
    // This kind has no object behind it, and DestinationOf in the base model refuses it, so it
    // cannot be added as a member.
    row.Kind = TRowKind::Placeholder;
    row.Group = Blank;
    return row;
}

QString Model87Caption(quint8 Edition)
{
    return Edition == 5 ? QStringLiteral("P87") : QStringLiteral("M87");
}

QString FormatNumbers(QString Text, std::initializer_list<int> Numbers)
{
    qsizetype from = 0;
    // Replaces the "%d" marks from left to right. For "Zone %d of %d" with 3 and 12, the first
    // mark at index 5 becomes "3" and the search goes on from 6, then the mark at 10 becomes "12",
    // giving "Zone 3 of 12". Surplus numbers are ignored, and marks without a number stay in the
    // text.
    for (int number : Numbers) {
        const qsizetype at = Text.indexOf(QLatin1String("%d"), from);
        if (at < 0)
            break;
        const QString digits = QString::number(number);
        Text.replace(at, 2, digits);
        // Moves past the inserted digits, whose length may differ from the two characters they
        // replace.
        from = at + digits.size();
    }
    return Text;
}

} // namespace qorv
