// The status objects read and write the panel status document themselves.
#include "properties/PropStatus.h"

#include <gtest/gtest.h>

namespace qorv {
namespace {

// Parses the default text anew on each call, so every test changes a document of its own.
IStatus::IXMLStatus NewStatus()
{
    return LoadDocumentFromText<IStatus::IXMLStatus>(IStatus::DefaultStatusXml(), IStatus::RootName);
}

TEST(Status, ObjectsReadTheBoundDocument)
{
    TStatus status;
    const IStatus::IXMLStatus document = NewStatus();
    status.BindStatusDocument(document);

    EXPECT_EQ(status.System().Walk_Test(), "No");
    // The change is made after binding, so the object must read the document at each call and not
    // a copy taken when it was bound.
    document.StatusSystem().SetWalkTest("Yes");
    EXPECT_EQ(status.System().Walk_Test(), "Yes");

    // Document items count from 0 and GetNAC counts from 1, so item(2) is NAC 3. Checking NAC 2 as
    // well would reveal a shift by one.
    document.StatusNACs().item(2).SetOverCurrent("Yes");
    EXPECT_EQ(status.GetNAC(3).Over_Current(), "Yes");
    EXPECT_EQ(status.GetNAC(2).Over_Current(), "No");
    document.StatusIDCs().item(9).SetServiceDetector("Yes");
    EXPECT_EQ(status.GetIDC(10).Service_Detector(), "Yes");

    EXPECT_EQ(status.Panel().Jumper(), "Normal");
    EXPECT_EQ(status.Panel().Unattended_DownLoad(), "Disabled");
    EXPECT_EQ(status.Panel().Revision_Level(), 1);
    EXPECT_EQ(status.Panel().Version(), "1.0.0");
}

TEST(Status, WritesGoStraightIntoTheDocument)
{
    TStatus status;
    const IStatus::IXMLStatus document = NewStatus();
    status.BindStatusDocument(document);

    status.System().SetLamp_Test("Yes");
    status.System().SetTrouble_Silenced("yes");
    status.GetIDC(4).SetAlarm("Yes");
    status.Panel().SetDownload_Date("12/31/2024");
    status.Panel().SetUnattended_DownLoad("Enabled");
    // The property is a number but the attribute is text, so 7 must arrive as "7".
    status.Panel().SetRevision_Level(7);
    EXPECT_EQ(document.StatusSystem().LampTest(), "Yes");
    EXPECT_EQ(document.StatusSystem().TroubleSilenced(), "yes"); // passed through as given
    EXPECT_EQ(document.StatusIDCs().item(3).Alarm(), "Yes");
    EXPECT_EQ(document.StatusPanel().DownLoadDate(), "12/31/2024");
    EXPECT_EQ(document.StatusPanel().UnattendedDownload(), "Enabled");
    EXPECT_EQ(document.StatusPanel().RevisionLevel(), "7");
}

TEST(Status, MissingValuesKeepThePreviousOne)
{
    TStatus status;
    // Unbound: reads keep the field, writes are dropped without an error.
    status.System().SetDrill("Yes");
    EXPECT_EQ(status.System().Drill(), "Yes");

    const IStatus::IXMLStatus document = NewStatus();
    status.BindStatusDocument(document);
    // Once a document is bound its value wins: the "Yes" set before binding is neither kept nor
    // written into the document.
    EXPECT_EQ(status.System().Drill(), "No");

    // The default status text has no DownLoadDate; the read adds nothing either.
    EXPECT_EQ(status.Panel().Download_Date(), "");
    EXPECT_FALSE(document.StatusPanel().HasAttribute("DownLoadDate"));
    status.Panel().SetDownload_Time("10:00");
    // The setter filled both the attribute and the object's field. With the attribute gone, the
    // read falls back on the field and still gives 10:00.
    document.StatusPanel().DeleteAttribute("DownLoadTime");
    EXPECT_EQ(status.Panel().Download_Time(), "10:00");

    // A revision level that is no number keeps the last one.
    EXPECT_EQ(status.Panel().Revision_Level(), 1);
    // An empty text cannot be converted, so the 1 read just before remains instead of turning into
    // 0.
    document.StatusPanel().SetRevisionLevel("");
    EXPECT_EQ(status.Panel().Revision_Level(), 1);
}

// The sixteen are one panel, one system, four NACs and ten IDCs. Each gets a value in the second
// document that differs from the default, so an object still reading the first one would be
// noticed.
TEST(Status, RebindingSwitchesAllSixteenObjects)
{
    TStatus status;
    status.BindStatusDocument(NewStatus());
    const IStatus::IXMLStatus second = NewStatus();
    second.StatusPanel().SetJumper("Open");
    second.StatusSystem().SetRemoteDisconnect("Yes");
    for (int i = 0; i < IStatus::NACCount; ++i)
        second.StatusNACs().item(i).SetShorted("Yes");
    for (int i = 0; i < IStatus::IDCCount; ++i)
        second.StatusIDCs().item(i).SetMonitor("Yes");
    status.BindStatusDocument(second);

    EXPECT_EQ(status.Panel().Jumper(), "Open");
    EXPECT_EQ(status.System().Remote_Disconnect(), "Yes");
    for (int n = 1; n <= IStatus::NACCount; ++n)
        EXPECT_EQ(status.GetNAC(n).Shorted(), "Yes") << n;
    for (int n = 1; n <= IStatus::IDCCount; ++n)
        EXPECT_EQ(status.GetIDC(n).Monitor(), "Yes") << n;
    EXPECT_TRUE(status.StatusDocument() == second);
}

TEST(Status, ListsHoldTenZonesAndFourNACs)
{
    TStatus status;
    EXPECT_EQ(status.GetIDC(7).Index(), 7);
    EXPECT_EQ(status.GetNAC(4).Index(), 4);
    // Numbers run from 1 to 10, so 0 and 11 lie just outside. For the NACs below, 0 and 5 do the
    // same.
    for (int bad : {0, 11, -1})
        EXPECT_THROW(status.GetIDC(bad), Exception) << bad;
    for (int bad : {0, 5})
        EXPECT_THROW(status.GetNAC(bad), Exception) << bad;
    try {
        status.GetNAC(5);
    } catch (const Exception &e) {
        // The message gives the index counted from 0, so asking for NAC 5 reports 4. Should
        // nothing be thrown, this check would not run, but the loop above covers that case.
        EXPECT_STREQ(e.what(), "List index out of bounds (4)");
    }
}

TEST(Status, AShortDocumentFailsOnlyForTheMissingItems)
{
    TStatus status;
    // One NAC and no other section: NAC 1 reads its attribute, while objects without a node keep
    // their empty fields and do not throw.
    const IStatus::IXMLStatus document = LoadDocumentFromText<IStatus::IXMLStatus>(
        "<Status><StatusNACs><StatusNAC Trouble=\"Yes\"/></StatusNACs></Status>", IStatus::RootName);
    status.BindStatusDocument(document);
    EXPECT_EQ(status.GetNAC(1).Trouble(), "Yes");
    EXPECT_EQ(status.GetNAC(2).Trouble(), "");
    EXPECT_EQ(status.System().Walk_Test(), "");
    status.System().SetWalk_Test("Yes"); // no StatusSystem: nothing is added
    // Neither the read nor the write above may create the missing section.
    EXPECT_TRUE(document.FindChild("StatusSystem").IsNull());
}

} // namespace
} // namespace qorv
