// The project manager, project name, template, export and import windows, offscreen: what they
// show and that their buttons reach the rules.
#include "ModalDriver.h"
#include "ProjectStoreFixture.h"
#include "ScopedSettings.h"
#include "ZipMaker.h"

#include "projects/windows/FormPanel.h"
#include "projects/windows/FormProject.h"
#include "projects/windows/FormProjectName.h"
#include "projects/windows/FormTransfer.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace qorv::test {
namespace {

// The tests build real windows on the fixture's users, project and folders and work them through
// their public widgets, then compare lists, messages, files and the activity log. Boxes are
// answered in two ways. A ModalDriver is queued up front and handles real modal windows, while
// Scripted() replaces a window's Dialogs, so that Names and Answers feed the questions and
// Messages and Questions record them. Either has to be in place before the click or call that
// asks, because a modal box keeps that call from returning.
class ProjectWindowsTest : public ProjectStoreFixture
{
protected:
    // Walks the top-level items only, in the order shown. An empty list gives an empty
    // QStringList, so comparing with QStringList() checks for no rows.
    static QStringList Rows(const QTreeWidget *List, int Column = 0)
    {
        QStringList rows;
        for (int i = 0; i < List->topLevelItemCount(); ++i)
            rows.append(List->topLevelItem(i)->text(Column));
        return rows;
    }
    // Reads the selection, which Qt keeps apart from the current item. Without a selection the
    // result is a null string, which compares equal to "". Of several selected rows only the first
    // counts.
    static QString Selected(const QTreeWidget *List)
    {
        const QList<QTreeWidgetItem *> items = List->selectedItems();
        return items.isEmpty() ? QString() : items.first()->text(0);
    }
};

// The rules' messages and questions stand over their window, under the title it has as they come.
TEST_F(ProjectWindowsTest, TheRulesBoxesStandOverTheirWindowUnderItsTitle)
{
    TFormProject form(Users, Project, ProjectsDir);
    // Mode 2 titles the window "Delete Project". The switch to mode 0 between the first two boxes
    // changes that to "Open Project", so a title fixed when the window was built would fail here.
    form.SetMode(2);
    ModalDriver driver;
    QList<QWidget *> owners;
    // One handler is queued for each of the three boxes before the first opens. They capture by
    // reference, so owners and driver must outlive the calls below.
    for (int box = 0; box < 3; ++box)
        driver.Then([&](QWidget *Modal) {
            owners << Modal->parentWidget();
            driver.Messages << qobject_cast<QMessageBox *>(Modal)->text();
            Modal->close();
        });
    form.Manager().Dialogs.Show("Told");
    form.SetMode(0);
    form.Manager().Dialogs.ShowError("Failed");
    // The handler closes the question without pressing a button, and that has to count as a no.
    EXPECT_FALSE(form.Manager().Dialogs.Ask("Sure?"));
    EXPECT_TRUE(driver.Done());
    EXPECT_EQ(driver.Messages, QStringList({"Told", "Failed", "Sure?"}));
    EXPECT_EQ(driver.Titles, QStringList({"Delete Project", "Open Project", "Open Project"}));
    EXPECT_EQ(owners, QList<QWidget *>(3, &form));
}

TEST_F(ProjectWindowsTest, TheNameDialogFiltersTypedAndPastedText)
{
    // This project is the one the name "demo" collides with at the end of the test.
    MakeProject("Demo");
    TFormProjectName dialog(ProjectsDir);
    TCollectingPrompter told;
    // The prompter collects the messages in told. Without it a refusal would have to be answered
    // in a window of its own. The reference shown follows the list as it grows.
    dialog.SetPrompter(told);
    const QStringList &shown = told.Told;
    dialog.show();
    QTest::keyClicks(dialog.edProjectName, "my proj");
    EXPECT_EQ(dialog.ProjectName(), "my_proj");
    // These four characters are dropped, not replaced: "a/b" becomes "ab", whereas the blank in
    // "my proj" becomes an underscore. Both ways in are tried because typing brings one character
    // at a time and pasting brings the whole text.
    for (const char *text : {"a/b", "a.b", "a\\b", "a:b"}) {
        dialog.edProjectName->clear();
        QTest::keyClicks(dialog.edProjectName, text);
        EXPECT_EQ(dialog.ProjectName(), "ab") << text;
        dialog.edProjectName->clear();
        QApplication::clipboard()->setText(QString::fromLatin1(text));
        dialog.edProjectName->paste();
        EXPECT_EQ(dialog.ProjectName(), "ab") << "pasted " << text;
    }
    dialog.edProjectName->clear();
    // Other punctuation passes unchanged, so the filter must not be narrowed to letters and
    // digits.
    QTest::keyClicks(dialog.edProjectName, "a-b=[c]_`");
    EXPECT_EQ(dialog.ProjectName(), "a-b=[c]_`");
    // A name holds at most 32 characters: the field is full, and the "y" typed as the 33rd is
    // dropped.
    dialog.edProjectName->setText(QString(32, 'x'));
    QTest::keyClicks(dialog.edProjectName, "y");
    EXPECT_EQ(dialog.ProjectName(), QString(32, 'x'));

    // Three refusals follow: empty, outside Latin-1, and duplicate. Each adds its message and
    // leaves the dialog open for another try.
    dialog.edProjectName->clear();
    dialog.BitBtnOk->click();
    EXPECT_EQ(shown, QStringList({"Please enter project name"}));
    EXPECT_TRUE(dialog.isVisible());
    // The field itself takes the Cyrillic text, and the refusal comes only with the OK button.
    dialog.edProjectName->setText(QString::fromUtf8("Проект"));
    dialog.BitBtnOk->click();
    EXPECT_EQ(shown.last(), "A project name can only hold characters of ISO-8859-1 (Latin-1)");
    EXPECT_TRUE(dialog.isVisible());
    // The existing project is "Demo", so the comparison for duplicates ignores case, while the
    // message repeats the name as entered.
    dialog.edProjectName->setText("demo");
    dialog.BitBtnOk->click();
    EXPECT_EQ(shown.last(), "Duplicated Project: demo");
    EXPECT_TRUE(dialog.isVisible());
    // Only the project made at the start is on disk: no refused name has left a folder behind.
    EXPECT_EQ(Tree(ProjectsDir), QStringList({"Demo", "Demo/01_00_00", "Demo/01_00_00/Project.XML"}));
}

TEST_F(ProjectWindowsTest, AskShowsTheDialogModallyAndGivesTheName)
{
    ModalDriver driver;
    // The handler is queued first because Ask returns only after the dialog has closed. A failing
    // ASSERT_TRUE leaves just this lambda, not the whole test.
    driver.Then([](QWidget *Modal) {
        auto *dialog = qobject_cast<TFormProjectName *>(Modal);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->ProjectName(), "");
        QTest::keyClicks(dialog->edProjectName, "New one");
        dialog->BitBtnOk->click();
    });
    // Ask returns the filtered name, so the typed "New one" arrives as "New_one".
    EXPECT_EQ(TFormProjectName::Ask(ProjectsDir, nullptr), "New_one");
    EXPECT_TRUE(driver.Done());
}

TEST_F(ProjectWindowsTest, TheManagerListsTheUsersProjectsAndVersions)
{
    MakeProject("Demo", {"01_00_00", "01_00_01", "02_00_00"});
    MakeProject("Other");
    // This folder is made directly on disk, so no user is assigned to it. By name it would stand
    // between Demo and Other, and its place at the end of the list shows that unassigned projects
    // form a group of their own.
    ASSERT_TRUE(QDir().mkpath(ProjectsDir + "NotMine/01_00_00"));
    // A description of two lines.
    QByteArray bytes = ReadBytes(ProjectsDir + "Demo/02_00_00/Project.XML");
    // The line break is escaped twice. Reading the XML turns "&amp;#13;" into the literal text
    // "&#13;", and the window still has to turn that into a real line break.
    bytes.replace("Changes=\"\"", "Changes=\"first&amp;#13;&amp;#10;second\"");
    WriteBytes(ProjectsDir + "Demo/02_00_00/Project.XML", bytes);

    TFormProject form(Users, Project, ProjectsDir);
    form.Manager().Dialogs = Scripted();
    form.SetMode(3);
    form.ShowUserControls(true);
    form.show();
    EXPECT_EQ(form.windowTitle(), "Project Manager");
    // A project nobody has is listed to the administrator after the own ones, in italics.
    EXPECT_EQ(Rows(form.lvProject), QStringList({"Demo", "Other", "NotMine"}));
    EXPECT_TRUE(form.lvProject->topLevelItem(2)->font(0).italic());
    EXPECT_FALSE(form.lvProject->topLevelItem(0)->font(0).italic());
    EXPECT_TRUE(form.lvProject->topLevelItem(2)->toolTip(0).startsWith("Unassigned: "));
    // The project manager opens with no project selected, unlike mode 0, which starts on a row.
    EXPECT_EQ(Selected(form.lvProject), "");
    EXPECT_TRUE(form.btnNew->isEnabled());
    EXPECT_TRUE(form.btnDeleteProject->isEnabled());
    EXPECT_FALSE(form.btnManagement->isVisible());

    // Making a project current fills the other lists. Versions come newest first, the newest is
    // selected at once, and its description goes into the memo.
    form.lvProject->setCurrentItem(form.lvProject->topLevelItem(0));
    EXPECT_EQ(Rows(form.lvVersion), QStringList({"02_00_00", "01_00_01", "01_00_00"}));
    EXPECT_EQ(Selected(form.lvVersion), "02_00_00");
    EXPECT_EQ(form.MemoProjChanges->toPlainText(), "first\nsecond");
    // toPlainText gives "\n" for a soft line break as well as for a new paragraph. Two blocks
    // prove that the lines are separate paragraphs.
    EXPECT_EQ(form.MemoProjChanges->document()->blockCount(), 2);
    EXPECT_EQ(Rows(form.lvUser), QStringList({"admin"}));
    EXPECT_EQ(Rows(form.lvUser, 3), QStringList({"Administrator"}));

    // With the newest version on top, row 2 is the oldest, 01_00_00. Opening must return this
    // choice and not the version selected by default.
    form.lvVersion->setCurrentItem(form.lvVersion->topLevelItem(2));
    form.btnOpen->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.ProjectName(), "Demo");
    EXPECT_EQ(form.ProjectVersion(), "01_00_00");
    // Only the opening is logged. Browsing through projects and versions leaves no entry.
    EXPECT_EQ(Activities(), QStringList({"Project Accessed: Demo"}));
}

TEST_F(ProjectWindowsTest, ModesAndRightsShapeTheWindow)
{
    TFormProject form(Users, Project, ProjectsDir);
    form.SetMode(0);
    form.ShowUserControls(false);
    // The rights decide what is enabled and the mode decides what is shown, so the two are checked
    // apart. For an owner in mode 0 btnNew is enabled though hidden, and btnDeleteProject is
    // disabled.
    LogOnAs(TAuthority::Owner, "owner");
    form.show();
    EXPECT_EQ(form.windowTitle(), "Open Project");
    EXPECT_TRUE(form.btnOpen->isVisible());
    EXPECT_FALSE(form.btnNew->isVisible());
    EXPECT_FALSE(form.btnDeleteVersion->isVisible());
    EXPECT_FALSE(form.lvUser->isVisible());
    EXPECT_FALSE(form.btnManagement->isVisible());
    EXPECT_FALSE(form.btnDeleteProject->isEnabled());
    EXPECT_TRUE(form.btnNew->isEnabled());
    EXPECT_EQ(TFormProject::HelpTopic(0), "OpenProject");
    EXPECT_EQ(TFormProject::HelpTopic(3), "ProjectManager");
}

TEST_F(ProjectWindowsTest, OpenProjectStartsOnTheOpenProjectElseTheFirst)
{
    MakeProject("Demo");
    MakeProject("Other");
    // An open project named "Other" is selected although it is the second row. With an empty name
    // the choice falls back to the first row, "Demo".
    for (const auto &[open, chosen] : {std::pair{"Other", "Other"}, std::pair{"", "Demo"}}) {
        TFormProject form(Users, Project, ProjectsDir);
        form.SetMode(0);
        form.SetCurrentProjectName(QLatin1String(open));
        form.show();
        EXPECT_EQ(Selected(form.lvProject), QLatin1String(chosen)) << open;
        // Selecting a row and making it current are separate things in Qt, and both must name the
        // same project. The null check turns a missing current item into a failed comparison
        // instead of a crash.
        EXPECT_EQ(form.lvProject->currentItem() ? form.lvProject->currentItem()->text(0) : QString(), QLatin1String(chosen));
    }
}

TEST_F(ProjectWindowsTest, NewProjectFromTheWindowSelectsIt)
{
    TFormProject form(Users, Project, ProjectsDir);
    form.Manager().Dialogs = Scripted();
    Names = {QString("X")};
    form.show();
    // The name comes from Names. The new project gets version 01_00_00, and both lists are
    // refreshed without reopening the window.
    form.btnNew->click();
    EXPECT_EQ(Rows(form.lvProject), QStringList({"X"}));
    EXPECT_EQ(Selected(form.lvProject), "X");
    EXPECT_EQ(Rows(form.lvVersion), QStringList({"01_00_00"}));
    EXPECT_EQ(Activities(), QStringList({"Project Created: X"}));
}

TEST_F(ProjectWindowsTest, ModeNewProjectStartsItsStepsAtOnce)
{
    TFormProject form(Users, Project, ProjectsDir);
    // The scripted dialogs must be set before show(), because mode 1 asks for the name without any
    // button being pressed.
    form.Manager().Dialogs = Scripted();
    Names = {QString("Fresh")};
    form.SetMode(1);
    form.show();
    EXPECT_EQ(form.windowTitle(), "New Project");
    // The wait keeps the event loop running for up to 5000 ms, so steps started from the loop
    // after show() can finish. It ends as soon as the project is listed.
    ASSERT_TRUE(QTest::qWaitFor([&form] { return form.lvProject->topLevelItemCount() == 1; }, 5000));
    // A count of one shows that the steps did not start a second time during the wait.
    EXPECT_EQ(NamesAsked, 1);
    EXPECT_EQ(Selected(form.lvProject), "Fresh");
    EXPECT_TRUE(QFileInfo::exists(ProjectsDir + "Fresh/01_00_00/Project.XML"));
}

TEST_F(ProjectWindowsTest, ManagementTellsItsListenersThenCloses)
{
    TFormProject form(Users, Project, ProjectsDir);
    form.Manager().Dialogs = Scripted();
    form.SetMode(0);
    form.show();
    // The listener runs while the window is still open: the next project manager opens over it.
    QList<bool> openWhenTold;
    QObject::connect(&form, &TFormProject::ManagementAsked, &form,
                     [&] { openWhenTold.append(form.isVisible()); });
    form.btnManagement->click();
    // The list holds exactly one true: the signal came once, and the window was still visible at
    // that moment.
    EXPECT_EQ(openWhenTold, QList<bool>({true}));
    EXPECT_FALSE(form.isVisible());
    // Closing this way counts as rejected, so a caller does not take it for a project chosen to be
    // opened.
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

TEST_F(ProjectWindowsTest, DeleteKeysRemoveProjectsAndUsers)
{
    MakeProject("A");
    MakeProject("B");
    const int one = AddUser(TAuthority::Editor, "one");
    // B now has two users, admin from MakeProject and this editor, so the removal below works on
    // more than one row.
    ASSERT_TRUE(Users.AddProject(one, "B"));
    TFormProject form(Users, Project, ProjectsDir);
    form.Manager().Dialogs = Scripted();
    form.SetCurrentProjectName("b");
    int deleted = 0;
    QObject::connect(&form.Manager(), &TProjectManager::ProjectDeleted, &form, [&deleted] { ++deleted; });
    form.show();
    form.lvProject->setCurrentItem(form.lvProject->topLevelItem(1));
    // Both user rows.
    form.lvUser->selectAll();
    // One yes covers the whole selection: the question is asked for both users together, but each
    // removal gets its own log entry.
    Answers = {true};
    QTest::keyClick(form.lvUser, Qt::Key_Delete);
    EXPECT_EQ(Questions.last(), "Are you sure to remove selected users?");
    EXPECT_EQ(Activities(), QStringList({"Removed user admin from project B", "Removed user one from project B"}));
    EXPECT_EQ(Rows(form.lvUser), QStringList());

    Answers = {true};
    // The key acts on the list that receives it: users before, the project now. B is still listed
    // and selected although its last user has gone.
    QTest::keyClick(form.lvProject, Qt::Key_Delete);
    EXPECT_EQ(Activities().last(), "Project Deleted: B");
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(Rows(form.lvProject), QStringList({"A"}));
    // After a deletion the selection moves to a remaining project, so the window is not left
    // without one.
    EXPECT_EQ(Selected(form.lvProject), "A");
}

TEST_F(ProjectWindowsTest, TheTemplateWindowInItsModes)
{
    for (const char *file : {"N.XML", "N.EXT", "Conv.XML"})
        WriteBytes(TemplateDir + file, "x");
    TFormPanel form(Users, TemplateDir);
    TCollectingPrompter told;
    form.SetPrompter(told);
    const QStringList &shown = told.Told;
    form.SetMode(1);
    form.show();
    // N.XML and N.EXT share one base name and appear as the single row "N". Conv sorts first and
    // is selected.
    EXPECT_EQ(Rows(form.lvPanel), QStringList({"Conv", "N"}));
    EXPECT_EQ(Selected(form.lvPanel), "Conv");
    // When saving, the name comes from the edit field alone. The selected row Conv does not fill
    // it, so pressing the button now asks for a name.
    EXPECT_EQ(form.TemplateName(), "");
    form.BitBtnSaveAs->click();
    EXPECT_EQ(shown, QStringList({"Please enter panel name"}));
    EXPECT_TRUE(form.isVisible());
    // Dots and slashes are dropped, leaving "t" from "../t", whether typed or pasted.
    QTest::keyClicks(form.EditPanelName, "../t");
    EXPECT_EQ(form.TemplateName(), "t");
    QApplication::clipboard()->setText("../t");
    form.EditPanelName->clear();
    form.EditPanelName->paste();
    EXPECT_EQ(form.TemplateName(), "t");
    form.BitBtnSaveAs->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);

    TFormPanel remover(Users, TemplateDir);
    remover.SetPrompter(told);
    remover.SetMode(2);
    remover.show();
    EXPECT_FALSE(remover.EditPanelName->isVisible());
    // Mode 2 deletes the selected row, again Conv as the first one. N stays in the folder.
    remover.BitBtnDelete->click();
    EXPECT_EQ(shown.last(), "Template File (Conv) deleted!");
    EXPECT_EQ(TemplateNames(TemplateDir), QStringList({"N"}));
    EXPECT_EQ(remover.result(), QDialog::Accepted);
}

TEST_F(ProjectWindowsTest, ExportWindowWritesTheArchive)
{
    MakeProject("Demo");
    // All three export windows share this store, and through it the last folder reaches the third
    // one.
    test::TScopedSettings settings;
    TFormExport form(Users, ProjectsDir, AppDir, settings.Store());
    form.Rules().Dialogs = Scripted();
    QStringList progress;
    form.show();
    EXPECT_EQ(form.windowTitle(), "Export Project");
    // Nothing has been chosen yet: the first project gives the file name, and with nothing stored
    // the folder is AppDir.
    EXPECT_EQ(form.ExportFileName(), "Demo.Tovra");
    EXPECT_EQ(form.lblExportFileName->text(), "Demo.Tovra");
    EXPECT_EQ(form.edFilePath->text(), AppDir);
    form.btnExport->click();
    EXPECT_EQ(Messages, QStringList({"Project Demo exported!"}));
    // The entries start at the version folder and do not contain the project name. That name is
    // carried by the archive's file name.
    EXPECT_EQ(ZipNames(AppDir + "Demo.Tovra"), QStringList({"01_00_00/", "01_00_00/Project.XML"}));
    EXPECT_TRUE(form.StatusMessage->text().startsWith("Exporting project: ")) << form.StatusMessage->text().toStdString();
    EXPECT_EQ(form.result(), QDialog::Accepted);

    TFormExport other(Users, ProjectsDir, AppDir, settings.Store());
    other.Rules().Dialogs = Scripted();
    // The hook takes the place of the file dialog. Its one path is split: "Other.zip" becomes the
    // file name and "sub" the folder.
    other.ChooseFile = [this](const QString &) { return AppDir + "sub/Other.zip"; };
    other.show();
    other.btnFolder->click();
    EXPECT_EQ(other.ExportFileName(), "Other.zip");
    EXPECT_EQ(other.edFilePath->text(), AppDir + "sub");
    // This test never creates the folder "sub" itself. A yes stands ready for the export, and
    // afterwards the file is there.
    Answers = {true};
    other.btnExport->click();
    // The message adds the file name when it is not the one derived from the project, as
    // "Demo.Tovra" was above.
    EXPECT_EQ(Messages.last(), "Project Demo exported as Other.zip!");
    EXPECT_TRUE(QFileInfo::exists(AppDir + "sub/Other.zip"));

    // The next export starts in the folder of the last one.
    TFormExport third(Users, ProjectsDir, AppDir, settings.Store());
    third.show();
    EXPECT_EQ(third.edFilePath->text(), AppDir + "sub");
}

TEST_F(ProjectWindowsTest, ImportWindowStaysOpenForAnEmptyField)
{
    TFormImport form(Users, ProjectsDir);
    ModalDriver driver;
    // No scripted dialogs are set here, so the message is a real box and its handler must be
    // queued before the click.
    driver.ThenMessage();
    form.show();
    form.btnOk->click();
    EXPECT_EQ(driver.Messages, QStringList({"Please select import file"}));
    EXPECT_TRUE(form.isVisible());

    // The backslash in the entry has to be taken as a folder separator, as the path read back
    // below shows. The project name Demo can come only from the archive's file name.
    ASSERT_TRUE(MakeZip(AppDir + "Demo.Tovra", {{"01_00_00\\Project.XML", "x"}}));
    form.ChooseFile = [this] { return AppDir + "Demo.Tovra"; };
    form.btnFile->click();
    EXPECT_EQ(form.edImportFile->text(), AppDir + "Demo.Tovra");
    driver.ThenMessage();
    form.btnOk->click();
    EXPECT_EQ(driver.Messages.last(), "Demo imported");
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // The content "x" is not XML, yet it arrives unchanged: the import copies the file without
    // requiring a readable project.
    EXPECT_EQ(ReadBytes(ProjectsDir + "Demo/01_00_00/Project.XML"), "x");
    EXPECT_EQ(form.ProgressBar->value(), 100);
}

} // namespace
} // namespace qorv::test
