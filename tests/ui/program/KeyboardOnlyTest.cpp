// The assembled program by the keyboard alone, as a user without a mouse (or with a screen reader)
// meets it: in every window Tab and Shift+Tab walk every control and come back where they started,
// every control they reach says what it is, and Escape closes the window. A node of the tree reached
// by the arrows shows its page; its window opens on Return, and closed gives the tree its node and
// the focus back.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <functional>
#include <memory>

#include "BossAtTheLogon.h"
#include "KeyboardUser.h"
#include "KeyboardWalk.h"
#include "LoopDeviceWindow.h"
#include "ModalDriver.h"
#include "ProgramFixture.h"
#include "comm/windows/CommStatusForm.h"
#include "foundation/BuiltinFiles.h"
#include "panels/TovraPanel.h"
#include "projects/PropProject.h"
#include "projects/windows/FormProject.h"
#include "projects/windows/FormUserMgr.h"
#include "projects/windows/UserDialogs.h"
#include "properties/PropTovraEvent.h"
#include "ui/loopdevices/windows/FormConfig.h"
#include "ui/relations/windows/FormZone.h"
#include "ui/training/windows/FormFilePicker.h"
#include "ui/training/windows/FormNarrator.h"
#include "ui/training/windows/FormRecordMacro.h"
#include "ui/tree/NodeViewObjects.h"
#include "ui/tree/TreeNodes.h"
#include "ui/windows/FormEventNotification.h"
#include "ui/windows/HelpViewer.h"
#include "ui/windows/MainWindowConvComm.h"
#include "ui/windows/MainWindowTraining.h"

namespace qorv {
namespace {

using test::OnWindowOf;
using test::TWindowCase;
using test::WalkAndLeave;
using test::WalkBothWays;

class KeyboardOnly : public test::TProgramFixture
{
protected:
    void SetUp() override
    {
        test::TProgramFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        OpenProjectWithDetector();
        ASSERT_FALSE(HasFatalFailure());
    }

    // Opens each case's window as the user does and walks it; a window left open is closed.
    void WalkWindows(const std::vector<TWindowCase> &Cases)
    {
        test::WalkWindows(Cases, [this] {
            Harness.Prompter.Prompts.clear();
            QApplication::setActiveWindow(&Window());
        });
    }
    // Opens the modal window Form with Open, runs Inside in it, then closes it.
    template <class Form>
    static void Within(const std::function<void()> &Open, const std::function<void(Form &)> &Inside)
    {
        test::OnModalOf<Form>([Inside](Form *Outer) {
            Inside(*Outer);
            if (Outer->isVisible())
                Outer->reject();
        });
        Open();
    }
    // Chooses the node of PANEL1 with Code, which opens its window (by keys: see
    // AZonesNodeReachedByTheArrowsOpensItsWindowOnReturn).
    void OpenNode(int Code) { SelectCode(Code, PanelNode(QStringLiteral("PANEL1"))); }
    // Presses the loop device window's button on PANEL1's Devices page.
    void OpenLoopDeviceWindow()
    {
        SelectCode(99, PanelNode(QStringLiteral("PANEL1")));
        auto *configure = Window().findChild<QAbstractButton *>(QStringLiteral("fcBtnTovraDevicesConfigure"));
        ASSERT_TRUE(configure);
        configure->click();
    }
    // Selects Node, puts the inspector on the row of Property and opens its editor window with
    // Ctrl+Return.
    void OpenRowWindow(const QModelIndex &Node, const QString &Property)
    {
        View().SelectNode(Node);
        QApplication::setActiveWindow(&Window());
        TFormObjectInspector &inspector = *Window().Inspector();
        const int row = test::InspectorRow(inspector, Property);
        ASSERT_GE(row, 0) << Property.toStdString();
        inspector.SelectRow(row);
        test::PressOnFocus(Qt::Key_Return, Qt::ControlModifier);
    }
};

TEST_F(KeyboardOnly, TheWindowsOfTheMenus)
{
    // A conventional panel for its commands, and a template to choose.
    AddPanel(QStringLiteral("mnuAddKelmA"));
    ASSERT_TRUE(QFile::copy(Window().Context().Project()->Folder() + QStringLiteral("PANEL1.XML"),
                            StartedTovraFiles().TemplateDir() + QStringLiteral("T1.XML")));
    const auto on = [this](const char *Panel, const char *Item) {
        return [this, Panel, Item] {
            View().SelectNode(*Panel ? PanelNode(QLatin1String(Panel)) : Root());
            Choose(QLatin1String(Item));
        };
    };
    WalkWindows({
        {"mnuManageProject", "qorv::TFormProject", on("", "mnuManageProject")},
        {"mnuSaveAs", "qorv::TFormSaveAs", on("", "mnuSaveAs")},
        {"mnuSaveAsTemplate", "qorv::TFormPanel", on("PANEL1", "mnuSaveAsTemplate")},
        {"mnuCreateFromTemplate", "qorv::TFormPanel", on("", "mnuCreateFromTemplate")},
        {"mnuImport", "qorv::TFormImport", on("", "mnuImport")},
        {"mnuExport", "qorv::TFormExport", on("", "mnuExport")},
        {"mnuUsers", "qorv::TFormUserMgr", on("", "mnuUsers")},
        {"mnuAbout", "qorv::TAboutBox", on("", "mnuAbout")},
        {"mnuReportSystemUser", "qorv::ReportPreviewDialog", on("", "mnuReportSystemUser")},
        {"mnuStatusDiagnostic", "qorv::TFormDiagnostics", on("PANEL1", "mnuStatusDiagnostic")},
        {"mnuReportPanelHistory", "qorv::TFormHistoryFilter", on("PANEL1", "mnuReportPanelHistory")},
        {"mnuReportPanelWalkTest", "qorv::TFormWalkTestFilter", on("PANEL1", "mnuReportPanelWalkTest")},
        {"mnuReportDeviceSensitivity", "qorv::TFormSensitivityFilter", on("PANEL1", "mnuReportDeviceSensitivity")},
        {"mnuReportPanelDeviceStatus", "qorv::TFormDeviceStatusFilter", on("PANEL1", "mnuReportPanelDeviceStatus")},
        {"mnuExportSysEvents", "qorv::TFormCSVExport", on("PANEL1", "mnuExportSysEvents")},
        {"mnuComPort", "qorv::TFormComport", on("PANEL2", "mnuComPort")},
        {"mnuTransferFirmware", "qorv::TFormTFTPServer",
         [this] { FindMenuItem(Window(), QStringLiteral("mnuTransferFirmware"))->trigger(); }},
        {"mnuHelpTopic", "qorv::THelpViewer", [] { OpenHelpContents(); }},
    });
}

TEST_F(KeyboardOnly, TheWindowsOfTheTreeAndTheirOwn)
{
    WalkWindows({
        {"Zones node", "qorv::TFormZone", [this] { OpenNode(93); }},
        {"Correlations node", "qorv::TFormCorrelation", [this] { OpenNode(910); }},
        {"User Keys node", "qorv::TFormUserKeys", [this] { OpenNode(911); }},
        {"Device Configuration", "qorv::TFormConfig", [this] { OpenLoopDeviceWindow(); }},
        {"Multi-Select of the Zones window", "qorv::TFormEvNotificationMultiSelect",
         [this] {
             Within<TFormZone>([this] { OpenNode(93); },
                               [](TFormZone &Zones) { Zones.MultiSelectButton()->click(); });
         }},
        {"Change Address of the loop device window", "qorv::TFormNumeric",
         [this] {
             Within<TFormConfig>([this] { OpenLoopDeviceWindow(); },
                                 [](TFormConfig &Devices) {
                                     test::ClickDeviceRow(Devices, 4); // the detector at address 5
                                     Devices.ChangeAddressButton()->click();
                                 });
         }},
        {"Communication Status", "qorv::TCommStatusForm", [] { GetCommStatusForm().show(); }},
        {"conventional communication log", "qorv::TFormCommunication",
         [this] { Window().ConvComm().LogWindow().show(); }},
    });
}

TEST_F(KeyboardOnly, TheWindowsOfTheManagersAndTheInspectorsRows)
{
    WalkWindows({
        {"Add User of the user manager", "qorv::TFormAddUserType",
         [this] {
             Within<TFormUserMgr>([this] { Choose(QStringLiteral("mnuUsers")); },
                                  [](TFormUserMgr &Manager) { Manager.btnAddUser->click(); });
         }},
        {"New of the project manager", "qorv::TFormProjectName",
         [this] {
             Within<TFormProject>([this] { Choose(QStringLiteral("mnuManageProject")); },
                                  [](TFormProject &Manager) { Manager.btnNew->click(); });
         }},
        {"Assign Users of the project manager", "qorv::TFormUser",
         [this] {
             Within<TFormProject>([this] { Choose(QStringLiteral("mnuManageProject")); },
                                  [](TFormProject &Manager) { Manager.btnAssignUsers->click(); });
         }},
        {"the project's Comment", "qorv::TFormMemo", [this] { OpenRowWindow(Root(), QStringLiteral("Comment")); }},
        // The "DST" row is there while the panel keeps daylight saving.
        {"the panel's daylight saving", "qorv::TFormDaylightSaving",
         [this] {
             View().SelectNode(PanelNode(QStringLiteral("PANEL1")));
             ASSERT_TRUE(View().Panels().CurrentTovraPanel());
             View().Panels().CurrentTovraPanel()->Panel().SetDaylight_Saving_Time(TNoYes::Yes);
             OpenRowWindow(PanelNode(QStringLiteral("PANEL1")), QStringLiteral("DST"));
         }},
    });
}

TEST_F(KeyboardOnly, ReturnInTheLoopDeviceWindowPressesTheFocusedButtonElseClose)
{
    bool opened = false;
    Within<TFormConfig>([this] { OpenLoopDeviceWindow(); }, [&opened](TFormConfig &Devices) {
        opened = true;
        ASSERT_TRUE(test::WaitUntilActive(Devices));
        auto *close = Devices.findChild<QPushButton *>(QStringLiteral("btnClose"));
        ASSERT_TRUE(close);
        EXPECT_TRUE(close->isDefault());
        // On a button, Return is that button's.
        QSignalSpy selectAll(Devices.SelectAllButton(), &QPushButton::clicked);
        Devices.SelectAllButton()->setFocus();
        test::PressOnFocus(Qt::Key_Return);
        EXPECT_EQ(selectAll.size(), 1);
        EXPECT_TRUE(Devices.isVisible());
        // In the grid, Return closes the window as Close does.
        Devices.Grid(Devices.CurrentTab())->setFocus();
        test::PressOnFocus(Qt::Key_Return);
        EXPECT_FALSE(Devices.isVisible());
        EXPECT_EQ(Devices.result(), QDialog::Accepted);
    });
    EXPECT_TRUE(opened);
}

TEST_F(KeyboardOnly, AZonesNodeReachedByTheArrowsOpensItsWindowOnReturn)
{
    const QModelIndex zones = FindByCode(PanelNode(QStringLiteral("PANEL1")), 93);
    ASSERT_TRUE(zones.isValid());
    ASSERT_GT(zones.row(), 0);
    const QModelIndex above = zones.sibling(zones.row() - 1, 0);
    View().SelectNode(above);
    // Loading the panel showed its notice; the main window is the one the keyboard works in again.
    QApplication::setActiveWindow(&Window());
    ASSERT_TRUE(test::WaitUntilActive(Window()));
    QTreeView *tree = View().Tree();
    tree->setFocus();
    // A window opened on arrival would hold the key until it closed.
    bool early = false;
    bool arrived = false;
    test::OnModalOf<TFormZone>([&](TFormZone *Editor) {
        if (arrived)
            return;
        early = true;
        Editor->reject();
    });
    test::PressOnFocus(Qt::Key_Down);
    arrived = true;
    EXPECT_EQ(View().SelectedNode(), QModelIndex(zones));
    EXPECT_FALSE(early) << "the window opened on arrival";
    EXPECT_EQ(QApplication::focusWidget(), tree);

    WalkWindows({{"Return on the Zones node", "qorv::TFormZone", [] { test::PressOnFocus(Qt::Key_Return); }}});
    // Closed, it gives the tree back its node and the keyboard.
    EXPECT_EQ(View().SelectedNode(), QModelIndex(zones));
    EXPECT_EQ(Window().focusWidget(), tree);
}

TEST_F(KeyboardOnly, TheMainWindow)
{
    Window().activateWindow();
    ASSERT_TRUE(test::WaitUntilActive(Window()));
    WalkBothWays(*View().Tree());
}

// ---- The training windows, the start's logon windows, the user manager's project windows and the
// floating event-notification window ----

// The Training folder with its project, a copy of the project in ProjectFolder, and the macro
// "Intro.MAC" of the commands Commands.
void MakeTrainingFolder(const QString &ProjectFolder, const QByteArray &Commands)
{
    const QString training = StartedTovraFiles().TrainingDir();
    ASSERT_TRUE(QDir().mkpath(training));
    for (const QString &file : QDir(ProjectFolder).entryList({QStringLiteral("*.XML"), QStringLiteral("*.xml")}, QDir::Files))
        ASSERT_TRUE(QFile::copy(ProjectFolder + file, training + file)) << file.toStdString();
    QFile macro(training + QStringLiteral("Intro.MAC"));
    ASSERT_TRUE(macro.open(QIODevice::WriteOnly));
    macro.write(XmlDeclaration() + "\r\n<Training>" + Commands + "</Training>");
}

TEST_F(KeyboardOnly, TheTrainingWindows)
{
    // One macro to show and to open.
    MakeTrainingFolder(Window().Context().Project()->Folder(),
                       "<Command Name=\"Narrate\"><Param Name=\"Message\" value=\"Welcome\"/>"
                       "<Param Name=\"Sync\" value=\"False\"/></Command>");
    ASSERT_FALSE(HasFatalFailure());
    const auto item = [this](const char *Name) {
        return [this, Name] { FindMenuItem(Window(), QLatin1String(Name))->trigger(); };
    };
    // A new macro of its own each time (an existing one would be asked about) opens the recorder.
    const auto newMacro = [this](const char *Name) {
        Harness.Prompter.Inputs = {QLatin1String(Name)};
        FindMenuItem(Window(), QStringLiteral("mnuNewMacro"))->trigger();
        auto *recorder = Window().findChild<TFormRecordMacro *>();
        EXPECT_TRUE(recorder && recorder->isVisible());
        return recorder;
    };
    WalkWindows({
        {"mnuTrainingSpeed", "qorv::TFormTrainingSpeed", item("mnuTrainingSpeed")},
        {"mnuShowMeHelp", "qorv::TFormShowMeHelp", item("mnuShowMeHelp")},
        {"mnuExistingMacro", "qorv::TFormFilePicker", item("mnuExistingMacro")},
        {"Add Command of the recorder", "qorv::TFormMacroCommand",
         [newMacro] {
             if (TFormRecordMacro *recorder = newMacro("Demo1"))
                 recorder->findChild<QPushButton *>(QStringLiteral("btnAddCommand"))->click();
         }},
        {"the narrator", "qorv::TFormNarrator", [newMacro] { newMacro("Demo2"); }},
        {"mnuNewMacro", "qorv::TFormRecordMacro", [newMacro] { newMacro("Demo3"); }},
    });
}

// Existing Macro by keys: the arrows choose the file, Return takes it.
TEST_F(KeyboardOnly, AMacroIsChosenByKeys)
{
    MakeTrainingFolder(Window().Context().Project()->Folder(),
                       "<Command Name=\"Delay\"><Param Name=\"D\" value=\"5\"/></Command>");
    ASSERT_FALSE(HasFatalFailure());
    bool chosen = false;
    test::OnModalOf<TFormFilePicker>([&chosen](TFormFilePicker *Picker) {
        QListView &files = *Picker->Files();
        // The folder's files are read in the background.
        const bool ready = test::WaitUntilActive(*Picker)
                           && QTest::qWaitFor([&files] { return files.model()->rowCount(files.rootIndex()) > 0; }, 30000);
        EXPECT_TRUE(ready);
        if (!ready)
            return Picker->reject();
        files.setFocus();
        test::PressOnFocus(Qt::Key_Home);
        chosen = Picker->FileName().endsWith(QStringLiteral("Intro.MAC"));
        test::PressOnFocus(Qt::Key_Return);
    });
    FindMenuItem(Window(), QStringLiteral("mnuExistingMacro"))->trigger();
    EXPECT_TRUE(chosen);
    auto *recorder = Window().findChild<TFormRecordMacro *>();
    ASSERT_TRUE(recorder);
    ASSERT_EQ(recorder->CommandList()->count(), 1);
    EXPECT_EQ(recorder->CommandList()->item(0)->text(), "Delay");
}

TEST_F(KeyboardOnly, TheProjectWindowsOfTheUserManager)
{
    const auto inManager = [this](const std::function<void(TFormUserMgr &)> &Inside) {
        return [this, Inside] { Within<TFormUserMgr>([this] { Choose(QStringLiteral("mnuUsers")); }, Inside); };
    };
    WalkWindows({
        {"Assign Project of the user manager", "qorv::TFormUserProj",
         inManager([](TFormUserMgr &Manager) { Manager.btnAssignProject->click(); })},
        {"Remove Project of the user manager", "QMessageBox", inManager([](TFormUserMgr &Manager) {
             test::OnModalOf<TFormUserProj>([](TFormUserProj *Picker) { Picker->accept(); });
             Manager.btnAssignProject->click();
             ASSERT_GT(Manager.lvProjects->topLevelItemCount(), 0);
             Manager.lvProjects->topLevelItem(0)->setSelected(true);
             Manager.btnRemoveProject->click();
         })},
    });
}

TEST_F(KeyboardOnly, TheFloatingEventNotificationWindow)
{
    WalkWindows({{"the Events node", "qorv::TFormEventNotification", [this] { OpenNode(96); }}});
}

// The keys that lead into the floating windows and out again: Escape leaves each with the keyboard
// back on the control it came from.
TEST_F(KeyboardOnly, TheFloatingWindowsAreEnteredAndLeftByKeys)
{
    // The arrows in the Events list show each event's rows; Return takes the keyboard to them.
    OpenNode(96);
    auto *events = Window().findChild<QListWidget *>(QStringLiteral("lbTovraEvents"));
    ASSERT_TRUE(events && events->count() > 1);
    TFormEventNotification &rows = *View().EventNotifications;
    QApplication::setActiveWindow(&Window());
    ASSERT_TRUE(test::WaitUntilActive(Window()));
    events->setFocus();
    events->setCurrentRow(0);
    test::PressOnFocus(Qt::Key_Down);
    const auto *second = static_cast<TPropTovraEvent *>(TovraEventsList(*AddressablePanel).at(1).Event);
    ASSERT_FALSE(rows.FirstLoadedList().isEmpty());
    EXPECT_EQ(rows.FirstLoadedList().front(), &second->GetNotification(1));
    EXPECT_TRUE(rows.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), events);
    test::PressOnFocus(Qt::Key_Return);
    ASSERT_TRUE(test::WaitUntilActive(rows));
    EXPECT_TRUE(rows.isAncestorOf(QApplication::focusWidget()));
    test::PressOnFocus(Qt::Key_Escape);
    EXPECT_FALSE(rows.isVisible());
    EXPECT_TRUE(test::WaitUntilActive(Window()));
    EXPECT_EQ(QApplication::focusWidget(), events);
    // Closed, it comes back on Return.
    test::PressOnFocus(Qt::Key_Return);
    EXPECT_TRUE(rows.isVisible());
    EXPECT_TRUE(test::WaitUntilActive(rows));

    // Return on a "Narrate" row of the recorder takes the keyboard to the narrator, where the
    // narration is typed; Escape gives it back to the row.
    MakeTrainingFolder(Window().Context().Project()->Folder(), {});
    ASSERT_FALSE(HasFatalFailure());
    Harness.Prompter.Inputs = {QStringLiteral("Told")};
    FindMenuItem(Window(), QStringLiteral("mnuNewMacro"))->trigger();
    auto *recorder = Window().findChild<TFormRecordMacro *>();
    auto *narrator = Window().findChild<TFormNarrator *>();
    ASSERT_TRUE(recorder && narrator);
    recorder->ChooseCommand = [](QString &Choice) {
        Choice = QStringLiteral("Narrate");
        return true;
    };
    recorder->findChild<QPushButton *>(QStringLiteral("btnAddCommand"))->click();
    ASSERT_EQ(recorder->SelectedRow(), 0);
    QApplication::setActiveWindow(recorder);
    ASSERT_TRUE(test::WaitUntilActive(*recorder));
    recorder->CommandList()->setFocus();
    test::PressOnFocus(Qt::Key_Return);
    ASSERT_TRUE(test::WaitUntilActive(*narrator));
    EXPECT_EQ(QApplication::focusWidget(), narrator->Memo());
    test::TypeOnFocus(QStringLiteral("Hello"));
    EXPECT_EQ(Window().Training().Controller().Training()->ParamValue(0, 0), "Hello");
    test::PressOnFocus(Qt::Key_Escape);
    EXPECT_FALSE(narrator->isVisible());
    EXPECT_TRUE(test::WaitUntilActive(*recorder));
    EXPECT_EQ(QApplication::focusWidget(), recorder->CommandList());
}

TEST_F(KeyboardOnly, AClosedDialogGivesTheKeyboardBackWhereItWas)
{
    bool back = false;
    Within<TFormUserMgr>([this] { Choose(QStringLiteral("mnuUsers")); }, [&back](TFormUserMgr &Manager) {
        ASSERT_TRUE(test::WaitUntilActive(Manager));
        Manager.btnAssignProject->setFocus();
        test::OnModalOf<TFormUserProj>([](TFormUserProj *Picker) {
            EXPECT_TRUE(test::WaitUntilActive(*Picker));
            test::PressOnFocus(Qt::Key_Escape);
        });
        test::PressOnFocus(Qt::Key_Space);
        // The window manager gives the activation back; the window keeps the control for it.
        back = Manager.focusWidget() == Manager.btnAssignProject;
    });
    EXPECT_TRUE(back);
}

// The windows of the start, before the main window, as the user meets them: each is left by
// Escape, which ends the start.
TEST(KeyboardOnlyAtTheStart, TheLogonWindows)
{
    // An empty store: the first administrator is made.
    test::THarnessSetup firstStart;
    firstStart.ProgramLogonWindows = true;
    const auto logOn = [] {
        test::OnModalOf<TFormLogonBase>([](TFormLogonBase *Logon) {
            EXPECT_TRUE(test::WaitUntilActive(*Logon));
            test::TypeLogon(*Logon, QStringLiteral("secret"));
        });
    };
    const struct
    {
        const char *What;
        const char *Window;
        test::THarnessSetup Setup;
        std::function<void()> Before;
    } cases[] = {
        {"the first start's administrator", "qorv::TFormNewUser", firstStart, {}},
        {"the logon", "qorv::TFormTovraLogon", test::BossAtTheLogon(), {}},
        {"the password to change at logon", "qorv::TFormChangePassword", test::BossAtTheLogon(true), logOn},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        bool walked = false;
        OnWindowOf(QLatin1String(c.Window), [&walked](QWidget *Window) {
            walked = true;
            WalkAndLeave(*Window);
            if (Window->isVisible())
                Window->close();
        });
        if (c.Before)
            c.Before();
        test::TMainWindowHarness harness(c.Setup);
        EXPECT_TRUE(walked);
        EXPECT_FALSE(harness.Active);
    }
}

} // namespace
} // namespace qorv
