// Help in the assembled program: F1 in the editors opens their help as their Help button does, and in
// the windows without a Help button the full help's page of the window; help asked for from a modal
// editor stands in front of it, on a screen, and takes the user's input; the inspector's help pane
// shows the page of the node and row chosen, never one left from before, and the page of a
// notification cell selected in any of the windows that show them; a page the program does not have
// offers the contents and the page before.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QWindow>

#include "../windows/ProjectWindowFixture.h"
#include "ModalDriver.h"
#include "diagnostics/windows/DiagnosticsRules.h"
#include "diagnostics/windows/FormDiagnostics.h"
#include "projects/windows/FormProject.h"
#include "properties/PropBase.h"
#include "properties/helppane/FormWebHelp.h"
#include "properties/inspector/InspectorModel.h"
#include "ui/HelpPaths.h"
#include "ui/loopdevices/windows/FormConfig.h"
#include "ui/program/ProgramAssembly.h"
#include "ui/relations/windows/FormCorrelation.h"
#include "ui/relations/windows/FormUserKeys.h"
#include "ui/relations/windows/FormZone.h"
#include "ui/windows/FormEvNotificationMultiSelect.h"
#include "ui/windows/FormEventNotification.h"
#include "ui/windows/HelpViewer.h"
#include "ui/windows/MenuStateApply.h"
#include "ui/windows/WindowStacking.h"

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
        return HelpPaths::ContextFile(BuiltinFolder, StartedTovraFiles().LanguagePrefix(), Context);
    }
    // The page the help window shows, empty while it is not on show.
    static QString ShownPage(const QPointer<THelpViewer> &Viewer)
    {
        if (!Viewer || !Viewer->isVisible())
            return QString();
        // The pages are the program's resources here (":/…", shown as "qrc:/…").
        const QUrl source = Viewer->Browser()->source();
        return source.scheme() == QLatin1String("qrc") ? u':' + source.path() : source.toLocalFile();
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
        PressF1For(Editor, ContextPage(Context));
    }
    // F1 pressed where the window's focus is: the help window shows the full help's Page.
    void PressF1For(QWidget &Window, const QString &Page)
    {
        Window.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &Window; }, 5000));
        QWidget *focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && Window.isAncestorOf(focus));
        QTest::keyClick(focus, Qt::Key_F1);
        const QPointer<THelpViewer> viewer = HelpViewer();
        EXPECT_EQ(ShownPage(viewer), Page) << Window.windowTitle().toStdString();
        Close(viewer);
    }
    static QString FullHelpPage(const char *Topic)
    {
        return HelpPaths::FullHelpTopic(BuiltinFolder, StartedTovraFiles().LanguagePrefix(), QLatin1String(Topic));
    }
    // Selects each cell of the first row of the window's grid with a click: the main window's help
    // pane shows the cell's page.
    void ClickCellsOf(TFormEventNotification &Notifications, const char *Where)
    {
        TNotificationGrid *grid = Notifications.Grid();
        TNotificationTableModel &model = Notifications.Model();
        ASSERT_GT(model.rowCount(), 0) << Where;
        for (int column = 0; column < model.columnCount(); ++column) {
            const QModelIndex cell = model.index(0, column);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
            EXPECT_EQ(PaneTopic(), model.HelpAddress(cell)) << Where << " column " << column;
            const QString shown = Inspector().HelpPane()->Browser()->toPlainText().trimmed();
            EXPECT_FALSE(shown.isEmpty() || shown == QLatin1String("Topic not available"))
                << Where << ' ' << PaneTopic().toStdString();
        }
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

TEST_F(HelpInProgram, F1InAWindowWithoutAHelpButtonOpensItsPage)
{
    const TProgramAssembly assembly(Window());
    const auto fromDevicesPage = [this] {
        Select(QStringLiteral("PANEL1"), 99);
        Control<QAbstractButton>(QStringLiteral("fcBtnTovraDevicesConfigure"))->click();
    };
    InEditor<TFormConfig>(fromDevicesPage, [&](TFormConfig &Devices) {
        PressF1For(Devices, FullHelpPage("Help_topics/Loop_Device_Editor.htm"));
    });
    InEditor<TFormProject>(FromMenu(QStringLiteral("mnuManageProject")), [&](TFormProject &Projects) {
        PressF1For(Projects, FullHelpPage("Help_topics/Project_Manager.htm"));
    });
    InEditor<TFormZone>(FromTree(93), [&](TFormZone &Zones) {
        test::OnModalOf<TFormEvNotificationMultiSelect>([&](TFormEvNotificationMultiSelect *MultiSelect) {
            PressF1For(*MultiSelect, FullHelpPage("Help_topics/Event_Notifications.htm"));
            MultiSelect->reject();
        });
        Zones.MultiSelectButton()->click();
    });
    // The events page's multi-select window, with the focus in either of its lists.
    Select(QStringLiteral("PANEL1"), 96);
    for (const bool inGrid : {false, true}) {
        SCOPED_TRACE(inGrid);
        bool opened = false;
        test::OnModalOf<TFormEvNotificationMultiSelect>([&](TFormEvNotificationMultiSelect *MultiSelect) {
            opened = true;
            QWidget *list = inGrid ? static_cast<QWidget *>(MultiSelect->Notifications()->Grid())
                                   : MultiSelect->findChild<QTreeWidget *>();
            ASSERT_TRUE(list);
            list->setFocus();
            // With the events page's notification window open, the multi-select window and its
            // help stand over the window that asked for them, and all over the main window.
            ASSERT_TRUE(View().EventNotifications && View().EventNotifications->isVisible());
            QTest::keyClick(list, Qt::Key_F1);
            const QPointer<THelpViewer> viewer = HelpViewer();
            EXPECT_EQ(ShownPage(viewer), FullHelpPage("Help_topics/Event_Notifications.htm"));
            EXPECT_EQ(viewer->windowHandle()->transientParent(), MultiSelect->windowHandle());
            EXPECT_TRUE(StackingFaults(Window().windowHandle()).isEmpty());
            Close(viewer);
            MultiSelect->reject();
        });
        Control<QAbstractButton>(QStringLiteral("btnMultiSelectEvents"))->click();
        EXPECT_TRUE(opened);
    }
}

TEST_F(HelpInProgram, ANotificationCellShowsItsPageInTheHelpPane)
{
    const TProgramAssembly assembly(Window());
    // The main window's own window, under the events page.
    Select(QStringLiteral("PANEL1"), 96);
    ASSERT_TRUE(View().EventNotifications && View().EventNotifications->isVisible());
    ClickCellsOf(*View().EventNotifications, "events page");
    // The multi-select window of the events page.
    test::OnModalOf<TFormEvNotificationMultiSelect>([&](TFormEvNotificationMultiSelect *MultiSelect) {
        ClickCellsOf(*MultiSelect->Notifications(), "events multi-select");
        MultiSelect->reject();
    });
    Control<QAbstractButton>(QStringLiteral("btnMultiSelectEvents"))->click();
    // The zone and correlation editors, and the multi-select window a zone editor opens.
    InEditor<TFormZone>(FromTree(93), [&](TFormZone &Zones) {
        Zones.SelectRelation(1);
        ClickCellsOf(*Zones.findChild<TFormEventNotification *>(), "zone editor");
        test::OnModalOf<TFormEvNotificationMultiSelect>([&](TFormEvNotificationMultiSelect *MultiSelect) {
            ClickCellsOf(*MultiSelect->Notifications(), "zones multi-select");
            MultiSelect->reject();
        });
        Zones.MultiSelectButton()->click();
    });
    InEditor<TFormCorrelation>(FromTree(910), [&](TFormCorrelation &Correlations) {
        Correlations.SelectRelation(1);
        ClickCellsOf(*Correlations.findChild<TFormEventNotification *>(), "correlation editor");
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
    // A conventional panel: the page of its first row, not the conventional panel page; so for a
    // zone of it.
    Select(QStringLiteral("PANEL2"));
    EXPECT_EQ(PaneTopic(), FirstRowHelp());
    Select(QStringLiteral("PANEL2"), 520);
    EXPECT_EQ(PaneTopic(), FirstRowHelp());
    // A node of it that shows no object: its own page.
    Select(QStringLiteral("PANEL2"), 52);
    EXPECT_TRUE(shows(QStringLiteral("Kelm_CONV\\IDCs.HTM"))) << PaneTopic().toStdString();
    // Back on the addressable panel: its first row's page, not the conventional one.
    Select(QStringLiteral("PANEL1"));
    EXPECT_EQ(PaneTopic(), FirstRowHelp());
    // A row chosen: its page.
    QTableView *grid = Inspector().Grid();
    const QModelIndex third = Inspector().Model()->index(2, TInspectorModel::ValueColumn);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(third).center());
    EXPECT_EQ(PaneTopic(), Inspector().CurrentObject()->GetHelpUrl(Inspector().Model()->PropertyName(2)));
}

// A topic the program does not have says so and offers the way on: Alt+C shows the contents, Alt+B
// the page shown before.
TEST_F(HelpInProgram, AMissingTopicOffersTheContentsAndThePageBefore)
{
    const QString before = FullHelpPage("Help_topics/Zone_Editor.htm");
    const QPointer<THelpViewer> viewer = HelpViewer();
    const auto showMissing = [&] {
        viewer->ShowFile(FullHelpPage("Help_topics/No_Such_Topic.htm"));
        const QString text = viewer->Browser()->toPlainText();
        EXPECT_TRUE(text.contains(QLatin1String("Topic not available")) && text.contains(QLatin1String("Contents")))
            << text.toStdString();
        viewer->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == viewer; }, 5000));
    };
    viewer->ShowFile(before);
    ASSERT_EQ(ShownPage(viewer), before);
    ASSERT_NO_FATAL_FAILURE(showMissing());
    QTest::keyClick(viewer, Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(ShownPage(viewer), before);
    ASSERT_NO_FATAL_FAILURE(showMissing());
    QTest::keyClick(viewer, Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(QFileInfo(ShownPage(viewer)).fileName(), QStringLiteral("index.html"));
    Close(viewer);
}

} // namespace
} // namespace qorv
