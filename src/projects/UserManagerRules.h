#pragma once
// What the user manager lists: the accounts under the level filter, one account's projects, and the
// project folders that can be assigned. Each row carries its position in the store; every command
// uses that position, never the row number.
#include "projects/UserCommands.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace qorv {

struct TUserRow
{
    int Position;
    TAuthority Level;
    QString UserName;
    QString FirstName;
    QString LastName;
};

struct TUserProjectRow
{
    int Position;
    QString ProjectName;
};

class TUserManagerRules
{
public:
    explicit TUserManagerRules(TUsers &Users) : FUsers(Users) {}

    // The View menu's level filter: every level listed at first.
    std::array<bool, 5> Shown{true, true, true, true, true};
    bool IsShown(TAuthority Level) const { return Shown[std::size_t(Level)]; }

    std::vector<TUserRow> UserRows() const;
    // Every account, whatever the filter (the project manager's "Assign Users").
    std::vector<TUserRow> AllUserRows() const;
    std::vector<TUserProjectRow> ProjectRows(int Position) const;

private:
    TUserRow RowOf(int Position) const;

    TUsers &FUsers;
};

// The names of the project folders under ProjectsDir, sorted.
QStringList ProjectFolderNames(const QString &ProjectsDir);

} // namespace qorv
