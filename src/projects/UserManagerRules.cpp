/*
 * Builds the user manager's rows from the text values of the user store. RowOf makes one account's
 * row, AllUserRows collects them in store order, and UserRows drops the levels that are filtered
 * out while the rest keep their store positions. Project rows come from the objects that the store
 * loads for one account at a time.
 */
#include "projects/UserManagerRules.h"

#include "projects/UserRights.h"

#include <QDir>

namespace qorv {

TUserRow TUserManagerRules::RowOf(int Position) const
{
    const auto value = [&](const char *Name) {
        QString text;
        FUsers.ReadUserValue(Position, QLatin1String(Name), text);
        return text;
    };
    // A level text that names no level lists the account as Visitor.
    return {Position, AuthorityFromName(value("User_Type")).value_or(TAuthority::Visitor), value("User_Name"),
            value("First_Name"), value("Last_Name")};
}

std::vector<TUserRow> TUserManagerRules::AllUserRows() const
{
    std::vector<TUserRow> rows;
    for (int i = 0; i < FUsers.UserCount(); ++i)
        rows.push_back(RowOf(i));
    return rows;
}

std::vector<TUserRow> TUserManagerRules::UserRows() const
{
    std::vector<TUserRow> rows;
    for (const TUserRow &row : AllUserRows())
        if (IsShown(row.Level))
            rows.push_back(row);
    return rows;
}

std::vector<TUserProjectRow> TUserManagerRules::ProjectRows(int Position) const
{
    std::vector<TUserProjectRow> rows;
    // Replaces the store's project objects, so pointers from an earlier GetProject are dead after
    // this call.
    FUsers.LoadProjects(Position);
    for (int j = 0; j < FUsers.ProjectCount(Position); ++j)
        if (TPropUserProj *project = FUsers.GetProject(Position, j))
            rows.push_back({j, project->Project_Name()});
    return rows;
}

QStringList ProjectFolderNames(const QString &ProjectsDir)
{
    // Symbolic links are left out, and a folder that does not exist gives an empty list.
    return QDir(ProjectsDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
}

} // namespace qorv
