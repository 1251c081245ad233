// The enumerations: names, ordinals and the number of values of each.
#include "properties/Conversions.h"
#include "properties/DeviceEnums.h"
#include "properties/PropertyType.h"

#include <gtest/gtest.h>

#include <QSet>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace qorv {
namespace {

// Every enumeration declared in the data files, by name.
std::map<std::string, const TEnumInfo *> DeclaredEnumerations()
{
    // The data files are lists of macro calls. Both macros are redefined here so that each call
    // yields one map entry: a line for TNoYes becomes {"TNoYes", &EnumInfoOf<TNoYes>()}, followed
    // by a comma. The files are then included inside the braces of the return value. Earlier
    // definitions must be undefined first, or the redefinition would clash with them. The pointers
    // refer to the objects EnumInfoOf returns and are not owned by the map.
    return {
#define QORV_ENUM_ENTRY(Type, ...) {#Type, &EnumInfoOf<Type>()},
#undef QORV_ENUM
#undef QORV_ENUM_NAMES
#define QORV_ENUM(Type, ...) QORV_ENUM_ENTRY(Type)
#define QORV_ENUM_NAMES(Type, ...) QORV_ENUM_ENTRY(Type)
#include "properties/DeviceEnums.def"
#include "properties/PropertyType.def"
    };
}

// Fails when a value or a whole enumeration is added or dropped without notice. A new enumeration
// needs an entry in the table and a higher total below.
TEST(Enumerations, EveryEnumerationHasTheNumberOfValuesOfItsDefinition)
{
    const std::map<std::string, int> expected{
        {"TNoYes", 2}, {"TCountry", 3}, {"TLanguage", 4}, {"TAuthority", 5}, {"TPanelType", 20},
        {"TConnectionType", 3}, {"TComPort", 8}, {"TParity", 3}, {"TMonth", 12}, {"TDSTWeek", 5},
        {"TWeekDay", 7}, {"TZoneType", 8}, {"TOutputType", 3}, {"TClassType", 2},
        {"TResetInhibit", 2}, {"TAutoSignalSilence", 2}, {"TDialerModel", 2}, {"TAccountType", 4},
        {"TDialerMode", 4}, {"TACFailDelay", 2}, {"TAddrACFailDelay", 16}, {"TDialType", 2},
        {"TRingType", 2}, {"TTransmissionTestFrequency", 3}, {"TEventFormat", 2},
        {"TRemoteModule", 3}, {"TBromZoneType", 11}, {"TBromClassType", 3}, {"TBromOutputType", 6},
        {"TPanelOperatingMode", 3}, {"THolvoCommonMode", 2}, {"TDisableLockOut", 4},
        {"TppWaterFlowDelay", 31}, {"TTovraZoneType", 4}, {"TTovraNACType", 13},
        {"TTovraACFailDelay", 16}, {"TTovraAutoSignalSilence", 27},
        {"TTovraInSuiteAutoSignalSilenceTimer", 11}, {"TTovraVoltage", 6},
        {"TTovraResetInhibit", 2}, {"TEventNotification", 3}, {"TTovraAccountType", 4},
        {"TAccountNotification", 3}, {"TTovraDialerMode", 4}, {"TDTMLLevel", 11}, {"TDTMTLevel", 11},
        {"TReceiverType", 2}, {"TOskelType", 5}, {"TNumExpanders", 3}, {"TPrinterType", 3},
        {"TNumLoop", 2}, {"TLoopFastGroupRange", 3}, {"TUserKeyType", 3}, {"TUserKeyFunction", 5},
        {"TWexoSensitivity", 5}, {"TWexoBaseType", 4}, {"TWexoBaseFollowOption", 6},
        {"TWexoPreAlarm", 10}, {"TDeviceModel", 88}, {"TDeviceTypes", 147},
    };
    const auto declared = DeclaredEnumerations();
    // Equals the number of entries in the table above, so the two change together.
    EXPECT_EQ(declared.size(), 60u);
    for (const auto &[name, count] : expected) {
        // Must stop the test on a missing name, because at() in the next line would throw.
        ASSERT_TRUE(declared.count(name)) << name;
        EXPECT_EQ(declared.at(name)->Count(), count) << name;
        EXPECT_EQ(std::string(declared.at(name)->TypeName), name);
    }
    // The opposite direction: it names the enumeration that is declared but not in the table,
    // which the total alone cannot do.
    for (const auto &[name, info] : declared)
        EXPECT_TRUE(expected.count(name)) << name << " is not expected";
}

// Names are compared in capitals because lookups ignore letter case. Two names that differ only in
// case would be distinct in C++, yet a lookup could reach just one of them.
TEST(Enumerations, NamesAreDistinctAndCleanWithinEachEnumeration)
{
    for (const auto &[type, info] : DeclaredEnumerations()) {
        QSet<QString> seen;
        for (int i = 0; i < info->Count(); ++i) {
            const QString name = info->Name(i).toUpper();
            EXPECT_FALSE(name.isEmpty()) << type << " " << i;
            EXPECT_FALSE(name.contains(QLatin1Char(' '))) << type << " " << i;
            EXPECT_FALSE(seen.contains(name)) << type << " repeats " << name.toStdString();
            seen.insert(name);
        }
    }
}

// Ordinals come from the position in the declaration and not from the meaning of the name: vo120
// is 0 and vo110 is 1, and B comes before A. Sorting a list would change them.
TEST(Enumerations, OrdinalsFollowTheDeclaredOrder)
{
    EXPECT_EQ(Ord(EnumValue<TTovraVoltage>(u"vo120")), 0);
    EXPECT_EQ(Ord(EnumValue<TTovraVoltage>(u"vo110")), 1);
    EXPECT_EQ(EnumName(TClassType(0)), "B");
    EXPECT_EQ(EnumName(TClassType::A), "A");
    EXPECT_EQ(EnumName(TPanelType(12)), "TarnD");
    EXPECT_EQ(Ord(TPanelType::GavyB), 19);
}

TEST(Enumerations, OddSpellingsAreKept)
{
    struct Case
    {
        // A reference, so the table relies on the info objects outliving the test.
        const TEnumInfo &Info;
        std::vector<std::pair<int, const char *>> Names; // ordinal, name
    };
    // The ordinals are chosen to catch a shift in the middle of a long list. dtOutput_Future_Use3
    // is 90 and dtOutput_Future_Use14 is 101, both 11 apart, so the run between them has no gap,
    // and 102 starts the next names. 146 is the last of 147 values.
    const Case cases[] = {
        {EnumInfoOf<TDeviceTypes>(),
         {{39, "dtRealy_Silence"},
          {89, "dtAuto_Synch_Non_Silenceable"},
          {90, "dtOutput_Future_Use3"},
          {101, "dtOutput_Future_Use14"},
          {102, "dtHeat_Smoke_Alarm"},
          {146, "dtSmoke_Verified_COMonitorNonLatch"}}},
        {EnumInfoOf<TDeviceModel>(), {{0, "INVALID_MODEL"}, {43, "Wexo_M43"}, {87, "Wexo2_M87"}}},
        {EnumInfoOf<TAddrACFailDelay>(), {{1, "fd1_hour"}}},
        {EnumInfoOf<TZoneType>(), {{2, "Monitor_nonLatching"}}},
        {EnumInfoOf<TppWaterFlowDelay>(), {{30, "wd150"}}},
        {EnumInfoOf<TTovraAutoSignalSilence>(), {{1, "si5"}}},
    };
    for (const Case &c : cases)
        for (const auto &[ordinal, name] : c.Names)
            EXPECT_EQ(c.Info.Name(ordinal), name) << name;
}

TEST(Enumerations, NamesMatchWithoutRegardToCaseAndReadBackAsDeclared)
{
    EXPECT_EQ(EnumValue<TTovraZoneType>(u"SZALARM"), TTovraZoneType::szAlarm);
    EXPECT_EQ(EnumName(EnumValue<TDeviceTypes>(u"DTREALY_SILENCE")), "dtRealy_Silence");
    // Prefixes belong to the names: the bare document form is no value.
    EXPECT_FALSE(FindEnumValue<TTovraZoneType>(u"Alarm").has_value());
    // FindEnumValue answers an unknown name with an empty optional, while EnumValue raises.
    // Neither trims the text, as the trailing space below shows.
    EXPECT_THROW(EnumValue<TTovraZoneType>(u"Alarm"), EConvertError);
    EXPECT_THROW(EnumValue<TTovraZoneType>(u""), EConvertError);
    EXPECT_THROW(EnumValue<TTovraZoneType>(u"szAlarm "), EConvertError);
    // The enumeration has four values. An ordinal beyond them gives an empty name instead of an
    // error.
    EXPECT_EQ(EnumName(TTovraZoneType(99)), QString());
}

// Every name is found in any letter case, and a name that holds a letter beyond ASCII compares as
// QString compares it (which folds the Kelvin sign to a k).
TEST(Enumerations, EveryNameIsFoundInAnyLetterCase)
{
    for (const auto &[type, info] : DeclaredEnumerations())
        for (int i = 0; i < info->Count(); ++i) {
            // Case is changed on the whole name, and the result must lead back to the same index,
            // which also rules out an earlier name matching first.
            const QString name = info->Name(i);
            EXPECT_EQ(info->IndexOf(name.toUpper()), i) << type;
            EXPECT_EQ(info->IndexOf(name.toLower()), i) << type;
        }
    const TEnumInfo &panels = EnumInfoOf<TPanelType>();
    const int kelm = panels.IndexOf(u"KelmA");
    // Without this stop, a result of -1 would make the two comparisons with kelm below
    // meaningless.
    ASSERT_GE(kelm, 0);
    EXPECT_EQ(panels.IndexOf(u"\u212AelmA"), kelm);
    // A letter with a diacritic is not folded to its base letter, so nothing matches and the
    // result is -1.
    EXPECT_EQ(panels.IndexOf(u"Kelm\u00C4"), -1);
    EXPECT_EQ(panels.IndexOf(u"KelmB"), kelm + 1);
}

// TNoYes can be converted in two ways, by the general enumeration functions and by its own pair.
// Both must give the same texts and values, or a text written by one would not be read by the
// other.
TEST(Enumerations, NoYesFollowsTheFoundationsValues)
{
    EXPECT_EQ(EnumName(TNoYes::No), NoYesToStr(TNoYes::No));
    EXPECT_EQ(EnumName(TNoYes::Yes), NoYesToStr(TNoYes::Yes));
    EXPECT_EQ(EnumValue<TNoYes>(u"yes"), StrToNoYes("yes"));
}

} // namespace
} // namespace qorv
