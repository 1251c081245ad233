// Every record kind and both device classes at databases 13 to 17: a record the encoder produced
// reads into the document and encodes again to the same bytes, and the document's values that a
// database carries come back from their record.
#include "comm/images/ConfigRecords.h"
#include "comm/images/ConfiguredDevice.h"
#include "comm/images/DeviceImages.h"

#include "TovraDevicePanel.h"

#include "panels/PropDetector.h"
#include "panels/PropModule.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <map>

namespace qorv::test {

namespace {

using TSnapshot = std::map<QString, QString>;

// The published values of Object and of its notification rows, less the names in Ignored.
TSnapshot Snapshot(TPropBase &Object, const QStringList &Ignored)
{
    TSnapshot values;
    QStringList names;
    Object.ListPublishedProperties(names);
    for (const QString &name : names)
        if (!Ignored.contains(name))
            values[name] = Object.GetPropText(name);
    // Only an object with notification rows passes this cast; for any other the pointer is null
    // and the loop is skipped. Rows count from 1 and are stored under keys such as
    // row2.IP_Account. Ignored can drop one name from every row, as row.IP_Account does, or a
    // whole row, as row8 does.
    if (auto *owner = dynamic_cast<TPropTovraNotifications *>(&Object))
        for (int row = 1; row <= owner->GetNotificationCount(); ++row) {
            TPropNotification &notification = owner->GetNotification(row);
            QStringList rowNames;
            notification.ListPublishedProperties(rowNames);
            for (const QString &name : rowNames)
                if (!Ignored.contains(QStringLiteral("row.") + name) && !Ignored.contains(QStringLiteral("row%1").arg(row)))
                    values[QStringLiteral("row%1.%2").arg(row).arg(name)] = notification.GetPropText(name);
        }
    return values;
}

// PackConfigRecord takes Kind and Index as they stand, while ItemOf turns them into a document
// object. For kinds 6 to 9 the index counts from 0, so {9, 1} is ZoneAt(2); for kind 10 it is used
// unchanged, so {10, 3} is CorrelationAt(3). SetUp gives values to these same objects, so a
// changed index here needs a matching change there.
struct TItem
{
    int Kind, Index;
};

// Every kind, and system events of every event kind (kind 5 index 1 is numbered apart).
const TItem Items[] = {{0, 4}, {1, 9}, {2, 27}, {3, 1}, {4, 2}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 1}, {10, 3}};

// The test parameter is the database number. Each test gets a new document, which SetUp fills with
// known values, and the helpers carry a device into a record and back.
class RecordRoundTripTest : public ::testing::TestWithParam<int>
{
protected:
    int Version = GetParam();
    TTovraDevicePanel Image{QString::number(GetParam())};
    // Refers into Image, so Image has to stay declared above it: members are initialised in the
    // order of their declaration.
    TTovraPanel &Panel = Image.Panel();
    // A shared object, not a copy for this test. What one test leaves in it could reach the next,
    // so the user-key members are cleared both in SetUp and in TearDown.
    TConfiguredDevice &Record = TConfiguredDevice::Instance();
    TPropDetector *Detector = nullptr;
    TPropModule *Module = nullptr;

    void SetUp() override
    {
        Record.ClearUserKeyMembers();
        Panel.UserKeyAt(0).SetUser_Key_Function(TUserKeyFunction::ufActivate);
        Panel.UserKeyAt(0).SetCorrelation_Devices(QStringLiteral("FF"));
        Panel.UserKeyAt(1).SetUser_Key_Function(TUserKeyFunction::ufUnlatch);
        // Correlation values are hexadecimal masks with group 0 in the lowest bit, so F0 means
        // groups 4 to 7. The NAC zone below has output 14, which is groups 2 and 4. The two share
        // group 4, which makes that zone an output that this key unlatches.
        Panel.UserKeyAt(1).SetCorrelation_Devices(QStringLiteral("F0"));
        for (int i = 1; i <= Panel.EventCount(); ++i) {
            TPropTovraEvent &event = Panel.EventAt(i);
            // Gives exactly 40 characters: shorter text is padded with spaces and longer text is
            // cut. Snapshots compare property texts as they stand, so a value has to start in the
            // form in which the record gives it back.
            event.SetDescription(event.Event().leftJustified(40, QLatin1Char(' '), true));
            event.SetByte_Pool(QString());
            event.SetZone(5);
            // Two digits at least: the form database 13 reads back.
            event.SetCorrelation_IN1(QStringLiteral("13"));
        }
        TPropTovraNACZone &nac = Panel.TovraNACZoneAt(1);
        nac.SetNAC_Type(TTovraNACType::ntTemporal_Silenceable);
        nac.SetMessage_Line_1(QStringLiteral("Stairs"));
        nac.SetMessage_Line_2(QStringLiteral("North"));
        nac.SetCorrelation_OUT(QStringLiteral("14"));
        nac.SetByte_Pool(QString());
        TPropTovraAnnunciator &annunciator = Panel.AnnunciatorAt(1);
        annunciator.SetAnnunciator_Type(TOskelType::LCD);
        annunciator.SetExpanders(TNumExpanders::ne1);
        annunciator.SetMessage_Line_1(QStringLiteral("Front desk"));
        annunciator.SetByte_Pool(QString());
        Panel.Printer().SetPrinter_Type(TPrinterType::ptUnsupervised);
        Panel.Printer().SetByte_Pool(QString());
        TPropTovraZone &zone = Panel.ZoneAt(2);
        zone.SetZone_Type(TTovraZoneType::szSupervisory);
        zone.SetMessage_Line_1(QStringLiteral("Sprinkler"));
        zone.SetCoder2(7);
        zone.SetCorrelation_IN1(QStringLiteral("21"));
        zone.SetByte_Pool(QString());
        // These three values start to travel at different databases: the activation count and the
        // signal silence at 14, the delay at 15. NotTravelling leaves them out below those
        // numbers.
        TPropTovraCorrelation &group = Panel.CorrelationAt(3);
        group.SetActivation_Count(2);
        group.SetDelay(45);
        group.SetInSuite_Signal_Silence(true);

        // A cast to a reference throws std::bad_cast if the created device is of another class, so
        // SetUp stops there instead of leaving a null pointer for the tests.
        Detector = &dynamic_cast<TPropDetector &>(Image.Create(1, 10, TDeviceModel::Wexo_M01));
        Detector->SetSerial_Number(QStringLiteral("1203456786"));
        Detector->SetZone(4);
        Detector->SetSecZone(2);
        Detector->SetMessage_Line_1(QStringLiteral("Lobby"));
        Detector->SetCoder3(4);
        Detector->SetBase(TWexoBaseType::Relay);
        Detector->SetFollow_Option(TWexoBaseFollowOption::foFollow_Alarm);
        Detector->SetVerification(TNoYes::Yes);
        Detector->SetSensitivity(TWexoSensitivity::sgMore);
        Detector->SetPre_Alarm(TWexoPreAlarm::pa55);
        Detector->SetCorrelation_IN1(QStringLiteral("12"));
        Detector->SetByte_Pool(QString());
        Detector->SetMapped(true);
        Detector->SetNext_Address(11);
        Module = &dynamic_cast<TPropModule &>(Image.Create(2, 5, TDeviceModel::Wexo_M11));
        Module->SetSerial_Number(QStringLiteral("0700000096"));
        Module->SetZone(1);
        Module->SetAlt_Verification(TNoYes::Yes);
        Module->SetCorrelation_IN1(QStringLiteral("18"));
        Module->SetByte_Pool(QString());
        Module->SetShort_Address(5);
    }
    void TearDown() override { Record.ClearUserKeyMembers(); }

    // PackDeviceImage is given no version, so the shared record has to be told the database number
    // before each call.
    QByteArray PackDevice(TPropDevice &Device)
    {
        Record.SetDatabaseVersion(Version);
        return PackDeviceImage(Panel, Device);
    }
    // Works in two steps: the bytes are loaded into the shared record, and the record is then
    // copied into Device. The version comes first because the size of a record depends on it.
    // Bytes is taken by value because QBuffer needs an array that it may modify.
    void UnpackDevice(TPropDevice &Device, QByteArray Bytes)
    {
        Record.SetDatabaseVersion(Version);
        QBuffer stream(&Bytes);
        stream.open(QIODevice::ReadOnly);
        Record.LoadFromStream(stream);
        UnpackDeviceImage(Panel, Device, Record);
    }
    TPropBase &ItemOf(const TItem &Item)
    {
        switch (Item.Kind) {
        case 6: return Panel.TovraNACZoneAt(Item.Index + 1);
        case 7: return Panel.Printer();
        case 8: return Panel.AnnunciatorAt(Item.Index + 1);
        case 9: return Panel.ZoneAt(Item.Index + 1);
        case 10: return Panel.CorrelationAt(Item.Index);
        default:
            // Kinds 0 to 5 are system events, found by their ID and not by position. Kind 2 with
            // index 27 gives 1000 * 3 + 27 + 1, so the event with ID 3028 is looked up.
            for (int i = 1; i <= Panel.EventCount(); ++i)
                if (Panel.EventAt(i).ID() == QString::number(1000 * (Item.Kind + 1) + Item.Index + 1))
                    return Panel.EventAt(i);
            throw std::runtime_error("no such event");
        }
    }
    // What a record of this database does not carry back.
    QStringList NotTravelling() const
    {
        // The conditions add up: 13 gets every name below, 14 gets those of the last two groups,
        // 15 only the last group, and 16 and 17 get an empty list, so that everything published is
        // compared.
        QStringList names;
        if (Version == 13)
            names << QStringLiteral("User_Key") << QStringLiteral("User_Key_Function") << QStringLiteral("Correlation_IN2")
                  << QStringLiteral("Activation_Count");
        if (Version < 14)
            names << QStringLiteral("InSuite_Signal_Silence");
        if (Version < 15)
            names << QStringLiteral("Delay") << QStringLiteral("row.IP_Account") << QStringLiteral("row8");
        if (Version < 16)
            names << QStringLiteral("SecZone") << QStringLiteral("Operation") << QStringLiteral("AltOperation");
        return names;
    }
};

TEST_P(RecordRoundTripTest, RecordsReadBackToTheSameBytes)
{
    for (const TItem &item : Items) {
        // Both packs get the same number and flag, so a difference between the two records can
        // only come from what unpacking did to the document.
        const QByteArray first = PackConfigRecord(Panel, item.Kind, 40 + item.Kind, false, item.Index);
        ASSERT_EQ(first.size(), TConfiguredDevice::RecordSizeOf(Version));
        UnpackConfigRecord(Panel, item.Kind, item.Index, first);
        QByteArray again = PackConfigRecord(Panel, item.Kind, 40 + item.Kind, false, item.Index);
        if (Version == 13 && item.Kind == 10) {
            // Database 13 sends the activation count but never reports it back.
            EXPECT_EQ(quint8(again.at(151)), 0);
            // Takes over the first record's byte, so that the comparison below still covers the
            // rest of the record.
            again[151] = first.at(151);
        }
        EXPECT_EQ(again.toHex(), first.toHex()) << "kind " << item.Kind;
    }
    for (TPropDevice *device : {static_cast<TPropDevice *>(Detector), static_cast<TPropDevice *>(Module)}) {
        const QByteArray first = PackDevice(*device);
        UnpackDevice(*device, first);
        EXPECT_EQ(PackDevice(*device).toHex(), first.toHex()) << Ord(device->Model());
    }
}

TEST_P(RecordRoundTripTest, DocumentValuesComeBackFromTheirRecords)
{
    const QStringList ignored = NotTravelling();
    for (const TItem &item : Items) {
        TPropBase &object = ItemOf(item);
        // The encoder's own change first: group 199 of an output that a key unlatches.
        PackConfigRecord(Panel, item.Kind, 1, false, item.Index);
        // Has to follow the extra pack above. The encoder may change the document itself, and a
        // snapshot taken earlier would then differ from the decoded values although the record
        // carried them correctly.
        const TSnapshot before = Snapshot(object, ignored);
        const QByteArray record = PackConfigRecord(Panel, item.Kind, 1, false, item.Index);
        UnpackConfigRecord(Panel, item.Kind, item.Index, record);
        EXPECT_EQ(Snapshot(object, ignored), before) << "kind " << item.Kind;
    }
    for (TPropDevice *device : {static_cast<TPropDevice *>(Detector), static_cast<TPropDevice *>(Module)}) {
        const TSnapshot before = Snapshot(*device, ignored);
        // Next_Address and Mapped are read directly, so they are checked whether or not the device
        // publishes them.
        const int nextAddress = device->Next_Address();
        const bool mapped = device->Mapped();
        const QByteArray record = PackDevice(*device);
        UnpackDevice(*device, record);
        EXPECT_EQ(Snapshot(*device, ignored), before) << Ord(device->Model());
        EXPECT_EQ(device->Next_Address(), nextAddress);
        EXPECT_EQ(device->Mapped(), mapped);
    }
}

// Range leaves out its end value, so the parameters are 13, 14, 15, 16 and 17.
INSTANTIATE_TEST_SUITE_P(Databases, RecordRoundTripTest, ::testing::Range(13, 18));

} // namespace

} // namespace qorv::test
