// The User Report through the report engine: the builder of the kind "User" over Users.XML, written
// as PDF and read back with pdftotext.
#include "UsersFixture.h"

#include "ReportReadBack.h"
#include "projects/UserReport.h"
#include "reportengine/render/ReportOutput.h"

#include <QStandardPaths>

namespace qorv::test {
namespace {

// Prepares the user accounts and makes the report kind known, so that a test can build a report
// from Users.XML and read its text back. The kind has to be registered before BuildReport is
// called.
class UserReportPdfTest : public UsersFixture
{
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp and the test body is not run, so a machine without the
        // tool reports a skip, not a failure.
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
        UsersFixture::SetUp();
        RegisterUserReport();
    }
};

TEST_F(UserReportPdfTest, PrintsTheAccountsButNoPassword)
{
    const int boss = Add(TAuthority::Administrator, "Boss", "Sesame42");
    // Two projects on one account show how they are joined: the report must print "Alpha, Beta".
    Users.AddProject(boss, "Alpha");
    Users.AddProject(boss, "Beta");
    const int guest = Add(TAuthority::Visitor, "Guest", "Hidden77");
    Users.WriteUserValue(guest, "E_Mail", "guest@example.org");

    const QString pdf = Temp.filePath("Users.pdf");
    TReportRequest request;
    request.Kind = QLatin1String(UserReportKind);
    request.DataFile = UsersXml();
    SaveReportPdf(BuildReport(request), pdf);
    const QString text = PdfText(pdf);
    for (const char *expected : {"User Report", "Date:", "Page:", "User Name:", "Boss", "Guest", "Alpha, Beta",
                                 "Administrator", "Visitor", "guest@example.org", "Assigned Project(s)"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();
    // Both passwords were set above in plain text, so a search for the same text finds them if the
    // report prints them.
    for (const char *secret : {"Sesame42", "Hidden77"})
        EXPECT_FALSE(text.contains(QLatin1String(secret))) << secret;
}

} // namespace
} // namespace qorv::test
