#pragma once
// The program started with its own logon windows over a store of one user, the administrator "boss"
// with the password "secret", and that user's logon typed at the keyboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>

#include <functional>

#include "../windows/MainWindowHarness.h"
#include "KeyboardUser.h"
#include "projects/Users.h"
#include "projects/windows/FormLogon.h"

namespace qorv::test {

// The store in Folder with "boss" alone, who must choose a new password at logon when MustChange.
inline void AddBoss(const QString &Folder, bool MustChange)
{
    TUsers users;
    users.LoadFromFile(Folder + QStringLiteral("Users.XML"));
    ASSERT_TRUE(users.AddUser(TAuthority::Administrator));
    ASSERT_TRUE(users.WriteUserValue(0, QStringLiteral("User_Name"), QStringLiteral("boss")));
    ASSERT_TRUE(users.WriteUserValue(0, QStringLiteral("Password"), QStringLiteral("secret")));
    ASSERT_TRUE(users.WriteUserValue(0, QStringLiteral("Change_Password"), QLatin1String(MustChange ? "Yes" : "No")));
}

inline THarnessSetup BossAtTheLogon(bool MustChange = false)
{
    THarnessSetup setup;
    setup.ProgramLogonWindows = true;
    setup.Prepare = [MustChange](const QString &Folder) { AddBoss(Folder, MustChange); };
    return setup;
}

// Types "boss" and Password into the logon window from the keyboard, Tab between them, runs Next and
// presses Return.
inline void TypeLogon(TFormLogonBase &Logon, const QString &Password, const std::function<void()> &Next = {})
{
    Logon.meUserID->setFocus();
    Logon.meUserID->selectAll();
    TypeOnFocus(QStringLiteral("boss"));
    PressOnFocus(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Logon.mePassword);
    TypeOnFocus(Password);
    if (Next)
        Next();
    PressOnFocus(Qt::Key_Return);
}

} // namespace qorv::test
