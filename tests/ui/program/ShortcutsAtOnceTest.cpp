// A command started by its key acts at once: Alt+O in the project manager opens the chosen project
// while the key is delivered, before any timer of the program could run.
#include "KeyboardUser.h"
#include "ProgramFixture.h"

#include <QScopeGuard>
#include <QTest>

namespace qorv {
namespace {

using namespace test;

using ShortcutsAtOnce = TProgramFixture;

TEST_F(ShortcutsAtOnce, AltOOpensTheChosenProjectWhileTheKeyIsDelivered)
{
    TProjectManager maker(*Window().Context().Users(), *Window().Context().Project(), ProjectsDir());
    maker.Dialogs.AskProjectName = [] { return std::optional<QString>(QStringLiteral("Harbour")); };
    ASSERT_TRUE(maker.NewProject());
    bool reached = false;
    bool openedAtOnce = false;
    OnModalOf<TFormProject>([&](TFormProject *Manager) {
        reached = true;
        const auto leave = qScopeGuard([Manager] {
            if (Manager->isVisible())
                Manager->reject();
        });
        ASSERT_TRUE(WaitUntilActive(*Manager));
        ASSERT_NO_FATAL_FAILURE(ClickListRow(*Manager->lvProject, QStringLiteral("Harbour")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
        // Nothing has run the event loop since the key: the manager closed on the project opened.
        openedAtOnce = !Manager->isVisible() && Manager->result() == QDialog::Accepted;
    });
    Choose(QStringLiteral("mnuOpenProject"));
    ASSERT_TRUE(reached);
    EXPECT_TRUE(openedAtOnce);
    EXPECT_EQ(Root().data().toString(), QStringLiteral("Harbour"));
}

} // namespace
} // namespace qorv
