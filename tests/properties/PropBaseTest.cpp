// The binding protocol between a property object and its owner.
#include "TestProps.h"

#include <gtest/gtest.h>

namespace qorv::test {
namespace {

// Exercises how a property object and its owner exchange values as text. A getter asks the owner
// by name, converts the answer and stores it; a setter stores the value, reports it through
// OnChange and then calls OnValidate. Guards keep a pull from being reported as a change and a
// report from triggering a pull. The fixture binds a fake owner that records reports before each
// test, while the later suites use unbound objects for access by name, listing and AssignFrom.
// AssignFrom builds on all of this, since it copies values through the setters before it copies
// marks.
class PropBaseTest : public ::testing::Test
{
protected:
    TPropKinds Object;
    TFakeOwner Owner;
    void SetUp() override { Owner.Bind(Object); }
};

// The texts sit at the edges of their types: 65535 is the top of a 16-bit word, and -9000000000
// does not fit in 32 bits. The enumeration name arrives in small letters and still matches.
TEST_F(PropBaseTest, AGetterPullsTheOwnersValue)
{
    Owner.Values = {{"Title", "Zone 1"}, {"Count", "42"}, {"Zone_Type", "szwaterflow"},
                    {"Enabled", "True"},  {"Port", "65535"}, {"Mask", "-9000000000"}};
    EXPECT_EQ(Object.Title(), "Zone 1");
    EXPECT_EQ(Object.Count(), 42);
    EXPECT_EQ(Object.Zone_Type(), TTovraZoneType::szWaterFlow);
    EXPECT_TRUE(Object.Enabled());
    EXPECT_EQ(Object.Port(), 65535);
    EXPECT_EQ(Object.Mask(), -9000000000LL);
    EXPECT_TRUE(Owner.Changes.isEmpty()) << "a pulled value is never reported back";
}

// An owner that does not know a name leaves the text empty. For a text property that is a value
// like any other, so Title becomes empty. An empty text converts to no number and no enumeration
// value, so Count stays 5 and Zone_Type stays szSupervisory.
TEST_F(PropBaseTest, ANameTheOwnerIgnoresReadsEmptyForTextAndThePreviousValueOtherwise)
{
    Owner.Values = {{"Title", "old"}, {"Count", "5"}, {"Zone_Type", "szSupervisory"}};
    ASSERT_EQ(Object.Title(), "old");
    ASSERT_EQ(Object.Count(), 5);
    ASSERT_EQ(Object.Zone_Type(), TTovraZoneType::szSupervisory);
    Owner.Values.clear();
    EXPECT_EQ(Object.Title(), "");
    EXPECT_EQ(Object.Count(), 5);
    EXPECT_EQ(Object.Zone_Type(), TTovraZoneType::szSupervisory);
}

TEST_F(PropBaseTest, ATextThatDoesNotConvertKeepsThePreviousValue)
{
    // The previous value is one pulled before, not the field's initial value, so a failed pull
    // that resets the field shows.
    const struct
    {
        const char *Name;
        const char *Good;
        // Each text is refused for its own reason: 65536 is one above the range of Port, "Yes" is
        // no Boolean name, "0x10" is not decimal, and "Alarm" and "240" lack the prefix of their
        // enumeration.
        const char *Bad;
    } cases[] = {{"Count", "12", "12a"},          {"Count", "-3", ""},        {"Port", "80", "65536"},
                 {"Port", "80", "-1"},            {"Enabled", "True", "Yes"}, {"Zone_Type", "szWaterFlow", "Alarm"},
                 {"Mask", "77", "0x10"},          {"Voltage", "vo240", "240"}};
    for (const auto &c : cases) {
        // The good value is pulled first, so the field holds something other than its initial
        // value when the bad text arrives.
        Owner.Values = {{c.Name, c.Good}};
        ASSERT_EQ(Object.GetPropText(c.Name), c.Good) << c.Name;
        Owner.Values = {{c.Name, c.Bad}};
        EXPECT_EQ(Object.GetPropText(c.Name), c.Good) << c.Name << "=" << c.Bad;
    }
    EXPECT_TRUE(Owner.Changes.isEmpty());
}

TEST_F(PropBaseTest, TheSameEnumerationNameInCapitalsIsAccepted)
{
    Owner.Values = {{"Zone_Type", "SZALARM"}};
    EXPECT_EQ(Object.Zone_Type(), TTovraZoneType::szAlarm);
    EXPECT_EQ(Object.GetPropText("Zone_Type"), "szAlarm");
}

// No setter compares the new value with the old one, so two calls with 3 give two reports. An
// owner that wants to skip repeated values has to compare them itself.
TEST_F(PropBaseTest, ASetterReportsTheValueAsTextEvenWhenItIsUnchanged)
{
    Object.SetCount(3);
    Object.SetCount(3);
    Object.SetEnabled(false);
    Object.SetZone_Type(TTovraZoneType::szWaterFlow);
    Object.SetVoltage(TTovraVoltage::vo110);
    Object.SetCorrelation("1F");
    EXPECT_EQ(Owner.Changes, QStringList({"Count=3", "Count=3", "Enabled=False", "Zone_Type=szWaterFlow",
                                          "Voltage=vo110", "Correlation=1F"}));
    EXPECT_EQ(Object.LastChangedName(), "Correlation");
}

// Setter and getter use "Reset_inhibit", while the published name is "Reset_Inhibit". With the
// published spelling in the owner's map the lookup finds nothing, the empty text does not convert,
// and riOff stays. With the accessor's spelling the pull succeeds. An owner that matches names
// exactly must therefore know the accessor's form.
TEST_F(PropBaseTest, TheOwnerSeesTheNameOfTheAccessorNotThePublishedOne)
{
    Object.SetReset_Inhibit(TTovraResetInhibit::riOff);
    EXPECT_EQ(Owner.Changes, QStringList{"Reset_inhibit=riOff"});
    Owner.Values = {{"Reset_Inhibit", "ri1_Minute"}};
    EXPECT_EQ(Object.Reset_Inhibit(), TTovraResetInhibit::riOff) << "the owner compares names exactly";
    Owner.Values = {{"Reset_inhibit", "ri1_Minute"}};
    EXPECT_EQ(Object.Reset_Inhibit(), TTovraResetInhibit::ri1_Minute);
}

// The field already holds 9 when the report goes out. If a read inside the handler asked the
// owner, its old "1" would overwrite the new value before it was accepted. For the same reason
// Title shows its untouched field, which is empty, and not "from owner".
TEST_F(PropBaseTest, WhileAChangeIsReportedReadsDoNotAskTheOwner)
{
    Owner.Values = {{"Title", "from owner"}, {"Count", "1"}};
    QString titleSeen;
    int countSeen = -1;
    Object.OnChange = [&](TPropBase *sender, const QString &, const QString &) {
        auto *o = static_cast<TPropKinds *>(sender);
        titleSeen = o->Title();
        countSeen = o->Count();
        return true;
    };
    Object.SetCount(9);
    EXPECT_EQ(Owner.Reads, 0);
    EXPECT_EQ(countSeen, 9);
    EXPECT_EQ(titleSeen, "");
}

TEST_F(PropBaseTest, APulledValueIsNeitherReportedNorValidated)
{
    int validations = 0;
    // The comma operator counts the call and then returns true, so the handler accepts everything
    // while recording that it ran.
    Object.OnValidate = [&](const void *, const QString &) { return ++validations, true; };
    // Daylight_Saving_Time is included because its setter also shows the DST row, an effect that
    // has to happen for a pulled value too.
    Owner.Values = {{"Count", "8"}, {"Daylight_Saving_Time", "Yes"}};
    EXPECT_EQ(Object.Count(), 8);
    EXPECT_EQ(Object.Daylight_Saving_Time(), TNoYes::Yes);
    EXPECT_TRUE(Owner.Changes.isEmpty());
    EXPECT_EQ(validations, 0);
    // The name is remembered before the pull is told apart from a change.
    EXPECT_EQ(Object.LastChangedName(), "Daylight_Saving_Time");
    // The setter's other effects still happen while a value is pulled.
    EXPECT_FALSE(Object.IsHidden("DST"));
}

// Changed passes on the verdict of the handler. With validation on change switched off, the
// handler is not called and the result is true even though the verdict is false, so the list ends
// with two names after three calls.
TEST_F(PropBaseTest, ChangedReturnsTheValidationResult)
{
    QStringList validated;
    bool verdict = false;
    Object.OnValidate = [&](const void *sender, const QString &name) {
        EXPECT_EQ(sender, &Object);
        validated.append(name);
        return verdict;
    };
    EXPECT_FALSE(Object.Changed("Count"));
    verdict = true;
    EXPECT_TRUE(Object.Changed("Count"));
    Object.SetValidateOnChange(false);
    verdict = false;
    EXPECT_TRUE(Object.Changed("Count"));
    EXPECT_EQ(validated, QStringList({"Count", "Count"}));
}

TEST_F(PropBaseTest, AValidateHandlerThatSetsAnotherPropertyIsNotReentered)
{
    QStringList validated;
    // The handler is taken off the object while it runs. A setter called inside it still reports
    // to the owner, so "Title=fixed" is recorded, but it starts no second validation that could
    // recurse without end.
    Object.OnValidate = [&](const void *, const QString &name) {
        validated.append(name);
        EXPECT_FALSE(Object.OnValidate) << "detached during its own call";
        if (name == "Count")
            Object.SetTitle("fixed");
        return true;
    };
    Object.SetCount(4);
    EXPECT_EQ(validated, QStringList{"Count"});
    EXPECT_EQ(Owner.Changes, QStringList({"Count=4", "Title=fixed"}));
    // Checked with an ASSERT, because the last step is meaningless if the handler was not put
    // back.
    ASSERT_TRUE(Object.OnValidate) << "attached again afterwards";
    Object.SetTitle("again");
    EXPECT_EQ(validated, QStringList({"Count", "Title"}));
}

// Through Changed, an exception in the handler counts as acceptance, and the result is true.
// Called directly, Validate passes the exception on. In both cases the handler must be put back,
// or one failure would switch validation off for good.
TEST_F(PropBaseTest, AValidateHandlerThatThrowsIsSwallowedAndStaysAttached)
{
    Object.OnValidate = [](const void *, const QString &) -> bool { throw std::runtime_error("boom"); };
    EXPECT_TRUE(Object.Changed("Count"));
    EXPECT_TRUE(Object.OnValidate);
    EXPECT_THROW(Object.Validate("Count"), std::runtime_error) << "a direct call lets it through";
    EXPECT_TRUE(Object.OnValidate);
}

TEST_F(PropBaseTest, AFailingOwnerKeepsTheStoredValueAndLaterReadsAskAgain)
{
    Owner.FailChanges = true;
    int validations = 0;
    Object.OnValidate = [&](const void *, const QString &) { return ++validations, false; };
    // Order shows here: the value is stored, then the owner throws, then the report ends. The
    // field keeps 11 although the owner never took it, and Changed answers true although the
    // handler would have said false.
    Object.SetCount(11);
    EXPECT_EQ(validations, 0) << "the failure ends the report before validation";
    EXPECT_TRUE(Object.Changed("Count"));
    // Removing the read handler exposes the stored field without asking the owner.
    Object.OnGetValue = nullptr;
    EXPECT_EQ(Object.Count(), 11);
    Owner.Bind(Object);
    Owner.Values = {{"Count", "12"}};
    EXPECT_EQ(Object.Count(), 12);
    // A read that fails keeps the last value, 12, and raises nothing to the caller.
    Owner.FailReads = true;
    EXPECT_EQ(Object.Count(), 12);
    // The guards are clear again: a later change is reported.
    Owner.FailChanges = false;
    Owner.Changes.clear();
    Object.SetCount(13);
    EXPECT_EQ(Owner.Changes, QStringList{"Count=13"});
}

// Without handlers a setter just stores, and Changed is true because nobody objects. 7 and
// szMonitor are the initial values of the test class.
TEST(PropBaseUnbound, WithoutAnOwnerGettersReturnFieldsAndSettersOnlyStore)
{
    TPropKinds object;
    EXPECT_EQ(object.Count(), 7);
    EXPECT_EQ(object.Zone_Type(), TTovraZoneType::szMonitor);
    object.SetTitle("kept");
    EXPECT_EQ(object.Title(), "kept");
    EXPECT_TRUE(object.Changed("Title"));
}

// Input may use any letter case, but reading back gives the declared spelling: "true" returns as
// "True" and "SZWATERFLOW" as "szWaterFlow". The value for Mask is the largest 64-bit signed
// number, so a detour through a narrower type or a double would alter it.
TEST(PropBaseText, PropertiesAreAddressedByNameInAnyCase)
{
    TPropKinds object;
    object.SetPropText("count", "-15");
    object.SetPropText("ENABLED", "true");
    object.SetPropText("zone_type", "SZWATERFLOW");
    object.SetPropText("Mask", "9223372036854775807");
    EXPECT_EQ(object.Count(), -15);
    EXPECT_EQ(object.GetPropText("Count"), "-15");
    EXPECT_EQ(object.GetPropText("Enabled"), "True");
    EXPECT_EQ(object.GetPropText("Zone_Type"), "szWaterFlow");
    EXPECT_EQ(object.GetPropText("MASK"), "9223372036854775807");
    EXPECT_EQ(object.GetPropText("Daylight_Saving_Time"), "No");
}

// Unlike a pull, which quietly keeps the old value, setting by name raises. The caller supplied
// the text and has to learn that it was refused. The last line confirms that a refused text leaves
// Count at its initial 7.
TEST(PropBaseText, BadNamesAndTextsRaise)
{
    TPropKinds object;
    EXPECT_THROW(object.SetPropText("Count", "x"), EConvertError);
    EXPECT_THROW(object.SetPropText("Port", "70000"), EConvertError);
    EXPECT_THROW(object.SetPropText("Enabled", "Yes"), EConvertError);
    EXPECT_THROW(object.SetPropText("Zone_Type", "Alarm"), EConvertError);
    EXPECT_THROW(object.SetPropText("NoSuchProperty", "1"), Exception);
    EXPECT_THROW(object.GetPropText("NoSuchProperty"), Exception);
    EXPECT_THROW(object.SetPropText("DST", "Yes"), Exception) << "no setter";
    EXPECT_EQ(object.GetPropText("DST"), "No");
    EXPECT_EQ(object.Count(), 7);
}

TEST(PropBaseList, PublishedPropertiesComeAncestorsFirstInDeclarationOrder)
{
    TPropKindsChild object;
    QStringList names{"already here"};
    // The list is extended and not replaced, so callers that want only these names must pass an
    // empty one.
    object.ListPublishedProperties(names);
    EXPECT_EQ(names, QStringList({"already here", "Title", "Count", "Mask", "Port", "Enabled", "Correlation",
                                  "Zone_Type", "Voltage", "Reset_Inhibit", "Daylight_Saving_Time", "DST",
                                  "Comment", "Loop_Class"}));
    // The object's name, tag and event callbacks are no published properties.
    object.SetName("Zone_1");
    object.SetTag(3);
    // FindProperty gives a null pointer for an unknown name. The members tested here exist in C++
    // but are not registered as properties.
    EXPECT_FALSE(object.FindProperty(u"Name"));
    EXPECT_FALSE(object.FindProperty(u"Tag"));
    EXPECT_FALSE(object.FindProperty(u"OnChange"));
    EXPECT_EQ(object.FindProperty(u"loop_class")->Kind, TPropKind::Enumeration);
    EXPECT_EQ(object.FindProperty(u"Correlation")->Kind, TPropKind::WideString);
    EXPECT_EQ(object.FindProperty(u"Port")->Kind, TPropKind::Word);
    // A Boolean carries value names like an enumeration, with "True" at index 1.
    EXPECT_EQ(object.FindProperty(u"Enabled")->Enum->Name(1), "True");
}

// Both objects are of the same derived class and start unbound. A test binds the owner only where
// it needs the reports.
class AssignFromTest : public ::testing::Test
{
protected:
    TPropKindsChild Source, Target;
    TFakeOwner Owner;
};

TEST_F(AssignFromTest, CopiesEveryValueThroughTheSettersAndReportsEach)
{
    Source.SetTitle("proto");
    Source.SetCount(21);
    Source.SetZone_Type(TTovraZoneType::szWaterFlow);
    Source.SetDaylight_Saving_Time(TNoYes::Yes);
    Source.SetLoop_Class(TClassType::A);
    // Bound after the source is filled and before the copy, so the owner records the reports of
    // AssignFrom alone.
    Owner.Bind(Target);
    Target.AssignFrom(Source);
    // From here on the getters show what was stored, without asking the owner.
    Target.OnGetValue = nullptr;
    EXPECT_EQ(Target.Title(), "proto");
    EXPECT_EQ(Target.Count(), 21);
    EXPECT_EQ(Target.Zone_Type(), TTovraZoneType::szWaterFlow);
    EXPECT_EQ(Target.Loop_Class(), TClassType::A);
    // The class publishes 13 properties; leaving out DST gives 12 reports.
    EXPECT_EQ(Owner.Changes.size(), 12) << "every property but DST, which has no setter";
    EXPECT_TRUE(Owner.Changes.contains("Reset_inhibit=riOff"));
    EXPECT_EQ(Owner.Changes.last(), "Loop_Class=A");
}

TEST_F(AssignFromTest, CopiesCaptionsAndMarksButNotKindsLimitsTextsOrOrder)
{
    Source.SetPropCaption("Title", "Zone Title");
    Source.SetEnumCaption("Zone_Type", "szAlarm", "Alarm");
    Source.SetReadOnly("Count");
    Source.SetAlwaysReadOnly("Port");
    Source.HideProperty("Title");
    Source.ExcludeEnumValue("Voltage", "vo240");
    Source.SetEnumSorted("Zone_Type", true);
    Source.SetEditorKind("Title", 16);
    Source.SetMaxLength("Title", 32);
    Source.SetErrorText("Title", 0, "too long");
    Source.AddPropertyOrder("Count");
    Source.RebuildPropertyList();
    // These two marks exist only on the target. They must be gone afterwards, which shows that the
    // copy replaces the target's marks instead of merging with them.
    Target.SetPropCaption("Comment", "dropped");
    Target.HideProperty("Comment");

    Target.AssignFrom(Source);
    EXPECT_EQ(Target.GetPropCaption("Title"), "Zone Title");
    EXPECT_EQ(Target.GetPropCaption("Comment"), "Comment");
    EXPECT_EQ(Target.GetEnumCaption("Zone_Type", "szAlarm"), "Alarm");
    EXPECT_TRUE(Target.IsReadOnly("Count"));
    EXPECT_TRUE(Target.IsAlwaysReadOnly("Port"));
    EXPECT_TRUE(Target.IsHidden("Title"));
    // No line here hides Mask; the mark comes with the class and is kept by the copy.
    EXPECT_TRUE(Target.IsHidden("Mask"));
    EXPECT_FALSE(Target.IsHidden("Comment"));
    EXPECT_TRUE(Target.IsEnumValueExcluded("Voltage", "vo240"));
    EXPECT_TRUE(Target.IsEnumSorted("Zone_Type"));
    EXPECT_EQ(Target.GetEditorKind("Title"), 0);
    EXPECT_FALSE(Target.HasLengthLimit("Title"));
    EXPECT_EQ(Target.GetErrorText("Title", 0), "");
    // The visible list is rebuilt from the copied marks and this object's own (empty) order; reading
    // the source's Daylight_Saving_Time (No) hid its DST row before the marks were copied.
    EXPECT_TRUE(Target.IsHidden("DST"));
    // Of 13 published properties, Title, Mask and DST are hidden, which leaves 10. With Title
    // gone, Count is the first.
    EXPECT_EQ(Target.GetPropertyCount(), 10);
    EXPECT_EQ(Target.GetPropertyName(0), "Count");
}

// After the copy, edits on either side must not reach the other, so the marks may not share
// changeable state. Both directions are tried: the target changes a caption and a visibility, the
// source adds an exclusion and a read-only mark.
TEST_F(AssignFromTest, ACopyAndItsSourceChangeTheirMarksApart)
{
    Source.SetEnumCaption("Zone_Type", "szAlarm", "Alarm");
    Source.HideProperty("Title");
    Target.AssignFrom(Source);
    // The value name is given in capitals and must replace the copied caption instead of adding a
    // second entry next to it.
    Target.SetEnumCaption("Zone_Type", "SZALARM", "Fire");
    Target.SetPropertyVisible("Title", true);
    Source.ExcludeEnumValue("Voltage", "vo240");
    Source.SetReadOnly("Count");

    EXPECT_EQ(Source.GetEnumCaption("Zone_Type", "szAlarm"), "Alarm");
    EXPECT_TRUE(Source.IsHidden("Title"));
    EXPECT_EQ(Target.GetEnumCaption("Zone_Type", "szAlarm"), "Fire");
    EXPECT_FALSE(Target.IsHidden("Title"));
    EXPECT_FALSE(Target.IsEnumValueExcluded("Voltage", "vo240"));
    EXPECT_FALSE(Target.IsReadOnly("Count"));
    // Showing Title again also rebuilds the row list, so it is back in first place ahead of Count.
    EXPECT_EQ(Target.GetPropertyName(0), "Title");
}

} // namespace
} // namespace qorv::test
