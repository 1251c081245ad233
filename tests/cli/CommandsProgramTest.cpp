// The commands of the built program run as a process on the data of the assembled program, whose
// project "Harbour" holds a panel of each family (the addressable PANEL1, the first-family PANEL2,
// the second-family PANEL3): the reports equal the window's own, the validation's findings and
// exit codes, the archives, the users' rights, and nothing written beyond what was asked.
#include <gtest/gtest.h>

#include "AddressableSession.h"
#include "ProgramRun.h"
#include "TestFiles.h"
#include "ZipMaker.h"
#include "ThreePanelProgram.h"
#include "projects/IActivities.h"
#include "projects/Users.h"
#include "reportengine/render/CsvWriter.h"
#include "reportengine/render/ReportPreviewDialog.h"
#include "reports/validation/ValidateProject.h"

#include <QRegularExpression>

namespace qorv {
namespace {

using namespace test;

// The report's date and time, which the window takes from the tests' clock and the program from
// the system's, masked.
QString Undated(QString Text)
{
    static const QRegularExpression stamp(QStringLiteral("\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d"));
    return Text.replace(stamp, QStringLiteral("<date>"));
}

class CommandsProgram : public TThreePanelProgram
{
protected:
    QString DataFolder() { return StartedTovraFiles().AppDir(); }

    // The built program with Args, the data folder of the window's program and Password on standard
    // input (with --password-stdin).
    TRun Run(const QStringList &Args, const QString &Password = QStringLiteral("admin"))
    {
        return RunCommandOn(Args, DataFolder(), FRuntime.path(), Password);
    }

    // Everything in the data folder but the activity log, with times and contents.
    QStringList Listing() { return FileListing(QDir(DataFolder()).absolutePath(), {"Activity.XML"}); }

    QStringList Activities() { return ActivityActions(DataFolder() + "Activity.XML"); }

    // The window's report of the panel (Reports > Panel > Configuration), exported from its preview
    // as PDF and as Excel into Folder.
    void WindowReport(const QString &Panel, const QString &Folder)
    {
        View().SelectNode(PanelNode(Panel));
        ASSERT_EQ(SelectedCaption(), Panel);
        bool shown = false;
        OnModalOf<ReportPreviewDialog>([&](ReportPreviewDialog *Preview) {
            shown = true;
            for (const char *extension : {"pdf", "xlsx"}) {
                const QString file = Folder + u'/' + Panel + u'.' + QLatin1String(extension);
                Preview->SetFileChooser([file](const QString &, const QString &, const QString &) { return file; });
                if (QLatin1String(extension) == QLatin1String("pdf"))
                    Preview->ExportPdf();
                else
                    Preview->ExportExcel();
            }
            Preview->reject();
        });
        FindMenuItem(Window(), QStringLiteral("mnuPanelConfiguration"))->trigger();
        ASSERT_TRUE(shown) << Panel.toStdString();
    }

    // Adds an account of Level with a password, assigned to Harbour, to the user store on disk.
    void AddAccount(TAuthority Level, const QString &Name)
    {
        TUsers users;
        users.LoadFromFile(DataFolder() + "Users.XML");
        users.Reload();
        ASSERT_TRUE(users.AddUser(Level));
        const int position = users.UserCount() - 1;
        ASSERT_TRUE(users.WriteUserValues(position, {{"User_Name", Name}, {"Password", "pw"}, {"Change_Password", "No"}}));
        ASSERT_TRUE(users.AddProject(position, "Harbour"));
    }

    const QStringList Panels{"PANEL1", "PANEL2", "PANEL3"};

private:
    QTemporaryDir FRuntime;
};

TEST_F(CommandsProgram, ConfigurationReportsAreTheWindowsOwn)
{
    QTemporaryDir window;
    for (const QString &panel : Panels)
        ASSERT_NO_FATAL_FAILURE(WindowReport(panel, window.path()));
    QTemporaryDir out;
    const QStringList before = Listing();
    for (const char *format : {"pdf", "xlsx"}) {
        SCOPED_TRACE(format);
        const QString folder = out.filePath(QLatin1String(format));
        const TRun run = Run({"report", "Harbour", "--kind", "configuration", "--format", format, "--output", folder,
                              "--user", "admin"});
        EXPECT_EQ(run.Exit, 0) << run.Err.toStdString();
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err, "");
        EXPECT_EQ(QDir(folder).entryList(QDir::Files),
                  QStringList({"PANEL1." + QString(format), "PANEL2." + QString(format), "PANEL3." + QString(format)}));
        for (const QString &panel : Panels) {
            const QString made = folder + u'/' + panel + u'.' + format;
            const QString shown = window.filePath(panel + u'.' + format);
            if (QLatin1String(format) == QLatin1String("pdf")) {
                const QString text = PdfText(made);
                EXPECT_FALSE(text.isEmpty()) << panel.toStdString();
                EXPECT_EQ(Undated(text), Undated(PdfText(shown))) << panel.toStdString();
            } else {
                const XlsxSheet sheet = ReadXlsx(made);
                EXPECT_FALSE(sheet.Cells.isEmpty()) << panel.toStdString();
                // The whole sheet: every cell, its style, the columns and page setup.
                const XlsxSheet window = ReadXlsx(shown);
                EXPECT_TRUE(sheet.SheetXml == window.SheetXml) << panel.toStdString(); // the cells' places and styles
                EXPECT_EQ(sheet.Cells.keys(), window.Cells.keys());
                for (const QString &cell : window.Cells.keys())
                    EXPECT_EQ(Undated(sheet.Cells.value(cell).Text), Undated(window.Cells.value(cell).Text))
                        << cell.toStdString();
            }
        }
    }
    // One panel into a named file; RTF and CSV from the same report.
    const QString rtf = out.filePath("one.rtf");
    TRun run = Run({"report", "Harbour", "--panel", "PANEL2", "--kind", "configuration", "--format", "rtf", "--output",
                    rtf, "--user", "admin"});
    EXPECT_EQ(run.Exit, 0) << run.Err.toStdString();
    EXPECT_FALSE(RtfPlainText(ReadBytes(rtf)).isEmpty());
    const QString csv = out.filePath("one.csv");
    run = Run({"report", "Harbour", "--panel", "PANEL1", "--kind", "configuration", "--format", "csv", "--output", csv,
               "--user", "admin"});
    EXPECT_EQ(run.Exit, 0) << run.Err.toStdString();
    const XlsxSheet sheet = ReadXlsx(window.filePath("PANEL1.xlsx"));
    const QList<QByteArray> lines = ReadBytes(csv).split('\n');
    ASSERT_GT(lines.size(), 2);
    EXPECT_EQ(QString::fromUtf8(lines[0]).trimmed(), CsvField(sheet.Cells.value("A1").Text));

    // The user's data as it was; each report in the activity log, as the window writes it.
    EXPECT_EQ(Listing(), before);
    const QStringList log = Activities();
    EXPECT_TRUE(log.contains("Configuration Report:  Harbour\\PANEL3")) << log.join(u'\n').toStdString();
    EXPECT_TRUE(log.contains("Command Line: report Harbour --kind configuration --format pdf --output "
                             + out.filePath("pdf") + ": done"))
        << log.join(u'\n').toStdString();
}

TEST_F(CommandsProgram, ReportsThatNeedDataFromAPanelSayWhichFileIsMissing)
{
    QTemporaryDir out;
    const QStringList before = Listing();
    const struct
    {
        const char *Kind;
        const char *Panel;
        const char *Reason;
    } cases[] = {
        {"difference", "PANEL2", "/Projects/Harbour/01_00_00/PANEL2.ORG not found. A Read from Panel makes it."},
        {"history", "PANEL2", "PANEL2 history file not found!"},
        {"status", "PANEL3", "PANEL3 status file not found!"},
        {"status", "PANEL1", "PANEL1 Device Status file not found!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Kind) + " " + c.Panel);
        const QString file = out.filePath(QLatin1String(c.Kind) + ".pdf");
        const TRun run = Run({"report", "Harbour", "--panel", c.Panel, "--kind", c.Kind, "--format", "pdf", "--output",
                              file, "--user", "admin"});
        EXPECT_EQ(run.Exit, 2);
        EXPECT_TRUE(run.Err.startsWith("qorv: " + file + " (panel " + c.Panel + "): ")) << run.Err.toStdString();
        EXPECT_TRUE(run.Err.contains(QLatin1String(c.Reason))) << run.Err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(file));
    }
    // The user's folder is named, not the command's private copy of it.
    EXPECT_TRUE(Run({"report", "Harbour", "--panel", "PANEL2", "--kind", "difference", "--format", "pdf", "--output",
                     out.filePath("d.pdf"), "--user", "admin"})
                    .Err.contains(DataFolder() + "Projects/Harbour/01_00_00/PANEL2.ORG"));
    // The addressable panel's copy written when the panel was added is no read: as the window, the
    // command asks for one.
    const QString made = out.filePath("made.pdf");
    const TRun run = Run({"report", "Harbour", "--panel", "PANEL1", "--kind", "difference", "--format", "pdf",
                          "--output", made, "--user", "admin"});
    EXPECT_EQ(run.Exit, 2);
    EXPECT_EQ(run.Err, "qorv: " + made
                           + " (panel PANEL1): PANEL1 has not been read from its panel. A Read from Panel makes the "
                             "copy to compare with.\n");
    EXPECT_FALSE(QFileInfo::exists(made));
    EXPECT_EQ(Listing(), before);
}

// A report is written over an existing file only when the command says so; the other panels'
// reports are made all the same.
TEST_F(CommandsProgram, AReportReplacesAnExistingFileOnlyWithOverwrite)
{
    QTemporaryDir out;
    const QString file = out.filePath("PANEL2.pdf");
    WriteBytes(file, "kept");
    TRun run = Run({"report", "Harbour", "--kind", "configuration", "--format", "pdf", "--output", out.path(),
                    "--user", "admin"});
    EXPECT_EQ(run.Exit, 2);
    EXPECT_EQ(run.Err, "qorv: " + file + " (panel PANEL2): the file exists; --overwrite replaces it\n");
    EXPECT_EQ(ReadBytes(file), "kept");
    EXPECT_FALSE(PdfText(out.filePath("PANEL1.pdf")).isEmpty());
    run = Run({"report", "Harbour", "--panel", "PANEL2", "--kind", "configuration", "--format", "pdf", "--output",
               file, "--user", "admin"});
    EXPECT_EQ(run.Exit, 2);
    EXPECT_EQ(ReadBytes(file), "kept");
    run = Run({"report", "Harbour", "--panel", "PANEL2", "--kind", "configuration", "--format", "pdf", "--output",
               file, "--overwrite", "--user", "admin"});
    EXPECT_EQ(run.Exit, 0) << run.Err.toStdString();
    EXPECT_FALSE(PdfText(file).isEmpty());
}

TEST_F(CommandsProgram, ValidateFindsWhatTheWindowsValidationFinds)
{
    const QStringList before = Listing();
    const TRun run = Run({"validate", "Harbour", "--user", "admin"});
    EXPECT_EQ(Listing(), before);
    // The window's own validation of the addressable panel, in memory.
    View().SelectNode(PanelNode("PANEL1"));
    TTovraPanel *panel = View().Panels().CurrentTovraPanel();
    ASSERT_TRUE(panel);
    TValidateProject validator;
    validator.Bind(*panel);
    validator.SetMappingCopy(View().Panels().MappingPanel());
    validator.RunRules();
    QString expected;
    for (const TValidationFinding &finding : validator.Findings())
        expected += QStringLiteral("PANEL1\t%1\t%2\t%3\n").arg(finding.Object).arg(finding.Code).arg(finding.Text);
    EXPECT_EQ(run.Out, expected);
    EXPECT_EQ(run.Exit, expected.isEmpty() ? 0 : 1) << run.Err.toStdString();
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(Activities().value(0),
              QString("Command Line: validate Harbour: ") + (expected.isEmpty() ? "done" : "done, with findings"));
}

TEST_F(CommandsProgram, ValidateWithAFindingAndErrors)
{
    // An output that nothing drives: a NAC's finding.
    View().SelectNode(PanelNode("PANEL1"));
    TTovraPanel *panel = View().Panels().CurrentTovraPanel();
    ASSERT_TRUE(panel);
    TValidateProject validator;
    validator.Bind(*panel);
    validator.RunRules();
    const TRun run = Run({"validate", "Harbour", "--user", "admin"});
    EXPECT_EQ(run.Exit, validator.FindingCount() ? 1 : 0);
    EXPECT_EQ(run.Out.count(u'\n'), validator.FindingCount());

    const struct
    {
        QStringList Args;
        QString Password;
        QString Error;
    } cases[] = {
        {{"validate", "Nowhere", "--user", "admin"}, "admin", "qorv: " + DataFolder() + "Projects/Nowhere: no such project\n"},
        {{"validate", "Harbour", "--version", "09_00_00", "--user", "admin"}, "admin",
         "qorv: " + DataFolder() + "Projects/Harbour/09_00_00: no such version\n"},
        {{"validate", "Harbour", "--user", "admin"}, "wrong", "qorv: cannot log on as admin: Invalid Password\n"},
        {{"validate", "Harbour", "--user", "nobody"}, "x", "qorv: cannot log on as nobody: Invalid User Name!\n"},
    };
    for (const auto &c : cases) {
        const TRun refused = Run(c.Args, c.Password);
        EXPECT_EQ(refused.Exit, 2) << c.Args.join(u' ').toStdString();
        EXPECT_EQ(refused.Err, c.Error);
        EXPECT_EQ(refused.Out, "");
    }
}

TEST_F(CommandsProgram, RightsAreTheWindows)
{
    ASSERT_NO_FATAL_FAILURE(AddAccount(TAuthority::Visitor, "visitor"));
    QTemporaryDir out;
    const QString archive = out.filePath("Harbour.Tovra");
    // A Visitor validates and reports.
    TRun run = Run({"validate", "Harbour", "--user", "visitor"}, "pw");
    EXPECT_LE(run.Exit, 1) << run.Err.toStdString();
    run = Run({"report", "Harbour", "--panel", "PANEL3", "--kind", "configuration", "--format", "pdf", "--output",
               out.filePath("p3.pdf"), "--user", "visitor"},
              "pw");
    EXPECT_EQ(run.Exit, 0) << run.Err.toStdString();
    // Neither exports nor imports.
    run = Run({"export", "Harbour", "--output", archive, "--user", "visitor"}, "pw");
    EXPECT_EQ(run.Exit, 2);
    EXPECT_EQ(run.Err, "qorv: " + archive + ": Insufficient privilege\n");
    EXPECT_FALSE(QFileInfo::exists(archive));
    // The log says what happened: the refusal and its reason, and a refused logon.
    EXPECT_EQ(Activities().value(0), "Command Line: export Harbour --output " + archive + ": refused: " + archive
                                         + ": Insufficient privilege");
    run = Run({"validate", "Harbour", "--user", "visitor"}, "wrong");
    EXPECT_EQ(run.Exit, 2);
    EXPECT_EQ(Activities().value(0),
              "Command Line: validate Harbour: refused: cannot log on as visitor: Invalid Password");
    ASSERT_EQ(Run({"export", "Harbour", "--output", archive, "--user", "admin"}).Exit, 0);
    run = Run({"import", archive, "--name", "Copy", "--user", "visitor"}, "pw");
    EXPECT_EQ(run.Exit, 2);
    EXPECT_EQ(run.Err, "qorv: " + archive + ": Insufficient privilege\n");
    EXPECT_FALSE(QFileInfo::exists(ProjectsDir() + "Copy"));

    // A project that is not the user's.
    ASSERT_EQ(Run({"import", archive, "--name", "Other", "--user", "admin"}).Exit, 0);
    run = Run({"validate", "Other", "--user", "visitor"}, "pw");
    EXPECT_EQ(run.Exit, 2);
    EXPECT_EQ(run.Err, "qorv: project Other is not assigned to visitor\n");
}

TEST_F(CommandsProgram, ExportAndImportTheManagementsArchive)
{
    QTemporaryDir out;
    const QString archive = out.filePath("Harbour.Tovra");
    const QStringList before = Listing();
    TRun run = Run({"export", "Harbour", "--output", archive, "--user", "admin"});
    EXPECT_EQ(run.Exit, 0) << run.Err.toStdString();
    EXPECT_EQ(run.Out, "Project Harbour exported!\n");
    EXPECT_TRUE(QFileInfo(archive).isFile());
    EXPECT_EQ(Listing(), before);

    // Never over an existing file or project without --overwrite.
    run = Run({"export", "Harbour", "--output", archive, "--user", "admin"});
    EXPECT_EQ(run.Exit, 2);
    EXPECT_EQ(run.Err, "qorv: " + archive + ": the file exists; --overwrite replaces it\n");
    run = Run({"export", "Harbour", "--output", archive, "--overwrite", "--user", "admin"});
    EXPECT_EQ(run.Exit, 0) << run.Err.toStdString();

    run = Run({"import", archive, "--user", "admin"});
    EXPECT_EQ(run.Exit, 2);
    EXPECT_EQ(run.Err, "qorv: " + archive
                           + ": the project exists; --overwrite replaces it, --name imports it under another name\n");
    EXPECT_EQ(Listing(), before);

    run = Run({"import", archive, "--name", "Harbour2", "--user", "admin"});
    EXPECT_EQ(run.Exit, 0) << run.Err.toStdString();
    EXPECT_EQ(run.Out, "Harbour2 imported\n");
    EXPECT_EQ(FileListing(ProjectsDir() + "Harbour2").size(), FileListing(ProjectsDir() + "Harbour").size());
    // The imported project is the user's: its panels validate.
    EXPECT_LE(Run({"validate", "Harbour2", "--user", "admin"}).Exit, 1);

    // Replaced whole: a version the archive does not hold goes, and a failed replacement leaves the
    // project as it was.
    const QString extra = ProjectsDir() + "Harbour2/01_00_01/";
    ASSERT_TRUE(QDir().mkpath(extra));
    WriteBytes(extra + "Project.XML", "<Project/>");
    run = Run({"import", archive, "--name", "Harbour2", "--overwrite", "--user", "admin"});
    EXPECT_EQ(run.Exit, 0) << run.Err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(extra));
    EXPECT_EQ(FileListing(ProjectsDir() + "Harbour2").size(), FileListing(ProjectsDir() + "Harbour").size());
    for (const auto &entries : std::vector<std::vector<ZipEntry>>{{{"notes.txt", "hello"}},
                                                                  {{"01_00_00/", "", S_IFDIR | 0755}}}) {
        const QString bad = out.filePath("R1.Tovra");
        ASSERT_TRUE(MakeZip(bad, entries));
        const QStringList kept = FileListing(ProjectsDir() + "Harbour2");
        for (const QStringList &args : {QStringList{"import", bad, "--user", "admin"},
                                        QStringList{"import", bad, "--name", "Harbour2", "--overwrite", "--user", "admin"}}) {
            run = Run(args);
            EXPECT_EQ(run.Exit, 2) << args.join(u' ').toStdString();
            EXPECT_TRUE(run.Err.endsWith("\nThe archive holds no project: no folder at its top holds Project.XML\n"))
                << run.Err.toStdString();
        }
        EXPECT_FALSE(QFileInfo::exists(ProjectsDir() + "R1"));
        EXPECT_EQ(FileListing(ProjectsDir() + "Harbour2"), kept);
    }

    run = Run({"import", archive, "--name", "bad/name", "--user", "admin"});
    EXPECT_EQ(run.Exit, 2);
    EXPECT_TRUE(run.Err.startsWith("qorv: " + archive + ": ")) << run.Err.toStdString();
    run = Run({"import", out.filePath("missing.Tovra"), "--user", "admin"});
    EXPECT_EQ(run.Exit, 2);
    EXPECT_EQ(run.Err, "qorv: " + out.filePath("missing.Tovra") + ": no such file\n");
}

// The commands beside the window after a real Read from Panel of the addressable PANEL1 from the
// panel simulator, whose data the user chose not to take.
class CommandsAfterARead : public TAddressableSession
{
protected:
    TRun Run(const QStringList &Args)
    {
        return RunCommandOn(Args, StartedTovraFiles().AppDir(), FRuntime.path(), QStringLiteral("admin"));
    }

private:
    QTemporaryDir FRuntime;
};

TEST_F(CommandsAfterARead, TheDifferenceReportIsTheWindowsOwn)
{
    ASSERT_TRUE(ConnectFromTheMenu()) << StatusLog().toStdString();
    Harness.Prompter.Answers = {TPromptAnswer::No}; // the project keeps its data
    Choose(QStringLiteral("TovraReadFromPanel"));
    ASSERT_TRUE(WaitUntil([&] { return ShownTexts().contains(QStringLiteral("Overwrite QORV data with panel data?")); },
                          60000))
        << StatusLog().toStdString() << ShownTexts().join('|').toStdString();
    ASSERT_TRUE(WaitUntil([&] { return Manager().RunningJobName().isEmpty(); }, 30000));

    // The window's report, without another read, exported from its preview.
    QTemporaryDir out;
    const QString shown = out.filePath("window.pdf");
    bool previewed = false;
    OnModalOf<ReportPreviewDialog>([&](ReportPreviewDialog *Preview) {
        previewed = true;
        Preview->SetFileChooser([shown](const QString &, const QString &, const QString &) { return shown; });
        Preview->ExportPdf();
        Preview->reject();
    });
    Harness.Prompter.Answers = {TPromptAnswer::No}; // "Do you want to read data from panel?"
    Choose(QStringLiteral("mnuReportDifference"));
    ASSERT_TRUE(previewed) << ShownTexts().join('|').toStdString();

    const QString made = out.filePath("command.pdf");
    const TRun run = Run({"report", "Harbour", "--panel", "PANEL1", "--kind", "difference", "--format", "pdf", "--output",
                          made, "--user", "admin"});
    ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
    const QString text = PdfText(made);
    EXPECT_FALSE(text.isEmpty());
    EXPECT_FALSE(text.contains(QStringLiteral("grNone"))) << text.toStdString();
    EXPECT_EQ(Undated(text), Undated(PdfText(shown)));
}

} // namespace
} // namespace qorv
