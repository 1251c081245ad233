// A large project opened through the project manager: the waiting notice is up while its tree is
// built and gone after it; a small one shows none.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "ProgramFixture.h"
#include "TestFiles.h"
#include "documents/XmlDocument.h"
#include "projects/IProject.h"
#include "projects/ProjectManager.h"
#include "projects/PropProject.h"
#include "projects/windows/FormProject.h"
#include "ui/MainMessageBus.h"
#include "ui/windows/FormQORV.h"
#include "ui/windows/FormWaiting.h"

namespace qorv {
namespace {

class LargeProject : public test::TProgramFixture
{
protected:
    // Project Name: Regions regions, each with a site and an addressable panel.
    void MakeProject(const QString &Name, int Regions)
    {
        OpenNewProject(Name);
        ASSERT_FALSE(HasFatalFailure());
        const IProject::IXMLProject document = Window().Context().Project()->Document();
        for (int r = 1; r <= Regions; ++r) {
            const IProject::IXMLRegion region = document.Add();
            region.SetName(QStringLiteral("Region %1").arg(r));
            const IProject::IXMLSite site = region.Add();
            site.SetName(QStringLiteral("Site %1").arg(r));
            site.Add().SetName(QStringLiteral("PANEL%1").arg(r));
            site.item(0).SetPanelType(QStringLiteral("RuvoB"));
        }
        ASSERT_TRUE(Window().Context().Project()->Save());
    }
};

// The titles of the waiting notice seen while Action ran (looked at whenever the event loop turns).
// The loading notice is modal whenever it lets the events run: the user's input reaches it alone,
// and any other window answers a click at once by refusing it.
QStringList WaitingTitlesDuring(const std::function<void()> &Action)
{
    QStringList titles;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&titles] {
        if (FormWaiting && (titles.isEmpty() || titles.back() != FormWaiting->Title())) {
            titles.append(FormWaiting->Title());
            EXPECT_TRUE(FormWaiting->isModal()) << titles.back().toStdString();
        }
    });
    watch.start();
    Action();
    watch.stop();
    return titles;
}

TEST_F(LargeProject, ItsTreeIsBuiltUnderTheWaitingNoticeASmallOneShowsNone)
{
    ASSERT_NO_FATAL_FAILURE(MakeProject(QStringLiteral("P"), 3));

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

// A large project file shows the loading notice from the click on Open, before it is read, however
// small its tree; the tree built ends it.
TEST_F(LargeProject, ALargeFileShowsTheLoadingNoticeFromTheClickOn)
{
    ASSERT_NO_FATAL_FAILURE(MakeProject(QStringLiteral("F"), 3));
    const QString file = Window().Context().Project()->Document().OwnerDocument()->FileName();
    QByteArray bytes = test::ReadBytes(file);
    ASSERT_TRUE(bytes.contains("Changes=\"\""));
    bytes.replace("Changes=\"\"", "Changes=\"" + QByteArray(int(TProjectManager::LargeProjectBytes), 'x') + "\"");
    test::WriteBytes(file, bytes);

    const QStringList titles = WaitingTitlesDuring([this] { OpenThroughTheManager(QStringLiteral("F")); });
    ASSERT_FALSE(titles.isEmpty());
    EXPECT_TRUE(titles.front().startsWith(QStringLiteral("Loading project. . ."))) << titles.join('|').toStdString();
    EXPECT_FALSE(FormWaiting);
    EXPECT_EQ(Tree().rowCount(Root()), 3);
    EXPECT_TRUE(ShownTexts().isEmpty()) << ShownTexts().join('|').toStdString();
}

// The loading notice of a large project offers Cancel while the project is read; clicked, it stops
// the reading: no project is open, the manager stays for another choice, and nothing of the
// project's folder changed (its lock is given back).
TEST_F(LargeProject, CancelOnTheLoadingNoticeStopsTheOpeningAndChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(MakeProject(QStringLiteral("F"), 3));
    const QString file = Window().Context().Project()->Document().OwnerDocument()->FileName();
    QByteArray bytes = test::ReadBytes(file);
    bytes.replace("Changes=\"\"", "Changes=\"" + QByteArray(int(3 * TProjectManager::LargeProjectBytes), 'x') + "\"");
    test::WriteBytes(file, bytes);
    Choose(QStringLiteral("mnuClose"));
    ASSERT_FALSE(Window().Context().Project()->IsOpen());
    const QDir projects(QFileInfo(file).absolutePath() + QStringLiteral("/../.."));
    const auto listing = [&projects] {
        QStringList entries;
        QDirIterator all(projects.absolutePath(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
        while (all.hasNext()) {
            const QFileInfo entry(all.next());
            entries.append(entry.filePath() + QLatin1Char(' ') + QString::number(entry.size()) + QLatin1Char(' ')
                           + entry.lastModified().toString(Qt::ISODateWithMs));
        }
        entries.sort();
        return entries;
    };
    const QStringList before = listing();

    // Clicked as soon as the notice offers it, from the events the reading lets run.
    bool clicked = false;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&clicked] {
        if (!clicked && FormWaiting && FormWaiting->CancelButton()->isVisible()) {
            clicked = true;
            QTest::mouseClick(FormWaiting->CancelButton(), Qt::LeftButton);
        }
    });
    bool stayed = false;
    test::OnModalOf<TFormProject>([&](TFormProject *Manager) {
        const QList<QTreeWidgetItem *> found = Manager->lvProject->findItems(QStringLiteral("F"), Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty());
        Manager->lvProject->setCurrentItem(found.first());
        watch.start();
        Manager->OpenProjectClick();
        watch.stop();
        stayed = Manager->isVisible();
        if (stayed)
            Manager->reject();
    });
    Choose(QStringLiteral("mnuOpenProject"));
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(stayed);
    EXPECT_FALSE(Window().Context().Project()->IsOpen());
    EXPECT_FALSE(FormWaiting);
    EXPECT_EQ(listing(), before);
    EXPECT_TRUE(ShownTexts().isEmpty()) << ShownTexts().join('|').toStdString();

    // Not cancelled, it opens.
    ASSERT_NO_FATAL_FAILURE(OpenThroughTheManager(QStringLiteral("F")));
    EXPECT_EQ(Tree().rowCount(Root()), 3);
}

// The windows paint while a large tree is built, but what a job posted to the main window waits
// until the tree is whole, as behind a question: its end never runs against half a tree.
TEST_F(LargeProject, AJobsMessageWaitsUntilItsTreeIsBuilt)
{
    ASSERT_NO_FATAL_FAILURE(MakeProject(QStringLiteral("P"), 3));
    ASSERT_NO_FATAL_FAILURE(OpenThroughTheManager(QStringLiteral("P")));
    View().WaitingTreeNodes = 100;
    bool handled = false;
    QString shownWhenHandled;
    Window().Bus().SetHandler(MainMsg::TovraOperationEnd, [&] {
        handled = true;
        shownWhenHandled = FormWaiting ? FormWaiting->Title() : QStringLiteral("(no notice)");
    });
    Window().Bus().Post(MainMsg::TovraOperationEnd);
    QStringList titles = WaitingTitlesDuring([this] { View().BuildProjectTree(QStringLiteral("P")); });
    ASSERT_FALSE(titles.isEmpty());
    EXPECT_FALSE(handled) << shownWhenHandled.toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return handled; }, 5000));
    EXPECT_EQ(shownWhenHandled, QStringLiteral("(no notice)"));
    EXPECT_EQ(Tree().rowCount(Root()), 3);
}

// The panels' captions are read again (after a failed save) in one walk of the project document:
// four times the regions, about four times the nodes looked at (a walk to each panel's position
// looked at sixteen times as many).
TEST_F(LargeProject, RefreshingThePanelsCaptionsWalksTheProjectOnce)
{
    std::vector<quint64> visits;
    for (const int regions : {20, 80}) {
        const QString name = QStringLiteral("R%1").arg(regions);
        ASSERT_NO_FATAL_FAILURE(MakeProject(name, regions));
        ASSERT_NO_FATAL_FAILURE(OpenThroughTheManager(name));
        const XmlDocumentPtr document = Window().Context().Project()->Document().OwnerDocument();
        // A caption the document does not hold is put back.
        const QModelIndex panel = PanelNode(QStringLiteral("PANEL%1").arg(regions));
        ASSERT_TRUE(panel.isValid());
        View().TreeModel()->setData(panel, QStringLiteral("ELSEWHERE"));
        const quint64 before = document->NodeVisits();
        View().RefreshPanelCaptions();
        visits.push_back(document->NodeVisits() - before);
        EXPECT_EQ(panel.data().toString(), QStringLiteral("PANEL%1").arg(regions));
    }
    EXPECT_LT(visits[1], 6 * visits[0]) << visits[0] << " then " << visits[1];
}

} // namespace
} // namespace qorv
