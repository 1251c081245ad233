// Names typed in the assembled program are taken as they show, or the user is told what they became:
// the template name and the project name fields say what the name rule left out; Return in the
// Template Name field confirms. After Save As Template the inspector shows the selected node again.
#include "MainWindowUser.h"
#include "ProgramFixture.h"
#include "TestFiles.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>

#include "KeyboardUser.h"

#include "foundation/FolderFiles.h"
#include "projects/PropProject.h"
#include "projects/windows/FormPanel.h"
#include "projects/windows/FormProjectName.h"

namespace qorv {
namespace {

using namespace test;

using NamesAsTaken = TProgramFixture;

// What is typed into a name field, what the field then shows, and the note it gives.
struct TTypedName
{
    const char *Typed;
    const char *Shown;
    const char *Note;
};

TEST_F(NamesAsTaken, TheTemplateNameSaysWhatItBecameAndReturnSavesIt)
{
    ASSERT_NO_FATAL_FAILURE(OpenNewProject(QStringLiteral("Harbour")));
    ASSERT_NO_FATAL_FAILURE(AddPanel(QStringLiteral("mnuAddKelmA")));
    View().SelectNode(PanelNode(QStringLiteral("PANEL1")));
    ASSERT_TRUE(Window().Inspector()->CurrentObject());
    const QString templates = StartedTovraFiles().TemplateDir();
    const TTypedName cases[] = {
        {"T1", "T1", ""},
        {"../../evil", "evil", "A name cannot hold /: left out."},
        {"North wing", "North_wing", "Blanks become \"_\"."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Typed);
        QString note;
        QString shown;
        OnModalOf<TFormPanel>([&](TFormPanel *Form) {
            QTest::keyClicks(Form->EditPanelName, QLatin1String(c.Typed));
            shown = Form->EditPanelName->text();
            note = Form->lblNameNote->isVisible() ? Form->lblNameNote->text() : QStringLiteral("(hidden)");
            QTest::keyClick(Form->EditPanelName, Qt::Key_Return);
            if (Form->isVisible())
                Form->reject();
        });
        Choose(QStringLiteral("mnuSaveAsTemplate"));
        EXPECT_EQ(shown, QLatin1String(c.Shown));
        EXPECT_EQ(note, QLatin1String(c.Note));
        EXPECT_TRUE(QFile::exists(templates + QLatin1String(c.Shown) + QStringLiteral(".XML")));
        // The inspector shows the panel again, and a click on the selected node keeps it there.
        EXPECT_TRUE(Window().Inspector()->isVisible() && Window().Inspector()->CurrentObject());
    }
    EXPECT_FALSE(QFile::exists(QDir(templates).absoluteFilePath(QStringLiteral("../../evil.XML"))));
}

TEST_F(NamesAsTaken, AClickOnTheSelectedPanelNodeBringsTheInspectorBack)
{
    ASSERT_NO_FATAL_FAILURE(OpenNewProject(QStringLiteral("Harbour")));
    ASSERT_NO_FATAL_FAILURE(AddPanel(QStringLiteral("mnuAddKelmA")));
    const QModelIndex node = PanelNode(QStringLiteral("PANEL1"));
    View().SelectNode(node);
    TPropBase *shown = Window().Inspector()->CurrentObject();
    ASSERT_TRUE(shown);
    // As a job leaves it: hidden and empty.
    Window().Inspector()->Inspect(nullptr);
    Window().Inspector()->hide();
    ASSERT_TRUE(ClickTreeNode(*View().Tree(), node));
    EXPECT_TRUE(Window().Inspector()->isVisible());
    EXPECT_EQ(Window().Inspector()->CurrentObject(), shown);
}

TEST_F(NamesAsTaken, TheProjectNameSaysWhatItBecame)
{
    const struct
    {
        QString Typed;
        QString Taken;
        QString Note;
    } cases[] = {
        {QStringLiteral("../evil"), QStringLiteral("evil"), QStringLiteral("A name cannot hold /: left out.")},
        {QString(33, u'x'), QString(32, u'x'), QStringLiteral("A name holds at most 32 characters: the rest was left out.")},
        {QStringLiteral("Harbour"), QStringLiteral("Harbour"), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Typed.toStdString());
        QString shown;
        QString note;
        OnModalOf<TFormProjectName>([&](TFormProjectName *Dialog) {
            QTest::keyClicks(Dialog->edProjectName, c.Typed);
            shown = Dialog->ProjectName();
            note = Dialog->lblNameNote->text();
            Dialog->reject();
        });
        TProjectManager maker(*Window().Context().Users(), *Window().Context().Project(), ProjectsDir());
        maker.Dialogs.AskProjectName = [this] { return TFormProjectName::Ask(ProjectsDir(), &Window()); };
        EXPECT_FALSE(maker.NewProject());
        EXPECT_EQ(shown, c.Taken);
        EXPECT_EQ(note, c.Note);
    }
}

// The inspector's name field of a panel says what it makes of a blank and of what it leaves out.
TEST_F(NamesAsTaken, ThePanelNameFieldSaysWhatATypedCharacterBecame)
{
    ASSERT_NO_FATAL_FAILURE(OpenNewProject(QStringLiteral("Harbour")));
    ASSERT_NO_FATAL_FAILURE(AddPanel(QStringLiteral("mnuAddKelmA")));
    View().SelectNode(PanelNode(QStringLiteral("PANEL1")));
    Window().activateWindow();
    ASSERT_TRUE(WaitUntilActive(Window()));
    ASSERT_NO_FATAL_FAILURE(ClickInspectorValue(*Window().Inspector(), QStringLiteral("Panel_Name")));
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    editor->selectAll();
    const TTypedName steps[] = {
        {"a", "a", ""},
        {" ", "a_", "Blanks become \"_\"."},
        {"/", "a_", "A name cannot hold /: left out."},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.Typed);
        QToolTip::hideText();
        TypeOnFocus(QLatin1String(step.Typed));
        EXPECT_EQ(editor->text(), QLatin1String(step.Shown));
        EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text() : QString(), QLatin1String(step.Note));
    }
    PressOnFocus(Qt::Key_Escape);
}

// A region name that cannot be taken is refused with the reason, and the tree keeps the name the
// region has.
TEST_F(NamesAsTaken, ARefusedRegionNameSaysWhyAndTheTreeKeepsTheName)
{
    ASSERT_NO_FATAL_FAILURE(OpenNewProject(QStringLiteral("Harbour")));
    View().SelectNode(Root());
    Choose(QStringLiteral("mnuAddRegion"));
    const QModelIndex region = FindByCode(Root(), 1);
    ASSERT_TRUE(region.isValid());
    View().SelectNode(region);
    Window().activateWindow();
    ASSERT_TRUE(WaitUntilActive(Window()));
    ASSERT_NO_FATAL_FAILURE(ClickInspectorValue(*Window().Inspector(), QStringLiteral("ItemName")));
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    editor->selectAll();
    Harness.Prompter.Prompts.clear();
    QStringList captionsWhenTold;
    Harness.Prompter.OnPrompt = [&](const TScriptedPrompter::TPrompt &) { captionsWhenTold << FindByCode(Root(), 1).data().toString(); };
    TypeOnFocus(QStringLiteral("e/"));
    PressOnFocus(Qt::Key_Return);
    Harness.Prompter.OnPrompt = nullptr;
    const QStringList told = ShownTexts();
    ASSERT_FALSE(told.isEmpty());
    EXPECT_EQ(told.last(), QLatin1String(InvalidPathNameMessage));
    for (const QString &caption : captionsWhenTold)
        EXPECT_NE(caption, QStringLiteral("e/"));
    EXPECT_NE(FindByCode(Root(), 1).data().toString(), QStringLiteral("e/"));
    EXPECT_EQ(FindByCode(Root(), 1).data().toString(), Window().Context().Project()->GetRegionProperty(0, QStringLiteral("ItemName")));
}

} // namespace
} // namespace qorv
