// The mapping transfer from the loop-mapping copy into the project's devices, the serial keys that
// match them, and the device routines of the map windows.
#include "MappingFixture.h"

#include "FailureOf.h"
#include "QStringPrinter.h"
#include "diagnostics/mapping/MappingDevices.h"
#include "diagnostics/mapping/MappingInfo.h"
#include "foundation/Exception.h"
#include "properties/EnumInfo.h"
#include "panels/DeviceEditorHooks.h"
#include "panels/SerialKeys.h"

namespace qorv::test {

namespace {

// Each test builds devices in two panels, the copy (Mapped, CopyDevice) and the project (Detector,
// Module), runs a transfer or lookup, and reads the result back from the project's devices. Where
// a test leaves EditionCode alone, the transfer pairs devices by serial number within a loop; with
// 3 it pairs them by address. The paired devices therefore often sit at different addresses, so
// that a match by the wrong key shows up in the values.
class MappingInfoTest : public MappingFixture
{
protected:
    // A copy device with every mapping field set; its next device (Next short address) given.
    TPropDevice &Mapped(int Loop, int Address, const QString &Serial, int Short, int Next)
    {
        // Next goes into Next_Address as a short address of the copy. The transfer has to
        // translate it into a device address before storing it in the project.
        TPropDevice &device = CopyDevice(Loop, Address);
        device.SetSerial_Number(Serial);
        device.SetMapped(true);
        device.SetVerified(true);
        device.SetNode_Type(3);
        device.SetBalanced(true);
        device.SetEOL_Anchor(true);
        device.SetNext_Address(Next);
        device.SetLevel(2);
        device.SetM_Link_Id(9);
        device.SetShort_Address(Short);
        return device;
    }
};

TEST(SerialKeys, PinnedCases)
{
    // The text splits into type 01, number 0000004 and check digit 7. The partner has number 5 and
    // its own check digit 4, and asking for the partner of that one leads back to number 4.
    EXPECT_EQ(PartnerSerialNumber("0100000047"), "0100000054");
    EXPECT_EQ(PartnerSerialNumber("0100000054"), "0100000047");
    EXPECT_EQ(SerialNumberKey(""), 0u);
    // An empty serial gives key 0, but a text that is too short is an error and throws instead of
    // passing as blank.
    EXPECT_THROW(SerialNumberKey("12"), EConvertError);
    EXPECT_THROW(PartnerSerialNumber("12"), EConvertError);
    // In the packed key the number 5 lands in the top byte and the type 1 in the lowest byte.
    EXPECT_EQ(MakeSerialKey(1, 5), 0x05000001u);
    EXPECT_EQ(SerialNumberKey("0100000059"), MakeSerialKey(1, 5)); // the check digit is not read
}

TEST_F(MappingInfoTest, BySerialTheEightFieldsArriveInOrder)
{
    // Next is 5, and the device added below at address 30 holds short address 5, so the project
    // must receive 30.
    Mapped(1, 20, "0100000047", 12, 5);
    CopyDevice(1, 30).SetShort_Address(5);
    TPropDevice &device = Detector(1, 10);
    device.SetSerial_Number("0100000047");
    QStringList written;
    // The installed handler is kept and called from the replacement, so the recorded writes still
    // reach the store. Without that call the fields would be logged but not stored.
    const TDeviceFieldSetEvent store = device.OnSetDetectorField;
    device.OnSetDetectorField = [&](TPropDevice *Sender, int Loop, const QString &Text, const QString &Name, int Address) {
        written << Name + "=" + Text;
        return store(Sender, Loop, Text, Name, Address);
    };
    TransferMappingInfo(*Copy, Panel());
    // The order of the writes is part of the check. Next_Address arrives already translated to 30,
    // and Short_Address comes last.
    EXPECT_EQ(written.join(' '), "Mapped=Yes Verified=Yes Node_Type=3 Balanced=Yes EOL_Anchor=Yes Next_Address=30 "
                                 "Level=2 M_Link_Id=9 Short_Address=12");
    // The copy holds this serial at address 20, yet the project's device stays at 10: the transfer
    // brings mapping fields, not the address.
    EXPECT_EQ(device.Device_Address(), 10);
}

TEST_F(MappingInfoTest, NextAddressesAndMovedDevices)
{
    Mapped(1, 20, "0100000047", 12, 77); // no device holds short address 77
    Mapped(1, 21, "0100000054", 13, 0);  // wired straight to the panel
    // This device holds short address 0, so a plain search for Next 0 would find address 40. The
    // expected 0 for the second device shows that 0 means no next device.
    CopyDevice(1, 40).SetShort_Address(0);
    Mapped(2, 22, "0100000061", 14, 12); // short address 12 is on the other loop only
    TPropDevice &first = Detector(1, 1);
    first.SetSerial_Number("0100000047");
    TPropDevice &second = Detector(1, 2);
    second.SetSerial_Number("0100000054");
    // A stale value is set first, so the 0 expected later proves that the transfer overwrites it.
    second.SetNext_Address(55);
    TPropDevice &moved = Detector(2, 3);
    moved.SetSerial_Number("0100000061");
    // The top bit marks a moved device, here with old address 7. Such a device takes the other
    // mapping fields but keeps its own short address, so 14 from the copy must not replace it.
    moved.SetShort_Address(int(0x80000007u));
    TransferMappingInfo(*Copy, Panel());
    EXPECT_EQ(first.Next_Address(), 0);
    EXPECT_EQ(first.Short_Address(), 12);
    EXPECT_EQ(second.Next_Address(), 0);
    EXPECT_EQ(moved.Next_Address(), 0);
    EXPECT_TRUE(moved.Mapped());
    EXPECT_EQ(moved.Short_Address(), int(0x80000007u));
}

TEST_F(MappingInfoTest, TheBlankSerialMatchesOnlyItself)
{
    Mapped(1, 20, "0100000047", 12, 0);
    TPropDevice &blank = Detector(1, 20);
    // A device that was given no serial reads as ten zeros. The rest of the test depends on this,
    // so it stops here if that changes.
    ASSERT_EQ(blank.Serial_Number(), "0000000000");
    // The copy's device is also at address 20, so a match by address would turn this 3 into 12.
    blank.SetShort_Address(3);
    TransferMappingInfo(*Copy, Panel());
    EXPECT_EQ(blank.Short_Address(), 3);
    EXPECT_FALSE(blank.Mapped());

    // Ten zeros on both sides do match, even though the addresses are 50 and 20.
    Mapped(1, 50, "0000000000", 44, 0);
    TransferMappingInfo(*Copy, Panel());
    EXPECT_EQ(blank.Short_Address(), 44);
    EXPECT_TRUE(blank.Mapped());
}

TEST_F(MappingInfoTest, EditionThreeMatchesByAddress)
{
    Mapped(1, 20, "0100000047", 12, 0);
    EditionCode = 3;
    // One device shares just the address with the copy's device and the next one just the serial,
    // so the two results tell which key was used.
    TPropDevice &other = Detector(1, 20);
    other.SetSerial_Number("0100000054");
    TPropDevice &same = Detector(1, 21);
    same.SetSerial_Number("0100000047");
    TransferMappingInfo(*Copy, Panel());
    EXPECT_EQ(other.Short_Address(), 12);
    EXPECT_TRUE(other.Mapped());
    EXPECT_FALSE(same.Mapped());
}

TEST_F(MappingInfoTest, ListLookups)
{
    Mapped(1, 20, "0100000047", 12, 0);
    Mapped(1, 21, "0100000047", 13, 0);
    TMappingInfoList list;
    // Filling from a null panel is allowed and leaves the list empty.
    list.Fill(nullptr);
    EXPECT_TRUE(list.Records(0).empty());
    list.Fill(Copy.get());
    ASSERT_EQ(list.Records(0).size(), 2u);
    // Both records carry the same serial; the lookup returns the first, at address 20. List
    // indexes start at 0, so index 0 is loop 1.
    EXPECT_EQ(list.FindBySerial(0, "0100000047")->Device_Address, 20);
    // Serials are compared exactly: one trailing space is enough to miss.
    EXPECT_EQ(list.FindBySerial(0, "0100000047 "), nullptr);
    EXPECT_EQ(list.FindByAddress(0, 21)->Short_Address, 13);
    EXPECT_EQ(list.DeviceAddressOfShort(0, 13), 21);
    // Short address 13 is held on loop 1, so index 1 does not find it and returns 0 rather than an
    // error.
    EXPECT_EQ(list.DeviceAddressOfShort(1, 13), 0);
    // These are the values just outside the two loop indexes 0 and 1. They give null instead of
    // reading past the lists.
    for (int outside : {-1, 2})
        EXPECT_EQ(list.FindByAddress(outside, 20), nullptr);
}

TEST_F(MappingInfoTest, CounterpartAndCoder1)
{
    TPropDevice &device = Detector(1, 20);
    device.SetSerial_Number("0100000047");
    // The two copy devices each match by one key, so the last argument of FindCounterpart decides
    // which comes back: true for the address, false for the serial.
    TPropDevice &byAddress = CopyDevice(1, 20);
    TPropDevice &bySerial = CopyDevice(1, 30);
    bySerial.SetSerial_Number("0100000047");
    EXPECT_EQ(FindCounterpart(1, device, Copy.get(), true), &byAddress);
    EXPECT_EQ(FindCounterpart(1, device, Copy.get(), false), &bySerial);
    EXPECT_EQ(FindCounterpart(2, device, Copy.get(), true), nullptr);
    EXPECT_EQ(FindCounterpart(1, device, nullptr, true), nullptr);

    TPropDevice &input = Module(1, 21);
    input.SetIsInput(true);
    TPropDevice &output = Module(1, 22);
    output.SetIsInput(false);
    // The output starts hidden, so it would become visible below if the call did not pass over
    // outputs.
    output.SetPropertyVisible("Coder1", false);
    int changes = 0;
    input.OnPropertyListChanged = [&](TPropBase *) { ++changes; };
    SetCoder1VisibleOnPanel(Panel(), false);
    EXPECT_TRUE(input.IsHidden("Coder1"));
    EXPECT_GT(changes, 0);
    SetCoder1VisibleOnPanel(Panel(), true);
    EXPECT_FALSE(input.IsHidden("Coder1"));
    EXPECT_TRUE(output.IsHidden("Coder1"));
    // The handler refers to the local counter, so it must be gone before that variable is. After
    // the call the event is empty and tests as false.
    ClearDeviceEditorHooks(Panel());
    EXPECT_FALSE(input.OnPropertyListChanged);
}

} // namespace

} // namespace qorv::test
