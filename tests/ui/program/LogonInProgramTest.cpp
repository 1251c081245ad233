// The program's logon window under a user's keys: a wrong password answered with Return shows
// "Invalid Password" in a box that has the keyboard, so that Return closes it and the user tries again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "../windows/MainWindowHarness.h"
#include "KeyboardUser.h"
#include "ModalDriver.h"
#include "projects/Users.h"
#include "projects/windows/FormLogon.h"

namespace qorv {
namespace {

TEST(LogonInProgram, TheInvalidPasswordBoxTakesTheKeyboard)
{
    QStringList seen;
    bool boxHadTheKeyboard = false;
    const auto logOn = [&seen](const QString &Password, const std::function<void()> &Next) {
        test::OnModalOf<TFormLogonBase>([&seen, Password, Next](TFormLogonBase *Logon) {
            seen << QStringLiteral("logon");
            EXPECT_TRUE(test::WaitUntilActive(*Logon));
            Logon->meUserID->setFocus();
            Logon->meUserID->selectAll();
            test::TypeOnFocus(QStringLiteral("boss"));
            test::PressOnFocus(Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), Logon->mePassword);
            test::TypeOnFocus(Password);
            if (Next)
                Next();
            test::PressOnFocus(Qt::Key_Return);
        });
    };
    logOn(QStringLiteral("wrong"), [&] {
        test::OnModalOf<QMessageBox>([&](QMessageBox *Box) {
            seen << Box->text();
            boxHadTheKeyboard = test::WaitUntilActive(*Box) && Box->isAncestorOf(QApplication::focusWidget());
            logOn(QStringLiteral("secret"), {});
            // The key goes where the keyboard is: a box without it would stay open.
            test::PressOnFocus(Qt::Key_Return);
        });
    });
    test::THarnessSetup setup;
    setup.ProgramLogonWindows = true;
    setup.Prepare = [](const QString &Folder) {
        TUsers users;
        users.LoadFromFile(Folder + QStringLiteral("Users.XML"));
        ASSERT_TRUE(users.AddUser(TAuthority::Administrator));
        ASSERT_TRUE(users.WriteUserValue(0, QStringLiteral("User_Name"), QStringLiteral("boss")));
        ASSERT_TRUE(users.WriteUserValue(0, QStringLiteral("Password"), QStringLiteral("secret")));
        ASSERT_TRUE(users.WriteUserValue(0, QStringLiteral("Change_Password"), QStringLiteral("No")));
    };
    test::TMainWindowHarness harness(setup);
    EXPECT_EQ(seen, QStringList({"logon", "Invalid Password", "logon"}));
    EXPECT_TRUE(boxHadTheKeyboard);
    EXPECT_TRUE(harness.Active);
}

} // namespace
} // namespace qorv
