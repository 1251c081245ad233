// New documents, SetFileName's rules and the conventional event history binding.
#include "DiagnosticsFixture.h"

#include "diagnostics/AnalogStatus.h"
#include "diagnostics/IHistory.h"
#include "diagnostics/LoopProgress.h"
#include "diagnostics/MappingError.h"
#include "diagnostics/MessageCounter.h"
#include "diagnostics/PanelStatus.h"

#include <QFile>

using namespace qorv;
using namespace qorv::test;

namespace {

// Adds nothing to the base, but unlike the dispatcher's fixture it opens no managers: each test
// creates those it needs, and so decides which files exist.
class DiagnosticsDocuments : public DiagnosticsFixture
{
};

// Giving a manager the name of a file that does not exist writes a new document there at once; no
// Save() is needed.
TEST_F(DiagnosticsDocuments, NewDocumentsAreWrittenByteForByte)
{
    // The comparison is by bytes, so the CRLF line ends, the missing line end after the last tag,
    // the two spaces in AnalogStatus and the mixed capitals of actMapping and ActEOL all belong to
    // the expected format.
    const QByteArray declaration = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n";
    struct Case
    {
        const char *File;
        // A function, not a manager, so that each one is created only when its case runs.
        std::function<void(const QString &)> SetFileName;
        QByteArray Text;
    };
    const Case cases[] = {
        {"P.DLS", [](const QString &f) { TPanelStatus::Create().SetFileName(f); },
         declaration
             + "<LoopStatus LastUpdate=\"N/A\" PanelType=\"0\" PanelDBRev=\"0\" DACTDBRev=\"0\" OHReceiverRev=\"0\" "
               "OPNotifierRev=\"0\" LoopDeviceRev=\"0\" PseudoDeviceRev=\"0\" Unattended=\"0\" PanelBrand=\"0\" "
               "PanelOptions=\"0\">\r\n"
               "<LoopStatusItem DateTime=\"N/A\" B1=\"0\" B2=\"0\" B3=\"0\" B4=\"0\" B5=\"0\" B6=\"0\" B7=\"0\" "
               "B8=\"0\"/>\r\n</LoopStatus>"},
        {"P.DLP", [](const QString &f) { TLoopProgress::Instance().SetFileName(f); },
         declaration
             + "<LoopProgress LastUpdate=\"N/A\">\r\n"
               "<LoopProgressItem Loop=\"1\" LastUpdate=\"N/A\" ActDevices=\"0\" ActSerial=\"0\" actMapping=\"0\" "
               "ActEOL=\"0\" expDevices=\"0\" expMapping=\"0\" expEOL=\"0\"/>\r\n"
               "<LoopProgressItem Loop=\"2\" LastUpdate=\"N/A\" ActDevices=\"0\" ActSerial=\"0\" actMapping=\"0\" "
               "ActEOL=\"0\" expDevices=\"0\" expMapping=\"0\" expEOL=\"0\"/>\r\n</LoopProgress>"},
        {"P.DME", [](const QString &f) { TMappingError::Create().SetFileName(f); },
         declaration + "<MappingErrors LastUpdate=\"N/A\">\r\n</MappingErrors>"},
        {"P.DMC", [](const QString &f) { TMessageCounter::Create().SetFileName(f); },
         declaration + "<MessageCounters LastUpdate=\"N/A\">\r\n</MessageCounters>"},
        {"P.DAS", [](const QString &f) { TAnalogStatus::Instance().SetFileName(f); },
         declaration + "<AnalogStatus  LastUpdate=\"N/A\">\r\n</AnalogStatus>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.File);
        c.SetFileName(Path(QString::fromLatin1(c.File)));
        EXPECT_EQ(ReadBytes(Path(QString::fromLatin1(c.File))), c.Text);
    }
}

TEST_F(DiagnosticsDocuments, LoopProgressRecordsTouchOnlyTheirLoopsItem)
{
    TLoopProgress &progress = TLoopProgress::Instance();
    progress.SetFileName(Path("P.DLP"));
    // A record of 28 bytes: the loop number in byte 0 and the seven counts in bytes 5 to 11, in
    // the order of the attributes. Here each count equals its offset, so ActDevices is 5 and
    // expEOL is 11, and a read shifted by one byte shows at once.
    progress.AddFromStream(Bytes({1, 0, 0, 0, 0, 5, 6, 7, 8, 9, 10, 11}) + QByteArray(16, '\0'));
    progress.Save();
    const QByteArray afterLoop1 = ReadBytes(Path("P.DLP"));
    const QByteArray now = FixedNowText().toLatin1();
    EXPECT_TRUE(afterLoop1.contains("<LoopProgress LastUpdate=\"" + now + "\">"));
    // The item's own LastUpdate stays "N/A": the time goes into DateTime, which a new document
    // does not have and which is therefore added as the last attribute.
    EXPECT_TRUE(afterLoop1.contains("<LoopProgressItem Loop=\"1\" LastUpdate=\"N/A\" ActDevices=\"5\" ActSerial=\"6\" "
                                    "actMapping=\"7\" ActEOL=\"8\" expDevices=\"9\" expMapping=\"10\" expEOL=\"11\" "
                                    "DateTime=\"" + now + "\"/>"));
    // The other loop's item is compared whole: it has not even gained a DateTime.
    EXPECT_TRUE(afterLoop1.contains("<LoopProgressItem Loop=\"2\" LastUpdate=\"N/A\" ActDevices=\"0\" ActSerial=\"0\" "
                                    "actMapping=\"0\" ActEOL=\"0\" expDevices=\"0\" expMapping=\"0\" expEOL=\"0\"/>"));

    // Loop 2, a second later: item 1 keeps its counts and date.
    FixCurrentDateTime(FixedNow.addSecs(1));
    // Counts 1 to 7 this time, so expEOL, the last, becomes 7. Nothing is saved from here on; the
    // checks read the document in memory.
    progress.AddFromStream(Bytes({2, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7}) + QByteArray(16, '\0'));
    const auto document = progress.Document();
    const QString later = FloatToStrUS(DateTimeToDayCount(FixedNow.addSecs(1)));
    EXPECT_EQ(document.LastUpdate(), later);
    EXPECT_EQ(document.item(0).DateTime(), FixedNowText());
    EXPECT_EQ(document.item(0).ActDevices(), "5");
    EXPECT_EQ(document.item(1).DateTime(), later);
    EXPECT_EQ(document.item(1).expEOL(), "7");
}

TEST_F(DiagnosticsDocuments, TheSameFileNameTwiceReloadsNothing)
{
    TMappingError &errors = TMappingError::Create();
    errors.SetFileName(Path("P.DME"));
    // Adds 8 entries in memory without saving. Loading the file again would bring the count back
    // to 0, which is how the next call would give itself away.
    errors.AddFromStream(QByteArray(30, '\0'));
    errors.SetFileName(Path("P.DME"));
    EXPECT_EQ(errors.Document().Count(), 8) << "the unsaved entries stay";
    EXPECT_EQ(ReadBytes(Path("P.DME")), DefaultMappingErrorsXml()) << "and the file was not written";

    errors.SetFileName(Path("Other.DME"));
    EXPECT_EQ(errors.Document().Count(), 0) << "another panel's file is loaded";
}

TEST_F(DiagnosticsDocuments, ADamagedFileLeavesNoDocumentAndNothingIsWritten)
{
    TPanelStatus &status = TPanelStatus::Create();
    // A good document is loaded first, so the test can tell whether a failed load leaves the old
    // one in use.
    status.SetFileName(Path("A.DLS"));
    // The text breaks off inside a tag on its second line, hence the "Line: 2" in the error.
    WriteBytes(Path("B.DLS"), "<LoopStatus LastUpdate=\"N/A\">\r\n<LoopStatusItem");
    EXPECT_NE(FailureOf([&] { status.SetFileName(Path("B.DLS")); }).indexOf("Line: 2"), -1);
    // The name is cleared together with the document, so the manager does not go on naming A.DLS
    // or claim to hold B.DLS.
    EXPECT_EQ(status.FileName(), QString());

    const QByteArray damaged = ReadBytes(Path("B.DLS"));
    const QByteArray answer(65, '\0');
    EXPECT_EQ(FailureOf([&] { status.AddFromStream(answer); }), NoDiagnosticsDocument);
    // With no document, Save() has to raise instead of writing over either file.
    EXPECT_EQ(FailureOf([&] { status.Save(); }), NoDiagnosticsDocument);
    EXPECT_EQ(FailureOf([&] { status.ClearHistory(); }), NoDiagnosticsDocument);
    EXPECT_EQ(ReadBytes(Path("A.DLS")), DefaultLoopStatusXml()) << "the previous panel's file is untouched";
    EXPECT_EQ(ReadBytes(Path("B.DLS")), damaged);
    // The answer must be refused before any trace of it reaches the disk.
    EXPECT_FALSE(QFile::exists(Path("Uploaded/Status.bin")));

    // Every manager meets the same damaged file. Create() is called here so that Instance() below
    // finds the managers: the error expected there is the missing document, not the missing
    // object.
    for (auto clear : std::initializer_list<std::function<void()>>{
             [&] { TMappingError::Create().SetFileName(Path("B.DLS")); },
             [&] { TMessageCounter::Create().SetFileName(Path("B.DLS")); },
             [&] { TAnalogStatus::Instance().SetFileName(Path("B.DLS")); }})
        EXPECT_NE(FailureOf(clear), "no failure");
    EXPECT_EQ(FailureOf([] { TMappingError::Instance().Clear(); }), NoDiagnosticsDocument);
    EXPECT_EQ(FailureOf([] { TMessageCounter::Instance().Clear(); }), NoDiagnosticsDocument);
    EXPECT_EQ(FailureOf([] { TAnalogStatus::Instance().Clear(); }), NoDiagnosticsDocument);
    EXPECT_EQ(ReadBytes(Path("B.DLS")), damaged);
}

TEST_F(DiagnosticsDocuments, AFileOfAnotherKindIsRefused)
{
    // This is well-formed XML with another root element, so it gets past the parser and is refused
    // only when the document is bound to its type.
    WriteBytes(Path("P.DAS"), DefaultMappingErrorsXml());
    EXPECT_EQ(FailureOf([&] { TAnalogStatus::Instance().SetFileName(Path("P.DAS")); }), "Interface not supported");
}

TEST_F(DiagnosticsDocuments, EventHistoryInsertsAtItsPositionWithAnIntegerID)
{
    EXPECT_EQ(DefaultEventHistoriesXml(),
              "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<EventHistories>\r\n</EventHistories>");
    WriteBytes(Path("P.HST"), DefaultEventHistoriesXml());
    const auto histories = IHistory::LoadEventHistories(Path("P.HST"));
    EXPECT_EQ(histories.Count(), 0);

    // Position 0 is the front: the second entry, inserted there too, pushes this one to index 1,
    // so the newest event comes first.
    const auto older = histories.Insert(0);
    older.SetCode("Fire Alarm");
    IHistory::SetIDValue(older, 7);
    const auto newer = histories.Insert(1 - 1); // position 1
    newer.SetCode("Trouble");
    IHistory::SetIDValue(newer, 12);
    // Saves without naming a file: the document remembers the one it was loaded from, which is
    // read again below.
    histories.OwnerDocument()->SaveToFile();

    const auto reloaded = IHistory::LoadEventHistories(Path("P.HST"));
    ASSERT_EQ(reloaded.Count(), 2);
    EXPECT_EQ(reloaded.item(0).Code(), "Trouble");
    EXPECT_EQ(IHistory::IDValue(reloaded.item(0)), 12);
    EXPECT_EQ(IHistory::IDValue(reloaded.item(1)), 7);

    // SetID takes any text; it is the reading that converts to an integer and raises.
    reloaded.item(1).SetID("x7");
    EXPECT_EQ(FailureOf([&] { reloaded.item(1).ID(); }), "'x7' is not a valid integer value");
    // An entry just added has no ID at all, which reads as Null and gives another error than a
    // malformed one.
    EXPECT_EQ(FailureOf([&] { reloaded.Add().ID(); }), "Could not convert variant of type (Null) into type (OleStr)");
}

TEST_F(DiagnosticsDocuments, EventHistoryOfAMissingFileIsAnError)
{
    // Unlike the managers' SetFileName, loading a history does not create the file when it is
    // missing.
    EXPECT_NE(FailureOf([&] { IHistory::LoadEventHistories(Path("None.HST")); }), "no failure");
}

} // namespace
