// The window's commands: declared once by the menu table, one action each, run by their handler from
// the menu, from a pop-up entry that stands for them and from a button that takes them.
#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>

#include "foundation/Exception.h"
#include "ui/windows/CommandActions.h"
#include "ui/windows/MainMenuBar.h"
#include "ui/windows/MenuStateApply.h"

using namespace qorv;

namespace {

QList<QStringList> Table()
{
    return {{"MenuBar", "mnuFile", "&File", "menu"},
            {"mnuFile", "mnuRead", "&Read", "key=Ctrl+R"},
            {"mnuFile", "-"},
            {"mnuFile", "mnuAdd", "&Add", "tag=7,hidden"},
            {"mnuFile", "mnuGone", "&Gone", ""},
            {"Window", "PopupMenuTest", "", "popup"},
            {"PopupMenuTest", "PopupRead", "Read &It", "of=mnuRead"}};
}

} // namespace

TEST(CommandActions, EachRowThatIsNoMenuIsOneNamedActionAsDeclared)
{
    const TCommandActions actions(Table());
    EXPECT_EQ(actions.Names(), QStringList({"mnuRead", "mnuAdd", "mnuGone", "PopupRead"}));
    QAction &read = actions.Action(QStringLiteral("mnuRead"));
    EXPECT_EQ(read.objectName(), "mnuRead");
    EXPECT_EQ(read.text(), "&Read");
    EXPECT_EQ(read.shortcut(), QKeySequence(QStringLiteral("Ctrl+R")));
    QAction &add = actions.Action(QStringLiteral("mnuAdd"));
    EXPECT_EQ(add.data().toInt(), 7);
    EXPECT_FALSE(add.isVisible());
    EXPECT_EQ(actions.Action(QStringLiteral("PopupRead")).text(), "Read &It");
    EXPECT_FALSE(actions.Declares(QStringLiteral("mnuFile")));
    EXPECT_THROW(actions.Action(QStringLiteral("mnuFile")), Exception);
}

TEST(CommandActions, AMalformedTableThrows)
{
    const QList<QStringList> twice = {{"mnuFile", "mnuRead", "&Read"}, {"mnuFile", "mnuRead", "R&ead"}};
    EXPECT_THROW(TCommandActions{twice}, Exception);
    const QList<QStringList> nowhere = {{"Popup", "PopupRead", "&Read", "of=mnuMissing"}};
    EXPECT_THROW(TCommandActions{nowhere}, Exception);
}

TEST(CommandActions, AHandlerRunsFromTheCommandAndFromItsEntriesAndTheSeamsAreReported)
{
    TCommandActions actions(Table());
    EXPECT_EQ(actions.Unconnected(), QStringList({"mnuRead", "mnuAdd", "mnuGone"}));
    QObject receiver;
    int reads = 0;
    int tag = 0;
    actions.On(QStringLiteral("mnuRead"), receiver, [&] { ++reads; });
    actions.OnTag(QStringLiteral("mnuAdd"), receiver, [&](int Tag) { tag = Tag; });
    // An entry has the handler of the command it stands for, none of its own.
    EXPECT_THROW(actions.On(QStringLiteral("PopupRead"), receiver, [] {}), Exception);
    actions.Action(QStringLiteral("mnuRead")).trigger();
    actions.Action(QStringLiteral("PopupRead")).trigger();
    EXPECT_EQ(reads, 2);
    actions.Action(QStringLiteral("mnuAdd")).setVisible(true);
    actions.Action(QStringLiteral("mnuAdd")).trigger();
    EXPECT_EQ(tag, 7);
    EXPECT_EQ(actions.Unconnected(), QStringList({"mnuGone"}));
    EXPECT_TRUE(actions.ConnectedTwice().isEmpty());

    // A second handler while the first stands runs too: reported. Gone with its receiver, the
    // handler no longer runs or counts.
    int seconds = 0;
    {
        QObject second;
        actions.On(QStringLiteral("mnuRead"), second, [&] { ++seconds; });
        EXPECT_EQ(actions.ConnectedTwice(), QStringList({"mnuRead"}));
        actions.Action(QStringLiteral("mnuRead")).trigger();
    }
    EXPECT_TRUE(actions.ConnectedTwice().isEmpty());
    actions.Action(QStringLiteral("mnuRead")).trigger();
    EXPECT_EQ(reads, 4);
    EXPECT_EQ(seconds, 1);
}

TEST(CommandActions, AButtonTriggersItsCommandAndIsEnabledWhileItIs)
{
    TCommandActions actions(Table());
    int reads = 0;
    int gone = 0;
    actions.On(QStringLiteral("mnuRead"), actions, [&] { ++reads; });
    actions.On(QStringLiteral("mnuGone"), actions, [&] { ++gone; });
    QPushButton button(QStringLiteral("Read from panel"));
    actions.Bind(button, QStringLiteral("mnuRead"));
    EXPECT_EQ(actions.BoundTo(button), "mnuRead");
    // The button keeps its own caption.
    EXPECT_EQ(button.text(), "Read from panel");
    button.click();
    EXPECT_EQ(reads, 1);

    QAction &read = actions.Action(QStringLiteral("mnuRead"));
    read.setEnabled(false);
    EXPECT_FALSE(button.isEnabled());
    read.setEnabled(true);
    EXPECT_TRUE(button.isEnabled());
    // A state that withholds the command withholds the button too.
    QActionGroup group(nullptr);
    group.addAction(&read);
    group.setEnabled(false);
    EXPECT_FALSE(button.isEnabled());
    group.setEnabled(true);
    EXPECT_TRUE(button.isEnabled());
    group.removeAction(&read);

    // Bound again, it does the other command only.
    actions.Bind(button, QStringLiteral("mnuGone"));
    button.click();
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(gone, 1);
    read.setEnabled(false);
    EXPECT_TRUE(button.isEnabled());
}

TEST(CommandActions, TheWindowsMenusShowTheWindowsCommands)
{
    QMainWindow window;
    BuildMainMenus(window);
    TCommandActions &actions = TCommandActions::Of(window);
    for (const char *name : {"mnuSave", "TovraReadFromPanel", "PopupAddRegion", "PopupReadFromPanel"})
        EXPECT_EQ(FindMenuItem(window, QLatin1String(name)), &actions.Action(QLatin1String(name))) << name;
    // A pop-up menu finds the entries it shows.
    auto *popup = window.findChild<QMenu *>(QStringLiteral("PopupMenuCommnuication"));
    ASSERT_TRUE(popup);
    EXPECT_EQ(FindMenuItem(*popup, QStringLiteral("PopupHangUp")), &actions.Action(QStringLiteral("PopupHangUp")));
    QMainWindow bare;
    EXPECT_THROW(TCommandActions::Of(bare), Exception);
}
