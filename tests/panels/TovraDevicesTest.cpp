// The loop devices of an addressable panel: the two lists, the devices' elements in the panel
// document, the field and row handlers, multi-address links and the checks over the devices.
#include "DeviceDatabaseFixture.h"
#include "PanelFixture.h"

#include "documents/DefaultTovraPanel.h"
#include "foundation/PanelCodings.h"
#include "panels/DeviceEditorHooks.h"
#include "panels/NotificationPresets.h"
#include "panels/PropDetector.h"
#include "panels/PropModule.h"
#include "panels/SerialKeys.h"
#include "panels/TovraModels.h"
#include "properties/Conversions.h"

#include <QDir>

#include <optional>

namespace qorv::test {

namespace {

class TovraDevicesTest : public PanelFixture
{
protected:
    // Optional because it can be made only in SetUp: the table folder comes from a virtual method,
    // and a call during construction of this base would not reach the override of a derived
    // fixture.
    std::optional<TBuiltinDatabase> Database;
    std::unique_ptr<TTovraPanel> Panel;

    void SetUp() override
    {
        // The tables have to be the process-wide instance before the panel opens, since devices
        // are copied from their prototypes. TearDown runs in the reverse order, so the panel goes
        // first, while the tables it worked with still exist.
        PanelFixture::SetUp();
        Database.emplace(4, TablesFolder());
        Panel = OpenPanel<TTovraPanel>(TPanelType::TarnD);
    }
    void TearDown() override
    {
        Panel.reset();
        Database.reset();
        PanelFixture::TearDown();
    }
    // A folder of built-in files whose "devicedb" holds the tables.
    virtual QString TablesFolder() { return BuiltinTablesRoot; }

    // Opens a panel of the wanted model from the default document and sets it to two loops, which
    // the tests address as 1 and 2.
    template <class P>
    std::unique_ptr<P> OpenPanel(TPanelType Model, const QString &Name = QStringLiteral("P1"))
    {
        auto panel = Open<P>(Name, ITovraPanel::BuildDefaultTovraPanelXml(Name, PanelTypeToStr(Model)));
        panel->Panel().SetNumber_of_Loops(TNumLoop::nl2);
        return panel;
    }

    TTovraDevices &Devices() { return Panel->Devices(); }
    // Puts one device on a loop through the panel's device list. With AddToDocument false it gets
    // no element in the document; the result is null when the tables hold no prototype for the
    // model.
    TPropDevice *Create(int Loop, int Address, TDeviceModel Model, bool AddToDocument = true)
    {
        return Devices().CreateDevice({Loop, Address, 1, AddToDocument, Ord(Model)});
    }
    ITovraPanel::IXMLLoop LoopElement(int Loop) { return Panel->Document().Devices().Loops().item(Loop - 1); }
    XmlElement Element(TPropDevice *Device) { return Devices().ElementOf(*Device); }
    QString Field(TPropDevice *Device, const QString &Name)
    {
        // A handler that leaves the text alone would show as "unset", which differs from an empty
        // answer.
        QString text = QStringLiteral("unset");
        Devices().DeviceFieldGetValue(*Device, Name, text);
        return text;
    }
};

// The device types a device offers, by value name.
QStringList OfferedTypes(TPropDevice &Device)
{
    QStringList offered;
    const TEnumInfo &types = EnumInfoOf<TDeviceTypes>();
    for (int i = 0; i < types.Count(); ++i)
        if (!Device.IsEnumValueExcluded(QStringLiteral("Device_Type"), types.Name(i)))
            offered.append(types.Name(i));
    return offered;
}

TEST(SerialKeys, KeysAndPartners)
{
    // The key holds 12 and 345678; the text is 12, then 0345678 padded to seven digits, then one
    // more digit, ten in total.
    const QString serial = FormatDeviceSerial(MakeSerialKey(12, 345678));
    EXPECT_EQ(serial, "1203456786");
    EXPECT_EQ(SerialNumberKey(serial), MakeSerialKey(12, 345678));
    // An empty serial number is the key 0, whereas letters or a text that is too short throw.
    EXPECT_EQ(SerialNumberKey(""), 0u);
    EXPECT_EQ(SerialKeyNumber(SerialNumberKey(serial)), 345678u);
    // Partners differ by one: 345678 leads to 345679, and from there back, so either serial number
    // of a pair finds the other.
    EXPECT_EQ(PartnerSerialNumber(serial), FormatDeviceSerial(MakeSerialKey(12, 345679)));
    EXPECT_EQ(PartnerSerialNumber(PartnerSerialNumber(serial)), serial);
    EXPECT_THROW(SerialNumberKey("12AB456786"), EConvertError);
    EXPECT_THROW(SerialNumberKey("1"), EConvertError);
}

TEST(NotificationPresets, ClassesAndDeviceTypes)
{
    struct Case
    {
        int Type;
        const char *Account, *IPAccount, *Printer, *LCD, *CID;
    };
    const Case cases[] = {
        {0, "Account_1", "255", "Yes", "Yes", "110"}, {4, "Account_1", "255", "Yes", "Yes", "111"},
        {3, "None", "0", "Yes", "Yes", "140"},        {18, "None", "0", "No", "No", "305"},
        {21, "None", "0", "Yes", "Yes", "301"},       {60, "Account_1", "255", "Yes", "Yes", "373"},
        {105, "Account_1", "255", "Yes", "Yes", "162"}, {106, "Account_1", "255", "Yes", "Yes", "200"},
        {2, "Account_1", "255", "Yes", "Yes", "200"}, {255, "Account_1", "255", "Yes", "Yes", "373"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Type);
        TNotificationPreset preset;
        DefaultNotificationByDeviceType(c.Type, preset);
        EXPECT_EQ(preset.Account, c.Account);
        EXPECT_EQ(preset.IPAccount, c.IPAccount);
        EXPECT_EQ(preset.Printer, c.Printer);
        EXPECT_EQ(preset.LCD, c.LCD);
        EXPECT_EQ(preset.CID, c.CID);
        EXPECT_EQ(preset.Code1, "00");
    }
    TNotificationPreset preset;
    DefaultNotificationByClass(9, preset);
    EXPECT_EQ(preset.Account, "None");
    EXPECT_EQ(preset.CID, "200");
    DefaultNotificationByClass(7, preset);
    EXPECT_EQ(preset.CID, "614");
}

TEST_F(TovraDevicesTest, ListsFollowTheAddressAndLookUpExactly)
{
    // Created out of order and joined by a fourth device of another model, to show that DeviceAt
    // orders the whole loop by address: 5, 7, 12, 100.
    for (int address : {5, 100, 12})
        ASSERT_TRUE(Create(1, address, TDeviceModel::Wexo_M01));
    ASSERT_TRUE(Create(1, 7, TDeviceModel::Wexo_M09));
    EXPECT_EQ(Devices().DeviceCount(1), 4);
    EXPECT_EQ(Devices().DeviceCount(2), 0);
    EXPECT_EQ(Devices().DetectorCount(1) + Devices().ModuleCount(1), 4);
    QList<int> order;
    for (int i = 0; i < Devices().DeviceCount(1); ++i)
        order.append(Devices().DeviceAt(1, i)->Device_Address());
    EXPECT_EQ(order, (QList<int>{5, 7, 12, 100}));
    const std::vector<TPropDevice *> walked = Devices().Devices(1);
    ASSERT_EQ(walked.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(walked[size_t(i)], Devices().DeviceAt(1, i));
    EXPECT_TRUE(Devices().Devices(2).empty());
    // Positions run from 0 to 3; one step outside either end gives null instead of failing.
    EXPECT_EQ(Devices().DeviceAt(1, -1), nullptr);
    EXPECT_EQ(Devices().DeviceAt(1, 4), nullptr);
    int index = -1;
    EXPECT_TRUE(Devices().FindDeviceIndex(1, 12, index));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(Devices().DeviceExists(1, 13));
    EXPECT_EQ(Devices().DeviceByAddress(1, 100)->Name(), "Device_1_100");

    TPropDevice *device = Devices().DeviceByAddress(1, 12);
    device->SetSerial_Number("12ab000000");
    device->SetShort_Address(77);
    EXPECT_EQ(Devices().DeviceBySerial(1, "12ab000000"), device);
    EXPECT_EQ(Devices().DeviceBySerial(1, "12AB000000"), nullptr);
    EXPECT_EQ(Devices().DeviceByShortAddress(1, 77), device);
}

TEST_F(TovraDevicesTest, CreateReplacesTheDeviceAtItsAddressAndNeedsAPrototype)
{
    TPropDevice *first = Create(1, 20, TDeviceModel::Wexo_M01);
    ASSERT_TRUE(first);
    // A marker in the document: if the old element were reused for the new device, "old" would
    // still be there.
    Element(first).AddAttribute("MessageLine1", "old");
    ASSERT_EQ(LoopElement(1).Detectors().Count(), 1);

    TPropDevice *second = Create(1, 20, TDeviceModel::Wexo_M09);
    ASSERT_TRUE(second);
    EXPECT_EQ(Devices().DeviceCount(1), 1);
    EXPECT_EQ(Devices().DeviceByAddress(1, 20), second);
    // Detectors and modules are counted together because Wexo_M09 is a module and goes into the
    // other list; one element in total means the old one was removed.
    EXPECT_EQ(LoopElement(1).Detectors().Count() + LoopElement(1).Modules().Count(), 1);
    EXPECT_NE(Element(second).AttributeValue("MessageLine1"), "old");

    const QByteArray before = Panel->Document().OwnerDocument()->SaveToText();
    // No prototype exists for this model in the loaded tables. The refusal has to come before the
    // old device is removed, so both the device and the document text stay as they were.
    EXPECT_EQ(Create(1, 20, TDeviceModel::Tarn_M72_OPT), nullptr);
    EXPECT_EQ(Devices().DeviceByAddress(1, 20), second);
    EXPECT_EQ(Panel->Document().OwnerDocument()->SaveToText(), before);
}

TEST_F(TovraDevicesTest, ChangeDeviceAddressMovesEverything)
{
    TPropDevice *device = Create(1, 10, TDeviceModel::Wexo_M01);
    TPropDevice *pointing = Create(1, 30, TDeviceModel::Wexo_M01);
    pointing->SetNext_Address(10);
    device->SetShort_Address(5);
    Devices().ChangeDeviceAddress(*device, 20);

    EXPECT_EQ(Devices().DeviceByAddress(1, 20), device);
    EXPECT_EQ(Devices().DeviceByAddress(1, 10), nullptr);
    EXPECT_EQ(device->Name(), "Device_1_20");
    EXPECT_EQ(device->Device_Address(), 20);
    EXPECT_EQ(device->Start_Address(), 20);
    // The move sets the top bit of the short address and keeps its value, 5 becoming 0x80000005.
    // As a signed number that is negative, hence the cast.
    EXPECT_EQ(quint32(device->Short_Address()), 0x80000005u);
    EXPECT_EQ(Element(device).AttributeValue("Address"), "20");
    // The rows find their device by loop and address, so a row still holding 10 would read from
    // the wrong place.
    for (int r = 1; r <= device->GetNotificationCount(); ++r)
        EXPECT_EQ(device->GetNotification(r).OwnerIndex, 20);
    EXPECT_EQ(pointing->Next_Address(), 20);
    // The rows still find their device.
    EXPECT_EQ(device->GetNotification(1).CID(), "111");
}

TEST_F(TovraDevicesTest, TarnLoopCapacityAndTheOtherLines)
{
    auto tarn = OpenPanel<TPanelTarnD>(TPanelType::TarnD, "T1");
    int next = -1;
    EXPECT_FALSE(tarn->IsLoopFull(1, next));
    EXPECT_EQ(next, 1);
    // The next address is the highest one plus 1, 63 + 1 = 64, and not the first gap at 2.
    for (int address : {1, 40, 63})
        tarn->Devices().CreateDevice({1, address, 1, true, Ord(TDeviceModel::Wexo_M01)});
    EXPECT_FALSE(tarn->IsLoopFull(1, next));
    EXPECT_EQ(next, 64);
    tarn->Devices().CreateDevice({1, 64, 1, true, Ord(TDeviceModel::Wexo_M01)});
    EXPECT_TRUE(tarn->IsLoopFull(1, next));
    EXPECT_EQ(next, 65);

    auto gavy = OpenPanel<TPanelGavyB>(TPanelType::GavyB, "G1");
    for (int address = 1; address <= 127; ++address)
        gavy->Devices().CreateDevice({1, address, 1, false, Ord(TDeviceModel::Wexo_M01)});
    // Set back to -1 so that the 0 is known to be written by the call. With 127 devices this loop
    // is still not full.
    next = -1;
    EXPECT_FALSE(gavy->IsLoopFull(1, next));
    EXPECT_EQ(next, 0);
}

TEST_F(TovraDevicesTest, FieldPairs)
{
    TPropDevice *detector = Create(1, 10, TDeviceModel::Wexo_M01);
    TPropDevice *module = Create(1, 11, TDeviceModel::Wexo_M09);
    ASSERT_TRUE(detector && module && module->IsModule());
    const XmlElement d = Element(detector), m = Element(module);
    // Written straight into the elements, so the reads below show how the document's texts become
    // property texts: a prefix is added, Heat turning into dtHeat and Most into sgMost.
    d.AddAttribute("DeviceType", "Heat");
    m.AddAttribute("DeviceType", "Monitor");
    m.AddAttribute("Operation", "Smoke");
    d.AddAttribute("Sensitivity", "Most");
    d.AddAttribute("FollowOption", "Follow_Riser");
    d.AddAttribute("StartAddress", "");
    EXPECT_EQ(Field(detector, "Device_Type"), "dtHeat");
    EXPECT_EQ(detector->Device_Type(), TDeviceTypes::dtHeat);
    // For the module the operation is read from DeviceType: the answer is dtMonitor even though
    // the Operation attribute says Smoke.
    EXPECT_EQ(Field(module, "Operation"), "dtMonitor");
    EXPECT_EQ(Field(detector, "Sensitivity"), "sgMost");
    EXPECT_EQ(Field(detector, "Follow_Option"), "foFollow_Riser");
    EXPECT_EQ(Field(detector, "Start_Address"), "0");
    EXPECT_EQ(Field(detector, "Group"), "");

    struct Case
    {
        const char *Name;
        const char *Attribute;
        const char *Text;
        const char *Stored;
    };
    // Stored is what the attribute holds after the change: the type names lose their prefix, and
    // field and attribute names can differ, Level going to level and Next_Address to NextAddr.
    const Case cases[] = {
        {"Level", "level", "3", "3"},
        {"Next_Address", "NextAddr", "12", "12"},
        {"Card_Address", "CardAddr", "2", "2"},
        {"Device_Address", "Address", "11", "11"},
        {"Is_output", "IsOutput", "FALSE", "FALSE"},
        {"Device_Type", "DeviceType", "dtSmoke", "Smoke"},
        {"Operation", "Operation", "dtHeat", "Heat"},
        {"Pre_Alarm_Correlation", "PreAlarmCorrelation", "4", "4"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_TRUE(Devices().DeviceFieldChanged(*module, c.Name, c.Text));
        EXPECT_EQ(m.AttributeValue(c.Attribute), c.Stored);
        // The operation is written to its own attribute but read from DeviceType, so it cannot be
        // read back: after dtHeat the read would still follow the dtSmoke stored one case earlier.
        if (QLatin1String(c.Name) != QLatin1String("Operation")) {
            EXPECT_EQ(Field(module, c.Name), c.Text);
        }
    }
    // A direction that says what the element says, in another spelling, leaves the element as it
    // is: opening a panel sets every device's directions again.
    const quint64 edits = m.OwnerDocument()->EditCount();
    EXPECT_TRUE(Devices().DeviceFieldChanged(*module, "Is_output", "False"));
    EXPECT_TRUE(Devices().DeviceFieldChanged(*module, "IsInput", m.AttributeValue("IsInput").toLower()));
    EXPECT_EQ(m.AttributeValue("IsOutput"), "FALSE");
    EXPECT_EQ(m.OwnerDocument()->EditCount(), edits);

    // Modules have no sensitivity: the read is empty, the write is refused and no attribute
    // appears.
    EXPECT_EQ(Field(module, "Sensitivity"), "");
    EXPECT_FALSE(Devices().DeviceFieldChanged(*module, "Sensitivity", "sgMost"));
    EXPECT_FALSE(m.HasAttribute("Sensitivity"));
    EXPECT_FALSE(Devices().DeviceFieldChanged(*detector, "Loop", "1"));

    // A row of a device that left its loop.
    TPropNotification &row = detector->GetNotification(1);
    QString text;
    Devices().DeviceNotificationGetValue(row, "CID", text);
    EXPECT_EQ(text, "111");
    Devices().DeviceNotificationGetValue(row, "IP_Account", text);
    EXPECT_EQ(text, "1,2,3,4,5,6,7,8");
    // Removal hands the device over to the caller. It must be kept alive, because row is a
    // reference into it.
    std::unique_ptr<TPropDevice> removed = Devices().RemoveDevice(1, 10, false);
    ASSERT_TRUE(removed);
    const QByteArray before = Panel->Document().OwnerDocument()->SaveToText();
    text.clear();
    Devices().DeviceNotificationGetValue(row, "CID", text);
    EXPECT_EQ(text, "");
    // The write is answered with true although the device is no longer on its loop; the document
    // text stays the same.
    EXPECT_TRUE(Devices().DeviceNotificationChanged(row, "CID", "999"));
    EXPECT_EQ(Panel->Document().OwnerDocument()->SaveToText(), before);
}

TEST_F(TovraDevicesTest, ARowBeyondTheElementsRowsThrowsToItsObject)
{
    TPropDevice *device = Create(1, 10, TDeviceModel::Wexo_M01);
    TPropNotification row;
    row.LoopNumber = 1;
    row.OwnerIndex = 10;
    // The element has 8 rows, so a ninth has nothing to read from. This row is built by hand
    // because the device itself stops at 8.
    row.RowIndex = 9;
    QString text;
    EXPECT_THROW(Devices().DeviceNotificationGetValue(row, "CID", text), Exception);
    EXPECT_EQ(device->GetNotification(8).Event(), "Active3");
}

TEST_F(TovraDevicesTest, ANewDetectorElement)
{
    TPropDevice *device = Create(1, 10, TDeviceModel::Wexo_M01);
    ASSERT_TRUE(device);
    ASSERT_EQ(Ord(device->Device_Type()), 4);
    const XmlElement element = Element(device);
    const QStringList expected = {
        "DevTypeListID", "DependentAddress", "NumberAddresses", "PanelModelID", "ModelID", "IsInput", "FamilyType",
        "HardwareType", "Personality", "InputType", "TroubleType", "Input2Type", "Input3Type", "ModTimers", "Mapped",
        "Verified", "NodeType", "Balanced", "EOLAnchor", "NextAddr", "level", "MLinkId", "CardAddr", "ProductionDate",
        "MaintenanceDate", "Dirty", "CoLifeTime", "Communicating", "Programmed", "InternalTroubleBits", "StateBits",
        "MappingMessageCounter", "ResponseCurrent", "DailyRetries", "HourlyRetries", "ParentAddress", "ChildAddress",
        "StartAddress", "ShortAddress", "Address", "Model", "DeviceType", "SerialNumber", "CorrelationIN1",
        "CorrelationIN2", "CorrelationOUT", "TroubleCorrelation", "PreAlarmCorrelation", "Zone", "SecZone",
        "MessageLine1", "MessageLine2", "Sensitivity", "AltSensitivity", "PreAlarm", "AltPreAlarm", "Verification",
        "AltVerification", "BaseType", "Operation", "AltOperation", "AltInputType", "AltInput3Type", "AltPersonality",
        "Latched", "FollowOption", "UserKey", "UserKeyType", "UserKeyFunction", "Coder1", "Coder2", "Coder3",
        "Coder4", "BytePool"};
    EXPECT_EQ(element.AttributeNames(), expected);
    EXPECT_EQ(element.AttributeValue("IsInput"), "True");
    EXPECT_EQ(element.AttributeValue("Address"), "10");
    EXPECT_EQ(element.AttributeValue("Model"), "Wexo_M01");
    EXPECT_EQ(element.AttributeValue("DeviceType"), "Smoke");
    EXPECT_EQ(element.AttributeValue("StartAddress"), "10");

    const auto rows = element.As<ITovraPanel::IXMLDetector>().Events();
    ASSERT_EQ(rows.Count(), 8);
    // The columns follow the attribute order checked in the loop: Name, LCD, Printer, Account,
    // IPAccount, CID.
    const char *expectedRows[][6] = {
        {"Active", "Yes", "Yes", "Account_1", "255", "111"},
        {"Alarm Verify", "Yes", "Yes", "None", "0", "118"},
        {"Disable", "Yes", "Yes", "Account_1", "255", "570"},
        {"Maintenance Alert", "Yes", "Yes", "Account_1", "255", "393"},
        {"Pre Alarm", "Yes", "Yes", "None", "0", "118"},
        {"Test", "Yes", "Yes", "Account_1", "255", "614"},
        {"Trouble", "Yes", "Yes", "Account_1", "255", "373"},
        {"Active3", "Yes", "No", "None", "0", "000"},
    };
    for (int r = 0; r < 8; ++r) {
        SCOPED_TRACE(r);
        const XmlElement row = rows.Nodes(r);
        EXPECT_EQ(row.AttributeNames(), (QStringList{"Name", "LCD", "Printer", "Account", "IPAccount", "CID"}));
        for (int a = 0; a < 6; ++a)
            EXPECT_EQ(row.AttributeValue(row.AttributeNames().at(a)), expectedRows[r][a]);
    }
    EXPECT_EQ(device->GetNotification(8).LoopNumber, 1);
    EXPECT_EQ(device->GetNotification(8).OwnerIndex, 10);

    // A latching CO supervisory detector reports its third activation.
    TPropDevice *copy = Devices().CreateDevice({2, 10, 1, false, Ord(TDeviceModel::Wexo_M01)});
    // The device was created without an element, so the type can change first and the element is
    // then written for type 106. Its third activation has an account, unlike the None and 000 of
    // type 4 above.
    copy->SetDevice_Type(TDeviceTypes(106));
    ASSERT_TRUE(Devices().AddDeviceElement(2, *copy));
    const XmlElement active3 = Element(copy).As<ITovraPanel::IXMLDetector>().Events().Nodes(7);
    EXPECT_EQ(active3.AttributeValue("Account"), "Account_1");
    EXPECT_EQ(active3.AttributeValue("IPAccount"), "255");
    EXPECT_EQ(active3.AttributeValue("Printer"), "Yes");
    EXPECT_EQ(active3.AttributeValue("CID"), "200");
}

TEST_F(TovraDevicesTest, ANewModuleElementWritesItsDirection)
{
    TPropDevice *module = Create(1, 11, TDeviceModel::Wexo_M09);
    const QStringList names = Element(module).AttributeNames();
    ASSERT_GE(names.size(), 20);
    // Compared with a detector, a module has IsOutput directly after IsInput, which moves what
    // follows by one: ModTimers comes at position 14 instead of 13.
    EXPECT_EQ(names.mid(5, 2), (QStringList{"IsInput", "IsOutput"}));
    EXPECT_EQ(names.mid(14, 6),
              (QStringList{"ModTimers", "AltInputType", "AltInput3Type", "AltPersonality", "Operation", "AltOperation"}));
    EXPECT_FALSE(names.contains("Sensitivity"));
    EXPECT_TRUE(Element(module).AttributeValue("IsOutput") == "True" ||
                Element(module).AttributeValue("IsOutput") == "False");
}

TEST_F(TovraDevicesTest, AFailedElementWriteIsReportedAndTheDeviceStays)
{
    // Without loop elements there is nowhere to write the device's element, so that step fails
    // while the device itself can still be added.
    Panel->Document().Devices().Loops().Clear();
    TPropDevice *device = Create(1, 10, TDeviceModel::Wexo_M01);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(Devices().DeviceByAddress(1, 10), device);
    // The false stands for the missing element, not for a missing device: address 11 is occupied
    // afterwards and the reason is kept in LastElementError.
    EXPECT_FALSE(Devices().AddDevice(1, 11, 0, true, DefaultDevices->CopyPrototype(Ord(TDeviceModel::Wexo_M01))));
    EXPECT_TRUE(Devices().DeviceExists(1, 11));
    EXPECT_FALSE(Devices().LastElementError().isEmpty());
}

TEST_F(TovraDevicesTest, BuildDevicesChoosesTheModulesAddress)
{
    // Gives the types offered by a fresh copy of the prototype at one of the module's addresses,
    // as the reference for a device built from the document. The first address is the prototype as
    // it is.
    const auto offeredAt = [&](int Address) {
        std::unique_ptr<TPropDevice> reference = DefaultDevices->CopyPrototype(Ord(TDeviceModel::Wexo_M43));
        if (Address > 1)
            DefaultDevices->ApplyModelAddress(43, *reference, Address);
        return OfferedTypes(*reference);
    };
    // Guards the table: if these addresses offered the same types as the first, the comparisons
    // could not tell which address BuildDevices chose.
    ASSERT_NE(offeredAt(2), offeredAt(1));
    ASSERT_NE(offeredAt(4), offeredAt(1));

    struct Case
    {
        const char *Version;
        int Addresses, Start, Address, Parent;
        int Index;
    };
    // Index is the expected address within the module. With six addresses it follows from the
    // start: 23 - 20 + 1 = 4. With two, a parent of 11 means the second address and 0 the first,
    // although the device sits at the start in both cases. In version 3 the same 20 and 23 give 1.
    const Case cases[] = {
        {"5", 2, 10, 10, 11, 2}, {"5", 2, 10, 10, 0, 1}, {"5", 6, 20, 23, 0, 4}, {"3", 6, 20, 23, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Index);
        Devices().ClearAllDevices();
        TPropDevice *created = Create(1, c.Address, TDeviceModel::Wexo_M43);
        const XmlElement element = Element(created);
        element.AddAttribute("NumberAddresses", QString::number(c.Addresses));
        element.AddAttribute("StartAddress", QString::number(c.Start));
        element.AddAttribute("ParentAddress", QString::number(c.Parent));
        Panel->Document().AddAttribute("QORVDBVersion", c.Version);
        EXPECT_EQ(Panel->BuildDevices(), 0);
        TPropDevice *built = Devices().DeviceByAddress(1, c.Address);
        ASSERT_TRUE(built);
        EXPECT_EQ(OfferedTypes(*built), offeredAt(c.Index));
        EXPECT_EQ(Devices().ElementOf(*built), element);
    }
}

TEST_F(TovraDevicesTest, BuildDevicesKeepsElementsWithoutPrototype)
{
    Create(1, 5, TDeviceModel::Wexo_M01);
    Create(2, 6, TDeviceModel::Wexo_M09);
    const auto stranger = LoopElement(1).Modules().Add();
    stranger.SetText("Model", "Tarn_M72_OPT");
    stranger.SetText("Address", "9");
    // Filled with readable numbers so that the missing prototype is the one thing wrong with the
    // element.
    for (const char *name : {"StartAddress", "ParentAddress", "ChildAddress", "NumberAddresses"})
        stranger.SetText(name, "0");
    // The result counts elements left without a device. Such an element stays in the document, and
    // the other devices of both loops are still built.
    EXPECT_EQ(Panel->BuildDevices(), 1);
    EXPECT_EQ(Devices().DeviceCount(1), 1);
    EXPECT_EQ(Devices().DeviceCount(2), 1);
    EXPECT_EQ(LoopElement(1).Modules().Count(), 1);
    EXPECT_EQ(Devices().DeviceByAddress(2, 6)->LoopNumber(), 2);

    // An unreadable address is not skipped and counted like a missing prototype; it throws.
    stranger.SetText("Address", "x");
    EXPECT_THROW(Panel->BuildDevices(), EConvertError);
}

TEST_F(TovraDevicesTest, LoadingBuildsTheDevicesOfTheSavedDocument)
{
    Create(1, 5, TDeviceModel::Wexo_M01)->SetMessage_Line_1("Lobby");
    ASSERT_TRUE(Panel->Save());
    auto loaded = std::make_unique<TTovraPanel>();
    ASSERT_TRUE(loaded->LoadFromFile(XmlPath("P1")));
    TPropDevice *device = loaded->Devices().DeviceByAddress(1, 5);
    ASSERT_TRUE(device);
    EXPECT_EQ(device->Message_Line_1(), "Lobby");
    EXPECT_EQ(device->GetNotification(1).CID(), "111");
    // The rows of loaded devices write through to their element; row 1 is item 0 there.
    device->GetNotification(1).SetCID("123");
    EXPECT_EQ(loaded->Devices().ElementOf(*device).As<ITovraPanel::IXMLDetector>().Events().item(0).CID(), "123");
}

TEST_F(TovraDevicesTest, LinkGroupsRelaysAndPairsTwoAddressDevices)
{
    // Seven neighbours with six addresses per module: 40 to 45 form one block starting at 40, and
    // 46 begins the next.
    for (int address = 40; address <= 46; ++address)
        Create(1, address, TDeviceModel::Wexo_M43)->SetNumberAddresses(6);
    const QString parent = FormatDeviceSerial(MakeSerialKey(12, 1000));
    TPropDevice *twelve = Create(1, 12, TDeviceModel::Wexo_M19);
    TPropDevice *thirteen = Create(1, 13, TDeviceModel::Wexo_M19);
    twelve->SetSerial_Number(parent);
    // These two are recognised as a pair by their partner serial numbers. The one with number 1000
    // becomes the parent, the one with 1001 its child.
    thirteen->SetSerial_Number(PartnerSerialNumber(parent));
    Devices().LinkMultiAddressDevices();
    for (int address = 40; address <= 45; ++address)
        EXPECT_EQ(Devices().DeviceByAddress(1, address)->Start_Address(), 40) << address;
    EXPECT_EQ(Devices().DeviceByAddress(1, 46)->Start_Address(), 46);
    EXPECT_EQ(twelve->Start_Address(), 12);
    EXPECT_EQ(twelve->Child_Address(), 13);
    EXPECT_EQ(twelve->Parent_Address(), 0);
    EXPECT_EQ(thirteen->Parent_Address(), 12);
    EXPECT_EQ(thirteen->Child_Address(), 0);
    // The second address starts where its first does, as the placement of a pair gives it.
    EXPECT_EQ(thirteen->Start_Address(), 12);

    // Now the second half sits below the first. Its start is still the parent's 12 and not the
    // lower address 11, so the serial numbers decide the roles, not the order of the addresses.
    Devices().ChangeDeviceAddress(*thirteen, 11);
    Devices().LinkMultiAddressDevices();
    EXPECT_EQ(thirteen->Start_Address(), 12);
    EXPECT_EQ(thirteen->Parent_Address(), 12);
}

TEST_F(TovraDevicesTest, AReadLinksTheSecondAddressOfAPairToTheAddressBefore)
{
    const struct
    {
        const char *Name;
        TDeviceModel Before, At;
        // Place within the module of the device at 129. Places 2 and 4 are linked to the address
        // before, provided it holds the same model; place 1 is not.
        int SubAddress;
        bool Linked;
    } cases[] = {
        {"second address of a pair", TDeviceModel::Wexo_M20, TDeviceModel::Wexo_M20, 2, true},
        {"fourth address of a relay module", TDeviceModel::Wexo_M43, TDeviceModel::Wexo_M43, 4, true},
        {"first address", TDeviceModel::Wexo_M20, TDeviceModel::Wexo_M20, 1, false},
        {"another model before", TDeviceModel::Wexo_M19, TDeviceModel::Wexo_M20, 2, false},
    };
    for (const auto &c : cases) {
        Devices().ClearAllDevices();
        TPropDevice *before = Create(1, 128, c.Before);
        TPropDevice *at = Create(1, 129, c.At);
        ASSERT_TRUE(before && at) << c.Name;
        Devices().LinkReadPair(1, 129, c.SubAddress);
        // Puts five fields into one text, child and parent of the first device, then child, parent
        // and start of the second, so a failure shows the whole link. For a linked pair that is
        // 129/0 0/128/128.
        const QString link = QStringLiteral("%1/%2 %3/%4/%5")
                                 .arg(before->Child_Address())
                                 .arg(before->Parent_Address())
                                 .arg(at->Child_Address())
                                 .arg(at->Parent_Address())
                                 .arg(at->Start_Address());
        EXPECT_EQ(link, c.Linked ? QStringLiteral("129/0 0/128/128") : QStringLiteral("0/0 0/0/129")) << c.Name;
    }
    Devices().LinkReadPair(1, 200, 2); // nothing there
}

TEST_F(TovraDevicesTest, ClearLoopEmptiesOnlyThatLoop)
{
    Create(1, 5, TDeviceModel::Wexo_M01);
    Create(2, 6, TDeviceModel::Wexo_M01);
    Create(2, 7, TDeviceModel::Wexo_M09);
    // An element with no device object, to show that clearing works on the document and not just
    // on the listed devices.
    LoopElement(2).Detectors().Add().SetText("Address", "99");
    Devices().ClearLoop(2);
    EXPECT_EQ(Devices().DeviceCount(2), 0);
    EXPECT_EQ(LoopElement(2).Detectors().Count(), 0);
    EXPECT_EQ(LoopElement(2).Modules().Count(), 0);
    EXPECT_EQ(Devices().DeviceCount(1), 1);
    EXPECT_EQ(LoopElement(1).Detectors().Count(), 1);
    Devices().ClearAllDevices();
    EXPECT_EQ(Devices().DeviceCount(1), 0);
}

TEST_F(TovraDevicesTest, SerialNumberInUse)
{
    TPropDevice *first = Create(1, 12, TDeviceModel::Wexo_M01);
    // The same address on another loop: the search for a serial number covers both loops.
    TPropDevice *second = Create(2, 12, TDeviceModel::Wexo_M01);
    first->SetSerial_Number("1203456786");
    second->SetSerial_Number("1203456786");
    EXPECT_TRUE(Devices().IsSerialNumberInUse(first, "1203456786"));
    EXPECT_TRUE(first->IsValueInUse("Serial_Number", "1203456786"));
    // Now the number is held by first alone, and the asking device itself does not count.
    second->SetSerial_Number("1299999990");
    EXPECT_FALSE(Devices().IsSerialNumberInUse(first, "1203456786"));
}

TEST_F(TovraDevicesTest, ReleasingCheck)
{
    TRELErrors findings;
    Create(1, 5, TDeviceModel::Wexo_M01);
    EXPECT_TRUE(Devices().CheckReleaseCircuits(findings));
    EXPECT_TRUE(findings.First.empty() && findings.Second.empty());

    // Items count from 0; the name check below stops the test if this position holds another
    // event.
    const auto reset = Panel->Document().SystemEvents().item(22);
    ASSERT_EQ(reset.Name(), "Reset");
    TPropDevice *circuit = Create(1, 14, TDeviceModel::Wexo_M43);
    // Start 10 makes address 14 the fifth and 15 the sixth of its module. The device at 15 is in
    // no group either, yet the findings name 14 alone.
    circuit->SetStart_Address(10);
    TPropDevice *other = Create(1, 15, TDeviceModel::Wexo_M43);
    other->SetStart_Address(10);
    other->SetCorrelation_OUT("0");

    struct Case
    {
        const char *Out, *ResetIn1, *ResetIn2;
        bool Passes;
        size_t Warnings, Errors;
    };
    // The masks are hexadecimal: 220 is 0x200 + 0x20, hence bits 9 and 5. One group restored by
    // the Reset is enough to pass. Being in no group passes too, with a warning, while a circuit
    // whose groups are not restored is an error.
    const Case cases[] = {
        {"0", "0", "0", true, 1, 0},
        {"220", "0", "200", true, 0, 0},  // bits 5 and 9, the Reset restores 9
        {"20", "20", "20", false, 0, 1},  // bit 5, activated by the Reset, never restored
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Out);
        circuit->SetCorrelation_OUT(c.Out);
        reset.SetCorrelationIN1(c.ResetIn1);
        reset.SetCorrelationIN2(c.ResetIn2);
        TRELErrors result;
        EXPECT_EQ(Devices().CheckReleaseCircuits(result), c.Passes);
        EXPECT_EQ(result.First.size(), c.Warnings);
        EXPECT_EQ(result.Second.size(), c.Errors);
        // First holds the warnings and Second the errors; inside a finding the same names mean
        // loop and address.
        for (const TRELError &finding : result.First) {
            EXPECT_EQ(finding.First, 1);
            EXPECT_EQ(finding.Second, 14);
            EXPECT_EQ(finding.Text, "REL pre-release with Loop Number: 1, and Address: 14 is NOT in any correlations.\n");
        }
        for (const TRELError &finding : result.Second)
            EXPECT_EQ(finding.Text, "REL pre-release with Loop Number: 1, and Address: 14 is not \n"
                                    "in any Correlation Group with Reset-Restore setting.\n");
    }
}

TEST_F(TovraDevicesTest, RecountCountsDeviceMasks)
{
    TPropDevice *device = Create(1, 5, TDeviceModel::Wexo_M01);
    // Mask 8 is bit 3, and it counts once for each of the two inputs, so group 3 has 2 uses from
    // one device. Mask 10 is 0x10, bit 4, which gives group 4 its single use.
    device->SetCorrelation_IN1("8");
    device->SetCorrelation_IN2("8");
    Create(2, 5, TDeviceModel::Wexo_M01)->SetCorrelation_IN1("10");
    Panel->RecountCorrelationInputs();
    EXPECT_EQ(Panel->CorrelationAt(3).UsageCount(), 2);
    EXPECT_EQ(Panel->CorrelationAt(4).UsageCount(), 1);
}

// Tables that also offer a zone-interface output module.
class ZoneInterfaceTest : public TovraDevicesTest
{
protected:
    // Holds the changed copy of the tables, so the built-in files are not touched; the folder is
    // deleted with the fixture, after TearDown has closed the panel.
    QTemporaryDir Tables;
    QString TablesFolder() override
    {
        QDir(Tables.path()).mkdir("devicedb");
        for (const QString &name : QDir(BuiltinTablesFolder).entryList(QDir::Files)) {
            QFile::copy(BuiltinTablesFolder + "/" + name, Tables.filePath("devicedb/" + name));
            // A copy takes over the permissions of its source, so tables that are read-only would
            // stay so and could not be opened for writing below.
            QFile::setPermissions(Tables.filePath("devicedb/" + name), QFile::ReadOwner | QFile::WriteOwner);
        }
        QFile models(Tables.filePath("devicedb/tblModels.XML"));
        EXPECT_TRUE(models.open(QIODevice::ReadWrite));
        QByteArray text = models.readAll();
        text.replace("</Models>", "  <Model ModelID=\"78\" PanelModelID=\"78\" SlideSwitch=\"0\" Brand=\"2\" Name=\"M78\" "
                                  "Detector=\"0\" NumberAddresses=\"1\" FamilyType=\"0\" HardwareType=\"0\" "
                                  "ModelName=\"Wexo_M78_OPT_MODEL\" />\r\n</Models>");
        // Emptying the file also takes the position back from the end, so the text replaces the
        // old contents.
        models.resize(0);
        models.write(text);
        return Tables.path();
    }
};

TEST_F(ZoneInterfaceTest, OutputsGroupInPairs)
{
    for (int address : {30, 31, 32})
        ASSERT_TRUE(Create(1, address, TDeviceModel::Wexo_M78_OPT)) << address;
    EXPECT_EQ(Panel->BuildDevices(), 0);
    // Two addresses share a start: 30 and 31 begin at 30, and 32 opens the next pair. The serial
    // number is read-only at the second address of a pair.
    const int starts[] = {30, 30, 32};
    const bool readOnly[] = {false, true, false};
    for (int i = 0; i < 3; ++i) {
        TPropDevice *device = Devices().DeviceByAddress(1, 30 + i);
        ASSERT_TRUE(device);
        EXPECT_EQ(device->Start_Address(), starts[i]) << i;
        EXPECT_EQ(device->IsReadOnly("Serial_Number"), readOnly[i]) << i;
    }
    // The links leave zone interfaces alone: their blocks are no pairs.
    Devices().LinkMultiAddressDevices();
    EXPECT_EQ(Devices().DeviceByAddress(1, 31)->Start_Address(), 30);
    Devices().LinkReadPair(1, 31, 2);
    EXPECT_EQ(Devices().DeviceByAddress(1, 31)->Parent_Address(), 0);
    EXPECT_EQ(Devices().DeviceByAddress(1, 30)->Child_Address(), 0);
}

TEST_F(TovraDevicesTest, ClearDeviceEditorHooksEmptiesBothLoops)
{
    // One device per loop, a detector and a module, so a walk over just one loop or one list would
    // be noticed.
    TPropDevice *devices[] = {Create(1, 3, TDeviceModel::Wexo_M01), Create(2, 130, TDeviceModel::Wexo_M09)};
    for (TPropDevice *device : devices) {
        ASSERT_TRUE(device);
        device->OnValidate = [](const void *, const QString &) { return false; };
        device->OnPropertyListChanged = [](TPropBase *) {};
    }
    ClearDeviceEditorHooks(*Panel);
    for (TPropDevice *device : devices) {
        EXPECT_FALSE(device->OnValidate);
        EXPECT_FALSE(device->OnPropertyListChanged);
    }
}

} // namespace

} // namespace qorv::test
