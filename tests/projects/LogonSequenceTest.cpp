// The logon sequence with scripted windows: tries, Cancel, the forced password change and the first
// administrator.
#include "UsersFixture.h"

#include "projects/IUsers.h"
#include "projects/LogonSequence.h"

#include <deque>

namespace qorv::test {
namespace {

// Plays the user's answers: each logon answer is a name and password typed, or Cancel.
class TScriptedWindows : public ILogonWindows
{
public:
    explicit TScriptedWindows(TUsers &Users) : FUsers(Users) {}

    // Answers are taken from the front. An empty optional is Cancel, and so is an empty queue, so
    // a script that runs out ends the sequence.
    std::deque<std::optional<std::pair<QString, QString>>> Logons;
    // While unset, the window answers as if cancelled; NewUser works the same way.
    std::optional<QString> NewPassword;
    std::optional<TNewUserValues> NewUser;
    int LogonShown = 0;
    int ChangeShown = 0;
    int NewUserShown = 0;

    std::optional<bool> ShowLogon() override
    {
        ++LogonShown;
        // A Cancel entry stays at the front, so a further call would cancel again. Emptiness is
        // tested first because front() on an empty deque is undefined.
        if (Logons.empty() || !Logons.front())
            return std::nullopt;
        // The pair is copied, so name and password outlive the pop_front below.
        const auto [name, password] = *Logons.front();
        Logons.pop_front();
        // The real user store judges the answer: false is a wrong try, while nullopt above is
        // Cancel.
        return FUsers.Logon(name, password);
    }
    std::optional<QString> ShowChangePassword() override
    {
        ++ChangeShown;
        return NewPassword;
    }
    std::optional<TNewUserValues> ShowNewUser() override
    {
        ++NewUserShown;
        return NewUser;
    }

private:
    TUsers &FUsers;
};

class LogonSequenceTest : public UsersFixture
{
protected:
    // Must stay declared before Sequence, which is constructed from it: members are initialised in
    // declaration order.
    TScriptedWindows Windows{Users};
    TLogonSequence Sequence{Users, Commands, Windows};
};

TEST_F(LogonSequenceTest, ThreeWrongPasswordsFail)
{
    Add(TAuthority::Editor, "Ed", "pw");
    // Four answers are queued for three tries, so a count of 3 shows that the sequence stopped by
    // itself and did not run out of script.
    for (int i = 0; i < 4; ++i)
        Windows.Logons.push_back(std::pair<QString, QString>("ed", "wrong"));
    EXPECT_FALSE(Sequence.Run());
    EXPECT_EQ(Windows.LogonShown, 3);
}

TEST_F(LogonSequenceTest, CancelFailsAtOnce)
{
    Add(TAuthority::Editor, "Ed", "pw");
    Windows.Logons.push_back(std::nullopt);
    EXPECT_FALSE(Sequence.Run());
    EXPECT_EQ(Windows.LogonShown, 1);
}

TEST_F(LogonSequenceTest, ThirdTryMaySucceed)
{
    Add(TAuthority::Editor, "Ed", "pw");
    // "ed" and "PW" must match the stored "Ed" and "pw": letter case does not count in either.
    Windows.Logons = {std::pair<QString, QString>("ed", "x"), std::pair<QString, QString>("ed", "y"),
                      std::pair<QString, QString>("ed", "PW")};
    EXPECT_TRUE(Sequence.Run());
    EXPECT_EQ(Windows.ChangeShown, 0);
}

TEST_F(LogonSequenceTest, ChangePasswordIsForced)
{
    const int ed = Add(TAuthority::Editor, "Ed", "pw");
    Users.WriteUserValue(ed, "Change_Password", "Yes");
    Windows.Logons.push_back(std::pair<QString, QString>("ed", "pw"));
    Windows.NewPassword = QStringLiteral("better");
    ASSERT_TRUE(Sequence.Run());
    EXPECT_EQ(Windows.ChangeShown, 1);
    // The flag is cleared with the change, or the next logon would force another one.
    EXPECT_EQ(Value(ed, "Change_Password"), "No");
    EXPECT_EQ(Value(ed, "Password"), "better");
}

TEST_F(LogonSequenceTest, EmptyPasswordForcesTheChangeAndCancelFails)
{
    Add(TAuthority::Operator, "User 1");
    Windows.Logons.push_back(std::pair<QString, QString>("user 1", ""));
    // NewPassword is unset, so the forced change is cancelled; the accepted logon alone must not
    // let the user in.
    EXPECT_FALSE(Sequence.Run());
    EXPECT_EQ(Windows.ChangeShown, 1);
}

TEST_F(LogonSequenceTest, FirstRunCreatesTheAdministrator)
{
    // No user was added beforehand, which is what makes the sequence ask for a new user instead of
    // a logon.
    Windows.NewUser = TNewUserValues{"alice", "pw", "Alice", "Smith", "555", "a@example.org"};
    ASSERT_TRUE(Sequence.Run());
    EXPECT_EQ(Windows.LogonShown, 0);
    EXPECT_EQ(Windows.NewUserShown, 1);
    EXPECT_EQ(Value(0, "User_ID"), "1");
    EXPECT_EQ(Value(0, "User_Type"), "Administrator");
    EXPECT_EQ(Value(0, "Change_Password"), "No");
    EXPECT_EQ(Value(0, "Last_Name"), "Smith");
    EXPECT_EQ(Value(0, "E_Mail"), "a@example.org");
    EXPECT_TRUE(Users.IsLoggedOn());
    EXPECT_EQ(Users.LoggedInUser().User_Name(), "alice");
}

TEST_F(LogonSequenceTest, FirstRunStoresNoAccountWithoutItsPassword)
{
    // Texts the store cannot keep, past the window: nothing is stored, the reason is shown.
    const QString beyond = QString::fromUtf8("Пароль");
    for (const TNewUserValues &values : {TNewUserValues{"alice", beyond, "", "", "", ""},
                                         TNewUserValues{beyond, "pw", "", "", "", ""},
                                         TNewUserValues{"alice", "pw", "", "", beyond, ""}}) {
        // Cleared in each pass, so the comparison below sees this pass's messages alone.
        Messages.clear();
        Windows.NewUser = values;
        EXPECT_FALSE(Sequence.Run());
        EXPECT_EQ(Users.UserCount(), 0);
        // Reads the file afresh: the account must be missing on disk as well as in memory.
        EXPECT_EQ(IUsers::LoadUsers(UsersXml()).Count(), 0);
        EXPECT_EQ(Messages, QStringList({"Cannot add user"}));
        EXPECT_FALSE(Users.IsLoggedOn());
    }
    // A file that cannot be written: the same.
    ASSERT_TRUE(QFile::remove(UsersXml()));
    ASSERT_TRUE(QDir().mkdir(UsersXml()));
    Windows.NewUser = TNewUserValues{"alice", "pw", "", "", "", ""};
    EXPECT_FALSE(Sequence.Run());
    EXPECT_EQ(Users.UserCount(), 0);
}

TEST_F(LogonSequenceTest, FirstRunCancelFails)
{
    // NewUser is unset, so the window for the first administrator is cancelled.
    EXPECT_FALSE(Sequence.Run());
    EXPECT_EQ(Users.UserCount(), 0);
}

} // namespace
} // namespace qorv::test
