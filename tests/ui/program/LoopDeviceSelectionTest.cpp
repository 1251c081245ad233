// The loop device window as the assembled program opens it from the Devices page: which rows a click
// selects, and so which devices an edit in the window's inspector reaches, follows the Ctrl key of
// the click itself, whatever keys were typed before. Every device the user sees selected is edited,
// in the inspector and in the notification grid; another tab shows its own selection.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTextBrowser>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "../windows/ProjectWindowFixture.h"
#include "LoopDeviceWindow.h"
#include "ProgramFixture.h"
#include "ModalDriver.h"
#include "QStringPrinter.h"
#include "panels/PropDevice.h"
#include "panels/TovraPanel.h"
#include "properties/helppane/FormWebHelp.h"
#include "properties/inspector/FormObjectInspector.h"
#include "properties/inspector/PropEnumEditor.h"
#include "properties/inspector/PropTextEditors.h"
#include "ui/loopdevices/LoopDeviceEditor.h"
#include "ui/loopdevices/windows/FormConfig.h"
#include "ui/program/ProgramAssembly.h"
#include "ui/windows/FormEventNotification.h"

namespace qorv {
namespace {

class LoopDeviceSelection : public test::TProjectWindowFixture
{
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(OpenPanel(TPanelType::RuvoA)); }
    void OpenPanel(TPanelType Type)
    {
        ASSERT_NO_FATAL_FAILURE(OpenProject({{Type, QStringLiteral("PANEL1")}}));
        Select(QStringLiteral("PANEL1"), 99);
        ASSERT_TRUE(View().Panels().CurrentTovraPanel());
    }

    // Opens the window with the Devices page's "Device Configuration" button and runs Work in it.
    void InLoopDeviceWindow(const std::function<void(TFormConfig &Window)> &Work)
    {
        EXPECT_TRUE(test::InLoopDeviceWindow(*Control<QAbstractButton>(QStringLiteral("fcBtnTovraDevicesConfigure")), Work));
    }

    TPropDevice *DeviceAt(int Address) { return View().Panels().CurrentTovraPanel()->Devices().DeviceByAddress(1, Address); }

    // Sets the Printer column of the notification grid's first row to Value with a click and a key,
    // as the user does, and leaves the cell.
    static void SetFirstRowPrinter(TFormConfig &Window, TNoYes Value)
    {
        TFormEventNotification &notifications = *Window.Notifications();
        TNotificationTableModel &model = notifications.Model();
        int printer = -1;
        for (int c = 0; c < model.columnCount(); ++c)
            if (model.PropertyName(c) == QLatin1String("Printer"))
                printer = c;
        ASSERT_GE(printer, 0);
        const auto click = [&](int Row, int Column) {
            QTest::mouseClick(notifications.Grid()->viewport(), Qt::LeftButton, {},
                              notifications.Grid()->visualRect(model.index(Row, Column)).center());
        };
        click(0, printer);
        TPropEnumEditor *list = nullptr;
        for (TPropEnumEditor *editor : notifications.Grid()->viewport()->findChildren<TPropEnumEditor *>())
            if (editor->isVisible())
                list = editor;
        ASSERT_TRUE(list);
        QTest::keyClick(list, Value == TNoYes::Yes ? Qt::Key_Y : Qt::Key_N);
        click(1, 0);
    }
};

TEST_F(LoopDeviceSelection, APlainClickAfterCtrlAInTheQuantityBoxSelectsThatRowAlone)
{
    const TProgramAssembly assembly(Harness.Window());
    InLoopDeviceWindow([&](TFormConfig &Window) {
        ASSERT_TRUE(Window.DropModel(2, int(TDeviceModel::Wexo_M01)));
        ASSERT_TRUE(Window.DropModel(5, int(TDeviceModel::Wexo_M01)));
        ASSERT_TRUE(DeviceAt(3) && DeviceAt(6));
        const QString before = DeviceAt(3)->Message_Line_1();
        test::ClickDeviceRow(Window, 2);
        // Ctrl+A selects the box's text; the Ctrl key goes up before the next click.
        QTest::keyClick(Window.Quantity(Window.CurrentTab()), Qt::Key_A, Qt::ControlModifier);
        test::ClickDeviceRow(Window, 5);
        EXPECT_FALSE(Window.Editor().Selection().IsSelected(1, 3));
        EXPECT_TRUE(Window.Editor().Selection().IsSelected(1, 6));
        EXPECT_EQ(Window.Inspector()->Selection().size(), 1);
        EXPECT_EQ(Window.Inspector()->CurrentObject(), DeviceAt(6));

        test::TypeIntoInspector(*Window.Inspector(), QStringLiteral("Message_Line_1"), QStringLiteral("Stair B"));
        EXPECT_EQ(DeviceAt(6)->Message_Line_1(), "Stair B");
        EXPECT_EQ(DeviceAt(3)->Message_Line_1(), before);

        // A click with Ctrl held still adds its row.
        test::ClickDeviceRow(Window, 2, Qt::ControlModifier);
        EXPECT_TRUE(Window.Editor().Selection().IsSelected(1, 3));
        EXPECT_TRUE(Window.Editor().Selection().IsSelected(1, 6));
        EXPECT_EQ(Window.Inspector()->Selection().size(), 2);
    });
}

// "&Select All" and Ctrl+A in the grid select every device of the tab: an edit of a notification
// then reaches each of them, not only the first.
TEST_F(LoopDeviceSelection, EveryDeviceSelectedAllTakesANotificationEdit)
{
    const TProgramAssembly assembly(Harness.Window());
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Ctrl+A in the grid" : "Select All");
        InLoopDeviceWindow([&](TFormConfig &Window) {
            for (const int row : {2, 5, 9}) {
                if (!Window.Editor().CurrentGrid().DeviceAtRow(row)) {
                    ASSERT_TRUE(Window.DropModel(row, int(TDeviceModel::Wexo_M01)));
                }
            }
            test::ClickDeviceRow(Window, 5);
            if (byKey)
                QTest::keyClick(Window.Grid(Window.CurrentTab()), Qt::Key_A, Qt::ControlModifier);
            else
                QTest::mouseClick(Window.SelectAllButton(), Qt::LeftButton);
            for (const int address : {3, 6, 10})
                EXPECT_TRUE(Window.Editor().Selection().IsSelected(1, address)) << address;
            EXPECT_EQ(Window.Inspector()->Selection().size(), 3);
            EXPECT_EQ(Window.Notifications()->Model().LoadedListCount(), 3);

            const TNoYes before = DeviceAt(10)->GetNotification(1).Printer();
            const TNoYes after = before == TNoYes::Yes ? TNoYes::No : TNoYes::Yes;
            ASSERT_NO_FATAL_FAILURE(SetFirstRowPrinter(Window, after));
            for (const int address : {3, 6, 10})
                EXPECT_EQ(DeviceAt(address)->GetNotification(1).Printer(), after) << address;
        });
    }
}

// A quantity added at the highlighted row: the row stays highlighted, and the Properties pane and
// the notification grid show that row's device, so what is typed next goes to it.
TEST_F(LoopDeviceSelection, AddDeviceShowsTheHighlightedRowsDevice)
{
    const TProgramAssembly assembly(Harness.Window());
    InLoopDeviceWindow([&](TFormConfig &Window) {
        QSpinBox *quantity = Window.Quantity(Window.CurrentTab());
        quantity->setFocus();
        QTest::keyClick(quantity, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(quantity, QStringLiteral("55"));
        QTest::keyClick(quantity, Qt::Key_Tab);
        ASSERT_EQ(quantity->value(), 55);
        QListWidget *models = Window.ModelList(Window.CurrentTab());
        int detector = -1;
        for (int i = 0; i < models->count(); ++i)
            if (models->item(i)->data(Qt::UserRole).toInt() == int(TDeviceModel::Wexo_M01))
                detector = i;
        ASSERT_GE(detector, 0);
        models->scrollToItem(models->item(detector));
        QTest::mouseClick(models->viewport(), Qt::LeftButton, {}, models->visualItemRect(models->item(detector)).center());
        ASSERT_TRUE(models->item(detector)->isSelected());
        test::ClickDeviceRow(Window, 0);
        QTest::mouseClick(Window.AddDeviceButton(), Qt::LeftButton);

        ASSERT_TRUE(DeviceAt(1) && DeviceAt(55));
        EXPECT_EQ(Window.Editor().Selection().Addresses(1), std::vector<int>{1});
        TFormObjectInspector &inspector = *Window.Inspector();
        EXPECT_EQ(inspector.Selection(), QList<TPropBase *>{DeviceAt(1)});
        const TFormEventNotification::TRows rows = Window.Notifications()->Model().FirstLoadedList();
        ASSERT_FALSE(rows.isEmpty());
        EXPECT_EQ(rows.first(), &DeviceAt(1)->GetNotification(1));
        test::TypeIntoInspector(inspector, QStringLiteral("Message_Line_2"), QStringLiteral("Boiler room"));
        EXPECT_EQ(DeviceAt(1)->Message_Line_2(), "Boiler room");
        EXPECT_NE(DeviceAt(55)->Message_Line_2(), "Boiler room");
    });
}

// Up and Down in a cell's editor go to the row above or below, as they do in the grid, with the
// inspector on that row's device; the device type's list does not step to another type on the way.
TEST_F(LoopDeviceSelection, UpAndDownInACellEditorGoToTheNextRow)
{
    const TProgramAssembly assembly(Harness.Window());
    for (const int column : {int(TLoopGridRows::colDeviceType), int(TLoopGridRows::colLine1)}) {
        SCOPED_TRACE(column);
        InLoopDeviceWindow([&](TFormConfig &Window) {
            for (const int row : {2, 3, 4})
                if (!Window.Editor().CurrentGrid().DeviceAtRow(row)) {
                    ASSERT_TRUE(Window.DropModel(row, int(TDeviceModel::Wexo_M01)));
                }
            const TDeviceTypes type = DeviceAt(3)->Device_Type();
            QTableView *grid = Window.Grid(Window.CurrentTab());
            // Clicks the cell and opens its editor with F2.
            const auto editorAt = [&](int Row) -> QWidget * {
                const QModelIndex cell = grid->model()->index(Row, column);
                grid->scrollTo(cell);
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
                QTest::keyClick(grid, Qt::Key_F2);
                return grid->indexWidget(cell);
            };
            const auto press = [&](int Row, Qt::Key Key, int Expected) {
                QWidget *editor = editorAt(Row);
                ASSERT_TRUE(editor);
                QTest::keyClick(editor, Key);
                EXPECT_EQ(grid->currentIndex().row(), Expected);
                EXPECT_EQ(grid->currentIndex().column(), column);
                EXPECT_EQ(grid->indexWidget(grid->model()->index(Row, column)), nullptr);
                EXPECT_EQ(Window.Inspector()->CurrentObject(), DeviceAt(Expected + 1));
            };
            press(2, Qt::Key_Down, 3);
            press(3, Qt::Key_Up, 2);
            press(2, Qt::Key_Down, 3);
            EXPECT_EQ(DeviceAt(3)->Device_Type(), type);
        });
    }
}

class LoopDeviceTabs : public LoopDeviceSelection
{
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(OpenPanel(TPanelType::RuvoB)); }
};

// The inspector follows the tab the user goes to: the detector edited on the Detectors tab is no
// longer in it on the Modules tab, whose own selection it shows.
TEST_F(LoopDeviceTabs, TheInspectorFollowsTheNewTabsSelection)
{
    const TProgramAssembly assembly(Harness.Window());
    InLoopDeviceWindow([&](TFormConfig &Window) {
        QTabBar *tabs = Window.Pages()->tabBar();
        const auto goTo = [&](int Tab) {
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(Tab - 1).center());
            ASSERT_EQ(Window.CurrentTab(), Tab);
        };
        // Two modules, both selected, then a detector with its message line being typed.
        goTo(2);
        const int module = Window.ModelList(2)->item(0)->data(Qt::UserRole).toInt();
        ASSERT_TRUE(Window.DropModel(0, module));
        ASSERT_TRUE(Window.DropModel(3, module));
        QTest::mouseClick(Window.SelectAllButton(), Qt::LeftButton);
        ASSERT_EQ(Window.Inspector()->Selection().size(), 2);
        goTo(1);
        ASSERT_TRUE(Window.DropModel(4, int(TDeviceModel::Wexo_M01)));
        test::ClickDeviceRow(Window, 4);
        TFormObjectInspector &inspector = *Window.Inspector();
        ASSERT_EQ(inspector.CurrentObject(), DeviceAt(5));
        test::TypeIntoInspector(inspector, QStringLiteral("Message_Line_1"), QStringLiteral("Lobby"));
        ASSERT_TRUE(inspector.OpenEditor());

        goTo(2);
        EXPECT_EQ(inspector.OpenEditor(), nullptr);
        const QList<TPropBase *> modules{DeviceAt(126), DeviceAt(129)};
        EXPECT_EQ(inspector.Selection(), modules);
        EXPECT_EQ(Window.Notifications()->Model().LoadedListCount(), 2);
        EXPECT_EQ(DeviceAt(5)->Message_Line_1(), "Lobby");
    });
}

// A number above the tab's address count is brought down to it as it is typed, not cut short by
// dropping the key that made it too large; an emptied box left alone means one.
TEST_F(LoopDeviceSelection, TheQuantityBoxBringsATypedNumberIntoRange)
{
    const TProgramAssembly assembly(Harness.Window());
    InLoopDeviceWindow([&](TFormConfig &Window) {
        QSpinBox *quantity = Window.Quantity(Window.CurrentTab());
        const int most = quantity->maximum();
        ASSERT_LT(most, 999);
        for (const QString &typed : {QString::number(most + 1), QStringLiteral("999")}) {
            SCOPED_TRACE(typed.toStdString());
            quantity->setFocus();
            QTest::keyClick(quantity, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(quantity, typed);
            EXPECT_EQ(quantity->text(), QString::number(most));
            QTest::keyClick(quantity, Qt::Key_Tab);
            EXPECT_EQ(quantity->value(), most);
        }
        Window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
        quantity->setFocus();
        ASSERT_TRUE(quantity->hasFocus());
        QTest::keyClick(quantity, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(quantity, Qt::Key_Backspace);
        EXPECT_EQ(quantity->text(), QString());
        // Left for the grid (Tab moves nothing in this window).
        test::ClickDeviceRow(Window, 0);
        ASSERT_FALSE(quantity->hasFocus());
        EXPECT_EQ(quantity->text(), QStringLiteral("1"));
    });
}

// The help pane describes what the tab shows: a tab with nothing selected shows no other tab's device.
TEST_F(LoopDeviceTabs, ATabWithNothingSelectedShowsNoOtherTabsHelp)
{
    const TProgramAssembly assembly(Harness.Window());
    InLoopDeviceWindow([&](TFormConfig &Window) {
        if (!Window.Editor().CurrentGrid().DeviceAtRow(2)) {
            ASSERT_TRUE(Window.DropModel(2, int(TDeviceModel::Wexo_M01)));
        }
        test::ClickDeviceRow(Window, 2);
        TFormWebHelp &help = *Window.Inspector()->HelpPane();
        ASSERT_FALSE(help.Topic().isEmpty());
        QTabBar *bar = Window.Pages()->tabBar();
        // Another tab the panel shows (the Modules tab beside the Detectors tab).
        int modules = -1;
        for (int tab = 0; tab < bar->count() && modules < 0; ++tab)
            if (tab != Window.Pages()->currentIndex() && bar->isTabVisible(tab))
                modules = tab;
        ASSERT_GE(modules, 0);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(modules).center());
        ASSERT_EQ(Window.Pages()->currentIndex(), modules);
        EXPECT_TRUE(Window.Inspector()->Selection().isEmpty());
        EXPECT_EQ(help.Topic(), QString());
        EXPECT_TRUE(help.Browser()->toPlainText().trimmed().isEmpty()) << help.Browser()->toPlainText().toStdString();
    });
}

} // namespace
} // namespace qorv
