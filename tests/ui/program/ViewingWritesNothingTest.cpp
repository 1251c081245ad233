// Opening a project and clicking through its panels writes no file: each file is the one it was (the
// same inode, as the atomic writer replaces a file it writes), with the same bytes. A change the user
// makes is still written when the panel is left.
#include <gtest/gtest.h>

#include "KeyboardUser.h"
#include "TestFiles.h"
#include "ThreePanelProgram.h"

namespace qorv {
namespace {

using namespace test;

// The three panels' project left and opened again, so that everything made is on disk.
class ViewingWritesNothing : public TThreePanelProgram
{
protected:
    void SetUp() override
    {
        TThreePanelProgram::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NO_FATAL_FAILURE(OpenThroughTheManager(QStringLiteral("Harbour")));
        Folder = ProjectsDir() + QStringLiteral("Harbour");
    }

    // Clicks every panel and the node of its settings (Code), then the project.
    void ViewEverything()
    {
        for (const auto &[panel, code] : {std::pair{"PANEL1", 9}, std::pair{"PANEL2", 3}, std::pair{"PANEL3", 6}}) {
            View().SelectNode(PanelNode(QLatin1String(panel)));
            SelectCode(code, PanelNode(QLatin1String(panel)));
        }
        View().SelectNode(Root());
    }

    QString Folder;
};

TEST_F(ViewingWritesNothing, OpeningAProjectAndClickingItsPanelsWritesNoFile)
{
    ASSERT_FALSE(FileListing(Folder).isEmpty());
    const TFolderSnapshot files(Folder);
    ViewEverything();
    EXPECT_EQ(files.Changed(), QStringList());
    ASSERT_NO_FATAL_FAILURE(OpenThroughTheManager(QStringLiteral("Harbour")));
    ViewEverything();
    ASSERT_NO_FATAL_FAILURE(OpenThroughTheManager(QStringLiteral("Harbour")));
    EXPECT_EQ(files.Changed(), QStringList());
    EXPECT_TRUE(ShownTexts().isEmpty()) << ShownTexts().join('|').toStdString();
}

TEST_F(ViewingWritesNothing, AChangeIsWrittenWhenThePanelIsLeft)
{
    const TFolderSnapshot files(Folder);
    SelectCode(3, PanelNode(QStringLiteral("PANEL2")));
    // The keyboard works in the main window again once the panel's loading notice has gone.
    Window().activateWindow();
    ASSERT_TRUE(WaitUntilActive(Window()));
    ASSERT_NO_FATAL_FAILURE(ClickInspectorValue(*Window().Inspector(), QStringLiteral("Passcode")));
    TypeOnFocus(QStringLiteral("7654321"));
    PressOnFocus(Qt::Key_Return);
    View().SelectNode(PanelNode(QStringLiteral("PANEL1")));
    EXPECT_EQ(files.Changed(), QStringList{QStringLiteral("01_00_00/PANEL2.XML")});
}

} // namespace
} // namespace qorv
