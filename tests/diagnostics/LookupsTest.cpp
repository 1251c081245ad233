// Lookup datasets, the device-status unit, status types and the bit helpers.
#include "DiagnosticsFixture.h"

#include "diagnostics/DeviceStatusUnit.h"
#include "diagnostics/MessageCounter.h"

#include <QFile>

using namespace qorv;
using namespace qorv::test;

namespace {

// Checks that lookup tables are loaded from XML files under the fixture's Builtin folder, indexed
// by one key field and then read by row and column name. The message counters and the
// device-status unit hold such tables in shared state, so these tests also check when a table is
// read and what remains after a failure. The device-status unit additionally keeps a history
// document, which is created on first use and must survive later opens. The last two tests need no
// fixture, as they cover plain functions for status names and bits.
class Lookups : public DiagnosticsFixture
{
};

TEST_F(Lookups, TablesAnswerByTheirKeys)
{
    const auto states = CreateLookupDataSet("DeviceStateBits_Lookup", "BitPosition");
    // FindKey returns a row index, not the key itself, and -1 when nothing matches, so the row is
    // asserted before its columns are read.
    const int bit29 = states->FindKey(29);
    ASSERT_GE(bit29, 0);
    EXPECT_EQ(states->Value(bit29, "Description"), "DrimoSPI fault");
    EXPECT_EQ(states->Value(states->FindKey(4), "Type"), "Trouble");

    const auto mapping = CreateLookupDataSet("MappingErrors_Lookup", "Value");
    const int row19 = mapping->FindKey(19);
    ASSERT_GE(row19, 0);
    EXPECT_EQ(mapping->Value(row19, "Data1"), "");
    EXPECT_EQ(mapping->Value(row19, "Data2"), "Offset into the chain that we are adding the device");

    TMessageCounter &counters = TMessageCounter::Create();
    EXPECT_EQ(counters.Lookup()->Value(counters.Lookup()->FindKey(75), "Msg"), "LIM Query Signal Status");
    EXPECT_EQ(counters.Lookup()->RowCount(), 76);
}

TEST_F(Lookups, AMissingKeyFieldLeavesEveryLookupFailing)
{
    // An unknown key field does not make the creation fail; the data set simply finds nothing
    // until AddKeyIndex indexes a field that exists.
    const auto states = CreateLookupDataSet("DeviceStateBits_Lookup", "NoSuchField");
    EXPECT_EQ(states->FindKey(4), -1);
    AddKeyIndex(*states, "BitPosition");
    EXPECT_GE(states->FindKey(4), 0);
}

TEST_F(Lookups, AMissingTableRaisesAndTheNextCreateTriesAgain)
{
    // The bytes are kept so that the table can be put back: the second Create must load it afresh
    // instead of returning something left by the failed one.
    const QByteArray table = ReadBytes(Builtin.Path("lookup/MessageCounters_Lookup.XML"));
    QFile::remove(Builtin.Path("lookup/MessageCounters_Lookup.XML"));
    EXPECT_NE(FailureOf([] { TMessageCounter::Create(); }), "no failure");
    WriteBytes(Builtin.Path("lookup/MessageCounters_Lookup.XML"), table);
    EXPECT_NE(TMessageCounter::Create().Lookup(), nullptr);
}

TEST_F(Lookups, DeviceStatusLookupsOpenOnceAndKeepAnExistingHistory)
{
    OpenDeviceStatusLookups(Path("P.DSH"));
    EXPECT_EQ(ReadBytes(Path("P.DSH")),
              "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<DeviceStatusHistory>\r\n</DeviceStatusHistory>");
    const TDeviceStatusUnit &unit = DiagnosticsRegistry().DeviceStatus;
    // The raw pointer is kept to show later that the second open left the same data set in place.
    const TDataSet *states = unit.DeviceStateBitsLookup.get();
    ASSERT_NE(states, nullptr);
    ASSERT_NE(unit.SensorTroubleBitsLookup, nullptr);
    ASSERT_NE(unit.ModuleTroubleBitsLookup, nullptr);
    EXPECT_EQ(unit.ModuleTroubleBitsLookup->Value(unit.ModuleTroubleBitsLookup->FindKey(31), "Name"), "Fatal Fault");

    const auto history = LoadDeviceStatusHistory(Path("P.DSH"));
    // One device with one entry makes the file differ from the empty default, so a second open
    // that recreated the history would be noticed.
    const auto device = history.Add();
    device.SetSerial("1203456786");
    device.Add().SetQ("42");
    history.OwnerDocument()->SaveToFile();
    const QByteArray saved = ReadBytes(Path("P.DSH"));

    // No table is read again: removing them changes nothing.
    for (const char *table : {"DeviceStateBits_Lookup.XML", "InternalSensorTroubleBits_Lookup.XML",
                              "InternalModuleTroubleBits_Lookup.XML"})
        QFile::remove(Builtin.Path(QStringLiteral("lookup/") + table));
    OpenDeviceStatusLookups(Path("P.DSH"));
    EXPECT_EQ(unit.DeviceStateBitsLookup.get(), states);
    EXPECT_EQ(ReadBytes(Path("P.DSH")), saved);
    EXPECT_EQ(LoadDeviceStatusHistory(Path("P.DSH")).item(0).item(0).Q(), "42");
}

TEST_F(Lookups, ADamagedDeviceHistoryRaisesAndLeavesNoDocument)
{
    // An empty file exists but holds no XML, so loading raises, and the registry must not keep a
    // half-loaded document.
    WriteBytes(Path("P.DSH"), "");
    EXPECT_NE(FailureOf([&] { LoadDeviceStatusHistory(Path("P.DSH")); }), "no failure");
    EXPECT_TRUE(DiagnosticsRegistry().DeviceStatus.DeviceStatusHistoryDoc.IsNull());
}

TEST(StatusType, NamesMatchWithoutRegardToCase)
{
    struct Case
    {
        const char *Name;
        int Image;
    };
    // Image -1 has two causes: "undef" is a known type without an image, while "Other" and the
    // empty name are no types at all. StatusTypeFromName tells them apart.
    const Case cases[] = {{"Normal", 5}, {"TROUBLE", 3}, {"fault", 4}, {"Active", 2}, {"undef", -1}, {"Other", -1}, {"", -1}};
    for (const Case &c : cases)
        EXPECT_EQ(StatusTypeImageIndex(QString::fromLatin1(c.Name)), c.Image) << c.Name;
    EXPECT_EQ(StatusTypeFromName("undef"), TStatusType::Undef);
    EXPECT_EQ(StatusTypeFromName("Other"), std::nullopt);
}

TEST(Bits, SetAndTestTakeTheBitModulo32)
{
    // Clearing bit 2 turns binary 1111 into 1011, which is 0x0B. Further down, bit 33 wraps to bit
    // 1 and gives 2, and bit 34 wraps to bit 2, which is set in 5 (binary 101).
    EXPECT_EQ(SetBit(0x0F, 2, false), 0x0Bu);
    EXPECT_EQ(SetBit(0, 31, true), 0x80000000u);
    EXPECT_EQ(SetBit(0, 33, true), 2u);
    EXPECT_TRUE(TestBit(5, 34));
    EXPECT_FALSE(TestBit(5, 1));
    EXPECT_TRUE(TestBit(0x80000000u, 31));
}

} // namespace
