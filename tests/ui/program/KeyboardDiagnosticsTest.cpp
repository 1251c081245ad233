// The diagnostics windows of the assembled program by the keyboard alone, with the program connected
// to the panel simulator over TCP on 127.0.0.1: the diagnostics window with its loop-status history,
// and the loop map with its comparison, the choice of the expected device and the mismatches. Each
// is opened by its keys, walked by Tab and Shift+Tab, closed by Escape, and gives the focus back to
// the control that opened it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "KeyboardUser.h"
#include "KeyboardWalk.h"
#include "PanelSimProgram.h"
#include "diagnostics/windows/FormActualExpected.h"
#include "diagnostics/windows/FormDiagnostics.h"
#include "diagnostics/windows/FormMap.h"
#include "foundation/controls/OrvelColorStringGrid.h"

namespace qorv {
namespace {

class KeyboardDiagnostics : public test::TPanelSimProgram
{
protected:
    void SetUp() override
    {
        test::TPanelSimProgram::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(Sim.Control(QStringLiteral("devices 1 3")));
        ASSERT_NO_FATAL_FAILURE(ChooseTcpIpToTheSimulator());
        ASSERT_TRUE(ConnectFromTheMenu()) << StatusLog().toStdString();
        QApplication::setActiveWindow(&Window());
        ASSERT_TRUE(test::WaitUntilActive(Window()));
    }

    // Presses Key (with Modifiers) in the window the user works in, which opens a window of class
    // Class over it; that window is walked and left by Escape, and the focus must be back where it
    // was.
    static void OpenByKeyAndWalk(Qt::Key Key, Qt::KeyboardModifiers Modifiers, const char *Class)
    {
        SCOPED_TRACE(Class);
        QWidget *before = QApplication::focusWidget();
        ASSERT_TRUE(before);
        auto walked = std::make_shared<bool>(false);
        test::OnWindowOf(QLatin1String(Class), [walked](QWidget *Opened) {
            *walked = true;
            test::WalkAndLeave(*Opened);
            if (Opened->isVisible())
                Opened->close();
        });
        test::PressOnFocus(Key, Modifiers);
        EXPECT_TRUE(QTest::qWaitFor([walked] { return *walked; }, 30000)) << "no " << Class;
        // The window under it is the one the keyboard works in again (the window manager's part).
        QApplication::setActiveWindow(before->window());
        EXPECT_TRUE(QTest::qWaitFor([before] { return QApplication::focusWidget() == before; }))
            << "the focus went to "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
    }

    // Opens the modal window Form with Open, makes it the window the keyboard works in, runs
    // Inside in it, then closes it; false when it never came.
    template <class Form>
    static bool Within(const std::function<void()> &Open, const std::function<void(Form &)> &Inside)
    {
        bool opened = false;
        test::OnModalOf<Form>(
            [&](Form *Outer) {
                opened = true;
                EXPECT_TRUE(test::WaitUntilActive(*Outer));
                Inside(*Outer);
                if (Outer->isVisible())
                    Outer->reject();
            },
            QDeadlineTimer(30000));
        Open();
        return opened;
    }
};

TEST_F(KeyboardDiagnostics, TheDiagnosticsWindowAndItsLoopStatusHistory)
{
    // Closed, the diagnostics window leaves the keyboard where the user was.
    View().Tree()->setFocus();
    const auto open = [this] { Choose(QStringLiteral("mnuStatusDiagnostic")); };
    test::WalkWindows({{"mnuStatusDiagnostic", "qorv::TFormDiagnostics", open}},
                      [this] { QApplication::setActiveWindow(&Window()); });
    EXPECT_EQ(QApplication::focusWidget(), View().Tree());

    const bool opened = Within<TFormDiagnostics>(open, [](TFormDiagnostics &Diagnostics) {
        Diagnostics.SetActivePage(TDiagnosticsPage::LoopStatus);
        Diagnostics.lvLoopStatus()->setFocus();
        OpenByKeyAndWalk(Qt::Key_S, Qt::AltModifier, "qorv::TFormLoopStatus_History");
    });
    EXPECT_TRUE(opened);
}

TEST_F(KeyboardDiagnostics, TheLoopMapAndTheWindowsItOpens)
{
    // The panel found the project's detector at address 5, as a mapping upload leaves it.
    TTovraPanel *mapping = View().Panels().MappingPanel();
    ASSERT_TRUE(mapping);
    TPropDevice *device = mapping->Devices().CreateDevice({1, 5, 1, true, Ord(TDeviceModel::Wexo_M01)});
    ASSERT_TRUE(device);
    device->SetCard_Address(1);
    device->SetCommunicating(true);
    device->SetShort_Address(5);
    mapping->Save();

    // Down from Devices over Configuration to the map's node, which opens the map on Return; closed,
    // the map gives the tree back its node and the keyboard.
    const QModelIndex devices = FindByCode(PanelNode(QStringLiteral("PANEL1")), 99);
    const QModelIndex mapNode = FindByCode(PanelNode(QStringLiteral("PANEL1")), 992);
    ASSERT_TRUE(devices.isValid() && mapNode.isValid());
    SelectCode(99, PanelNode(QStringLiteral("PANEL1")));
    View().Tree()->expand(devices);
    QApplication::setActiveWindow(&Window());
    ASSERT_TRUE(test::WaitUntilActive(Window()));
    View().Tree()->setFocus();
    for (int press = 0; press < 3 && View().SelectedNode() != QModelIndex(mapNode); ++press)
        test::PressOnFocus(Qt::Key_Down);
    ASSERT_EQ(View().SelectedNode(), QModelIndex(mapNode));
    test::WalkWindows({{"Return on the loop map's node", "qorv::TFormMap", [] { test::PressOnFocus(Qt::Key_Return); }}},
                      [this] { QApplication::setActiveWindow(&Window()); });
    EXPECT_EQ(View().SelectedNode(), QModelIndex(mapNode));
    EXPECT_EQ(Window().focusWidget(), View().Tree());

    const bool opened = Within<TFormMap>([] { test::PressOnFocus(Qt::Key_Return); }, [](TFormMap &Map) {
        OpenByKeyAndWalk(Qt::Key_M, Qt::AltModifier, "qorv::TFormDeviceMismatches");

        // Arriving on a device's cell by the arrows shows its comparison and leaves the keyboard in
        // the map; Return takes it to the comparison.
        int col = 0, row = 0;
        ASSERT_TRUE(Map.Map() && Map.Map()->FindByAddr(5, col, row));
        TOrvelColorStringGrid &grid = *Map.GridMap();
        grid.setFocus();
        grid.setCurrentCell(row, col + 1);
        test::PressOnFocus(Qt::Key_Left);
        ASSERT_EQ(grid.currentRow(), row);
        ASSERT_EQ(grid.currentColumn(), col);
        TFormActualExpected &compare = *Map.Comparison();
        ASSERT_TRUE(QTest::qWaitFor([&] { return compare.isVisible(); }));
        // Once the window system has said which window is active.
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), &Map);
        EXPECT_EQ(QApplication::focusWidget(), &grid);
        test::PressOnFocus(Qt::Key_Return);
        ASSERT_TRUE(test::WaitUntilActive(compare));

        // The keyboard is in the project's side, and Tab takes it to the value's editor.
        EXPECT_EQ(QApplication::focusWidget(), compare.DrawGridExpectedValue());
        ASSERT_TRUE(compare.ExpectedDevice());
        // Down to the first row the project's side edits.
        for (int i = 0; i < compare.RowCount() && !compare.OpenEditor(); ++i)
            test::PressOnFocus(Qt::Key_Down);
        QWidget *editor = compare.OpenEditor();
        ASSERT_TRUE(editor);
        EXPECT_EQ(QApplication::focusWidget(), compare.DrawGridExpectedValue());
        test::PressOnFocus(Qt::Key_Tab);
        EXPECT_TRUE(editor == QApplication::focusWidget() || editor->isAncestorOf(QApplication::focusWidget()));
        compare.btnAcceptActual()->setFocus();
        OpenByKeyAndWalk(Qt::Key_S, Qt::AltModifier, "qorv::TFormSelectExpected");
        test::WalkAndLeave(compare);
        QApplication::setActiveWindow(&Map);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &grid; }));
    });
    EXPECT_TRUE(opened);
}

} // namespace
} // namespace qorv
