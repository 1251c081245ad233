// Display order, marks, captions, limits, error texts and help pages.
#include "TestProps.h"

#include "FailureOf.h"

#include "foundation/Common.h"
#include "foundation/TovraFiles.h"

#include <gtest/gtest.h>

#include <QScopedValueRollback>
#include <QTemporaryDir>

#include <functional>

namespace qorv::test {
namespace {

// Walks the indexes 0 to GetPropertyCount() - 1, which cover only the rows currently shown, so one
// list comparison checks order and visibility together.
QStringList VisibleRows(const TPropBase &object)
{
    QStringList rows;
    for (int i = 0; i < object.GetPropertyCount(); ++i)
        rows.append(object.GetPropertyName(i));
    return rows;
}

TEST(VisibleList, DeclarationOrderAncestorsFirstWithoutHiddenRows)
{
    // TPropKinds alone shows eleven rows. Here Mask is missing, and Comment and Loop_Class, which
    // TPropKinds does not show, follow the ten others.
    TPropKindsChild object;
    EXPECT_EQ(VisibleRows(object), QStringList({"Title", "Count", "Port", "Enabled", "Correlation", "Zone_Type",
                                                "Voltage", "Reset_Inhibit", "Daylight_Saving_Time", "DST",
                                                "Comment", "Loop_Class"}));
    // Twelve rows make 0 to 11 the valid indexes, so 12 is the first one past the end. Both bad
    // indexes must throw rather than return an empty name.
    EXPECT_THROW(object.GetPropertyName(12), Exception);
    EXPECT_THROW(object.GetPropertyName(-1), Exception);
}

TEST(VisibleList, AnExplicitOrderShowsOnlyWhatItNamesOnceRebuilt)
{
    TPropKinds object;
    object.AddPropertyOrder("Voltage");
    // The row is listed later as "title", the spelling given here, and not as the declared
    // "Title".
    object.AddPropertyOrder("title");
    object.AddPropertyOrder("Count");
    EXPECT_EQ(object.GetPropertyCount(), 11) << "registering an order does not rebuild";
    // Hiding a row rebuilds the list, and only then does the registered order take effect: three
    // names were ordered, Count is now hidden, so two rows remain.
    object.HideProperty("Count");
    EXPECT_EQ(VisibleRows(object), QStringList({"Voltage", "title"}));
    int told = 0;
    object.OnPropertyListChanged = [&](TPropBase *) { ++told; };
    // Port is not in the explicit order, so hiding it leaves the list as it was and the event
    // stays silent. Voltage below is listed, so hiding it is reported.
    object.HideProperty("Port");
    EXPECT_EQ(told, 0) << "a row outside the order is not listed either way";
    object.HideProperty("Voltage");
    EXPECT_EQ(told, 1);
}

TEST(VisibleList, HidingCountsOnceAndTellsTheInspector)
{
    TPropKinds object;
    int told = 0;
    object.OnPropertyListChanged = [&](TPropBase *sender) {
        EXPECT_EQ(sender, &object);
        ++told;
    };
    object.HideProperty("Count");
    // Names match in any letter case, so this is the same row again and must not raise a second
    // notification.
    object.HideProperty("COUNT");
    EXPECT_EQ(told, 1) << "hiding a row that is hidden changes nothing";
    EXPECT_TRUE(object.IsHidden("count"));
    object.SetPropertyVisible("Count", true);
    EXPECT_FALSE(object.IsHidden("Count"));
    // A row shown again returns to its declared place, index 1 right after Title, and is not
    // appended at the end.
    EXPECT_EQ(VisibleRows(object).at(1), "Count");
    EXPECT_EQ(told, 2);
    object.SetPropertyVisible("Count", true);
    EXPECT_EQ(told, 2) << "showing a row that is shown changes nothing";
    // Only the first of these two calls changes anything, so the count goes from 2 to 3 and not to
    // 4.
    object.SetPropertyVisible("Count", false);
    object.SetPropertyVisible("Count", false);
    EXPECT_TRUE(object.IsHidden("Count"));
    EXPECT_EQ(told, 3);
    // This empties the list without raising OnPropertyListChanged, so code that relies on the
    // event does not learn of it.
    object.HideAllProperties();
    EXPECT_EQ(object.GetPropertyCount(), 0);
    EXPECT_EQ(told, 3) << "hiding everything is silent";
}

TEST(VisibleList, ASetterCanShowAndHideRows)
{
    TPropKinds object;
    object.SetDaylight_Saving_Time(TNoYes::No);
    EXPECT_FALSE(VisibleRows(object).contains("DST"));
    object.SetDaylight_Saving_Time(TNoYes::Yes);
    const QStringList rows = VisibleRows(object);
    // Checks presence and position at once: were DST still hidden, indexOf would give -1, which
    // cannot equal the other index plus one.
    EXPECT_EQ(rows.indexOf("DST"), rows.indexOf("Daylight_Saving_Time") + 1);
}

// The published properties that read as read-only, in declaration order.
QStringList ReadOnlyNames(const TPropBase &object)
{
    QStringList names;
    object.ListPublishedProperties(names);
    // Filters the published names rather than the visible rows, so the tests can compare the marks
    // with the whole class and not just with what is displayed.
    names.removeIf([&](const QString &name) { return !object.IsReadOnly(name); });
    return names;
}

TEST(Marks, AlwaysReadOnlyOutlivesSetAllWritable)
{
    TPropKinds object;
    // This mark is stronger than the one SetReadOnly gives. SetAllWritable clears Title but leaves
    // Count, and naming Count in SetWritable does not lift it either.
    object.SetAlwaysReadOnly("Count");
    object.SetReadOnly("Title");
    object.SetAllWritable();
    EXPECT_EQ(ReadOnlyNames(object), QStringList({"Count"}));
    EXPECT_TRUE(object.IsAlwaysReadOnly("count"));
    object.SetWritable("Count");
    EXPECT_EQ(ReadOnlyNames(object), QStringList({"Count"}));
}

TEST(Marks, SetAllReadOnlyMarksTheVisibleRowsOnly)
{
    TPropKinds object;
    // Mask must be hidden before SetAllReadOnly runs, because the call marks the rows shown at
    // that moment. That is why Mask is absent from the expected names.
    object.HideProperty("Mask");
    object.SetAllReadOnly();
    EXPECT_EQ(ReadOnlyNames(object), QStringList({"Title", "Count", "Port", "Enabled", "Correlation", "Zone_Type",
                                                  "Voltage", "Reset_Inhibit", "Daylight_Saving_Time", "DST"}));
    // A mark from SetAllReadOnly is an ordinary one, so a single property can be made writable
    // again.
    object.SetWritable("title");
    EXPECT_FALSE(object.IsReadOnly("Title"));
}

// Offering only some values is excluding all and including those, whatever the object excluded
// before, and an object that excluded something else is not given another's answer.
TEST(Marks, OfferingOnlyValuesIsExcludingAllAndIncludingThem)
{
    const TEnumInfo &voltages = EnumInfoOf<TTovraVoltage>();
    // Each offered value is a pair of lookup key and name. The two are entries 1 and 0 of the
    // enumeration, so the offer does not follow declaration order.
    const QList<TKeyedName> offered{{PropNameKey(voltages.Name(1)), voltages.Name(1)},
                                    {PropNameKey(u"vo120"), QStringLiteral("vo120")}};
    const auto excluded = [&](const TPropBase &Object) {
        QStringList names;
        for (int i = 0; i < voltages.Count(); ++i)
            if (Object.IsEnumValueExcluded("Voltage", voltages.Name(i)))
                names.append(voltages.Name(i));
        // Custom is not a name of the enumeration, so the loop above cannot find it and it needs a
        // question of its own.
        if (Object.IsEnumValueExcluded("Voltage", "Custom"))
            names.append("Custom");
        return names;
    };
    // Four histories an object may have before it is given the offer: none, a value outside the
    // enumeration excluded, an offered value excluded, and a different offer already made. The
    // index matters, since the check on Custom below expects it at entry 1 only.
    const std::vector<std::function<void(TPropBase &)>> before{
        [](TPropBase &) {},
        [](TPropBase &o) { o.ExcludeEnumValue("Voltage", "Custom"); },
        [&](TPropBase &o) { o.ExcludeEnumValue("Voltage", voltages.Name(1)); },
        [&](TPropBase &o) { o.OfferOnlyEnumValues("Voltage", {{PropNameKey(voltages.Name(2)), voltages.Name(2)}}); },
    };
    // The second round repeats every history after all the others have run, so an answer
    // remembered for one object and wrongly handed to another would show up as a difference.
    for (int round = 0; round < 2; ++round)
        for (std::size_t i = 0; i < before.size(); ++i) {
            // Both objects copy the same prototype and so start with equal exclusions. AssignFrom
            // has to carry these over, or Custom would not be excluded at index 1.
            TPropKinds prototype;
            before[i](prototype);
            TPropKinds offering, expected;
            offering.AssignFrom(prototype);
            expected.AssignFrom(prototype);
            // One object takes the combined call and the other the two separate steps. Excluding
            // must come before including, since the reverse order would exclude the offered values
            // again.
            offering.OfferOnlyEnumValues("Voltage", offered);
            expected.ExcludeAllEnumValues("Voltage");
            expected.IncludeEnumValues("Voltage", offered);
            EXPECT_EQ(excluded(offering), excluded(expected)) << round << " " << i;
            // ExcludeAllEnumValues covers the names of the enumeration only. It neither adds
            // Custom nor lifts an earlier exclusion of it, and the combined call has to behave the
            // same way.
            EXPECT_EQ(excluded(offering).contains("Custom"), i == 1) << round << " " << i;
            EXPECT_FALSE(offering.IsEnumValueExcluded("Voltage", "VO120"));
        }
}

TEST(Marks, ExcludedAndSortedValues)
{
    TPropKinds object;
    // Excluding all and then including one value leaves that value alone on offer. VO120 is entry
    // 0, hence the expectation i != 0 in the loop.
    object.ExcludeAllEnumValues("Voltage");
    object.IncludeEnumValue("voltage", "VO120");
    const TEnumInfo &voltages = EnumInfoOf<TTovraVoltage>();
    for (int i = 0; i < voltages.Count(); ++i)
        EXPECT_EQ(object.IsEnumValueExcluded("Voltage", voltages.Name(i)), i != 0) << i;
    // On Title the call is accepted and has no visible effect, unlike a call with an unknown
    // property name, which throws.
    object.ExcludeAllEnumValues("Title");
    EXPECT_FALSE(object.IsEnumValueExcluded("Title", ""));
    object.SetEnumSorted("Zone_Type", true);
    EXPECT_TRUE(object.IsEnumSorted("zone_type"));
    object.SetEnumSorted("Zone_Type", false);
    EXPECT_FALSE(object.IsEnumSorted("Zone_Type"));
    object.SetSecret("Title");
    EXPECT_TRUE(object.IsSecret("TITLE"));
    EXPECT_FALSE(object.IsSecret("Count"));
}

TEST(Limits, DefaultsWhenNothingIsRegistered)
{
    TPropKinds object;
    // The default minimum lies far below zero, so a length check against it can never find a text
    // too short.
    EXPECT_EQ(object.GetMinLength("Title"), -2147483647);
    // The second argument is the fallback returned when no maximum is registered. The caller thus
    // decides what "no limit" means.
    EXPECT_EQ(object.GetMaxLength("Title", 0), 0);
    EXPECT_EQ(object.GetMaxLength("Title", 40), 40);
    // The defaults 0 and 0 look the same as registered limits of 0. HasValueRange below is what
    // tells the two cases apart.
    EXPECT_EQ(object.GetMinValue("Count"), 0);
    EXPECT_EQ(object.GetMaxValue("Count"), 0);
    EXPECT_FALSE(object.HasLengthLimit("Title"));
    EXPECT_FALSE(object.HasValueRange("Count"));
    EXPECT_EQ(object.GetEditorKind("Title"), 0);
}

TEST(Limits, AMinimumWithoutMaximumMakesEveryPositiveValueTooLarge)
{
    TPropKinds object;
    // A minimum alone already counts as a range, while the maximum still reads 0. A caller
    // comparing with both ends therefore finds 1 too large until SetMaxValue is called as well.
    object.SetMinValue("Count", 0);
    ASSERT_TRUE(object.HasValueRange("Count"));
    EXPECT_EQ(object.GetMaxValue("Count"), 0);
    for (int value : {1, 5, 255})
        EXPECT_GT(value, object.GetMaxValue("Count")) << value;
    object.SetMaxLength("title", 32);
    // Both spellings name one property, so 20 replaces 32 and no second limit is kept.
    object.SetMaxLength("Title", 20);
    EXPECT_TRUE(object.HasLengthLimit("TITLE"));
    EXPECT_EQ(object.GetMaxLength("Title", 0), 20);
    // Registering a maximum length leaves the minimum at its default.
    EXPECT_EQ(object.GetMinLength("Title"), -2147483647);
    object.SetEditorKind("Title", 16);
    EXPECT_EQ(object.GetEditorKind("TITLE"), 16);
}

TEST(ErrorTexts, OneTextPerPropertyAndCodeInAnyLetterCase)
{
    TPropKinds object;
    object.SetErrorText("Count", 1, "first");
    // The text is stored under property and code together. The same pair in another letter case
    // replaces the first text, while code 2 keeps its own.
    object.SetErrorText("count", 1, "replaced");
    object.SetErrorText("Count", 2, "above");
    EXPECT_EQ(object.GetErrorText("COUNT", 1), "replaced");
    EXPECT_EQ(object.GetErrorText("Count", 2), "above");
    // A code or property without a text gives an empty one and no exception, so a caller can test
    // for it.
    EXPECT_EQ(object.GetErrorText("Count", 0), "");
    EXPECT_EQ(object.GetErrorText("Title", 1), "");
}

// A registration naming a property the class does not publish is a typo in a property set: it fails
// at once instead of registering nothing.
TEST(Registration, UnknownNamesThrowNamingClassAndName)
{
    // Each entry makes one registration call with the same misspelled name. A registration method
    // added to TPropBase needs an entry here to have its name check covered.
    const std::function<void(TPropBase &)> calls[] = {
        [](TPropBase &o) { o.AddPropertyOrder("Zone_Nmae"); },
        [](TPropBase &o) { o.SetPropCaption("Zone_Nmae", "Zone"); },
        [](TPropBase &o) { o.SetEnumCaption("Zone_Nmae", "szAlarm", "Alarm"); },
        [](TPropBase &o) { o.SetEditorKind("Zone_Nmae", 16); },
        [](TPropBase &o) { o.SetReadOnly("Zone_Nmae"); },
        [](TPropBase &o) { o.SetWritable("Zone_Nmae"); },
        [](TPropBase &o) { o.SetAlwaysReadOnly("Zone_Nmae"); },
        [](TPropBase &o) { o.ExcludeEnumValue("Zone_Nmae", "szAlarm"); },
        [](TPropBase &o) { o.IncludeEnumValue("Zone_Nmae", "szAlarm"); },
        [](TPropBase &o) { o.ExcludeAllEnumValues("Zone_Nmae"); },
        [](TPropBase &o) { o.SetEnumSorted("Zone_Nmae", true); },
        [](TPropBase &o) { o.HideProperty("Zone_Nmae"); },
        [](TPropBase &o) { o.SetPropertyVisible("Zone_Nmae", true); },
        [](TPropBase &o) { o.SetMaxLength("Zone_Nmae", 20); },
        [](TPropBase &o) { o.SetMinLength("Zone_Nmae", 1); },
        [](TPropBase &o) { o.SetMinValue("Zone_Nmae", 0); },
        [](TPropBase &o) { o.SetMaxValue("Zone_Nmae", 9); },
        [](TPropBase &o) { o.SetErrorText("Zone_Nmae", 0, "too long"); },
        [](TPropBase &o) { o.SetSecret("Zone_Nmae"); },
    };
    for (std::size_t i = 0; i < std::size(calls); ++i) {
        // Each call gets a new object, so no earlier registration can affect the result. The
        // lambdas see only a TPropBase, yet the message must name the actual class,
        // TPropKindsChild.
        TPropKindsChild object;
        EXPECT_EQ(FailureOf([&] { calls[i](object); }), "TPropKindsChild has no property \"Zone_Nmae\"") << i;
    }
}

TEST(Registration, QueriesOnUnknownNamesGiveTheDefaults)
{
    TPropKinds object;
    // With every visible row marked read-only, an unknown name must still read as writable: the
    // mark belongs to single properties and is not a state of the whole object.
    object.SetAllReadOnly();
    EXPECT_FALSE(object.IsHidden("Nope"));
    EXPECT_FALSE(object.IsReadOnly("Nope"));
    EXPECT_FALSE(object.IsSecret("Nope"));
    EXPECT_FALSE(object.IsEnumValueExcluded("Nope", "x"));
    EXPECT_EQ(object.GetEditorKind("Nope"), 0);
    EXPECT_EQ(object.GetMaxLength("Nope", 40), 40);
    EXPECT_EQ(object.GetMinLength("Nope"), TPropBase::NoMinLength);
    EXPECT_FALSE(object.HasValueRange("Nope"));
    EXPECT_EQ(object.GetErrorText("Nope", 0), "");
    // The caption of an unknown name is still formed by the usual rule, with underscores turned
    // into blanks.
    EXPECT_EQ(object.GetPropCaption("No_pe"), "No pe");
    EXPECT_EQ(object.GetEnumCaption("No_pe", "a_b"), "a b");
    // Although the caption of a_b was asked for just above, the text comes back unchanged. For an
    // unknown property no caption is remembered.
    EXPECT_EQ(object.EnumValueFromCaption("No_pe", "a b"), "a b");
}

TEST(Captions, UnderscoresShowAsBlanksAndAreRemembered)
{
    TPropKinds object;
    EXPECT_EQ(object.GetPropCaption("Zone_Type"), "Zone Type");
    EXPECT_EQ(object.GetPropCaption("Title"), "Title");
    // The default caption has already been read at this point, and the registered one must still
    // replace it.
    object.SetPropCaption("zone_type", "Type of Zone");
    EXPECT_EQ(object.GetPropCaption("Zone_Type"), "Type of Zone");
}

TEST(Captions, EnumerationCaptionsMapBackToTheirValues)
{
    TPropKinds object;
    // No caption of this property has been asked for yet, so the text comes back as it is.
    // GetEnumCaption then records the pair, and from there on the same caption leads to
    // Alarm_unverified. Code mapping a default caption back to its value must have fetched that
    // caption first.
    EXPECT_EQ(object.EnumValueFromCaption("Zone_Type", "Alarm unverified"), "Alarm unverified");
    EXPECT_EQ(object.GetEnumCaption("Zone_Type", "Alarm_unverified"), "Alarm unverified");
    EXPECT_EQ(object.EnumValueFromCaption("Zone_Type", "Alarm unverified"), "Alarm_unverified");
    EXPECT_EQ(object.EnumValueFromCaption("zone_type", "Alarm unverified"), "Alarm_unverified");
    EXPECT_EQ(object.EnumValueFromCaption("Zone_Type", "alarm unverified"), "alarm unverified")
        << "captions compare exactly";
    // Recorded captions belong to one property, so Voltage does not know the caption learned for
    // Zone_Type.
    EXPECT_EQ(object.EnumValueFromCaption("Voltage", "Alarm unverified"), "Alarm unverified");

    object.SetEnumCaption("Voltage", "vo120", "120");
    // The trailing blank is part of the caption and must survive, as the check on SZALARM shows.
    // Value names match in any letter case, captions do not.
    object.SetEnumCaption("Zone_Type", "szAlarm", "Alarm ");
    EXPECT_EQ(object.GetEnumCaption("VOLTAGE", "vo120"), "120");
    EXPECT_EQ(object.EnumValueFromCaption("Voltage", "120"), "vo120");
    EXPECT_EQ(object.GetEnumCaption("zone_type", "SZALARM"), "Alarm ");
    // A registered caption also loses its underscores.
    object.SetEnumCaption("Voltage", "vo240", "two_forty");
    EXPECT_EQ(object.GetEnumCaption("Voltage", "vo240"), "two forty");
}

TEST(Captions, ManyAtOnceMergeIntoRegisteredOnesAndLeaveOtherObjectsAlone)
{
    // The third entry names the first value again in capitals, so the table holds two values and
    // "one twenty" wins over "120".
    const QList<TEnumCaption> table =
        MakeEnumCaptions({{"vo120", "120"}, {"vo240", "240"}, {"VO120", "one twenty"}});
    TPropKinds fresh, registered;
    fresh.SetEnumCaptions("Voltage", table);
    EXPECT_EQ(fresh.GetEnumCaption("Voltage", "vo120"), "one twenty") << "a name given twice keeps the last";
    EXPECT_EQ(fresh.EnumValueFromCaption("Voltage", "240"), "vo240");

    registered.SetEnumCaption("Voltage", "vo240", "old");
    // vo12 is the beginning of vo120 but a value of its own. Merging the table replaces vo240 and
    // must leave this caption alone.
    registered.SetEnumCaption("Voltage", "vo12", "twelve");
    registered.SetEnumCaptions("Voltage", table);
    EXPECT_EQ(registered.GetEnumCaption("Voltage", "vo240"), "240");
    EXPECT_EQ(registered.GetEnumCaption("Voltage", "vo12"), "twelve");

    // A change to one object's shared captions is its own.
    fresh.SetEnumCaption("Voltage", "vo240", "changed");
    TPropKinds other;
    other.SetEnumCaptions("Voltage", table);
    EXPECT_EQ(other.GetEnumCaption("Voltage", "vo240"), "240");
    // The bulk call is not in the table of the Registration test, so its check for unknown names
    // is covered here.
    EXPECT_THROW(other.SetEnumCaptions("Voltag", table), Exception);
}

TEST(Captions, TheM87ModelReadsP87InEditionFiveOnly)
{
    for (quint8 edition : {0, 3, 4, 5, 6}) {
        // EditionCode is shared by the whole program. The rollback restores it at the end of each
        // pass, even when a check throws, so later tests see the former edition.
        const QScopedValueRollback scope(EditionCode, edition);
        TPropKinds object;
        const QString expected = edition == 5 ? "P87" : "M87";
        EXPECT_EQ(object.GetEnumCaption("Title", "M87"), expected) << int(edition);
        // The exchange also applies to a caption registered explicitly. With edition 5, Wexo2_M87
        // reads P87 although M87 was given.
        object.SetEnumCaption("Title", "Wexo2_M87", "M87");
        EXPECT_EQ(object.GetEnumCaption("Title", "Wexo2_M87"), expected) << int(edition);
        // Only a caption that is exactly M87 is exchanged. A longer text starting with it stays
        // the same in each edition.
        EXPECT_EQ(object.GetEnumCaption("Title", "M87x"), "M87x");
    }
}

// Sets the folder and topic prefix from which GetHelpUrl builds an address. The folder ends in a
// backslash, as a file path would, and comes out with a forward slash.
class TPropHelpSample : public TPropKinds
{
public:
    TPropHelpSample()
    {
        FHelpFolder = QStringLiteral("Tovra\\");
        FHelpTopicPrefix = QStringLiteral("Panel_");
    }
};

TEST(HelpPages, TheTopicIsTheNameWithBlanksAsUnderscores)
{
    // Without a catalogue there is no help prefix, so the expected address can be written out in
    // full. The former pointer returns when the test ends.
    const QScopedValueRollback<TTovraFiles *> noCatalogue(TovraFiles, nullptr);
    TPropHelpSample object;
    // The first Panel_ is the topic prefix and the second comes from the name, whose blank became
    // an underscore.
    EXPECT_EQ(object.GetHelpUrl("Panel Name"), "its:Tovra/Panel_Panel_Name.HTM");
    // With neither folder nor prefix set, only the topic and its extension follow the scheme.
    TPropKinds bare;
    EXPECT_EQ(bare.GetHelpUrl("Brask_A"), "its:Brask_A.HTM");
}

TEST(HelpPages, TheAddressLiesUnderTheCataloguesHelpPrefix)
{
    QTemporaryDir dir;
    TTovraFiles files(dir.path());
    // Declared after files, so it is destroyed first and TovraFiles is restored before the object
    // it points to is gone.
    const QScopedValueRollback scope(TovraFiles, &files);
    TPropHelpSample object;
    const QString url = object.GetHelpUrl("Panel Name");
    // The catalogue's prefix goes between the scheme and the folder. The rest equals the address
    // built without a catalogue.
    EXPECT_EQ(url, "its:" + files.EmbeddedHelpPrefix() + "Tovra/Panel_Panel_Name.HTM");
}

} // namespace
} // namespace qorv::test
