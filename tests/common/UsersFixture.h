#pragma once
// A user store over Users.XML in a temporary folder, with helpers to add accounts and log on.
#include <gtest/gtest.h>

#include "foundation/BuiltinFiles.h"
#include "TestFiles.h"
#include "projects/UserCommands.h"
#include "projects/Users.h"

#include <QStringList>
#include <QTemporaryDir>

namespace qorv::test {

class UsersFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Temp.isValid());
        WriteTextFileIfMissing(UsersXml(), DefaultUsersXml());
        Open();
        QObject::connect(&Commands, &TUserCommands::Activity, [this](const QString &text) { Activities.append(text); });
        Commands.SetPrompter(&Told);
    }

    void Open()
    {
        Users.LoadFromFile(UsersXml());
        Users.Reload();
    }
    QString UsersXml() const { return Temp.filePath(QStringLiteral("Users.XML")); }
    QByteArray FileBytes() const { return ReadBytes(UsersXml()); }

    // Adds an account of the level with the name and password; its position.
    int Add(TAuthority Level, const QString &Name, const QString &Password = QString())
    {
        EXPECT_TRUE(Users.AddUser(Level));
        const int position = Users.UserCount() - 1;
        Users.WriteUserValue(position, QStringLiteral("User_Name"), Name);
        Users.WriteUserValue(position, QStringLiteral("Password"), Password);
        return position;
    }
    QString Value(int Position, const char *Name) const
    {
        QString text;
        Users.ReadUserValue(Position, QLatin1String(Name), text);
        return text;
    }

    QTemporaryDir Temp;
    TUsers Users;
    TUserCommands Commands{Users};
    QStringList Activities;
    TCollectingPrompter Told;
    QStringList &Messages = Told.Told;
};

} // namespace qorv::test
