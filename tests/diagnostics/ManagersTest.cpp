// Mapping errors, message counters and analog status.
#include "DiagnosticsFixture.h"

#include "diagnostics/AnalogStatus.h"
#include "diagnostics/MappingError.h"
#include "diagnostics/MessageCounter.h"

#include <QFile>

using namespace qorv;
using namespace qorv::test;

namespace {

// Feeds raw panel records to the managers for mapping errors, message counters and analog status,
// and checks the documents they build and the files they write. Each manager is given a file name
// first, then AddFromStream decodes a record into the document in memory. For mapping errors and
// counters the file changes only with Save, and Revert returns to what the file holds; clearing
// the analog samples writes at once. Mapping errors and counters need Create before Instance,
// while analog status does not.
class DiagnosticsManagers : public DiagnosticsFixture
{
};

TEST_F(DiagnosticsManagers, MappingErrorsAppendEightEntriesPerLoop)
{
    TMappingError &errors = TMappingError::Create();
    errors.SetFileName(Path("P.DME"));
    // Even a record of zeros yields all eight entries, as empty slots are not skipped. The four
    // fields of each entry read "0", which joined give "0000".
    errors.AddFromStream(QByteArray(30, '\0'));
    // This handle shows the manager's live document: the Clear below and the entries added later
    // are all seen through it.
    auto document = errors.Document();
    ASSERT_EQ(document.Count(), 8);
    for (int k = 0; k < 8; ++k) {
        const auto entry = document.item(k);
        EXPECT_EQ(entry.Loop() + entry.Error() + entry.Data1() + entry.Data2(), "0000");
        EXPECT_EQ(entry.DateTime(), FixedNowText());
    }

    document.Clear();
    for (quint8 loop : {1, 2}) {
        // Byte 0 holds the loop, and eight groups of error, data 1 and data 2 start at byte 6. The
        // last group (k = 7) takes bytes 27 to 29, so 30 bytes are just enough.
        QByteArray record(30, '\0');
        record[0] = char(loop);
        for (int k = 0; k < 8; ++k) {
            record[6 + 3 * k] = char(k + 1);
            record[7 + 3 * k] = char(10 * loop + k);
            record[8 + 3 * k] = char(100 + k);
        }
        errors.AddFromStream(record);
    }
    // The second loop's entries follow the first's instead of replacing them, so items 0 to 7
    // belong to loop 1 and items 8 to 15 to loop 2.
    ASSERT_EQ(document.Count(), 16);
    EXPECT_EQ(document.item(0).Loop(), "1");
    EXPECT_EQ(document.item(7).Error(), "8");
    // Item 7 comes from loop 1 with k = 7: error 7 + 1 = 8, data 1 is 10 + 7 = 17 and data 2 is
    // 100 + 7 = 107.
    EXPECT_EQ(document.item(7).Data1(), "17");
    EXPECT_EQ(document.item(7).Data2(), "107");
    EXPECT_EQ(document.item(8).Loop(), "2");
    EXPECT_EQ(document.LastUpdate(), FixedNowText());
    EXPECT_EQ(ReadBytes(Path("P.DME")), DefaultMappingErrorsXml()) << "adding saves nothing";
}

TEST_F(DiagnosticsManagers, MappingErrorDescriptionsComeFromTheLookup)
{
    TMappingError &errors = TMappingError::Create();
    errors.SetFileName(Path("P.DME"));
    const auto entry = errors.Document().Add();
    entry.SetError("17");
    EXPECT_EQ(errors.GetDescription(entry), "");
    entry.SetError("16");
    EXPECT_EQ(errors.GetDescription(entry), "Mapping has been configured to be disabled.");
    // A code without a description, like a missing entry below, gives an empty text and no error.
    entry.SetError("99");
    EXPECT_EQ(errors.GetDescription(entry), "");
    EXPECT_EQ(errors.GetDescription(std::nullopt), "");
}

TEST_F(DiagnosticsManagers, CountersAreBigEndianInReceivedOrder)
{
    TMessageCounter &counters = TMessageCounter::Create();
    counters.SetFileName(Path("P.DMC"));
    // Byte 0 holds the loop and the counter blocks start at byte 8, eight bytes apart. In each
    // block the ID comes first, then a count of four bytes and an error count of two.
    QByteArray record(55, '\0');
    record[0] = 2;
    for (int k = 0; k < 4; ++k)
        record[8 + 8 * k] = char(4 + k);
    // Read with the high byte first, 00 00 01 00 is 256; the other order would give 65536. The
    // error count FF FF must read as 65535, so it is unsigned.
    record.replace(9, 4, Bytes({0x00, 0x00, 0x01, 0x00}));
    record.replace(13, 2, Bytes({0xFF, 0xFF}));
    counters.AddFromStream(record);
    const auto document = counters.Document();
    ASSERT_EQ(document.Count(), 4);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(document.item(k).ID(), QString::number(4 + k));
        EXPECT_EQ(document.item(k).Loop(), "2");
    }
    EXPECT_EQ(document.item(0).Count(), "256");
    EXPECT_EQ(document.item(0).Error(), "65535");
    EXPECT_EQ(document.item(1).Count(), "0");
    EXPECT_EQ(document.LastUpdate(), FixedNowText());
}

TEST_F(DiagnosticsManagers, AnalogSampleValues)
{
    TAnalogStatus &analog = TAnalogStatus::Instance();
    analog.SetFileName(Path("P.DAS"));
    // The values are 16-bit words, high byte first: 0x04B0 is 1200, 0x0514 is 1300 and 0x0096 is
    // 150. GI comes from the last word, in bytes 8 and 9.
    analog.AddFromStream(Bytes({0x04, 0xB0, 0x05, 0x14, 0x00, 0x96, 0x00, 0x00, 0x00, 0x01}));
    const auto sample = analog.Document().item(0);
    EXPECT_EQ(sample.AC(), "1200");
    EXPECT_EQ(sample.BV(), "1300");
    EXPECT_EQ(sample.CC(), "150");
    EXPECT_EQ(sample.GI(), "1");
    EXPECT_EQ(sample.DateTime(), FixedNowText());
    EXPECT_EQ(ReadBytes(Path("P.DAS")), DefaultAnalogStatusXml()) << "adding saves nothing";
}

TEST_F(DiagnosticsManagers, AnalogHistoryIsBoundedAt14401Samples)
{
    TAnalogStatus &analog = TAnalogStatus::Instance();
    analog.SetFileName(Path("P.DAS"));
    const auto document = analog.Document();
    // Both sides of the limit: 14400 samples plus the new one just fit, whereas with 14401 one has
    // to go.
    for (int count : {14400, 14401}) {
        SCOPED_TRACE(count);
        document.Clear();
        for (int i = 0; i < count; ++i)
            document.Add().SetGI(QString::number(i));
        analog.AddFromStream(QByteArray(10, '\0'));
        EXPECT_EQ(document.Count(), 14401);
        // Document.Add appends but AddFromStream puts its sample in front, so sample 14399 moves
        // to position 14400. In the second round sample 14400 is the one dropped from the end,
        // which leaves the same last item.
        EXPECT_EQ(document.item(14400).GI(), "14399");
    }
}

// Defect: the upload cleared and saved the mapping errors and message counters as it started, so a
// refresh that failed left the stored record empty. They are cleared in memory; the file changes
// once a completed upload saves, and a refresh that did not complete goes back to the file.
TEST_F(DiagnosticsManagers, ClearKeepsLastUpdateAndTheFileUntilSaved)
{
    TMappingError &errors = TMappingError::Create();
    errors.SetFileName(Path("P.DME"));
    TMessageCounter &counters = TMessageCounter::Create();
    counters.SetFileName(Path("P.DMC"));
    TAnalogStatus &analog = TAnalogStatus::Instance();
    analog.SetFileName(Path("P.DAS"));
    errors.AddFromStream(QByteArray(30, '\0'));
    counters.AddFromStream(QByteArray(55, '\0'));
    analog.AddFromStream(QByteArray(10, '\0'));
    errors.Save();
    counters.Save();
    const QByteArray storedErrors = ReadBytes(Path("P.DME"));
    const QByteArray storedCounters = ReadBytes(Path("P.DMC"));
    // The stored file must hold entries at this point, or the later comparisons could not tell a
    // kept file from a cleared one.
    ASSERT_TRUE(storedErrors.contains("<MappingError "));

    errors.Clear();
    counters.Clear();
    analog.Clear();
    // Clearing removes the entries but not the time of the last update, so the root element still
    // carries this attribute when it is empty.
    const QByteArray lastUpdate = "LastUpdate=\"" + FixedNowText().toLatin1() + "\"";
    const QByteArray declaration = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n";
    EXPECT_EQ(ReadBytes(Path("P.DME")), storedErrors);
    EXPECT_EQ(ReadBytes(Path("P.DMC")), storedCounters);
    // The analog samples are cleared by the user's own command, at once.
    EXPECT_EQ(ReadBytes(Path("P.DAS")), declaration + "<AnalogStatus " + lastUpdate + "/>\r\n");

    // Reverted, the memory holds the stored record again; cleared and saved, the file is empty.
    errors.Revert();
    counters.Revert();
    // Saving right after Revert must reproduce the stored bytes, which shows that the entries
    // really came back into memory and not just that the file was left alone.
    errors.Save();
    counters.Save();
    EXPECT_EQ(ReadBytes(Path("P.DME")), storedErrors);
    EXPECT_EQ(ReadBytes(Path("P.DMC")), storedCounters);
    errors.Clear();
    counters.Clear();
    errors.Save();
    counters.Save();
    EXPECT_EQ(ReadBytes(Path("P.DME")), declaration + "<MappingErrors " + lastUpdate + "/>\r\n");
    EXPECT_EQ(ReadBytes(Path("P.DMC")), declaration + "<MessageCounters " + lastUpdate + "/>\r\n");
}

TEST_F(DiagnosticsManagers, InstancesWithoutCreate)
{
    EXPECT_EQ(FailureOf([] { TMappingError::Instance(); }), "Call Create() to instantiate TMappingError");
    EXPECT_EQ(FailureOf([] { TMessageCounter::Instance(); }), "Call Create() to instantiate TMessageCounter");
    EXPECT_EQ(&TAnalogStatus::Instance(), &TAnalogStatus::Instance());
    // Create registers the object it returns, and from then on Instance gives that same object
    // instead of raising.
    TMappingError *created = &TMappingError::Create();
    EXPECT_EQ(&TMappingError::Instance(), created);
}

} // namespace
