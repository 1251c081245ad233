#pragma once
// The User Report: every account with its details and assigned projects, read from Users.XML through
// the "User.xtr" transform and deciphered as it is printed. Passwords are read but never printed.
#include "reportengine/ReportDoc.h"
#include "reportengine/ReportService.h"

#include <QString>

#include <vector>

namespace qorv {

struct TUserReportRow
{
    QString ID; // as stored
    QString UserName;
    QString LastName;
    QString FirstName;
    QString Phone;
    QString EMail;
    QString ChangePassword;
    QString Type;     // the level, "_" as blanks, translated
    QString Projects; // a blank, then the project names separated by ", "
};

// The rows of a users file; the loader's error when the file cannot be read.
std::vector<TUserReportRow> ReadUserReportRows(const QString &UsersFile);
// " A, B" for the projects A and B; " " for none.
QString UserProjectsLine(const QStringList &ProjectNames);

// The report model: "User Report" on the first page, "Date:" and "Page:", one block per user.
TReportDoc BuildUserReport(const std::vector<TUserReportRow> &Rows);

inline constexpr const char *UserReportKind = "User";
// Registers the builder of the kind "User" (its request's DataFile is the users file).
void RegisterUserReport();

} // namespace qorv
