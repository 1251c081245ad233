// A panel's ".HST" event history: the default file, insertion, the cap, atomic save.
#include "comm/ConvHistoryFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qorv {
namespace {

// Only Code is left to the caller. The insertion test compares the other fields with the same
// literals, so a change here has to be made there too.
TConvHistoryRecord Record(const QString &code)
{
    TConvHistoryRecord record;
    record.Date = QStringLiteral("03/15/2001");
    record.Time = QStringLiteral("14:05");
    record.State = QStringLiteral("Activation");
    record.Code = code;
    record.ID = QStringLiteral("12");
    record.Success = QStringLiteral("Both");
    record.Delivery = QStringLiteral("Account 1");
    return record;
}

// A history of `count` records; `markerFromEnd` (1-based, 0 for none) is a "Downloaded" record.
QString MakeHistory(const QTemporaryDir &folder, int count, int markerFromEnd)
{
    const QString fileName = folder.filePath(QStringLiteral("Panel.HST"));
    QByteArray text = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<EventHistories>";
    // With 2001 records and a marker 5 from the end, i is 1996, the 1997th record, and four follow
    // it. With 0 the index would be 2001, which i never reaches, so no marker is written.
    for (int i = 0; i < count; ++i)
        text += i == count - markerFromEnd ? "<EventHistory Code=\"Downloaded\"/>" : "<EventHistory Code=\"Alarm\"/>";
    text += "</EventHistories>";
    // Closed when it goes out of scope, which puts the text on disk before the caller opens the
    // history.
    QFile file(fileName);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return fileName;
}

TEST(ConvHistoryFile, MissingFileStartsAsTheDefaultDocument)
{
    const QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("Panel.HST"));
    TConvHistoryFile history(fileName);
    EXPECT_EQ(history.RecordCount(), 0);
    // Save was not called: opening a missing history already writes the default document.
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<EventHistories>\r\n"
                                         "</EventHistories>"));
}

TEST(ConvHistoryFile, InsertStoresEveryFieldAndSaves)
{
    const QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("Panel.HST"));
    TConvHistoryFile history(fileName);
    history.InsertRecord(1, Record(QStringLiteral("Alarm")));
    TConvHistoryRecord unnamed = Record(QString());
    // Code without a value, as opposed to an empty text; it reads back as an empty string.
    unnamed.Code.reset();
    // Also inserted at 1, so the first record moves to 2.
    history.InsertRecord(1, unnamed);
    ASSERT_TRUE(history.Save());
    // A second object reads the file again, so the checks below see what was saved and not what
    // the first one holds.
    const TConvHistoryFile reread(fileName);
    ASSERT_EQ(reread.RecordCount(), 2);
    EXPECT_EQ(reread.Attribute(1, "Code"), QString());
    EXPECT_EQ(reread.Attribute(2, "Date"), QStringLiteral("03/15/2001"));
    EXPECT_EQ(reread.Attribute(2, "Time"), QStringLiteral("14:05"));
    EXPECT_EQ(reread.Attribute(2, "State"), QStringLiteral("Activation"));
    EXPECT_EQ(reread.Attribute(2, "Code"), QStringLiteral("Alarm"));
    EXPECT_EQ(reread.Attribute(2, "ID"), QStringLiteral("12"));
    EXPECT_EQ(reread.Attribute(2, "Success"), QStringLiteral("Both"));
    EXPECT_EQ(reread.Attribute(2, "Delivery"), QStringLiteral("Account 1"));
}

TEST(ConvHistoryFile, FullHistoryLosesUpToTheOldestMarker)
{
    const QTemporaryDir folder;
    TConvHistoryFile history(MakeHistory(folder, 2001, 5));
    history.InsertRecord(1, Record(QStringLiteral("Alarm")));
    // The marker and the four records after it go, which leaves 1996, and the new record makes
    // 1997.
    EXPECT_EQ(history.RecordCount(), 1997);
}

TEST(ConvHistoryFile, FullHistoryWithoutMarkerKeepsTwoThousand)
{
    const QTemporaryDir folder;
    TConvHistoryFile history(MakeHistory(folder, 2001, 0));
    history.InsertRecord(1, Record(QStringLiteral("Alarm")));
    // One old record is dropped to keep 2000, and the new one comes on top.
    EXPECT_EQ(history.RecordCount(), 2001);
}

TEST(ConvHistoryFile, UnreadableFileThrows)
{
    const QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("Panel.HST"));
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<EventHistories>");
    // Closed first, so that the bytes are on disk when the constructor reads them.
    file.close();
    // The root element is not closed. A damaged history is reported by an exception and not
    // treated like a missing one.
    EXPECT_ANY_THROW(TConvHistoryFile{fileName});
}

} // namespace
} // namespace qorv
