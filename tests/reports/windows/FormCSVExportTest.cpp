// The export dialog of dialer events, on the offscreen platform: its texts, the checks before the
// export, and the file it leaves.
#include "ModalDriver.h"
#include "QStringPrinter.h"
#include "ScopedSettings.h"
#include "TovraImagePanel.h"

#include "foundation/Common.h"
#include "foundation/Exception.h"
#include "foundation/IPrompter.h"
#include "reports/dialer/dmExport.h"
#include "reports/windows/FormCSVExport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTemporaryDir>
#include <QTest>

using namespace qorv;
using namespace qorv::test;

namespace {

// Records what the export says under its caption, and answers every question alike.
class TAnswers : public TCollectingPrompter
{
public:
    // One entry for each message or question, in the order they came, with a prefix "info:",
    // "error:" or "ask:" that tells the kinds apart.
    QStringList Shown;
    // Holds for all questions until a test changes it, so one export cannot get a yes to the
    // folder and a no to the overwriting.
    bool Answer = true;
    void Information(const QString &Caption, const QString &Text) override { Record(Caption, "info:" + Text); }
    void Error(const QString &Caption, const QString &Text) override { Record(Caption, "error:" + Text); }
    bool YesNo(const QString &Caption, const QString &Text) override
    {
        Record(Caption, "ask:" + Text);
        return Answer;
    }

private:
    void Record(const QString &Caption, const QString &Text)
    {
        // The expected caption is left out to keep the comparisons short. Another caption stays in
        // front, as in "Other: info:done", so a message under a wrong caption fails the test.
        Shown << (Caption == "Export Dialer Events (CSV file)" ? Text : Caption + ": " + Text);
    }
};

// The order of the members matters: the form is built from the settings and the answers and works
// in the temporary folder, so it comes after them and is destroyed before them.
class FormCSVExportTest : public ::testing::Test
{
protected:
    QTemporaryDir Dir;
    // Points the program's global folder at the temporary one and puts the old value back at the
    // end. The slash is part of the value, and the form shows it unchanged in its folder field.
    QScopedValueRollback<QString> AppFolderScope{AppFolder, Dir.path() + "/"};
    test::TScopedSettings Settings;
    TAnswers Answers;
    TFormCSVExport Form{Settings.Store(), Answers};
    QStringList Exported;

    void SetUp() override
    {
        // Replaces the form's export with one that notes path and account and writes a fixed text,
        // so these tests need no panel document.
        Form.SetExport([this](const QString &Path, const QString &Account) {
            Exported << Path + " " + Account;
            QFile file(Path);
            // Thrown as the program's own exception type, whose text the form shows as an error.
            if (!file.open(QIODevice::WriteOnly))
                throw Exception(QStringLiteral("Cannot create file %1").arg(Path));
            file.write("new");
        });
        // The name is set before the form is shown, since showing it is what prepares the
        // proposal.
        Form.SetExpCSVFileName("P1");
        Form.show();
    }
    void Export() { Form.ExportButton()->click(); }
    QByteArray Read(const QString &Path)
    {
        QFile file(Path);
        // A missing file gives a marker text, which keeps it apart from a file that is there but
        // empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
};

TEST_F(FormCSVExportTest, ShowingProposesTheFileInTheDataFolderWithNoAccount)
{
    EXPECT_EQ(Form.windowTitle(), "Export Dialer Events (CSV file)");
    EXPECT_EQ(Form.FileName(), "P1.CSV");
    EXPECT_EQ(Form.FileNameLabel()->text(), "P1.CSV");
    EXPECT_EQ(Form.FolderEdit()->text(), Dir.path() + "/");
    EXPECT_EQ(Form.Account(), "");
    Form.AccountButton(3)->click();
    EXPECT_EQ(Form.Account(), "3");
    EXPECT_EQ(Form.AccountEdit()->text(), "3");
    // The account buttons exclude each other, so choosing 5 releases 3.
    Form.AccountButton(5)->click();
    EXPECT_FALSE(Form.AccountButton(3)->isChecked());
    // Showing the form again drops the account, so it has to be chosen anew for the next export.
    Form.hide();
    Form.show();
    EXPECT_EQ(Form.Account(), "");
    EXPECT_FALSE(Form.AccountButton(5)->isChecked());
}

TEST_F(FormCSVExportTest, TheNextExportStartsInTheFolderOfTheLastOne)
{
    ASSERT_TRUE(QDir(Dir.path()).mkdir("out"));
    const QString out = Dir.filePath("out");
    Form.FolderEdit()->setFocus();
    // Selects the proposed folder so that the typed path replaces it and is not added to it.
    Form.FolderEdit()->selectAll();
    QTest::keyClicks(Form.FolderEdit(), out);
    QTest::mouseClick(Form.AccountButton(2), Qt::LeftButton);
    QTest::mouseClick(Form.ExportButton(), Qt::LeftButton);
    ASSERT_EQ(Read(out + "/P1.CSV"), "new");
    Form.hide();
    Form.show();
    EXPECT_EQ(Form.FolderEdit()->text(), out);
    // A second form on the same settings store. It has never exported anything, so the folder it
    // proposes must come from the stored settings.
    TFormCSVExport next(Settings.Store(), Answers);
    next.SetExpCSVFileName("P2");
    next.show();
    EXPECT_EQ(next.FolderEdit()->text(), out);
    // A refused export is no export: the folder stays.
    Answers.Answer = false; // no new folder
    // This folder does not exist, so the form asks to create it, is told no and stops before the
    // export.
    next.FolderEdit()->setText(Dir.filePath("never"));
    QTest::mouseClick(next.ExportButton(), Qt::LeftButton);
    next.hide();
    next.show();
    EXPECT_EQ(next.FolderEdit()->text(), out);
}

TEST_F(FormCSVExportTest, TheChecksComeInTheirOrder)
{
    Export();
    EXPECT_EQ(Answers.Shown, QStringList{"error:Select Vendral IP account!"});
    Form.AccountButton(2)->click();
    // With an account chosen the first check passes, and the empty name is what stops the export
    // now.
    Form.SetExpCSVFileName("");
    Export();
    EXPECT_EQ(Answers.Shown.last(), "error:Please enter an export file name");
    EXPECT_TRUE(Exported.isEmpty());
}

TEST_F(FormCSVExportTest, AMissingFolderIsCreatedOnYesAndAnOldFileOverwrittenOnYes)
{
    Form.AccountButton(2)->click();
    Form.FolderEdit()->setText(Dir.path() + "/out");
    Answers.Answer = false;
    Export();
    // The No ends the export here: there is no further message, and the export function is not
    // called.
    EXPECT_EQ(Answers.Shown, QStringList{"ask:Directory does not exists!  Create directory?"});
    EXPECT_TRUE(Exported.isEmpty());

    Answers.Answer = true;
    Answers.Shown.clear();
    Export();
    // The folder is new and therefore holds no old file, so the question about overwriting does
    // not come up.
    EXPECT_EQ(Answers.Shown, (QStringList{"ask:Directory does not exists!  Create directory?",
                                          "info:P1 Dialer events exported!"}));
    EXPECT_EQ(Exported, QStringList{Dir.path() + "/out/P1.CSV 2"});
    EXPECT_EQ(Form.Progress()->value(), 100);

    Answers.Answer = false;
    Answers.Shown.clear();
    Export();
    // The folder exists by now, so only the file is asked about. After the No the count of exports
    // stays at one.
    EXPECT_EQ(Answers.Shown, QStringList{"ask:Overwrite existing export file P1.CSV?"});
    EXPECT_EQ(Exported.size(), 1);
}

TEST_F(FormCSVExportTest, AFolderThatCannotTakeTheFileShowsTheErrorAndKeepsTheOldFile)
{
    // A path under a regular file: no folder can be made there, whoever runs the test.
    QFile blocker(Dir.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.write("old");
    blocker.close();
    Form.AccountButton(1)->click();
    Form.FolderEdit()->setText(Dir.filePath("blocker/sub"));
    Export();
    // Guards the indexed reads that follow, which would be out of range on a shorter list.
    ASSERT_GE(Answers.Shown.size(), 2);
    EXPECT_EQ(Answers.Shown[0], "ask:Directory does not exists!  Create directory?");
    EXPECT_EQ(Answers.Shown[1], "error:Error creating directory!");
    // The export is still tried after the folder could not be made. Its exception gives the last
    // message, and no success is reported.
    EXPECT_EQ(Answers.Shown.last(), "error:Cannot create file " + Dir.filePath("blocker/sub/P1.CSV"));
    EXPECT_FALSE(Answers.Shown.join('\n').contains("exported!"));
    EXPECT_EQ(Read(Dir.filePath("blocker")), "old");
}

// The dialog over the program's data module: the file written, and a failed export that leaves the
// old file as it was.
TEST(FormCSVExportDataModule, WritesTheFileOrKeepsTheOldOne)
{
    QTemporaryDir dir;
    QScopedValueRollback<QString> appFolder(AppFolder, dir.path() + "/");
    const QString document = dir.filePath("P1.XML");
    {
        QFile file(document);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<TovraPanel NumberOfLoop=\"1\"><Zones><Zone Number=\"3\" ZoneName=\"Lobby\"><Events>"
                   "<Event Name=\"Active\" CID=\"110\" IPAccount=\"255\"/></Events></Zone></Zones></TovraPanel>");
    }
    // The data module is one shared object, and the form exports from the document set here
    // because this test gives it no export function of its own.
    dmExport().SetDocumentPath(document);
    TAnswers answers;
    test::TScopedSettings settings;
    TFormCSVExport form(settings.Store(), answers);
    form.SetExpCSVFileName("P1");
    form.show();
    form.AccountButton(1)->click();
    form.ExportButton()->click();
    EXPECT_EQ(answers.Shown, QStringList{"info:P1 Dialer events exported!"});
    QFile csv(dir.filePath("P1.CSV"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // The code 111000003 contains the event's CID 110 and ends with zone 3 padded to 003. Only the
    // end of the file is compared, so lines before this one do not matter.
    EXPECT_TRUE(csv.readAll().endsWith("\r\n111000003,Zone Lobby Active, ,Alarm,00,Group,003, ,en-US\r\n"));
    // Closed so that the next export meets no open handle and the later read starts from the
    // beginning.
    csv.close();

    {
        QFile file(document);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The elements are never closed, so the document cannot be parsed and the export has to
        // fail.
        file.write("<TovraPanel><Zones>");
    }
    answers.Shown.clear();
    form.ExportButton()->click();
    ASSERT_EQ(answers.Shown.size(), 2);
    EXPECT_EQ(answers.Shown[0], "ask:Overwrite existing export file P1.CSV?");
    EXPECT_TRUE(answers.Shown[1].startsWith("error:")) << answers.Shown[1].toStdString();
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // The old line is still there although overwriting was confirmed: a failed export must leave
    // the existing file alone.
    EXPECT_TRUE(csv.readAll().endsWith("Lobby Active, ,Alarm,00,Group,003, ,en-US\r\n"));
}

TEST(ExportDialerEventsCommand, SavesThePanelAndProposesTheNodeAndPanelName)
{
    TTovraImagePanel panel;
    QScopedValueRollback<QString> appFolder(AppFolder, panel.AppDir);
    // If the dialog never opens, this value survives and the comparison below fails with a telling
    // text.
    QString proposed = "not shown";
    QString document;
    // Runs while ExportDialerEvents waits in the dialog. Name and document path are therefore read
    // at the moment the user would see them, and reject() then ends the call without an export.
    OnModalOf<TFormCSVExport>([&](TFormCSVExport *Form) {
        proposed = Form->FileName();
        document = dmExport().DocumentPath();
        Form->reject();
    });
    test::TScopedSettings settings;
    TAnswers answers;
    ExportDialerEvents(panel.Panel(), "Site/1", settings.Store(), answers, nullptr);
    // The slash in the node name would split the path, so it becomes an underscore, and another
    // one joins the node to the panel name P1.
    EXPECT_EQ(proposed, "Site_1_P1.CSV");
    EXPECT_EQ(document, panel.Files().PanelXmlPath("P1"));
}

TEST(ProposedCsvName, SeparatorsAndControlCharactersBecomeUnderscores)
{
    // Slash, backslash and tab each turn into one underscore, and the two names are joined by one
    // more.
    EXPECT_EQ(ProposedCsvName("Site/A\\B", "P\t1"), "Site_A_B_P_1");
    EXPECT_EQ(ProposedCsvName("North", "P1"), "North_P1");
}

} // namespace
