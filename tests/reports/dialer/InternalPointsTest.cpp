// The internal points table: the built-in text, its binding, and the system-event ID the dialer
// report prints.
#include "FailureOf.h"
#include "QStringPrinter.h"

#include "documents/IInternalPoints.h"
#include "foundation/BuiltinFiles.h"
#include "reports/dialer/InternalPointsTable.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace qorv;

namespace {

// The folder starts empty, so OpenInternalPoints has to create the file. Comparing its bytes with
// DefaultInternalPointsXml shows that the built-in text is written unchanged, line ends included.
TEST(InternalPointsTest, TheBuiltinTableIsWrittenWhenMissingAndMapsTheSystemEvents)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("InternatlPoints.XML");
    const TInternalPointsTable points = OpenInternalPoints(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), DefaultInternalPointsXml());
    // Entries indented by two blanks, their values by five, CR LF between lines.
    EXPECT_TRUE(DefaultInternalPointsXml().contains("\r\n  <InternalPoint>\r\n     <QORV_ID>1005</QORV_ID>\r\n"
                                                    "     <PANEL_ID>4</PANEL_ID>\r\n  </InternalPoint>\r\n"));
    ASSERT_EQ(points.size(), 87u);
    EXPECT_EQ(points.front(), std::make_pair(QString("1001"), QString("0")));
    EXPECT_EQ(points.back(), std::make_pair(QString("9008"), QString("86")));

    struct Case
    {
        const char *ID, *Printed;
    };
    // The mapped value is padded with zeros to three digits: 1005 maps to 4 and prints as 004. 12
    // and 1234 come out with their own digits, 12 padded and 1234 not cut, and an empty ID prints
    // as 000.
    for (const Case c : {Case{"1005", "004"}, {"3023", "042"}, {"9008", "086"}, {"2001", "010"}, {"8001", "078"},
                         {"12", "012"}, {"1234", "1234"}, {"", "000"}})
        EXPECT_EQ(OnMatchPanelEventID(points, c.ID), c.Printed) << c.ID;
}

// A file that is already there is neither replaced by the built-in table nor merged with it. The
// blanks around 7 in the second entry do not stop the match.
TEST(InternalPointsTest, AnExistingFileIsReadAsItStands)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("InternatlPoints.XML");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Later entries see the replaced value: 3001 becomes 7, then 7 becomes 1234.
    file.write("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<InternalPoints>"
               "<InternalPoint><QORV_ID>3001</QORV_ID><PANEL_ID>7</PANEL_ID></InternalPoint>"
               "<InternalPoint><QORV_ID> 7 </QORV_ID><PANEL_ID>1234</PANEL_ID></InternalPoint>"
               "</InternalPoints>");
    // Closing flushes QFile's buffer, so OpenInternalPoints reads the complete text.
    file.close();
    const TInternalPointsTable points = OpenInternalPoints(path);
    EXPECT_EQ(OnMatchPanelEventID(points, "3001"), "1234");
    // The file has no entry for 1005, so it prints as itself; the built-in table would give 004.
    EXPECT_EQ(OnMatchPanelEventID(points, "1005"), "1005");
}

TEST(InternalPointsTest, TheBindingKeepsValuesAsElementTexts)
{
    auto root = LoadDocumentFromText<IInternalPoints::IXMLInternalPoints>(
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<InternalPoints>\r\n</InternalPoints>",
        IInternalPoints::RootName);
    auto point = root.Add();
    point.SetQORV_ID("1005");
    point.SetPANEL_ID("4");
    EXPECT_EQ(root.Count(), 1);
    EXPECT_EQ(root.item(0).QORV_ID(), "1005");
    const QByteArray saved = root.OwnerDocument()->SaveToText();
    EXPECT_TRUE(saved.contains("<InternalPoint><QORV_ID>1005</QORV_ID><PANEL_ID>4</PANEL_ID></InternalPoint>"))
        << saved.constData();
    // The setter takes text but checks that it is a whole number, and throws on "four".
    EXPECT_EQ(FailureOf([&] { point.SetPANEL_ID("four"); }), "'four' is not a valid integer value");
}

TEST(InternalPointsTest, BadFilesFailWithTheLoadersMessage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("InternatlPoints.XML");
    // Truncate clears what the previous call left, and the QFile closes at the end of the lambda,
    // so the loader sees just Text.
    const auto write = [&](const QByteArray &Text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(Text);
    };
    write("<InternalPoints><InternalPoint><QORV_ID>10");
    EXPECT_THROW(OpenInternalPoints(path), Exception);
    write("<Other/>");
    EXPECT_EQ(FailureOf([&] { OpenInternalPoints(path); }), "Interface not supported");
    // The values are converted while the file is opened, so a bad QORV_ID fails here and not at
    // the first lookup.
    write("<InternalPoints><InternalPoint><QORV_ID>x</QORV_ID><PANEL_ID>1</PANEL_ID></InternalPoint></InternalPoints>");
    EXPECT_EQ(FailureOf([&] { OpenInternalPoints(path); }), "'x' is not a valid integer value");
    // A folder where the file should be cannot be written over.
    EXPECT_THROW(OpenInternalPoints(dir.filePath("missing/InternatlPoints.XML")), Exception);
}

} // namespace
