// The assembled program by the keyboard alone, as a user without a mouse (or with a screen reader)
// meets it: in every window Tab walks every control and comes back where it started, every control
// it reaches says what it is, and Escape closes the window. A node of the tree reached by the arrows
// shows its page; its window opens on Return, and closed gives the tree its node and the focus back.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTreeView>

#include <functional>

#include "KeyboardUser.h"
#include "ModalDriver.h"
#include "ProgramFixture.h"
#include "projects/windows/FormProject.h"
#include "projects/windows/FormUserMgr.h"
#include "ui/loopdevices/windows/FormConfig.h"
#include "ui/relations/windows/FormZone.h"
#include "ui/tree/TreeNodes.h"
#include "ui/windows/HelpViewer.h"

namespace qorv {
namespace {

// Controls that may say nothing of themselves: none.
const QStringList AllowedUnnamed;

class KeyboardOnly : public test::TProgramFixture
{
protected:
    void SetUp() override
    {
        test::TProgramFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        OpenProjectWithDetector();
        ASSERT_FALSE(HasFatalFailure());
    }

    // Walks Window by Tab from the control with the focus (or its first one), checks every control
    // met, then presses Escape, which must close it.
    static void WalkAndLeave(QWidget &Window, const char *What)
    {
        SCOPED_TRACE(What);
        EXPECT_TRUE(test::WaitUntilActive(Window));
        QWidget *start = QApplication::focusWidget();
        if (!start || start->window() != &Window) {
            Window.focusWidget() ? Window.focusWidget()->setFocus() : void(QTest::keyClick(&Window, Qt::Key_Tab));
            start = QApplication::focusWidget();
        }
        ASSERT_TRUE(start);
        const test::TTabWalk walk = test::WalkByTab(*start);
        EXPECT_TRUE(walk.Returned) << test::Unnamed(walk.Reached).join(' ').toStdString();
        EXPECT_FALSE(walk.Reached.isEmpty());
        QStringList unnamed = test::Unnamed(walk.Reached);
        for (const QString &allowed : AllowedUnnamed)
            unnamed.removeAll(allowed);
        EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(' ').toStdString();
        test::PressOnFocus(Qt::Key_Escape);
        EXPECT_FALSE(Window.isVisible());
    }
    // WalkAndLeave in the modal window Form that Open opens.
    template <class Form>
    static void WalkModal(const char *What, const std::function<void()> &Open, const std::function<void(Form &)> &Start = {})
    {
        bool opened = false;
        test::OnModalOf<Form>([&](Form *Modal) {
            opened = true;
            if (Start)
                Start(*Modal);
            WalkAndLeave(*Modal, What);
            if (Modal->isVisible())
                Modal->reject();
        });
        Open();
        EXPECT_TRUE(opened) << What;
    }
};

TEST_F(KeyboardOnly, TheLoopDeviceWindow)
{
    SelectCode(99, PanelNode(QStringLiteral("PANEL1")));
    auto *configure = Window().findChild<QAbstractButton *>(QStringLiteral("fcBtnTovraDevicesConfigure"));
    ASSERT_TRUE(configure);
    WalkModal<TFormConfig>("loop devices", [configure] { configure->click(); },
                           [](TFormConfig &Devices) { Devices.Grid(Devices.CurrentTab())->setFocus(); });
}

TEST_F(KeyboardOnly, TheUserAndProjectManagers)
{
    WalkModal<TFormUserMgr>("user manager", [this] { Choose(QStringLiteral("mnuUsers")); });
    WalkModal<TFormProject>("project manager", [this] { Choose(QStringLiteral("mnuManageProject")); });
}

TEST_F(KeyboardOnly, TheHelpWindow)
{
    OpenHelpContents();
    THelpViewer *help = HelpViewer();
    ASSERT_TRUE(help && help->isVisible());
    WalkAndLeave(*help, "help");
}

TEST_F(KeyboardOnly, AZonesNodeReachedByTheArrowsOpensItsWindowOnReturn)
{
    const QModelIndex zones = FindByCode(PanelNode(QStringLiteral("PANEL1")), 93);
    ASSERT_TRUE(zones.isValid());
    ASSERT_GT(zones.row(), 0);
    const QModelIndex above = zones.sibling(zones.row() - 1, 0);
    View().SelectNode(above);
    // Loading the panel showed its notice; the main window is the one the keyboard works in again.
    QApplication::setActiveWindow(&Window());
    ASSERT_TRUE(test::WaitUntilActive(Window()));
    QTreeView *tree = View().Tree();
    tree->setFocus();
    // A window opened on arrival would hold the key until it closed.
    bool early = false;
    bool arrived = false;
    test::OnModalOf<TFormZone>([&](TFormZone *Editor) {
        if (arrived)
            return;
        early = true;
        Editor->reject();
    });
    test::PressOnFocus(Qt::Key_Down);
    arrived = true;
    EXPECT_EQ(View().SelectedNode(), QModelIndex(zones));
    EXPECT_FALSE(early) << "the window opened on arrival";
    EXPECT_EQ(QApplication::focusWidget(), tree);

    WalkModal<TFormZone>("zones", [] { test::PressOnFocus(Qt::Key_Return); });
    // Closed, it gives the tree back its node and the keyboard.
    EXPECT_EQ(View().SelectedNode(), QModelIndex(zones));
    EXPECT_EQ(Window().focusWidget(), tree);
}

TEST_F(KeyboardOnly, TheMainWindow)
{
    Window().activateWindow();
    ASSERT_TRUE(test::WaitUntilActive(Window()));
    QTreeView *tree = View().Tree();
    const test::TTabWalk walk = test::WalkByTab(*tree);
    EXPECT_TRUE(walk.Returned) << test::Unnamed(walk.Reached).join(' ').toStdString();
    QStringList unnamed = test::Unnamed(walk.Reached);
    for (const QString &allowed : AllowedUnnamed)
        unnamed.removeAll(allowed);
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(' ').toStdString();
}

} // namespace
} // namespace qorv
