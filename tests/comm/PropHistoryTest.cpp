// The event history record as a property object over a panel's ".HST".
#include "PanelFixture.h"

#include "comm/PropHistory.h"
#include "TestFiles.h"

namespace qorv {
namespace {

// Binds a history object to a panel name and follows what comes of it: a file with no records at
// first, then fields written to the record the record number selects, then a save that a second
// object reads back. The failing cases are an object with no panel name and a file with another
// root element.
class PropHistoryTest : public test::PanelFixture
{
};

TEST_F(PropHistoryTest, BindingCreatesTheDefaultFile)
{
    TPropHistory history;
    history.SetPanelName("P1");
    EXPECT_EQ(history.PanelName(), "P1");
    EXPECT_EQ(history.RecordCount(), 0);
    EXPECT_EQ(test::ReadBytes(Files->PanelHistoryPath("P1")),
              "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<EventHistories>\r\n</EventHistories>");
    QStringList names;
    history.ListPublishedProperties(names);
    EXPECT_EQ(names, (QStringList{"PanelName", "Date", "Time", "Code", "State", "ID", "Delivery", "Success"}));
}

TEST_F(PropHistoryTest, RecordsAreWrittenAtTheRecordNumberAndSaved)
{
    TPropHistory history;
    history.SetPanelName("P1");
    EXPECT_TRUE(history.InsertEventHistory(1));
    history.SetRecordNumber(1);
    history.SetDate("03/15/2001");
    history.SetID("12");
    // Inserting at 1 again pushes the filled record to 2 while the record number stays 1, so the
    // Code and ID set next land in the new, empty record.
    EXPECT_TRUE(history.InsertEventHistory(1));
    history.SetCode("Alarm");
    history.SetID(" 007");
    EXPECT_EQ(history.RecordCount(), 2);
    EXPECT_EQ(history.ID(), "7");
    history.SetRecordNumber(2);
    EXPECT_EQ(history.Date(), "03/15/2001");
    EXPECT_EQ(history.ID(), "12");
    EXPECT_EQ(history.Code(), "");
    history.SetID("twelve"); // not an integer: nothing is stored
    EXPECT_EQ(history.ID(), "12");
    EXPECT_TRUE(history.Save());

    // A second object shares no state with the first, so what it reads must come from the saved
    // file.
    TPropHistory reread;
    reread.SetPanelName("P1");
    reread.SetRecordNumber(1);
    EXPECT_EQ(reread.Code(), "Alarm");
    EXPECT_EQ(reread.RecordCount(), 2);
}

TEST_F(PropHistoryTest, UnboundObjectSavesNothing)
{
    TPropHistory history;
    EXPECT_FALSE(history.Save());
    EXPECT_THROW(history.InsertEventHistory(1), Exception);
}

TEST_F(PropHistoryTest, AFileThatIsNoHistoryFailsTheBinding)
{
    // Well-formed XML, so the root element's name is what makes the binding throw.
    Write(Files->PanelHistoryPath("Bad"), "<NotHistory/>");
    TPropHistory history;
    EXPECT_THROW(history.SetPanelName("Bad"), std::exception);
}

} // namespace
} // namespace qorv
