/*
 * Turns a users file into the user report in two steps: ReadUserReportRows reads and deciphers the
 * file into plain rows, and BuildUserReport lays those out without touching the file.
 * RegisterUserReport ties both steps to the report kind, so that the report service can run them
 * for a request.
 */
#include "projects/UserReport.h"

#include "foundation/Common.h"
#include "foundation/StringCipher.h"
#include "reportengine/DataSetReader.h"

namespace qorv {

namespace {

// Passed to every AddBoxes call below, so the columns of all user blocks line up.
constexpr double LabelWidth = 90;
constexpr double ValueWidth = 170;

} // namespace

QString UserProjectsLine(const QStringList &ProjectNames)
{
    return QLatin1Char(' ') + ProjectNames.join(QLatin1String(", "));
}

std::vector<TUserReportRow> ReadUserReportRows(const QString &UsersFile)
{
    std::vector<TUserReportRow> rows;
    const TDataSet root = ReadDataSetFromFile(UsersFile, QStringLiteral("User.xtr"));
    // The data nests three levels deep: a root row holds a User table, and each user row holds a
    // UserProj table with the project names.
    for (int r = 0; r < root.RowCount(); ++r) {
        const TDataSet &users = root.Nested(r, QStringLiteral("User"));
        for (int u = 0; u < users.RowCount(); ++u) {
            // For the enciphered fields; the id is stored in plain text and is taken below as it
            // stands.
            const auto plain = [&](const char *Field) { return DecryptString(users.Value(u, QLatin1String(Field))); };
            QStringList projects;
            const TDataSet &assigned = users.Nested(u, QStringLiteral("UserProj"));
            for (int p = 0; p < assigned.RowCount(); ++p)
                projects.append(DecryptString(assigned.Value(p, QStringLiteral("Name"))));
            // The values must follow the field order of TUserReportRow; all are QString, so a swap
            // would compile unnoticed. Underscores in the level become blanks before the
            // translation, so the text with blanks is what gets looked up.
            rows.push_back({users.Value(u, QStringLiteral("id")), plain("UserName"), plain("LastName"),
                            plain("FirstName"), plain("Phone"), plain("EMail"), plain("ChangePassword"),
                            TranslateText(plain("Authority").replace(QLatin1Char('_'), QLatin1Char(' '))),
                            UserProjectsLine(projects)});
        }
    }
    return rows;
}

TReportDoc BuildUserReport(const std::vector<TUserReportRow> &Rows)
{
    TReportDoc report;
    const auto tr = [](const char *Text) { return TranslateText(QLatin1String(Text)); };
    report.Page.JobTitle = tr("User Report");
    report.Frame.Title = tr("User Report");
    report.Frame.TitleOnEveryPage = false;
    for (const TUserReportRow &row : Rows) {
        report.AddBoxes({{tr("User ID"), row.ID}, {tr("User Name:"), row.UserName}}, LabelWidth, ValueWidth);
        report.AddBoxes({{tr("Last Name"), row.LastName}, {tr("First Name"), row.FirstName}}, LabelWidth, ValueWidth);
        report.AddBoxes({{tr("Phone"), row.Phone}, {tr("E Mail"), row.EMail}}, LabelWidth, ValueWidth);
        report.AddBoxes({{tr("Change Password"), row.ChangePassword}, {tr("Type"), row.Type}}, LabelWidth, ValueWidth);
        report.AddRow({TReportCell{tr("Assigned Project(s)"), 0, TCellAlign::caLeft, true}});
        report.AddRow({TReportCell{row.Projects}});
        // Closes each user's block, the last one included.
        report.AddRule();
    }
    return report;
}

void RegisterUserReport()
{
    // The users file is read anew for each request, so the report shows the accounts as they are
    // stored at that time.
    RegisterReportBuilder(QLatin1String(UserReportKind), [](const TReportRequest &Request) {
        return BuildUserReport(ReadUserReportRows(Request.DataFile));
    });
}

} // namespace qorv
