// The main window's parts (the inspector, the project view and its panel fronts) and the menu bar are
// left out of the start: the logon window comes without them, they are made a piece a turn while it
// waits and finished by a good logon before the main window is painted (keeping the edition's own
// front only). A refused logon never finishes them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>

#include <functional>

#include "MainWindowHarness.h"
#include "ScriptedLogonWindows.h"
#include "ui/windows/MainWindowProject.h"
#include "ui/windows/replicas/ReplicaRegistry.h"

using namespace qorv;
using namespace qorv::test;

namespace {

// The scripted first administrator, noting Seen of the main window when asked.
class TLogonProbe : public TScriptedLogonWindows
{
public:
    TLogonProbe(TUsers &Users, std::function<bool(TFormQORV &)> Seen, std::optional<bool> &AtLogon)
        : TScriptedLogonWindows(Users), FSeen(std::move(Seen)), FAtLogon(AtLogon)
    {
    }

    std::optional<TNewUserValues> ShowNewUser() override
    {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (auto *main = dynamic_cast<TFormQORV *>(window))
                FAtLogon = FSeen(*main);
        return TScriptedLogonWindows::ShowNewUser();
    }

private:
    std::function<bool(TFormQORV &)> FSeen;
    std::optional<bool> &FAtLogon;
};

bool TabVisible(const TReplicaRegistry &Replicas, const QString &Name)
{
    QWidget *page = Replicas.Control(Name);
    for (QWidget *up = page ? page->parentWidget() : nullptr; up; up = up->parentWidget())
        if (auto *tabs = qobject_cast<QTabWidget *>(up))
            return tabs->isTabVisible(tabs->indexOf(page));
    return false;
}

} // namespace

TEST(StartupFronts, FinishedByAGoodLogonOnly)
{
    for (const bool good : {true, false}) {
        SCOPED_TRACE(good);
        std::optional<bool> builtAtLogon;
        THarnessSetup setup;
        setup.Edition = 3;
        setup.LogonWindows = [&](TUsers &Users, TRegIniObj &, quint8) -> std::unique_ptr<ILogonWindows> {
            // No turn of an event loop has run: nothing of the main window's parts is made.
            auto windows = std::make_unique<TLogonProbe>(
                Users, [](TFormQORV &Main) { return Main.Inspector() != nullptr; }, builtAtLogon);
            if (good)
                windows->NewUser = TNewUserValues{"boss", "secret", {}, {}, {}, {}};
            return windows;
        };
        TMainWindowHarness harness(setup);
        EXPECT_EQ(builtAtLogon, std::optional<bool>(false));
        if (!good) {
            EXPECT_EQ(harness.Window().Inspector(), nullptr);
            continue;
        }
        const TReplicaRegistry &replicas = harness.Window().ProjectView().Replicas();
        EXPECT_TRUE(replicas.IsBuilt());
        EXPECT_TRUE(TabVisible(replicas, "tsTarnPanel"));
        EXPECT_FALSE(TabVisible(replicas, "tsOrvelPanel"));
    }
}

// While the logon window is on the screen, active, and waits for the user, the main window's parts
// and the fronts are made in its turns.
TEST(StartupFronts, BuiltWhileThePaintedLogonWindowWaits)
{
    std::optional<bool> builtWhileWaiting;
    THarnessSetup setup;
    setup.LogonWindows = [&](TUsers &Users, TRegIniObj &, quint8) -> std::unique_ptr<ILogonWindows> {
        auto windows = std::make_unique<TLogonProbe>(
            Users,
            [](TFormQORV &Main) {
                // A field with the focus, as the logon window has: its caret is painted while it waits.
                QLineEdit logon;
                logon.show();
                logon.activateWindow();
                return QTest::qWaitForWindowActive(&logon) && QTest::qWaitFor([&Main] {
                           return Main.Inspector() && Main.ProjectView().Replicas().IsBuilt();
                       }, 60000);
            },
            builtWhileWaiting);
        windows->NewUser = TNewUserValues{"boss", "secret", {}, {}, {}, {}};
        return windows;
    };
    TMainWindowHarness harness(setup);
    EXPECT_EQ(builtWhileWaiting, std::optional<bool>(true));
}

// A menu bar is what first loads Qt's image readers (its overflow button has a picture).
TEST(StartupFronts, TheMenuBarIsMadeAfterAGoodLogonWithItsMenus)
{
    for (const bool good : {true, false}) {
        SCOPED_TRACE(good);
        std::optional<bool> barAtLogon;
        THarnessSetup setup;
        setup.LogonWindows = [&](TUsers &Users, TRegIniObj &, quint8) -> std::unique_ptr<ILogonWindows> {
            auto windows = std::make_unique<TLogonProbe>(
                Users, [](TFormQORV &Main) { return Main.findChild<QMenuBar *>() != nullptr; }, barAtLogon);
            if (good)
                windows->NewUser = TNewUserValues{"boss", "secret", {}, {}, {}, {}};
            return windows;
        };
        TMainWindowHarness harness(setup);
        EXPECT_EQ(barAtLogon, std::optional<bool>(false));
        QMenuBar *bar = harness.Window().findChild<QMenuBar *>();
        ASSERT_EQ(bar != nullptr, good);
        if (!good)
            continue;
        // Every menu of the bar is its child, as the bar's own addMenu makes them, and Help is there.
        QStringList names;
        for (QAction *action : bar->actions()) {
            QMenu *menu = action->menu();
            ASSERT_NE(menu, nullptr);
            EXPECT_EQ(menu->parent(), bar);
            names << menu->objectName();
        }
        EXPECT_TRUE(names.contains("mnuHelp")) << names.join(u',').toStdString();
        EXPECT_NE(bar->findChild<QMenu *>("mnuHelp"), nullptr);
    }
}
