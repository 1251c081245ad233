// The session's view of a real addressable panel: the firmware checks of a write by database
// version, the images it builds, the legacy user keys of a read, and the record codecs' stand-in.
#include "comm/TovraSessionPanelAdapter.h"
#include "comm/images/ConfiguredDevice.h"

#include "TovraDevicePanel.h"
#include "TovraImagePanel.h"
#include "panels/PropDevice.h"
#include "panels/TovraDevices.h"

#include "panels/TovraPanel.h"
#include "properties/PropTovraNACZone.h"
#include "properties/PropTovraPanel.h"
#include "properties/PropUserKey.h"

#include <gtest/gtest.h>

namespace qorv {
namespace {

using namespace test;

// These texts are compared letter for letter, with no space after the inner full stops.
const QString CorrelationLimit = QStringLiteral(
    "Panel firmware does not support more than 32 correlation groups.Use only the first 32 correlation groups and "
    "try again.");
const QString ResetInCorrelation = QStringLiteral(
    "Panel firmware does not allow RESET System Event to be a member of a Correlation.Remove it from its "
    "Correlation membership then try again.");
const QString LatchedNac = QStringLiteral(
    "Your QORV panel configuration is using (Latching) NAC Types that are not compatible with the firmware on your "
    "physical panel.Either update your panel firmware or remove the latching NAC types and try again.");

TEST(SessionPanel, FirmwareChecksByDatabaseVersion)
{
    struct Case
    {
        const char *Name;
        std::function<void(TTovraPanel &)> Set;
        int Database;
        // Empty when the write may go ahead.
        QString Refusal;
    };
    // The correlation texts are hexadecimal masks with group n at bit n - 1: "80000000" is bit 31,
    // group 32, and "100000000" is bit 32, group 33. Each limit is tried on both sides of its
    // version: group 33 is refused at 13 and taken at 14, the reset event is refused at 14 and
    // taken at 15.
    const QList<Case> cases = {
        {"nothing", [](TTovraPanel &) {}, 13, {}},
        {"group 33 of a zone", [](TTovraPanel &p) { p.ZoneAt(1).SetCorrelation_OUT("100000000"); }, 13,
         CorrelationLimit},
        {"group 33 at 14", [](TTovraPanel &p) { p.ZoneAt(1).SetCorrelation_OUT("100000000"); }, 14, {}},
        {"group 32 of a zone", [](TTovraPanel &p) { p.ZoneAt(1).SetCorrelation_OUT("80000000"); }, 13, {}},
        {"reset event", [](TTovraPanel &p) { p.EventAt(23).SetCorrelation_IN1("1"); }, 14, ResetInCorrelation},
        {"reset event at 15", [](TTovraPanel &p) { p.EventAt(23).SetCorrelation_IN1("1"); }, 15, {}},
        {"latched NAC",
         [](TTovraPanel &p) { p.TovraNACZoneAt(1).SetNAC_Type(TTovraNACType::ntContinuous_Non_Silenceable_Latched); },
         13, LatchedNac},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TTovraImagePanel image(TPanelType::TarnD, QString::number(c.Database));
        c.Set(image.Panel());
        TTovraSessionPanel panel(image.Panel());
        EXPECT_EQ(panel.FirmwareRefusal(c.Database), c.Refusal);
    }
}

TEST(SessionPanel, SettingsAndImages)
{
    TTovraImagePanel image(TPanelType::TarnD, QStringLiteral("16"));
    TTovraSessionPanel panel(image.Panel());
    EXPECT_EQ(panel.PanelName(), "P1");
    EXPECT_EQ(panel.Model(), TPanelType::TarnD);
    EXPECT_EQ(panel.DatabaseVersion(), "16");
    // The adapter writes through to the panel it was built on, so the change is read back from the
    // image's own panel.
    panel.SetFirmwareVersion("2.1.7");
    EXPECT_EQ(image.Panel().Panel().Firmware_Version(), "2.1.7");
    const QByteArray bytes = panel.EncodePanelImage();
    // Only lengths are checked: 120 bytes for the panel image and 92 for a user key, while the
    // dialer's need only not be empty.
    EXPECT_EQ(bytes.size(), 120);
    EXPECT_FALSE(panel.EncodeDialerImage().isEmpty());
    EXPECT_EQ(panel.EncodeUserKeyImage(0).size(), 92);
}

TEST(SessionPanel, LegacyUserKeysFromTheMemberLists)
{
    TTovraImagePanel image(TPanelType::TarnD, QStringLiteral("13"));
    TTovraPanel &p = image.Panel();
    TTovraSessionPanel panel(p);
    p.ZoneAt(1).SetUser_Key_Function(0x25);
    p.ZoneAt(2).SetUser_Key_Function(0x03);
    // The member lists belong to a single instance shared by the whole process. They are cleared
    // first to drop what others left, and again after the rebuild because they hold pointers to
    // zones that die with this test's panel.
    TConfiguredDevice &record = TConfiguredDevice::Instance();
    record.ClearUserKeyMembers();
    record.AddUserKeyMember(1, &p.ZoneAt(1));
    record.AddUserKeyMember(2, &p.ZoneAt(2));
    panel.RebuildLegacyUserKeys();
    record.ClearUserKeyMembers();
    // Each key takes its function from its member zone: 0x25 of zone 1 gives ufActivate, 0x03 of
    // zone 2 gives ufDisable.
    EXPECT_EQ(p.UserKeyAt(0).User_Key_Function(), TUserKeyFunction::ufActivate);
    EXPECT_EQ(p.UserKeyAt(1).User_Key_Function(), TUserKeyFunction::ufDisable);
    EXPECT_EQ(p.Panel().User_Key_1_Enabled(), TNoYes::Yes);
    EXPECT_EQ(p.Panel().User_Key_2_Enabled(), TNoYes::Yes);
    // A key and its zone are tied by sharing a group: "100000000" is bit 32, group 33, for the
    // first key, and "400000000" is bit 34, group 35, for the second. The zones carry the same
    // masks on their input side below.
    EXPECT_EQ(p.UserKeyAt(0).Correlation_Devices(), "100000000");
    EXPECT_EQ(p.UserKeyAt(1).Correlation_Devices(), "400000000");
    EXPECT_EQ(p.ZoneAt(1).Correlation_IN1(), "100000000");
    EXPECT_EQ(p.ZoneAt(2).Correlation_IN1(), "400000000");
}

// A device record the session sends comes back, through the same adapter, as the same device, and the
// bytes past the record are kept as its pool.
TEST(SessionPanel, DeviceRecordsRoundTripThroughTheCodecs)
{
    TTovraDevicePanel sent;
    TPropDevice &device = sent.Create(2, 5, TDeviceModel::Wexo_M11);
    TTovraSessionPanel sender(sent.Panel());
    // The second argument is not the address: the device sits at address 5 and is found with 0.
    const QByteArray record = sender.EncodeDeviceImage(2, 0);
    // The pool begins where the record ends, so a record of another length would shift the two
    // bytes added below.
    ASSERT_EQ(record.size(), TConfiguredDevice::Instance().RecordSize());

    TTovraDevicePanel received;
    TTovraSessionPanel receiver(received.Panel());
    const QByteArray reply = record + QByteArray::fromHex("0A0B");
    // The head is loaded first because DecodeDevice needs the address and model id from it.
    const TDeviceRecordHead head = receiver.LoadDeviceRecord(reply);
    EXPECT_EQ(head.Address, 5);
    receiver.DecodeDevice(2, head.Address, head.ModelId, 1, reply);
    TPropDevice *back = received.Panel().Devices().DeviceByAddress(2, 5);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Model(), device.Model());
    EXPECT_EQ(back->Byte_Pool(), "0A0B");
}

} // namespace
} // namespace qorv

