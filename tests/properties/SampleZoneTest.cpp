// The shape of a property set: a short table of published properties, a constructor that registers
// metadata and initial values, and an owner that maps names to the attributes of its document.
#include "properties/PropBase.h"
#include "properties/PropertyType.h"
#include "properties/TextFormat.h"

#include "FailureOf.h"

#include <gtest/gtest.h>

#include <QMap>

namespace qorv {
namespace {

// The table order is the display order. The optional third argument is the name the owner's events
// receive: Panel_Lock reaches the document as PANEL_LOCK, while its row is still captioned Panel
// Lock.
#define QORV_PROPERTIES_TPropSampleZone(P, C, R)     \
    P(QString,        Zone_Name)                     \
    P(TTovraZoneType, Zone_Type)                     \
    P(TNoYes,         Verification)                  \
    P(int,            Coder1)                        \
    P(int,            Coder2)                        \
    P(WideString,     Correlation_IN1)               \
    P(TNoYes,         Panel_Lock, "PANEL_LOCK")

class TPropSampleZone : public TPropBase
{
    QORV_PUBLISHED(TPropSampleZone, TPropBase)
public:
    // A derived class can pass its own TPropClass here; otherwise the object describes itself with
    // this class.
    explicit TPropSampleZone(const TPropClass &cls = Class()) : TPropBase(cls)
    {
        FHelpFolder = QStringLiteral("Tovra\\");
        FHelpTopicPrefix = QStringLiteral("Zone_");
        SetPropCaption("Zone_Name", "Zone Name");
        SetEnumCaption("Zone_Type", "szAlarm", "Alarm");
        SetEnumCaption("Zone_Type", "szWaterFlow", "Water Flow");
        SetMaxLength("Zone_Name", 20);
        // The text says 21 because "less than 21" means the same as the limit of 20 set above. The
        // two numbers have to change together.
        SetErrorText("Zone_Name", 0, FormatText("Zone name must be less than %d characters", {21}));
        SetEditorKind("Coder1", 7);
        SetPropCaption("Coder1", "Coder");
        SetMinValue("Coder1", 0);
        SetMaxValue("Coder1", 99);
        // Hiding removes the row only. The accessors keep working, so Correlation_IN1 still reads
        // "0".
        HideProperty("Coder2");
        HideProperty("Correlation_IN1");
        // Initial values go straight into the fields, so constructing a zone does not go through
        // the setters.
        FZone_Type = TTovraZoneType::szAlarm;
        FCorrelation_IN1 = QStringLiteral("0");
    }
};

// What a panel does: a fixed name table selects the attribute; enumeration prefixes are not stored.
class TSampleDocument
{
public:
    QMap<QString, QString> Attributes{{"ZoneName", "Lobby"}, {"ZoneType", "Supervisory"},
                                      {"Verification", "Yes"}, {"Coder1", "12"}};

    // Both callbacks capture this, so the document has to exist whenever the bound zone is read or
    // written.
    void Bind(TPropBase &zone)
    {
        zone.OnGetValue = [this](TPropBase *, const QString &name, QString &text) {
            // For a name without an attribute, text is left untouched and the zone keeps its own
            // value.
            if (const char *attribute = AttributeOf(name)) {
                text = Attributes.value(attribute);
                // The document stores Supervisory while the property expects szSupervisory, so
                // reading adds the prefix that writing removes.
                if (name == "Zone_Type")
                    text.prepend("sz");
            }
        };
        zone.OnChange = [this](TPropBase *, const QString &name, const QString &text) {
            const char *attribute = AttributeOf(name);
            // Dropping two characters turns szWaterFlow into WaterFlow. Other values are stored as
            // they come.
            if (attribute)
                Attributes[attribute] = name == "Zone_Type" ? text.mid(2) : text;
            // The result tells the zone whether the document has a place for the value; for Coder2
            // it is false.
            return attribute != nullptr;
        };
    }

private:
    static const char *AttributeOf(const QString &name)
    {
        // This lookup is case sensitive. It still serves GetPropText("zone_name"), which means the
        // zone passes on the declared spelling.
        static const QMap<QString, const char *> table{{"Zone_Name", "ZoneName"},       {"Zone_Type", "ZoneType"},
                                                       {"Verification", "Verification"}, {"Coder1", "Coder1"},
                                                       {"PANEL_LOCK", "PanelLock"}};
        return table.value(name, nullptr);
    }
};

TEST(SamplePropertySet, ANewObjectShowsItsTableWithItsMetadata)
{
    TPropSampleZone zone;
    QStringList rows;
    // Seven properties are published and two are hidden, which leaves five captions.
    for (int i = 0; i < zone.GetPropertyCount(); ++i)
        rows.append(zone.GetPropCaption(zone.GetPropertyName(i)));
    EXPECT_EQ(rows, QStringList({"Zone Name", "Zone Type", "Verification", "Coder", "Panel Lock"}));
    EXPECT_EQ(zone.Zone_Type(), TTovraZoneType::szAlarm);
    EXPECT_EQ(zone.GetEnumCaption("Zone_Type", zone.GetPropText("Zone_Type")), "Alarm");
    EXPECT_EQ(zone.GetErrorText("zone_name", 0), "Zone name must be less than 21 characters");
    EXPECT_EQ(zone.GetEditorKind("Coder1"), 7);
    EXPECT_EQ(zone.GetMaxValue("Coder1"), 99);
    EXPECT_EQ(zone.Correlation_IN1(), "0");
}

TEST(SamplePropertySet, ValuesLiveInTheOwnersDocument)
{
    TPropSampleZone zone;
    TSampleDocument document;
    document.Bind(zone);

    EXPECT_EQ(zone.Zone_Name(), "Lobby");
    EXPECT_EQ(zone.Zone_Type(), TTovraZoneType::szSupervisory);
    EXPECT_EQ(zone.Verification(), TNoYes::Yes);
    EXPECT_EQ(zone.Coder1(), 12);

    // The inspector's road: caption to value name to property text.
    zone.SetPropText("Zone_Type", zone.EnumValueFromCaption("Zone_Type", "Water Flow"));
    EXPECT_EQ(document.Attributes.value("ZoneType"), "WaterFlow");
    zone.SetPanel_Lock(TNoYes::Yes);
    EXPECT_EQ(document.Attributes.value("PanelLock"), "Yes");
    zone.SetCoder2(5); // no attribute for it: the document does not change
    EXPECT_FALSE(document.Attributes.contains("Coder2"));

    // A change made directly in the document shows at the next read, because the zone asks its
    // owner again each time.
    document.Attributes["ZoneName"] = "Stairs";
    EXPECT_EQ(zone.GetPropText("zone_name"), "Stairs");
}

TEST(SamplePropertySet, AMisspelledRegistrationNamesClassAndProperty)
{
    TPropSampleZone zone;
    EXPECT_EQ(FailureOf([&] { zone.SetMaxLength("Zone_Nmae", 20); }),
              "TPropSampleZone has no property \"Zone_Nmae\"");
    // The rejected call must leave the limit registered by the constructor in place.
    EXPECT_EQ(zone.GetMaxLength("Zone_Name", 0), 20);
}

} // namespace
} // namespace qorv
