// The user store with 500 accounts of 20 projects each: a logon of the last account and a project
// check of the last account.
#include "foundation/BuiltinFiles.h"
#include "foundation/StringCipher.h"
#include "projects/Users.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace qorv;

// Account ids run from 1 to this number, so the same constant is also the id of the last account.
constexpr int Accounts = 500;
constexpr int ProjectsEach = 20;

struct TLargeUsers
{
    // Declared before the store, so the folder is removed only after the store is gone.
    QTemporaryDir Temp;
    TUsers Users;

    TLargeUsers()
    {
        const QString fileName = Temp.filePath("Users.XML");
        WriteTextFileIfMissing(fileName, DefaultUsersXml());
        Users.LoadFromFile(fileName);
        IUsers::IXMLUsers root = IUsers::LoadUsers(fileName);
        // Built in memory and saved once: the store saves after every change.
        for (int i = 0; i < Accounts; ++i) {
            const IUsers::IXMLUser user = root.Add();
            user.Setid(QString::number(i + 1));
            user.SetUserName(EncryptString(QStringLiteral("User %1").arg(i + 1)));
            // The password number is one behind the id: i = 499 gives id 500, "User 500" and
            // "pw499".
            user.SetPassword(EncryptString(QStringLiteral("pw%1").arg(i)));
            user.SetAuthority(EncryptString(QStringLiteral("Editor")));
            for (int p = 0; p < ProjectsEach; ++p)
                user.UserProjs().Add().SetName(EncryptString(QStringLiteral("Project_%1").arg(p)));
        }
        // The accounts were added through root, so they must be in the file before the store loads
        // it again.
        root.OwnerDocument()->SaveToFile();
        Users.LoadFromFile(fileName);
        Users.Reload();
    }
};

// The name and password are given in another letter case than the stored "User 500" and "pw499".
void BM_LogonLastOf500(benchmark::State &state)
{
    TLargeUsers large;
    for (auto _ : state)
        benchmark::DoNotOptimize(large.Users.Logon(QStringLiteral("user 500"), QStringLiteral("PW499")));
}
BENCHMARK(BM_LogonLastOf500)->Unit(benchmark::kMillisecond);

// Projects count from 0, so the last of the 20 is Project_19, asked for here in lower case.
void BM_UserHasProjectLastOf500(benchmark::State &state)
{
    TLargeUsers large;
    for (auto _ : state)
        benchmark::DoNotOptimize(large.Users.UserHasProject(Accounts, QStringLiteral("project_19")));
}
BENCHMARK(BM_UserHasProjectLastOf500)->Unit(benchmark::kMillisecond);

} // namespace
