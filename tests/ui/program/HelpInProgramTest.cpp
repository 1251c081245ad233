// Help in the assembled program: F1 in the editors opens their help as their Help button does; help
// asked for from a modal editor stands in front of it, on a screen, and takes the user's input; the
// inspector's help pane shows the page of the node and row chosen, never one left from before.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <QWindow>

#include "../windows/ProjectWindowFixture.h"
#include "ModalDriver.h"
#include "diagnostics/windows/DiagnosticsRules.h"
#include "diagnostics/windows/FormDiagnostics.h"
#include "properties/PropBase.h"
#include "properties/inspector/FormWebHelp.h"
#include "properties/inspector/InspectorModel.h"
#include "ui/HelpPaths.h"
#include "ui/program/ProgramAssembly.h"
#include "ui/relations/windows/FormCorrelation.h"
#include "ui/relations/windows/FormUserKeys.h"
#include "ui/relations/windows/FormZone.h"
#include "ui/windows/HelpViewer.h"
#include "ui/windows/MenuStateApply.h"

namespace qorv {
namespace {

class HelpInProgram : public test::TProjectWindowFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OpenProject({{TPanelType::RuvoA, QStringLiteral("PANEL1")},
                                             {TPanelType::KelmC, QStringLiteral("PANEL2")}}));
        Select(QStringLiteral("PANEL1"));
        ASSERT_TRUE(View().Panels().CurrentTovraPanel());
    }
    void TearDown() override { delete HelpViewer(); }

    static QString ContextPage(int Context)
    {
        return HelpPaths::ContextFile(AppFolder, StartedTovraFiles().LanguagePrefix(), Context);
    }
    // The page the help window shows, empty while it is not on show.
    static QString ShownPage(const QPointer<THelpViewer> &Viewer)
    {
        return Viewer && Viewer->isVisible() ? Viewer->Browser()->source().toLocalFile() : QString();
    }
    // Opens the editor of Form with Open and runs Inside on it, then closes it.
    template <class Form>
    void InEditor(const std::function<void()> &Open, const std::function<void(Form &Editor)> &Inside)
    {
        bool opened = false;
        test::OnModalOf<Form>([&](Form *Editor) {
            opened = true;
            Inside(*Editor);
            Editor->reject();
        });
        Open();
        EXPECT_TRUE(opened);
    }
    std::function<void()> FromTree(int Code)
    {
        return [this, Code] { Select(QStringLiteral("PANEL1"), Code); };
    }
    std::function<void()> FromMenu(const QString &Item)
    {
        return [this, Item] { FindMenuItem(Window(), Item)->trigger(); };
    }
    // F1 pressed where the editor's focus is: the help window shows Context's page.
    template <class Form>
    void PressF1In(Form &Editor, int Context)
    {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Editor));
        QWidget *focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && Editor.isAncestorOf(focus));
        QTest::keyClick(focus, Qt::Key_F1);
        const QPointer<THelpViewer> viewer = HelpViewer();
        EXPECT_EQ(ShownPage(viewer), ContextPage(Context));
        Close(viewer);
    }
    // Closes the help window and waits until it is gone, so that no window opened next takes it
    // for the active window.
    static void Close(const QPointer<THelpViewer> &Viewer)
    {
        Viewer->close();
        EXPECT_TRUE(QTest::qWaitFor([&] { return Viewer.isNull(); }, 5000));
    }
    QString PaneTopic() { return Inspector().HelpPane()->Topic(); }
    QString FirstRowHelp()
    {
        TPropBase *object = Inspector().CurrentObject();
        return object ? object->GetHelpUrl(Inspector().Model()->PropertyName(0)) : QString();
    }
};

TEST_F(HelpInProgram, F1InAnEditorOpensItsHelp)
{
    const TProgramAssembly assembly(Window());
    InEditor<TFormZone>(FromTree(93), [&](TFormZone &Zones) { PressF1In(Zones, 1); });
    InEditor<TFormCorrelation>(FromTree(910), [&](TFormCorrelation &Correlations) { PressF1In(Correlations, 2); });
    InEditor<TFormUserKeys>(FromTree(911), [&](TFormUserKeys &Keys) { PressF1In(Keys, 3); });
    InEditor<TFormDiagnostics>(FromMenu(QStringLiteral("mnuStatusDiagnostic")), [&](TFormDiagnostics &Diagnostics) {
        PressF1In(Diagnostics, DiagnosticsHelpContext(Diagnostics.ActivePage()));
    });
}

TEST_F(HelpInProgram, HelpFromAModalEditorStandsInFrontOfItOnAScreen)
{
    const TProgramAssembly assembly(Window());
    // The main window at the right edge of the screen, so that help centred over it would reach
    // past the edge.
    const QRect screen = Window().screen()->availableGeometry();
    Window().showNormal();
    Window().setGeometry(screen.right() - 300, screen.top() + 40, 600, 400);
    InEditor<TFormZone>(FromTree(93), [&](TFormZone &Zones) {
        QTest::mouseClick(Zones.HelpButton(), Qt::LeftButton);
        const QPointer<THelpViewer> viewer = HelpViewer();
        EXPECT_EQ(ShownPage(viewer), ContextPage(1));
        // In front of the editor, which stays open under it, and open to the user's input: a window
        // transient for the modal window, as no other window is.
        EXPECT_TRUE(QTest::qWaitForWindowActive(viewer.data(), 2000));
        EXPECT_EQ(viewer->windowHandle()->transientParent(), Zones.windowHandle());
        EXPECT_EQ(QApplication::activeModalWidget(), &Zones);
        EXPECT_TRUE(screen.contains(viewer->frameGeometry()))
            << viewer->frameGeometry().x() << "," << viewer->frameGeometry().y() << " "
            << viewer->frameGeometry().width() << "x" << viewer->frameGeometry().height() << " on " << screen.width()
            << "x" << screen.height();
        Close(viewer);
    });
}

TEST_F(HelpInProgram, TheHelpPaneFollowsTheNodeAndTheRow)
{
    const TProgramAssembly assembly(Window());
    const auto shows = [&](const QString &Topic) { return PaneTopic().endsWith(Topic); };

    // The project: its own page.
    View().SelectNode(Model().index(0, 0));
    EXPECT_TRUE(shows(QStringLiteral("Project.HTM"))) << PaneTopic().toStdString();
    // A new addressable panel: the page of its first row, not the project's.
    Select(QStringLiteral("PANEL1"));
    EXPECT_EQ(PaneTopic(), FirstRowHelp());
    // A conventional panel: the conventional panel page.
    Select(QStringLiteral("PANEL2"));
    EXPECT_TRUE(shows(QStringLiteral("Kelm_CONV\\Panel.HTM"))) << PaneTopic().toStdString();
    // Back on the addressable panel: its first row's page, not the conventional one.
    Select(QStringLiteral("PANEL1"));
    EXPECT_EQ(PaneTopic(), FirstRowHelp());
    // A row chosen: its page.
    QTableView *grid = Inspector().Grid();
    const QModelIndex third = Inspector().Model()->index(2, TInspectorModel::ValueColumn);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(third).center());
    EXPECT_EQ(PaneTopic(), Inspector().CurrentObject()->GetHelpUrl(Inspector().Model()->PropertyName(2)));
}

} // namespace
} // namespace qorv
