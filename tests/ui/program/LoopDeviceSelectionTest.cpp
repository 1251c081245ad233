// The loop device window as the assembled program opens it from the Devices page: which rows a click
// selects, and so which devices an edit in the window's inspector reaches, follows the Ctrl key of
// the click itself, whatever keys were typed before.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include "../windows/ProjectWindowFixture.h"
#include "ProgramFixture.h"
#include "ModalDriver.h"
#include "QStringPrinter.h"
#include "panels/PropDevice.h"
#include "panels/TovraPanel.h"
#include "properties/inspector/FormObjectInspector.h"
#include "properties/inspector/PropTextEditors.h"
#include "ui/loopdevices/LoopDeviceEditor.h"
#include "ui/loopdevices/windows/FormConfig.h"
#include "ui/program/ProgramAssembly.h"

namespace qorv {
namespace {

class LoopDeviceSelection : public test::TProjectWindowFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OpenProject({{TPanelType::RuvoA, QStringLiteral("PANEL1")}}));
        Select(QStringLiteral("PANEL1"), 99);
        ASSERT_TRUE(View().Panels().CurrentTovraPanel());
    }

    // Opens the window with the Devices page's "Device Configuration" button and runs Work in it.
    void InLoopDeviceWindow(const std::function<void(TFormConfig &Window)> &Work)
    {
        bool opened = false;
        test::OnModalOf<TFormConfig>([&](TFormConfig *Window) {
            opened = true;
            Work(*Window);
            Window->accept();
        });
        Control<QAbstractButton>(QStringLiteral("fcBtnTovraDevicesConfigure"))->click();
        EXPECT_TRUE(opened);
    }

    static void ClickRow(TFormConfig &Window, int Row, Qt::KeyboardModifiers Modifiers = {})
    {
        QTableView *grid = Window.Grid(Window.CurrentTab());
        const QModelIndex cell = grid->model()->index(Row, 1);
        grid->scrollTo(cell);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Modifiers, grid->visualRect(cell).center());
    }

    TPropDevice *DeviceAt(int Address) { return View().Panels().CurrentTovraPanel()->Devices().DeviceByAddress(1, Address); }
};

TEST_F(LoopDeviceSelection, APlainClickAfterCtrlAInTheQuantityBoxSelectsThatRowAlone)
{
    const TProgramAssembly assembly(Harness.Window());
    InLoopDeviceWindow([&](TFormConfig &Window) {
        ASSERT_TRUE(Window.DropModel(2, int(TDeviceModel::Wexo_M01)));
        ASSERT_TRUE(Window.DropModel(5, int(TDeviceModel::Wexo_M01)));
        ASSERT_TRUE(DeviceAt(3) && DeviceAt(6));
        const QString before = DeviceAt(3)->Message_Line_1();
        ClickRow(Window, 2);
        // Ctrl+A selects the box's text; the Ctrl key goes up before the next click.
        QTest::keyClick(Window.Quantity(Window.CurrentTab()), Qt::Key_A, Qt::ControlModifier);
        ClickRow(Window, 5);
        EXPECT_FALSE(Window.Editor().Selection().IsSelected(1, 3));
        EXPECT_TRUE(Window.Editor().Selection().IsSelected(1, 6));
        EXPECT_EQ(Window.Inspector()->Selection().size(), 1);
        EXPECT_EQ(Window.Inspector()->CurrentObject(), DeviceAt(6));

        test::TypeIntoInspector(*Window.Inspector(), QStringLiteral("Message_Line_1"), QStringLiteral("Stair B"));
        EXPECT_EQ(DeviceAt(6)->Message_Line_1(), "Stair B");
        EXPECT_EQ(DeviceAt(3)->Message_Line_1(), before);

        // A click with Ctrl held still adds its row.
        ClickRow(Window, 2, Qt::ControlModifier);
        EXPECT_TRUE(Window.Editor().Selection().IsSelected(1, 3));
        EXPECT_TRUE(Window.Editor().Selection().IsSelected(1, 6));
        EXPECT_EQ(Window.Inspector()->Selection().size(), 2);
    });
}

} // namespace
} // namespace qorv
