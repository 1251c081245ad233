// The Save As window shows the rules of the version logic: start values, spin limits, the project
// edit's name rule, the memo's lines and the OK steps.
#include "ProjectFixture.h"

#include "foundation/controls/OrvelSpinEdit.h"
#include "projects/windows/FormSaveAs.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace qorv::test {
namespace {

// Drives the Save As window through its own widgets and checks what it shows, tells and writes.
// SetUp builds the form on the fixture's project, user and projects folder, and names project "P".
// The tests then change spin edits, name or memo and click OK. They read the outcome from
// result(), NewVersion(), the messages in Shown and the Project.XML of the new version's folder. A
// test that adds a version folder must call SetProjectName again afterwards, as SetUp's call came
// before the folder existed.
class FormSaveAsTest : public ProjectFixture
{
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        // The project holds a line break as the character references for CR and LF. The memo shows
        // this same text as "a\nb".
        Project.SetChanges("a&#13;&#10;b");
        Form = std::make_unique<TFormSaveAs>(Project, &User, ProjectsDir);
        Form->SetPrompter(FormTold);
        Form->SetProjectName("P");
    }
    // Always in the order major, minor, build, so {1, 2, 3} stands for the folder 01_02_03.
    QList<int> Values() const
    {
        return {Form->seMajorVersion->Value(), Form->seMinorVersion->Value(), Form->seBuildVersion->Value()};
    }

    // Declared before Form, so it is destroyed after the form that was given it as prompter. Shown
    // below is a reference into it and needs it to be constructed first.
    TCollectingPrompter FormTold;
    std::unique_ptr<TFormSaveAs> Form;
    QStringList &Shown = FormTold.Told;
};

TEST_F(FormSaveAsTest, StartsAtTheLatestVersion)
{
    ASSERT_TRUE(QDir().mkdir(ProjectsDir + "P/01_02_03"));
    Form->SetProjectName("P");
    EXPECT_EQ(Values(), (QList<int>{1, 2, 3}));
    EXPECT_EQ(Form->seBuildVersion->text(), "03");
    // With the major number still at 1, the minor one cannot go below the latest version's 2.
    EXPECT_EQ(Form->seMinorVersion->MinValue(), 2);
    EXPECT_EQ(Form->GetProjectName(), "P");
    EXPECT_EQ(Form->Memo->toPlainText(), "a\nb");
    EXPECT_EQ(Form->windowTitle(), "Save As");
}

TEST_F(FormSaveAsTest, OkAtOnceNamesTheExistingVersion)
{
    // No number was raised, so the form still names a version that has its folder. OK must leave
    // the window open, with no new version reported.
    Form->BitBtnOk->click();
    EXPECT_EQ(Shown, QStringList{"Version already exists, please choose another version number"});
    EXPECT_EQ(Form->result(), QDialog::Rejected);
    EXPECT_EQ(Form->NewVersion(), "");
}

TEST_F(FormSaveAsTest, RaisingTheMajorResetsTheLowerNumbers)
{
    ASSERT_TRUE(QDir().mkdir(ProjectsDir + "P/01_02_03"));
    Form->SetProjectName("P");
    // Going from 1 to 2 passes every version of the 1 line, so minor and build fall to 0 and their
    // lower limits go with them: 01_02_03 is followed by 02_00_00.
    Form->seMajorVersion->SetValue(2);
    EXPECT_EQ(Values(), (QList<int>{2, 0, 0}));
    EXPECT_EQ(Form->seMinorVersion->text(), "00");
    EXPECT_EQ(Form->seBuildVersion->MinValue(), 0);
    // Back at the latest major number, the old limits hold again and lift the values from 0, 0 to
    // 2, 3.
    Form->seMajorVersion->SetValue(1);
    EXPECT_EQ(Values(), (QList<int>{1, 2, 3}));
    EXPECT_EQ(Form->seBuildVersion->MinValue(), 3);
}

TEST_F(FormSaveAsTest, TheProjectEditKeepsToTheNameRule)
{
    Form->edProject->clear();
    // The space becomes an underscore, while the slash and the dot are dropped.
    QTest::keyClicks(Form->edProject, "my proj/1.x");
    EXPECT_EQ(Form->GetProjectName(), "my_proj1x");
    Form->edProject->clear();
    // Of 40 typed characters the edit keeps 32.
    QTest::keyClicks(Form->edProject, QString(40, 'z'));
    EXPECT_EQ(Form->GetProjectName().size(), 32);
}

TEST_F(FormSaveAsTest, OkWritesTheNewVersionAndCloses)
{
    // Raising the build from 0 to 1 is enough to get a free version, 01_00_01.
    Form->seBuildVersion->SetValue(1);
    Form->Memo->setPlainText("x\ny");
    Form->BitBtnOk->click();
    EXPECT_EQ(Shown, QStringList{});
    EXPECT_EQ(Form->result(), QDialog::Accepted);
    EXPECT_EQ(Form->NewVersion(), "01_00_01");
    // The memo's newline is turned into the CR and LF references first. Their ampersands are then
    // escaped for the XML attribute, which gives "&amp;#13;&amp;#10;" in the file.
    EXPECT_TRUE(Line2(ProjectsDir + "P/01_00_01/Project.XML").contains("Changes=\"x&amp;#13;&amp;#10;y\""));
}

TEST_F(FormSaveAsTest, ANewProjectStartsWithoutTheOpenVersionsDescription)
{
    ASSERT_EQ(Project.Project_Name(), "P");
    // With the whole name selected, the typed letter replaces "P" instead of following it.
    Form->edProject->selectAll();
    QTest::keyClicks(Form->edProject, "Q");
    EXPECT_EQ(Form->Memo->toPlainText(), "");
    QTest::keyClick(Form->edProject, Qt::Key_Backspace);
    QTest::keyClicks(Form->edProject, "P");
    EXPECT_EQ(Form->Memo->toPlainText(), "a\nb"); // a new version of the same project

    // What the user wrote stays, whatever project they then name.
    Form->Memo->clear();
    // Typed key by key, as a user's own edit, unlike the description that the form filled in
    // itself. Renaming to "R" must not clear or replace it.
    QTest::keyClicks(Form->Memo, "mine");
    Form->edProject->selectAll();
    QTest::keyClicks(Form->edProject, "R");
    EXPECT_EQ(Form->Memo->toPlainText(), "mine");
    Form->BitBtnOk->click();
    EXPECT_EQ(Form->result(), QDialog::Accepted);
    // A project without any version folder starts at 01_00_00.
    EXPECT_TRUE(Line2(ProjectsDir + "R/01_00_00/Project.XML").contains("Changes=\"mine\""));
}

TEST_F(FormSaveAsTest, TheDescriptionHoldsAtMost650Characters)
{
    Form->Memo->setPlainText(QString(700, 'd'));
    EXPECT_EQ(Form->Memo->toPlainText().size(), 650);

    // A character beyond the basic plane across the limit is left out whole, not cut in half.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x94\xA5");
    // The emoji takes two UTF-16 units and only one is free after 649 characters. Cutting at
    // exactly 650 would leave half a surrogate pair, so the text ends at 649.
    Form->Memo->setPlainText(QString(649, 'd') + emoji + emoji);
    EXPECT_EQ(Form->Memo->toPlainText(), QString(649, 'd'));
}

} // namespace
} // namespace qorv::test
