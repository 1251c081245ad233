// Loop device objects: binding, fields, type changes, bases, copies and helpers.
#include "DeviceDatabaseFixture.h"

#include "foundation/Exception.h"
#include "panels/PropDetector.h"
#include "panels/PropModule.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QMap>
#include <QScopedValueRollback>

namespace qorv::test {
namespace {

// The owner's side of a device: fields by name, and what was reported.
struct TFieldOwner
{
    // Texts by property name; a name that was not seeded reads as an empty text, which the field
    // rules then have to cope with.
    QMap<QString, QString> Values;
    QStringList Told;

    // Installs a getter and a setter that work on this object through the captured pointer, so the
    // owner must stay in place as long as the device uses them. Detectors and other devices have
    // separate handler members, hence the branch.
    void Bind(TPropDevice &device)
    {
        auto get = [this](TPropDevice *, int, QString &text, const QString &name, int) {
            text = Values.value(name);
        };
        auto set = [this](TPropDevice *, int, const QString &text, const QString &name, int) {
            Told.append(name);
            Values[name] = text;
            return true;
        };
        if (device.IsDetector()) {
            device.OnGetDetectorField = get;
            device.OnSetDetectorField = set;
        } else {
            device.OnGetModuleField = get;
            device.OnSetModuleField = set;
        }
    }
};

TEST(Device, TypeChangesRunTheirRuleOnlyForANewValue)
{
    TPropDetector device;
    TFieldOwner owner;
    owner.Values["Device_Type"] = "dtRemote_Drill";
    owner.Values["Zone"] = "0";
    owner.Bind(device);

    device.SetDevice_Type(TDeviceTypes::dtRemote_Drill);
    EXPECT_EQ(device.Zone(), 0);
    owner.Told.clear();
    // Zone 5 is the marker: the rule for a changed type sets the zone to 0, so a 5 that survives
    // shows that the rule was skipped.
    device.SetZone(5);
    device.SetDevice_Type(TDeviceTypes::dtRemote_Drill);
    EXPECT_EQ(owner.Told, QStringList({"Zone", "Device_Type"})) << "the same value is reported again";
    EXPECT_EQ(device.Zone(), 5) << "but the type rule does not run";

    device.SetOperation(TDeviceTypes::dtUnlatchOutputs);
    EXPECT_EQ(device.Zone(), 0);

    // A veto stores and reports nothing; a value pulled from the owner is never vetoed.
    int asked = 0;
    device.OnBeforeTypeChange = [&](TPropDevice *, TDeviceTypes, bool &cancel) {
        ++asked;
        cancel = true;
    };
    owner.Told.clear();
    device.SetDevice_Type(TDeviceTypes::dtSmoke);
    EXPECT_TRUE(owner.Told.isEmpty());
    EXPECT_EQ(owner.Values["Device_Type"], "dtRemote_Drill");
    // The text changes behind the device's back, so the next read has to take it over. The count
    // stays at 1, from the refused call, because reading does not ask the handler.
    owner.Values["Device_Type"] = "dtHeat";
    EXPECT_EQ(device.Device_Type(), TDeviceTypes::dtHeat);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(device.OnBeforeTypeChange) << "re-attached after the read";
}

TEST(Device, FieldsFollowTheirTextRules)
{
    TPropModule device;
    TFieldOwner owner;
    owner.Bind(device);

    // Reading accepts the lower-case text, writing false gives upper case, and a text like "yes"
    // counts as false. The flag also steers visibility: Coder1 is hidden while it is false.
    owner.Values["IsInput"] = "true";
    EXPECT_TRUE(device.IsInput());
    owner.Values["IsInput"] = "yes";
    EXPECT_FALSE(device.IsInput());
    device.SetIsInput(false);
    EXPECT_EQ(owner.Values["IsInput"], "FALSE");
    EXPECT_TRUE(device.IsHidden("Coder1"));
    device.SetIsInput(true);
    EXPECT_FALSE(device.IsHidden("Coder1"));

    {
        // A default-constructed locale is a copy of the current default, kept to put it back.
        // German writes a decimal comma, so "38000.5" proves that the text does not depend on the
        // locale.
        const QLocale previous;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        device.SetProduction_Date(38000.5);
        EXPECT_EQ(owner.Values["Production_Date"], "38000.5");
        EXPECT_EQ(device.Production_Date(), 38000.5);
        QLocale::setDefault(previous);
    }

    // Unreadable texts are treated differently by field: an empty parent address throws, a bad
    // family type keeps the last value set, 12, and a bad DevTypeListID gives 0.
    owner.Values["Parent_Address"] = "";
    EXPECT_THROW(device.Parent_Address(), EConvertError);
    owner.Values["State_Bits"] = "4294967295";
    EXPECT_EQ(device.State_Bits(), 4294967295u);

    device.SetFamily_Type(12);
    owner.Values["Family_Type"] = "x";
    EXPECT_EQ(device.Family_Type(), 12);
    owner.Values["DevTypeListID"] = "x";
    EXPECT_EQ(device.DevTypeListID(), 0);
    device.SetMapped(true);
    EXPECT_EQ(owner.Values["Mapped"], "Yes");
    owner.Values["Mapped"] = "maybe";
    EXPECT_TRUE(device.Mapped()) << "a text other than No or Yes keeps the cached value";
    owner.Values["Mapped"] = "NO";
    EXPECT_FALSE(device.Mapped());

    device.SetByte_Pool("1");
    EXPECT_TRUE(owner.Told.contains("Byte_Pool"));

    // Without a handler the number does not count as used. With one, the property name still has
    // to match in case.
    EXPECT_FALSE(device.IsValueInUse("Serial_Number", "1234567890"));
    device.OnSerialInUse = [](TPropDevice *, const QString &) { return true; };
    EXPECT_TRUE(device.IsValueInUse("Serial_Number", "1234567890"));
    EXPECT_FALSE(device.IsValueInUse("serial_number", "1234567890"));
}

TEST(Device, APlainDeviceWorksWithoutOwner)
{
    // With no handlers attached, setters and getters work on the device's own values, and unset
    // fields give their defaults: ten zeros for the serial number and 96 for the byte pool.
    TPropDevice device;
    device.SetLoopNumber(2);
    device.SetDevice_Address(17);
    device.SetParent_Address(3);
    EXPECT_EQ(device.Device_Address(), 17);
    EXPECT_EQ(device.Parent_Address(), 3);
    EXPECT_FALSE(device.IsDetector());
    EXPECT_FALSE(device.IsModule());
    EXPECT_EQ(device.GetErrorText("Serial_Number", 0), "Serial number must be 10 digits");
    EXPECT_EQ(device.GetErrorText("Serial_Number", 3), "Duplicate Serial Number");
    EXPECT_EQ(device.GetErrorText("Coder2", 2), "Value must be between 0 and 99");
    EXPECT_EQ(device.GetPropCaption("Device_Address"), "Device Address");
    EXPECT_EQ(device.Serial_Number(), "0000000000");
    EXPECT_EQ(device.Byte_Pool(), QString(96, '0'));
}

TEST(Device, ANewDeviceHasItsEightRowsInDocumentOrder)
{
    TPropDetector device;
    const QStringList events = {"Active", "Alarm Verify", "Disable", "Maintenance Alert",
                                "Pre Alarm", "Test", "Trouble", "Active3"};
    // Paired by position with the events. Rows count from 1 and the lists from 0, so row i is
    // checked against entry i - 1.
    const QStringList cids = {"110", "118", "500", "393", "118", "614", "373", "200"};
    ASSERT_EQ(device.GetNotificationCount(), 8);
    for (int i = 1; i <= 8; ++i) {
        TPropNotification &row = device.GetNotification(i);
        EXPECT_EQ(row.Event(), events[i - 1]);
        EXPECT_EQ(row.CID(), cids[i - 1]);
        EXPECT_EQ(row.LCD(), TNoYes::Yes);
        EXPECT_EQ(row.Printer(), TNoYes::Yes);
        EXPECT_EQ(row.Telco_Account(), TTovraAccountType::atAccount_1);
        EXPECT_EQ(row.IP_Account(), "1,2,3,4,5,6,7,8");
        EXPECT_EQ(row.LoopNumber, 0);
        EXPECT_EQ(row.OwnerIndex, 0);
        EXPECT_EQ(row.RowIndex, i);
    }
    device.SetLoopNumber(2);
    device.SetDevice_Address(31);
    // Above, the rows said loop 0 and owner 0. After the loop, the address and this binding they
    // must carry 2 and 31, which is how a row leads back to its device.
    device.BindRowGetters([](TPropBase *, const QString &, QString &) {});
    EXPECT_EQ(device.GetNotification(8).LoopNumber, 2);
    EXPECT_EQ(device.GetNotification(8).OwnerIndex, 31);
}

TEST(Device, Helpers)
{
    // The start is the lower of the address and its partner, whichever side the partner is on: 11
    // with parent 10 gives 10, and 10 with parent 11 stays 10. A partner of 0 means none, so 5
    // stays 5.
    const struct { int address, parent, child, start; } cases[] = {
        {11, 10, 0, 10}, {10, 11, 0, 10}, {11, 0, 10, 10}, {5, 0, 0, 5}};
    for (const auto &c : cases)
        EXPECT_EQ(PairStartAddress(c.address, c.parent, c.child), c.start);

    QByteArray bytes("\x0A\xFF", 2);
    QBuffer stream(&bytes);
    ASSERT_TRUE(stream.open(QIODevice::ReadOnly));
    EXPECT_EQ(StreamToHex(stream), "0AFF");
    // The first call read to the end and the helper does not rewind, so nothing is left.
    EXPECT_EQ(StreamToHex(stream), "");

    TPropDetector device;
    device.SetCorrelation_IN2("5");
    device.SetSecZone(3);
    ResetCorrelationIn2ForDeviceType(device, 4);
    ResetSecZoneForDeviceType(device, 4);
    EXPECT_EQ(device.Correlation_IN2(), "5");
    ResetCorrelationIn2ForDeviceType(device, 16);
    ResetSecZoneForDeviceType(device, 16);
    EXPECT_EQ(device.Correlation_IN2(), "0");
    EXPECT_EQ(device.SecZone(), 0);
}

TEST(Device, HelpPagesOfTheModelFollowItsCaption)
{
    // The rollback restores the edition from before the test, even though the value is assigned
    // directly further down.
    const QScopedValueRollback edition(EditionCode, quint8(5));
    TPropModule device;
    device.SetModel(TDeviceModel::Wexo2_M87);
    device.SetEnumCaption("Model", "Wexo2_M87", "M87");
    EXPECT_TRUE(device.GetHelpUrl("Model").endsWith("Tovra/Device_Model_P87.HTM"));
    EXPECT_TRUE(device.GetHelpUrl("Device_Type").endsWith("Tovra/Device_Device_Type_M87.HTM"));
    EXPECT_TRUE(device.GetHelpUrl("Zone").endsWith("Tovra/Device_Zone.HTM"));

    // Other editions keep "M87".
    EditionCode = 4;
    EXPECT_TRUE(device.GetHelpUrl("Model").endsWith("Tovra/Device_Model_M87.HTM"))
        << device.GetHelpUrl("Model").toStdString();
}

TEST(Detector, TheBaseDecidesWhatFollowsIt)
{
    TPropDetector detector;
    EXPECT_EQ(detector.GetPropCaption("Follow_Option"), "   Follow");
    EXPECT_EQ(detector.GetPropCaption("Latched"), "   Latched");
    EXPECT_EQ(detector.GetPropCaption("Alt_Pre_Alarm"), "Alt PreAlarm");
    EXPECT_EQ(detector.GetPropCaption("AltOperation"), "Alt Operation");

    // The base steers both the visible fields and the allowed follow options: a sounder allows the
    // riser option and hides Latched, a relay does the reverse.
    detector.SetBase(TWexoBaseType::Sounder);
    EXPECT_FALSE(detector.IsEnumValueExcluded("Follow_Option", "foFollow_Riser"));
    EXPECT_TRUE(detector.IsHidden("Latched"));
    EXPECT_FALSE(detector.IsHidden("Follow_Option"));

    detector.SetLatched(TNoYes::Yes);
    detector.SetBase(TWexoBaseType::Relay);
    EXPECT_TRUE(detector.IsEnumValueExcluded("Follow_Option", "foFollow_Riser"));
    EXPECT_FALSE(detector.IsHidden("Latched"));
    EXPECT_EQ(detector.Latched(), TNoYes::Yes) << "a relay base keeps it";
    EXPECT_TRUE(detector.IsOutput());

    // Set again before each further change, because following the head or the riser clears the
    // output groups, while following the alarm keeps them.
    detector.SetCorrelation_OUT("7");
    detector.SetFollow_Option(TWexoBaseFollowOption::foFollow_Alarm);
    EXPECT_EQ(detector.Correlation_OUT(), "7");
    detector.SetFollow_Option(TWexoBaseFollowOption::foFollow_Head);
    EXPECT_EQ(detector.Correlation_OUT(), "0");
    detector.SetCorrelation_OUT("7");
    detector.SetFollow_Option(TWexoBaseFollowOption::foFollow_Riser);
    EXPECT_EQ(detector.Correlation_OUT(), "0");

    // A standard base takes away what the relay base offered: besides hiding the fields it resets
    // their values, so no stale output groups remain.
    detector.SetCorrelation_OUT("7");
    detector.SetBase(TWexoBaseType::Standard);
    EXPECT_TRUE(detector.IsHidden("Latched"));
    EXPECT_TRUE(detector.IsHidden("Follow_Option"));
    EXPECT_EQ(detector.Latched(), TNoYes::No);
    EXPECT_EQ(detector.Follow_Option(), TWexoBaseFollowOption::foFollow_None);
    EXPECT_EQ(detector.Correlation_OUT(), "0");
    EXPECT_FALSE(detector.IsOutput());

    // A refused base changes nothing.
    detector.OnBeforeBaseChange = [](TPropDevice *, TWexoBaseType, bool &cancel) { cancel = true; };
    detector.SetBase(TWexoBaseType::Relay);
    EXPECT_EQ(detector.Base(), TWexoBaseType::Standard);
}

TEST(Detector, CopiesKeepAConfiguredSounderBaseAndRefuseTheOtherClass)
{
    TPropDetector mapped, configured;
    mapped.SetBase(TWexoBaseType::Relay);
    mapped.SetSensitivity(TWexoSensitivity::sgLess);
    mapped.SetSerial_Number("1203456786");
    configured.SetBase(TWexoBaseType::Sounder);
    // The copy goes from the object to the argument. A sounder base in the target survives while
    // the other fields are taken over; an isolator base is replaced by the relay of the source.
    mapped.CopyDeviceFields(&configured);
    EXPECT_EQ(configured.Base(), TWexoBaseType::Sounder);
    EXPECT_EQ(configured.Sensitivity(), TWexoSensitivity::sgLess);
    EXPECT_EQ(configured.Serial_Number(), "1203456786");

    configured.SetBase(TWexoBaseType::Isolator);
    mapped.CopyDeviceFields(&configured);
    EXPECT_EQ(configured.Base(), TWexoBaseType::Relay);

    TPropModule module;
    TFieldOwner owner;
    owner.Bind(module);
    // Detector and module refuse each other in both directions, and the refusal comes before the
    // first write, as the owner's empty list shows. A null target does not throw.
    EXPECT_THROW(mapped.CopyDeviceFields(&module), Exception);
    EXPECT_THROW(TPropModule().CopyDeviceFields(&configured), Exception);
    EXPECT_TRUE(owner.Told.isEmpty()) << "nothing was written";
    mapped.CopyDeviceFields(nullptr);
}

TEST(Module, MovingBetweenInputsAndOutputsCarriesTheGroups)
{
    TBuiltinDatabase database(4);
    TPropModule module;
    module.SetPanelModelID(41);
    module.SetDevice_Type(TDeviceTypes::dtSmoke);
    // The groups are hexadecimal masks. Turning the input into an output merges them: 10 and 1
    // give 11, and the input mask is then 0.
    module.SetCorrelation_IN1("10");
    module.SetCorrelation_OUT("1");
    module.SetZone(3);

    // The owner's document already holds the new type's directions.
    module.SetIsInput(false);
    module.SetIs_output(true);
    module.SetDevice_Type(TDeviceTypes::dtRelay_Non_Silenceable);
    EXPECT_EQ(module.Correlation_OUT(), "11");
    EXPECT_EQ(module.Correlation_IN1(), "0");
    EXPECT_EQ(module.Zone(), 0);

    module.SetIsInput(true);
    module.SetIs_output(false);
    module.SetDevice_Type(TDeviceTypes::dtSmoke);
    EXPECT_EQ(module.Correlation_IN1(), "11");
    EXPECT_EQ(module.Correlation_OUT(), "0");
}

} // namespace
} // namespace qorv::test
