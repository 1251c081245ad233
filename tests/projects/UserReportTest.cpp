// The User Report's rows and model: deciphered values, the project line, the translated level, and
// no password anywhere.
#include "UsersFixture.h"

#include "projects/UserReport.h"

namespace qorv::test {
namespace {

using UserReportTest = UsersFixture;

TEST(UserProjectsLineTest, BlankThenNamesSeparatedByComma)
{
    // The leading blank belongs to the line and stays even when there are no projects.
    EXPECT_EQ(UserProjectsLine({"A", "B"}), " A, B");
    EXPECT_EQ(UserProjectsLine({}), " ");
}

TEST_F(UserReportTest, RowsAreDecipheredAndHoldNoPassword)
{
    const int boss = Add(TAuthority::Administrator, "Boss", "Sesame42");
    Users.WriteUserValue(boss, "Last_Name", "Stone");
    Users.WriteUserValue(boss, "Change_Password", "Yes");
    Users.AddProject(boss, "A");
    Users.AddProject(boss, "B");
    const int guest = Add(TAuthority::Visitor, "Guest");
    Users.WriteUserValue(guest, "User_Type", "Power_User"); // a level name with "_"

    // The rows come from the file and not from the Users object, so the values written above must
    // have been saved by then. Positions in the result follow the order in which the accounts were
    // added.
    const std::vector<TUserReportRow> rows = ReadUserReportRows(UsersXml());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].ID, "1");
    EXPECT_EQ(rows[0].UserName, "Boss");
    EXPECT_EQ(rows[0].LastName, "Stone");
    EXPECT_EQ(rows[0].ChangePassword, "Yes");
    EXPECT_EQ(rows[0].Type, "Administrator");
    EXPECT_EQ(rows[0].Projects, " A, B");
    EXPECT_EQ(rows[1].Projects, " ");
    // The stored "Power_User" is shown with a blank in place of the underscore.
    EXPECT_EQ(rows[1].Type, "Power User");

    const QString dump = BuildUserReport(rows).dump();
    EXPECT_TRUE(dump.contains("User Report"));
    EXPECT_TRUE(dump.contains("Boss"));
    EXPECT_TRUE(dump.contains("Assigned Project(s)"));
    // The password was given to the first account above, so this search has something it could
    // find if the report carried it.
    EXPECT_FALSE(dump.contains("Sesame42"));
}

TEST_F(UserReportTest, ABrokenFileFailsWithTheLoadersMessage)
{
    WriteBytes(UsersXml(), "<Users><User");
    EXPECT_THROW(ReadUserReportRows(UsersXml()), std::exception);
}

} // namespace
} // namespace qorv::test
