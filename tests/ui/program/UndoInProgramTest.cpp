// Undo and redo in the assembled program under the user's keys: Ctrl+Z and Ctrl+Y (or Ctrl+Shift+Z)
// in the main window's inspector, in the loop device window and in a relation editor; a text being
// typed is undone by its field first, then the panel's step; Edit > Undo names the step and is
// offered only when there is one.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QUndoStack>

#include "KeyboardUser.h"
#include "ProgramFixture.h"
#include "panels/PropDevice.h"
#include "panels/TovraPanel.h"
#include "properties/inspector/FormObjectInspector.h"
#include "properties/inspector/PropTextEditors.h"
#include "ui/loopdevices/windows/FormConfig.h"
#include "ui/relations/windows/FormZone.h"
#include "ui/windows/MenuStateApply.h"
#include "ui/windows/PanelHistory.h"

namespace qorv {
namespace {

class UndoInProgram : public test::TProgramFixture
{
protected:
    void SetUp() override
    {
        test::TProgramFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NO_FATAL_FAILURE(OpenProjectWithDetector());
        // What the set-up did to the panel is a step of its own, taken now; the tests begin after it.
        QCoreApplication::processEvents();
        TPanelHistory::Instance()->Settle();
        Steps = StepCount();
    }

    int StepCount() { return TPanelHistory::Instance()->StackOf(*AddressablePanel)->count(); }
    QAction &Item(const QString &Name) { return *FindMenuItem(Window(), Name); }
    TFormObjectInspector &Inspector() { return *Window().Inspector(); }
    QString Line1() { return AddressablePanel->Banner().Line_1(); }
    void ActivateMainWindow()
    {
        Window().activateWindow();
        ASSERT_TRUE(test::WaitUntilActive(Window()));
    }

    int Steps = 0;
};

TEST_F(UndoInProgram, CtrlZInTheInspectorUndoesTheTypedTextFirstThenTheTakenValue)
{
    ASSERT_NO_FATAL_FAILURE(SelectCode(91, PanelNode(QStringLiteral("PANEL1"))));
    ASSERT_NO_FATAL_FAILURE(ActivateMainWindow());
    const QString original = Line1();
    ASSERT_NE(original, QStringLiteral("Night desk"));

    ASSERT_NO_FATAL_FAILURE(test::TypeIntoRow(Inspector(), QStringLiteral("Line_1"), QStringLiteral("Night desk")));
    ASSERT_NO_FATAL_FAILURE(test::PressOnFocus(Qt::Key_Return));
    QCoreApplication::processEvents();
    ASSERT_EQ(Line1(), QStringLiteral("Night desk"));
    EXPECT_EQ(StepCount(), Steps + 1);
    EXPECT_EQ(Item(QStringLiteral("mnuUndo")).text(), QStringLiteral("Undo Line 1"));
    EXPECT_TRUE(Item(QStringLiteral("mnuUndo")).isEnabled());
    EXPECT_FALSE(Item(QStringLiteral("mnuRedo")).isEnabled());

    // A text being typed: Ctrl+Z undoes the typing in the field, the panel keeps its value.
    QLineEdit *field = Inspector().TextEditor();
    ASSERT_EQ(QApplication::focusWidget(), field);
    ASSERT_NO_FATAL_FAILURE(test::TypeOnFocus(QStringLiteral(" two")));
    ASSERT_EQ(field->text(), QStringLiteral("Night desk two"));
    ASSERT_NO_FATAL_FAILURE(test::PressOnFocus(Qt::Key_Z, Qt::ControlModifier));
    EXPECT_NE(field->text(), QStringLiteral("Night desk two"));
    EXPECT_EQ(Line1(), QStringLiteral("Night desk"));

    // Once the field has nothing left to undo, Ctrl+Z undoes the panel's step.
    for (int press = 0; press < 5 && Line1() == QStringLiteral("Night desk"); ++press)
        ASSERT_NO_FATAL_FAILURE(test::PressOnFocus(Qt::Key_Z, Qt::ControlModifier));
    EXPECT_EQ(Line1(), original);
    EXPECT_EQ(Item(QStringLiteral("mnuRedo")).text(), QStringLiteral("Redo Line 1"));
    EXPECT_TRUE(Item(QStringLiteral("mnuRedo")).isEnabled());
    // The inspector shows what the panel holds.
    EXPECT_EQ(field->text(), original);

    // Ctrl+Y, away from the field, redoes it.
    Inspector().Grid()->setFocus();
    ASSERT_NO_FATAL_FAILURE(test::PressOnFocus(Qt::Key_Y, Qt::ControlModifier));
    EXPECT_EQ(Line1(), QStringLiteral("Night desk"));
    ASSERT_NO_FATAL_FAILURE(test::PressOnFocus(Qt::Key_Z, Qt::ControlModifier));
    EXPECT_EQ(Line1(), original);
    ASSERT_NO_FATAL_FAILURE(test::PressOnFocus(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier));
    EXPECT_EQ(Line1(), QStringLiteral("Night desk"));
}

TEST_F(UndoInProgram, UndoBackToTheSavedPanelLeavesNothingToSave)
{
    Choose(QStringLiteral("mnuSave"));
    ASSERT_FALSE(AddressablePanel->HasUnsavedChanges());
    ASSERT_NO_FATAL_FAILURE(SelectCode(91, PanelNode(QStringLiteral("PANEL1"))));
    ASSERT_NO_FATAL_FAILURE(test::TypeIntoInspector(Inspector(), QStringLiteral("Line_1"), QStringLiteral("Lobby")));
    QCoreApplication::processEvents();
    ASSERT_TRUE(AddressablePanel->HasUnsavedChanges());
    Choose(QStringLiteral("mnuUndo"));
    EXPECT_FALSE(AddressablePanel->HasUnsavedChanges());
    Choose(QStringLiteral("mnuRedo"));
    EXPECT_TRUE(AddressablePanel->HasUnsavedChanges());
    EXPECT_EQ(Line1(), QStringLiteral("Lobby"));
}

TEST_F(UndoInProgram, CtrlZInTheLoopDeviceWindowTakesBackTheAddedDevice)
{
    bool gone = false, back = false;
    QString modelShown;
    OpenFromTree<TFormConfig>(991, [&](TFormConfig *Devices) {
        Devices->activateWindow();
        ASSERT_TRUE(test::WaitUntilActive(*Devices));
        ASSERT_TRUE(Devices->DropModel(9, Ord(TDeviceModel::Wexo_M01)));
        QCoreApplication::processEvents();
        ASSERT_TRUE(AddressablePanel->Devices().DeviceByAddress(1, 10));
        QTableView *grid = Devices->Grid(1);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
        gone = !AddressablePanel->Devices().DeviceByAddress(1, 10) && grid->model()->index(9, 1).data().toString().isEmpty();
        QTest::keyClick(grid, Qt::Key_Y, Qt::ControlModifier);
        back = AddressablePanel->Devices().DeviceByAddress(1, 10) != nullptr;
        modelShown = grid->model()->index(9, 1).data().toString();
        // The detector made before stayed all along (the devices are built again after a step that
        // added or removed one).
        ASSERT_TRUE(AddressablePanel->Devices().DeviceByAddress(1, 5));
        EXPECT_EQ(AddressablePanel->Devices().DeviceByAddress(1, 5)->Model(), TDeviceModel::Wexo_M01);
    });
    EXPECT_TRUE(gone);
    EXPECT_TRUE(back);
    EXPECT_FALSE(modelShown.isEmpty());
    EXPECT_EQ(TPanelHistory::Instance()->UndoCaption(), QStringLiteral("Undo Add Device"));
}

TEST_F(UndoInProgram, CtrlZInARelationEditorTakesBackTheMemberAdded)
{
    QStringList added, undone, redone;
    OpenFromTree<TFormZone>(93, [&](TFormZone *Editor) {
        Editor->activateWindow();
        ASSERT_TRUE(test::WaitUntilActive(*Editor));
        Editor->SelectRelation(1);
        AddMember(*Editor, TRelationList::SourceInputs, "Device_1_5");
        QCoreApplication::processEvents();
        added = MemberNames(*Editor, TRelationList::DestInputs);
        QWidget *list = Editor->List(TRelationList::DestInputs);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
        undone = MemberNames(*Editor, TRelationList::DestInputs);
        QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        redone = MemberNames(*Editor, TRelationList::DestInputs);
    });
    EXPECT_TRUE(added.contains("Device_1_5")) << added.join(',').toStdString();
    EXPECT_FALSE(undone.contains("Device_1_5")) << undone.join(',').toStdString();
    EXPECT_TRUE(redone.contains("Device_1_5")) << redone.join(',').toStdString();
    EXPECT_EQ(Detector->Zone(), 1);
}

TEST_F(UndoInProgram, UndoIsOfferedOnlyWithAStepAndGoesWithThePanel)
{
    ASSERT_NO_FATAL_FAILURE(SelectCode(91, PanelNode(QStringLiteral("PANEL1"))));
    while (TPanelHistory::Instance()->CanUndo())
        Choose(QStringLiteral("mnuUndo"));
    EXPECT_FALSE(Item(QStringLiteral("mnuUndo")).isEnabled());
    EXPECT_EQ(Item(QStringLiteral("mnuUndo")).text(), QStringLiteral("Undo"));
    ASSERT_NO_FATAL_FAILURE(test::TypeIntoInspector(Inspector(), QStringLiteral("Line_1"), QStringLiteral("Lobby")));
    QCoreApplication::processEvents();
    EXPECT_TRUE(Offered(QStringLiteral("mnuUndo")));

    // Another panel: its own, empty history; the first panel's goes with it.
    // Watched as an object: the new panel may well be made where the first one was.
    const QPointer<QUndoStack> firstStack = TPanelHistory::Instance()->StackOf(*AddressablePanel);
    ASSERT_TRUE(firstStack);
    AddPanel(QStringLiteral("mnuAddTovraSmall"));
    ASSERT_NE(View().Panels().CurrentPanel(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(firstStack.isNull());
    EXPECT_FALSE(Item(QStringLiteral("mnuUndo")).isEnabled());
}

} // namespace
} // namespace qorv
