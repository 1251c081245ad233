// Undo and redo in the assembled program under the user's keys: Ctrl+Z and Ctrl+Y (or Ctrl+Shift+Z)
// in the main window's inspector, in the loop device window and in a relation editor; a text being
// typed is undone by its field first, then the panel's step; Edit > Undo names the step and is
// offered only when there is one.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QUndoStack>

#include "KeyboardUser.h"
#include "ProgramFixture.h"
#include "foundation/TovraFiles.h"
#include "panels/ConvPanel.h"
#include "panels/PropDevice.h"
#include "panels/TovraPanel.h"
#include "properties/inspector/FormObjectInspector.h"
#include "properties/inspector/IPFrame.h"
#include "properties/inspector/PropTextEditors.h"
#include "ui/loopdevices/windows/FormConfig.h"
#include "ui/relations/windows/FormZone.h"
#include "ui/tree/TreeNodes.h"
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

    // Another panel: its own, empty history; the first panel's waits for it.
    const QPointer<QUndoStack> firstStack = TPanelHistory::Instance()->StackOf(*AddressablePanel);
    ASSERT_TRUE(firstStack);
    AddPanel(QStringLiteral("mnuAddTovraSmall"));
    ASSERT_NE(View().Panels().CurrentPanel(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Item(QStringLiteral("mnuUndo")).isEnabled());
    ASSERT_TRUE(firstStack);
    ASSERT_NO_FATAL_FAILURE(SelectCode(91, PanelNode(QStringLiteral("PANEL1"))));
    QCoreApplication::processEvents();
    EXPECT_EQ(Item(QStringLiteral("mnuUndo")).text(), QStringLiteral("Undo Line 1"));

    // The project left: the histories go with it.
    Choose(QStringLiteral("mnuClose"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(firstStack.isNull());
    EXPECT_FALSE(Item(QStringLiteral("mnuUndo")).isEnabled());
}

// A value of several parts or typed key by key is one step, named by the field: an address of four
// octets in the inspector, a message line typed in the Zones window.
TEST_F(UndoInProgram, AnAddressOrAMessageLineTypedIsOneStep)
{
    ASSERT_NO_FATAL_FAILURE(SelectCode(9, PanelNode(QStringLiteral("PANEL1"))));
    ASSERT_NO_FATAL_FAILURE(ActivateMainWindow());
    TPropBase &settings = *Inspector().CurrentObject();
    const auto gateway = [&settings] {
        QStringList octets;
        for (int part = 1; part <= 4; ++part)
            octets << settings.GetPropText(QStringLiteral("Gateway%1").arg(part));
        return octets.join(u'.');
    };
    for (int part = 1; part <= 4; ++part)
        settings.SetPropText(QStringLiteral("Gateway%1").arg(part), QStringLiteral("0"));
    QCoreApplication::processEvents();
    TPanelHistory::Instance()->Settle();
    Steps = StepCount();
    const QString before = gateway();
    ASSERT_NO_FATAL_FAILURE(test::ClickInspectorValue(Inspector(), QStringLiteral("Gateway1")));
    // Octet by octet, each field entered as a click does.
    TPropFrameIP &frame = *Inspector().IPFrame();
    for (int part = 1; part <= 4; ++part) {
        frame.Field(part)->setFocus(Qt::MouseFocusReason);
        frame.Field(part)->selectAll();
        ASSERT_NO_FATAL_FAILURE(test::TypeOnFocus(QStringList{"10", "1", "2", "3"}.at(part - 1)));
    }
    View().Tree()->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(gateway(), QStringLiteral("10.1.2.3"));
    EXPECT_EQ(StepCount(), Steps + 1);
    EXPECT_EQ(Item(QStringLiteral("mnuUndo")).text(), QStringLiteral("Undo Gateway"));
    Choose(QStringLiteral("mnuUndo"));
    EXPECT_EQ(gateway(), before);
    Choose(QStringLiteral("mnuRedo"));

    QString typed, undone, caption;
    int steps = 0;
    OpenFromTree<TFormZone>(93, [&](TFormZone *Editor) {
        Editor->activateWindow();
        ASSERT_TRUE(test::WaitUntilActive(*Editor));
        Editor->SelectRelation(1);
        auto *line = Editor->findChild<QLineEdit *>(QStringLiteral("edtMessageLine1"));
        ASSERT_TRUE(line);
        const int at = StepCount();
        line->setFocus();
        line->selectAll();
        QTest::keyClicks(line, QStringLiteral("Zone North"));
        QTest::keyClick(line, Qt::Key_Tab);
        QCoreApplication::processEvents();
        steps = StepCount() - at;
        caption = TPanelHistory::Instance()->UndoCaption();
        typed = AddressablePanel->ZoneAt(1).Message_Line_1();
        line->setFocus();
        QTest::keyClick(line, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(line, Qt::Key_Z, Qt::ControlModifier);
        undone = AddressablePanel->ZoneAt(1).Message_Line_1();
    });
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(caption, QStringLiteral("Undo Message Line 1"));
    EXPECT_TRUE(typed.startsWith(QStringLiteral("Zone North"))) << typed.toStdString();
    EXPECT_FALSE(undone.startsWith(QStringLiteral("Zone North"))) << undone.toStdString();
}

// A conventional KelmB panel beside the addressable one, selected: the panel's own object in the
// inspector.
class UndoOnAKelmPanel : public UndoInProgram
{
protected:
    void SetUp() override
    {
        UndoInProgram::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        AddPanel(QStringLiteral("mnuAddKelmB"));
        ASSERT_TRUE(PanelNode(QStringLiteral("PANEL2")).isValid());
        View().SelectNode(PanelNode(QStringLiteral("PANEL2")));
        Kelm = dynamic_cast<TPanelKelmB *>(View().Panels().CurrentPanel());
        ASSERT_TRUE(Kelm);
        QCoreApplication::processEvents();
        TPanelHistory::Instance()->Settle();
        ASSERT_NO_FATAL_FAILURE(ActivateMainWindow());
    }
    QUndoStack &Stack() { return *TPanelHistory::Instance()->StackOf(*Kelm); }
    QString Passcode() { return Kelm->PanelSettings().GetPropText(QStringLiteral("Passcode")); }
    // Types Text over the value of Row and presses Return; the row's field is opened with a click
    // unless it is open with the focus (as after a refusal).
    void TypeAndEnter(const QString &Row, const QString &Text)
    {
        QWidget *open = Inspector().OpenEditor();
        if (!open || QApplication::focusWidget() != open || test::InspectorRow(Inspector(), Row) != Inspector().CurrentRow()) {
            ASSERT_NO_FATAL_FAILURE(test::ClickInspectorValue(Inspector(), Row));
        }
        ASSERT_NO_FATAL_FAILURE(test::PressOnFocus(Qt::Key_A, Qt::ControlModifier));
        ASSERT_NO_FATAL_FAILURE(test::TypeOnFocus(Text));
        ASSERT_NO_FATAL_FAILURE(test::PressOnFocus(Qt::Key_Return));
        QCoreApplication::processEvents();
    }

    TPanelKelmB *Kelm = nullptr;
};

TEST_F(UndoOnAKelmPanel, ARefusedEntryIsNoStepAndNeitherUndoNorRedoBringsItBack)
{
    const QString original = Passcode();
    const int steps = Stack().count();
    ASSERT_NO_FATAL_FAILURE(TypeAndEnter(QStringLiteral("Passcode"), QStringLiteral("4321")));
    EXPECT_TRUE(ShownTexts().contains(QStringLiteral("Access code must be 7 digits long")))
        << ShownTexts().join('|').toStdString();
    EXPECT_EQ(Passcode(), original);
    EXPECT_EQ(Stack().count(), steps) << "a refused entry is no step";

    ASSERT_NO_FATAL_FAILURE(TypeAndEnter(QStringLiteral("Passcode"), QStringLiteral("7654321")));
    ASSERT_EQ(Passcode(), QStringLiteral("7654321"));
    EXPECT_EQ(Stack().count(), steps + 1);
    EXPECT_EQ(Item(QStringLiteral("mnuUndo")).text(), QStringLiteral("Undo Passcode"));

    // IDC 1's description typed, and the keys of undo in its field and past it.
    ASSERT_NO_FATAL_FAILURE(SelectCode(420, PanelNode(QStringLiteral("PANEL2"))));
    ASSERT_NO_FATAL_FAILURE(test::ClickInspectorValue(Inspector(), QStringLiteral("Description")));
    ASSERT_NO_FATAL_FAILURE(test::PressOnFocus(Qt::Key_End));
    ASSERT_NO_FATAL_FAILURE(test::TypeOnFocus(QStringLiteral(" Hall")));
    ASSERT_NO_FATAL_FAILURE(test::PressOnFocus(Qt::Key_Z, Qt::ControlModifier));
    ASSERT_NO_FATAL_FAILURE(test::PressOnFocus(Qt::Key_Z, Qt::ControlModifier));
    QCoreApplication::processEvents();
    EXPECT_NE(Passcode(), QStringLiteral("4321"));

    // Back on the panel: the Passcode's field, Escape, its own undo, Escape.
    View().SelectNode(PanelNode(QStringLiteral("PANEL2")));
    ASSERT_NO_FATAL_FAILURE(test::ClickInspectorValue(Inspector(), QStringLiteral("Passcode")));
    ASSERT_NO_FATAL_FAILURE(test::PressOnFocus(Qt::Key_Escape));
    ASSERT_NO_FATAL_FAILURE(test::PressOnFocus(Qt::Key_Z, Qt::ControlModifier));
    ASSERT_NO_FATAL_FAILURE(test::PressOnFocus(Qt::Key_Escape));
    QCoreApplication::processEvents();
    EXPECT_NE(Passcode(), QStringLiteral("4321"));

    // Every state the history walks through is one the program took.
    const QStringList taken{original, QStringLiteral("7654321")};
    while (TPanelHistory::Instance()->CanUndo()) {
        Choose(QStringLiteral("mnuUndo"));
        EXPECT_TRUE(taken.contains(Passcode())) << Passcode().toStdString();
    }
    while (TPanelHistory::Instance()->CanRedo()) {
        Choose(QStringLiteral("mnuRedo"));
        EXPECT_TRUE(taken.contains(Passcode())) << Passcode().toStdString();
    }
    Choose(QStringLiteral("mnuSave"));
    QFile file(Kelm->DocumentFileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("4321"));
}

// A panel's history stays with it while another panel is looked at, and the click writes nothing.
TEST_F(UndoOnAKelmPanel, TheHistoryOutlivesAClickOnAnotherPanel)
{
    Choose(QStringLiteral("mnuSave"));
    ASSERT_NO_FATAL_FAILURE(TypeAndEnter(QStringLiteral("Passcode"), QStringLiteral("7654321")));
    ASSERT_EQ(Item(QStringLiteral("mnuUndo")).text(), QStringLiteral("Undo Passcode"));
    const int steps = Stack().count();

    // Another panel and back: the steps are there, the one taken last is offered.
    View().SelectNode(PanelNode(QStringLiteral("PANEL1")));
    ASSERT_TRUE(View().Panels().CurrentTovraPanel());
    QCoreApplication::processEvents();
    EXPECT_NE(Item(QStringLiteral("mnuUndo")).text(), QStringLiteral("Undo Passcode"));
    View().SelectNode(PanelNode(QStringLiteral("PANEL2")));
    Kelm = dynamic_cast<TPanelKelmB *>(View().Panels().CurrentPanel());
    ASSERT_TRUE(Kelm);
    QCoreApplication::processEvents();
    EXPECT_EQ(Stack().count(), steps);
    EXPECT_EQ(Item(QStringLiteral("mnuUndo")).text(), QStringLiteral("Undo Passcode"));
    EXPECT_TRUE(Item(QStringLiteral("mnuUndo")).isEnabled());

    // With no change of the user's, a click on another panel and back writes no file.
    Choose(QStringLiteral("mnuSave"));
    const QString file = Kelm->DocumentFileName();
    QFile::setPermissions(file, QFileDevice::ReadOwner);
    View().SelectNode(PanelNode(QStringLiteral("PANEL1")));
    View().SelectNode(PanelNode(QStringLiteral("PANEL2")));
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_TRUE(ShownTexts().isEmpty()) << ShownTexts().join('|').toStdString();
    Kelm = dynamic_cast<TPanelKelmB *>(View().Panels().CurrentPanel());
    ASSERT_TRUE(Kelm);

    Choose(QStringLiteral("mnuUndo"));
    EXPECT_NE(Passcode(), QStringLiteral("7654321"));
    Choose(QStringLiteral("mnuRedo"));
    EXPECT_EQ(Passcode(), QStringLiteral("7654321"));
}

// A rename is one step: undone, the files, the tree, the project entry and the inspector all have
// the old name again; redone, the new one; saved after either, file and name agree.
TEST_F(UndoOnAKelmPanel, UndoOfARenameRenamesTheFilesTheTreeAndTheProjectBack)
{
    const QString folder = QFileInfo(Kelm->DocumentFileName()).absolutePath();
    const auto fileHolds = [&folder](const QString &Panel, const char *Text) {
        QFile file(QDir(folder).filePath(Panel + QStringLiteral(".XML")));
        return file.open(QIODevice::ReadOnly) && file.readAll().contains(Text);
    };
    ASSERT_NO_FATAL_FAILURE(test::ClickInspectorValue(Inspector(), QStringLiteral("Panel_Name")));
    ASSERT_NO_FATAL_FAILURE(test::PressOnFocus(Qt::Key_A, Qt::ControlModifier));
    ASSERT_NO_FATAL_FAILURE(test::TypeOnFocus(QStringLiteral("FOUR")));
    ASSERT_NO_FATAL_FAILURE(test::PressOnFocus(Qt::Key_Return));
    QCoreApplication::processEvents();
    ASSERT_TRUE(PanelNode(QStringLiteral("FOUR")).isValid()) << ShownTexts().join('|').toStdString();
    ASSERT_TRUE(QFile::exists(QDir(folder).filePath(QStringLiteral("FOUR.XML"))));
    EXPECT_EQ(Item(QStringLiteral("mnuUndo")).text(), QStringLiteral("Undo Panel Name"));

    Choose(QStringLiteral("mnuUndo"));
    EXPECT_TRUE(PanelNode(QStringLiteral("PANEL2")).isValid());
    EXPECT_FALSE(PanelNode(QStringLiteral("FOUR")).isValid());
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath(QStringLiteral("PANEL2.XML"))));
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath(QStringLiteral("FOUR.XML"))));
    EXPECT_EQ(Kelm->GetPanelName(), QStringLiteral("PANEL2"));
    const TNodeIndexes at = NodeIndexes(PanelNode(QStringLiteral("PANEL2")));
    EXPECT_EQ(View().Workspace().Project()->GetPanelProperty(at.Region, at.Site, at.Panel, QStringLiteral("ItemName")),
              QStringLiteral("PANEL2"));
    Choose(QStringLiteral("mnuSave"));
    EXPECT_TRUE(fileHolds(QStringLiteral("PANEL2"), "PanelName=\"PANEL2\""));

    Choose(QStringLiteral("mnuRedo"));
    EXPECT_TRUE(PanelNode(QStringLiteral("FOUR")).isValid());
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath(QStringLiteral("PANEL2.XML"))));
    Choose(QStringLiteral("mnuSave"));
    EXPECT_TRUE(fileHolds(QStringLiteral("FOUR"), "PanelName=\"FOUR\""));
    EXPECT_TRUE(ShownTexts().isEmpty()) << ShownTexts().join('|').toStdString();
}

} // namespace
} // namespace qorv
