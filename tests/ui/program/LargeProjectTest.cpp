// A large project opened through the project manager: the waiting notice is up while its tree is
// built and gone after it; a small one shows none.
#include <gtest/gtest.h>

#include <QTimer>

#include "ProgramFixture.h"
#include "projects/IProject.h"
#include "ui/windows/FormWaiting.h"

namespace qorv {
namespace {

using LargeProject = test::TProgramFixture;

// The titles of the waiting notice seen while Action ran (looked at whenever the event loop turns).
QStringList WaitingTitlesDuring(const std::function<void()> &Action)
{
    QStringList titles;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&titles] {
        if (FormWaiting && (titles.isEmpty() || titles.back() != FormWaiting->Title()))
            titles.append(FormWaiting->Title());
    });
    watch.start();
    Action();
    watch.stop();
    return titles;
}

TEST_F(LargeProject, ItsTreeIsBuiltUnderTheWaitingNoticeASmallOneShowsNone)
{
    OpenNewProject(QStringLiteral("P"));
    ASSERT_FALSE(HasFatalFailure());
    const IProject::IXMLProject document = Window().Context().Project()->Document();
    for (int r = 1; r <= 3; ++r) {
        const IProject::IXMLRegion region = document.Add();
        region.SetName(QStringLiteral("Region %1").arg(r));
        const IProject::IXMLSite site = region.Add();
        site.SetName(QStringLiteral("Site %1").arg(r));
        site.Add().SetName(QStringLiteral("PANEL%1").arg(r));
        site.item(0).SetPanelType(QStringLiteral("RuvoB"));
    }
    ASSERT_TRUE(Window().Context().Project()->Save());

    // Small: three addressable panels are far below the size that waits.
    QStringList titles = WaitingTitlesDuring([this] { OpenThroughTheManager(QStringLiteral("P")); });
    EXPECT_TRUE(titles.isEmpty()) << titles.join('|').toStdString();
    EXPECT_EQ(Tree().rowCount(Root()), 3);

    // Counted as large, the same project shows the notice while its tree is built, and no more after.
    View().WaitingTreeNodes = 100;
    titles = WaitingTitlesDuring([this] { OpenThroughTheManager(QStringLiteral("P")); });
    ASSERT_FALSE(titles.isEmpty());
    EXPECT_TRUE(titles.front().startsWith(QStringLiteral("Loading project. . ."))) << titles.join('|').toStdString();
    EXPECT_FALSE(FormWaiting);
    EXPECT_EQ(Tree().rowCount(Root()), 3);
    EXPECT_EQ(SelectedCaption(), QStringLiteral("P"));
    EXPECT_TRUE(ShownTexts().isEmpty()) << ShownTexts().join('|').toStdString();
}

} // namespace
} // namespace qorv
