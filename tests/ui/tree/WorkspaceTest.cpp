// The workspace: what it says, in order, as panels are loaded and freed and the project is opened
// and closed; the questions it asks before the open panels go.
#include <gtest/gtest.h>

#include <QDir>

#include "PanelFixture.h"
#include "QStringPrinter.h"
#include "foundation/BuiltinFiles.h"
#include "panels/TovraPanel.h"
#include "projects/PanelFiles.h"
#include "projects/PropProject.h"
#include "ui/tree/Workspace.h"

namespace qorv {
namespace {

// Every signal of the workspace as a line, and the busy notice's steps beside them.
class TWorkspaceWatch : public TNoBusyNotice
{
public:
    // Signals and notice steps go into this one list, so a test can check their order relative to
    // each other. It grows until cleared, so a test clears it before the next step whose lines it
    // compares.
    QStringList Said;

    void Watch(TWorkspace &Workspace)
    {
        // A null panel becomes "none", which is what CurrentPanelChanged yields once no panel is
        // left. The slots capture this helper by copy because it is local to Watch and they run
        // long after Watch has returned.
        const auto name = [](TPanelBase *Panel) { return Panel ? Panel->GetPanelName() : QStringLiteral("none"); };
        QObject::connect(&Workspace, &TWorkspace::PanelLoaded, &FContext,
                         [this, name](TPanelBase &Panel) { Said << "loaded " + name(&Panel); });
        QObject::connect(&Workspace, &TWorkspace::TovraPanelLoaded, &FContext,
                         [this, name](TTovraPanel &Panel) { Said << "addressable " + name(&Panel); });
        QObject::connect(&Workspace, &TWorkspace::CurrentPanelChanged, &FContext,
                         [this, name](TPanelBase *Panel) { Said << "current " + name(Panel); });
        QObject::connect(&Workspace, &TWorkspace::PanelReleasing, &FContext,
                         [this, name](TPanelBase &Panel) { Said << "releasing " + name(&Panel); });
        QObject::connect(&Workspace, &TWorkspace::ProjectOpened, &FContext, [this] { Said << "opened"; });
        QObject::connect(&Workspace, &TWorkspace::ProjectClosed, &FContext, [this] { Said << "closed"; });
        QObject::connect(&Workspace, &TWorkspace::StateChanged, &FContext, [this] { Said << "state"; });
    }
    void ShowTitledNotice(const QString &Title) override { Said << "notice " + Title; }
    void CloseWaitingNotice() override { Said << "notice closed"; }

private:
    // Context object of the connections made in Watch: Qt cuts them when it is destroyed. It is
    // declared after Said and so destroyed before it, which keeps a slot from appending to a list
    // that is already gone.
    QObject FContext;
};

// The main window's answers: whether the open panels may go.
class TAnswers : public IPanelSetHost
{
public:
    bool Stay = false;
    bool SaveAndCloseOpenPanels() override { return !Stay; }
};

class Workspace : public test::PanelFixture
{
protected:
    void SetUp() override
    {
        PanelFixture::SetUp();
        Space.Ask(&Answers);
        Watch.Watch(Space);
    }
    QString Folder() const { return Dir.path() + u'/'; }

    TCollectingPrompter Told;
    TWorkspaceWatch Watch;
    TAnswers Answers;
    // Declared last because it is built with Told and Watch and later handed Answers: members are
    // destroyed in reverse order, so what it refers to outlives it.
    TWorkspace Space{Told, Watch};
};

TEST_F(Workspace, SaysWhatHappensToItsPanelsInOrder)
{
    ASSERT_TRUE(WritePanelFiles(Folder(), TPanelType::KelmB, QStringLiteral("K")));
    ASSERT_TRUE(WritePanelFiles(Folder(), TPanelType::RuvoA, QStringLiteral("R")));

    // With nothing open before, there is no "releasing" line, and a conventional panel brings
    // neither a notice nor the "addressable" line that RuvoA gets below.
    ASSERT_TRUE(Space.Panels().LoadConvPanel(1, QStringLiteral("K")));
    EXPECT_EQ(Watch.Said, (QStringList{"loaded K", "current K", "state"}));

    Watch.Said.clear();
    ASSERT_TRUE(Space.Panels().LoadTovraPanel(TPanelType::RuvoA, QStringLiteral("R")));
    // The panel shown before goes whole, told first; the new one loads behind the notice.
    EXPECT_EQ(Watch.Said, (QStringList{"releasing K", "current none", "state", "notice Loading panel data. . .",
                                       "loaded R", "addressable R", "current R", "state", "notice closed"}));

    Watch.Said.clear();
    ASSERT_TRUE(Space.Panels().ReadPanel());
    Space.Panels().FreeAllPanels();
    // A copy read is told of like the panel; one never read has nothing to let go.
    EXPECT_EQ(Watch.Said, (QStringList{"releasing R", "releasing R", "current none", "state"}));
    EXPECT_TRUE(Told.Told.isEmpty()) << Told.Told.join('\n').toStdString();
}

TEST_F(Workspace, AnOpenPanelThatMayNotGoStaysAndNothingIsSaid)
{
    ASSERT_TRUE(WritePanelFiles(Folder(), TPanelType::KelmB, QStringLiteral("K")));
    ASSERT_TRUE(WritePanelFiles(Folder(), TPanelType::KelmC, QStringLiteral("L")));
    ASSERT_TRUE(Space.Panels().LoadConvPanel(1, QStringLiteral("K")));
    // Kept so that the comparison at the end shows the same object is still current, not a panel
    // loaded anew under the same name.
    TPanelBase *open = Space.Panels().CurrentPanel();
    Watch.Said.clear();
    Answers.Stay = true;
    EXPECT_FALSE(Space.Panels().LoadConvPanel(2, QStringLiteral("L")));
    // A load that goes ahead raises the "Loading panel data" notice, as the test above shows. The
    // empty list here means the refusal comes before that notice.
    EXPECT_FALSE(Space.Panels().LoadTovraPanel(TPanelType::RuvoA, QStringLiteral("L")));
    EXPECT_EQ(Space.Panels().CurrentPanel(), open);
    EXPECT_TRUE(Watch.Said.isEmpty()) << Watch.Said.join(", ").toStdString();
}

TEST_F(Workspace, SaysOnceWhenTheProjectOpensIsReplacedAndCloses)
{
    TPropProject store;
    Space.SetProject(&store);
    EXPECT_TRUE(Watch.Said.isEmpty());
    // An ASSERT inside a lambda returns from the lambda only, so the callers check
    // HasFatalFailure() before going on. Both names are opened in the same store, each from its
    // own folder, so the second call replaces the first project.
    const auto open = [this, &store](const QString &Name) {
        const QString folder = QDir(Folder()).filePath(Name) + u'/';
        ASSERT_TRUE(QDir().mkpath(folder));
        WriteTextFileIfMissing(folder + "Project.XML", DefaultProjectXml(Name, QStringLiteral("01_00_00")));
        ASSERT_TRUE(store.OpenProjectFile(folder + "Project.XML"));
        store.SetFolder(folder);
    };
    open(QStringLiteral("P"));
    ASSERT_FALSE(HasFatalFailure());
    Space.FollowProject();
    // The second call finds nothing changed and adds no line: the list below holds a single
    // "opened" and "state".
    Space.FollowProject();
    EXPECT_EQ(Watch.Said, (QStringList{"opened", "state"}));
    EXPECT_TRUE(Space.ProjectOpen());

    Watch.Said.clear();
    open(QStringLiteral("Q"));
    ASSERT_FALSE(HasFatalFailure());
    // The store was not closed between P and Q, yet the replaced project is reported closed before
    // the new one opens, with one "state" for the pair.
    Space.FollowProject();
    EXPECT_EQ(Watch.Said, (QStringList{"closed", "opened", "state"}));

    Watch.Said.clear();
    store.Close();
    Space.FollowProject();
    EXPECT_EQ(Watch.Said, (QStringList{"closed", "state"}));
    EXPECT_FALSE(Space.ProjectOpen());
}

} // namespace
} // namespace qorv
