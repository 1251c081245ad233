// The two scratch documents of the difference report: loops (.ADV, .EDV) and user keys (.AUK, .EUK).
#include "documents/IDevice.h"
#include "documents/IUserKeys.h"
#include "foundation/BuiltinFiles.h"
#include "foundation/Exception.h"

#include "FailureOf.h"
#include "QStringPrinter.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace qorv::test {

// The getters of the masks add a leading zero to an odd number of digits, as two digits make a
// byte: ABC reads as 0ABC, while ABCD and an empty mask stay unchanged.
TEST(LoopsDocument, CorrelationMasksComeBackAsWholeBytes)
{
    const auto loops = LoadDocumentFromText<IDevice::IXMLLoops>(
        "<Loops><Loop Num=\"1\"><Devices><Device CorrelationIN1=\"ABC\" CorrelationIN2=\"ABCD\" CorrelationOUT=\"\"/>"
        "</Devices></Loop></Loops>",
        IDevice::RootName);
    const IDevice::IXMLDevice device = loops.item(0).Devices().item(0);
    EXPECT_EQ(device.CorrelationIN1(), QStringLiteral("0ABC"));
    EXPECT_EQ(device.CorrelationIN2(), QStringLiteral("ABCD"));
    EXPECT_EQ(device.CorrelationOUT(), QString());
    EXPECT_EQ(device.Zone(), QString()); // absent: empty
    // The padding happens on reading; the stored attribute keeps its three digits.
    EXPECT_EQ(device.AttributeValue(QStringLiteral("CorrelationIN1")), QStringLiteral("ABC"));
    EXPECT_EQ(loops.item(0).Num(), QStringLiteral("1"));
}

TEST(LoopsDocument, NewDocumentAndSaving)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("P1.ADV"));
    // LoadLoops does not create a missing file, so the empty document has to be written first.
    WriteDocumentFile(path, DefaultLoopsXml());
    const IDevice::IXMLLoops loops = IDevice::LoadLoops(path);
    const IDevice::IXMLDevice device = loops.Add().Devices().Add();
    device.SetKind(QStringLiteral("None"));
    device.SetAddress(QStringLiteral("5"));
    loops.OwnerDocument()->SaveToFile();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Added elements follow each other without line breaks, and attributes stand in the order they
    // were set. The loop has no Num because none was set.
    EXPECT_EQ(file.readAll(), QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
                                         "<Loops><Loop><Devices><Device Kind=\"None\" Address=\"5\"/></Devices>"
                                         "</Loop></Loops>\r\n"));
}

// The first file breaks off its nesting and fails in the parser, so just the exception type is
// checked. The second is well-formed with the wrong root, which has a fixed message.
TEST(ScratchDocuments, MalformedFilesFailWithTheDocumentError)
{
    QTemporaryDir dir;
    const QString bad = dir.filePath(QStringLiteral("bad.xml"));
    const QString other = dir.filePath(QStringLiteral("other.xml"));
    WriteDocumentFile(bad, "<?xml version=\"1.0\"?>\r\n<Loops><Loop></Loops>");
    WriteDocumentFile(other, "<Other/>");
    EXPECT_THROW(IDevice::LoadLoops(bad), Exception);
    EXPECT_THROW(IUserKeys::LoadUserKeys(bad), Exception);
    EXPECT_EQ(FailureOf([&] { IDevice::LoadLoops(other); }), QStringLiteral("Interface not supported"));
    EXPECT_EQ(FailureOf([&] { IUserKeys::LoadUserKeys(other); }), QStringLiteral("Interface not supported"));
    EXPECT_THROW(IDevice::LoadLoops(dir.filePath(QStringLiteral("missing.xml"))), Exception);
}

// The document loads although two of its numbers are unusable: the conversion happens in
// CorrelationNumber, so the failure comes when that element is read.
TEST(UserKeysDocument, NumbersAreWholeNumbers)
{
    const auto keys = LoadDocumentFromText<IUserKeys::IXMLUserKeysType>(
        "<UserKeys><UserKey Id=\"1\"><correlations><correlation number=\"12\" option=\"3\" exist=\"1\"/>"
        "<correlation number=\"x\"/><correlation/></correlations></UserKey></UserKeys>",
        IUserKeys::RootName);
    const IUserKeys::IXMLCorrelationsType correlations = keys.item(0).correlations();
    EXPECT_EQ(IUserKeys::CorrelationNumber(correlations.item(0)), 12);
    EXPECT_EQ(correlations.item(0).option(), QStringLiteral("3"));
    EXPECT_EQ(FailureOf([&] { IUserKeys::CorrelationNumber(correlations.item(1)); }),
              QStringLiteral("'x' is not a valid integer value"));
    // A missing number attribute reads as empty text, which is not a number either; it does not
    // count as 0.
    EXPECT_EQ(FailureOf([&] { IUserKeys::CorrelationNumber(correlations.item(2)); }),
              QStringLiteral("'' is not a valid integer value"));
    const IUserKeys::IXMLCorrelationType added = keys.Add().correlations().Add();
    // The number is stored as plain decimal text and can be read back through number().
    IUserKeys::SetCorrelationNumber(added, 7);
    EXPECT_EQ(added.number(), QStringLiteral("7"));
}

} // namespace qorv::test
