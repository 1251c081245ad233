// The training mode in the real main window: entering it opens the training project in the window's
// own project store, builds the tree under "Training", activates the first panel and shows its front;
// a played macro writes the front's display lines and makes an LED blink; front controls are found by
// name; closing the training closes the project view.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QDockWidget>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

#include "ProjectWindowFixture.h"
#include "QStringPrinter.h"
#include "SavedMacro.h"
#include "TestFiles.h"
#include "foundation/controls/LomisALed.h"
#include "panels/ConvPanel.h"
#include "ui/commands/ProjectCommands.h"
#include "ui/startup/AppContext.h"
#include "ui/training/ControlFinder.h"
#include "ui/training/Training.h"
#include "ui/windows/CommandActions.h"
#include "ui/windows/MainWindowCommands.h"
#include "ui/windows/MainWindowTraining.h"
#include "ui/windows/replicas/ReplicaPageControl.h"
#include "ui/windows/replicas/ReplicaRegistry.h"

namespace qorv {
namespace {

// Lays a training project and a macro file on disk, drives the main window into training through
// its menu action, then checks what the window, the front and the macro file hold. SetUp writes
// the project with the fixture's own store, while the window later reads it back into another one.
// A test first saves a macro to MacroPath, then triggers the action, whose file picker is replaced
// by one that answers that same path. From there the tests play commands, click front controls or
// close the training. Recorded clicks are checked by reading the macro file again, so the file is
// both input and result.
class MainWindowTrainingMode : public test::TProjectWindowFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Harness.Active);
        // The training project: two panels, each in a region of its own, the KelmA panel first.
        Folder = StartedTovraFiles().TrainingDir();
        ASSERT_TRUE(QDir().mkpath(Folder));
        // The folder and the file name are joined without a separator, so TrainingDir() has to end
        // in one; the expected message of the missing project test relies on the same form.
        const QString xml = Folder + QStringLiteral("Project.xml");
        WriteTextFileIfMissing(xml, DefaultProjectXml(QStringLiteral("P"), QStringLiteral("01_00_00")));
        ASSERT_TRUE(Project.OpenProjectFile(xml));
        Project.SetFolder(Folder);
        Project.SetUser(&User);
        // The type and the place of this panel matter: the tests expect PANEL1 to be selected on
        // entry and look up KelmA control names on its front.
        AddPanel(TPanelType::KelmA, QStringLiteral("PANEL1"));
        AddPanel(TPanelType::RuvoA, QStringLiteral("PANEL2"));
        MacroPath = StartedTovraFiles().TrainingMacroPath(QStringLiteral("Demo"));
    }

    TMainWindowTraining &Training() { return Harness.Window().Training(); }
    TTrainingController &Controller() { return Training().Controller(); }

    // Existing Macro with the file picker answering the macro.
    void TriggerExistingMacro()
    {
        // MacroPath is read when the picker runs, not when it is set. Returning true with Path
        // filled stands for a user who chose a file.
        Controller().PickFile = [this](const QString &, const QString &, const QString &, const QString &, QString &Path) {
            Path = MacroPath;
            return true;
        };
        // Goes through the window's named action rather than calling the controller, so the wiring
        // of the menu command is tested too. Nothing is asserted here, which lets the failure test
        // use this helper.
        TCommandActions::Of(Harness.Window()).Action(QStringLiteral("mnuExistingMacro")).trigger();
    }
    void OpenExistingMacro()
    {
        TriggerExistingMacro();
        // A fatal assertion leaves just this helper, not the test that called it.
        ASSERT_TRUE(Controller().Training());
    }

    // Takes tuples of command name, control name and values. An empty list saves a macro without
    // commands, which is enough for entering the training.
    void WriteMacro(const std::vector<std::tuple<QString, QString, QStringList>> &Commands)
    {
        TTraining macro;
        macro.New(MacroPath);
        for (const auto &[name, control, values] : Commands) {
            // The current count is the index after the last command, so commands keep the order of
            // the list: the first goes in at 0, the second at 1. The values of a command are added
            // at that same index.
            const int at = macro.CommandCount();
            macro.InsertCommand(at, name, control);
            for (const QString &value : values)
                macro.AddParam(at, QStringLiteral("Param"), value);
        }
        macro.Save();
    }

    QWidget *Control(const QString &Name) { return View().Replicas().Control(Name); }

    QString MacroPath;
};

TEST_F(MainWindowTrainingMode, EnteringOpensTheTrainingProjectAndShowsTheFirstPanelsFront)
{
    WriteMacro({});
    OpenExistingMacro();

    // The store asked here is the window's, not the fixture's Project that wrote the files in
    // SetUp.
    TPropProject &store = *Harness.Window().Context().Project();
    EXPECT_EQ(store.Folder(), StartedTovraFiles().TrainingDir());
    EXPECT_EQ(Harness.Window().Commands()->Commands().OpenProjectName(), StartedTovraFiles().TrainingDir());
    const QModelIndex root = Model().index(0, 0);
    EXPECT_EQ(root.data().toString(), QStringLiteral("Training"));
    EXPECT_EQ(Model().rowCount(root), 2);
    EXPECT_EQ(View().SelectedNode(), PanelNode(QStringLiteral("PANEL1")));
    auto *panel = dynamic_cast<TPanelKelmA *>(View().Panels().CurrentPanel());
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->GetPanelName(), QStringLiteral("PANEL1"));

    TReplicaPageControl *front = View().Replicas().Page(QStringLiteral("pcKelmA"));
    EXPECT_TRUE(front->isVisible());
    EXPECT_EQ(Training().CurrentFront(), front);
    // Display lines are counted from 1, matching the digit at the end of the label names.
    EXPECT_EQ(Training().DisplayLine(1), Control(QStringLiteral("fcLabelKelmADisplay1")));
    EXPECT_EQ(Training().DisplayLine(2), Control(QStringLiteral("fcLabelKelmADisplay2")));
    EXPECT_TRUE(Harness.Window().findChild<QDockWidget *>(QStringLiteral("dockProjViewer"))->isVisible());
    EXPECT_FALSE(Inspector().isVisible());
    EXPECT_FALSE(Harness.Window().findChild<QWidget *>(QStringLiteral("imgModem"))->isVisible());
    QLabel *narrator = Harness.Window().findChild<QLabel *>(QStringLiteral("imgNarrator"));
    ASSERT_TRUE(narrator);
    EXPECT_TRUE(narrator->isVisible());
    EXPECT_TRUE(Controller().Recorder());
    // Recording is already on after entry, so the click tests below need not switch it on.
    EXPECT_TRUE(Controller().MacroRecording);
    EXPECT_TRUE(Harness.Prompter.Texts().isEmpty()) << Harness.Prompter.Texts().join('\n').toStdString();
}

TEST_F(MainWindowTrainingMode, APlayedMacroWritesTheDisplayLinesAndBlinksAnLed)
{
    WriteMacro({{QStringLiteral("DisplayLine1"), QStringLiteral("fcLabelKelmADisplay1"), {QStringLiteral("FIRE ALARM")}},
                {QStringLiteral("DisplayLine2"), QStringLiteral("fcLabelKelmADisplay2"), {QStringLiteral("ZONE 2")}},
                {QStringLiteral("Blink"), QStringLiteral("LEDKelmAIDC2Alarm"), {QStringLiteral("true")}}});
    OpenExistingMacro();
    auto *led = qobject_cast<TLomisALed *>(Control(QStringLiteral("LEDKelmAIDC2Alarm")));
    ASSERT_TRUE(led);
    // Checked before playing, so that the blinking seen afterwards can only come from the macro.
    ASSERT_FALSE(led->Blink());

    Controller().Training()->Play(MacroPath, 0);

    EXPECT_EQ(qobject_cast<QLabel *>(Control(QStringLiteral("fcLabelKelmADisplay1")))->text(), QStringLiteral("FIRE ALARM"));
    EXPECT_EQ(qobject_cast<QLabel *>(Control(QStringLiteral("fcLabelKelmADisplay2")))->text(), QStringLiteral("ZONE 2"));
    EXPECT_TRUE(led->Blink());
    EXPECT_TRUE(Harness.Prompter.Texts().isEmpty()) << Harness.Prompter.Texts().join('\n').toStdString();
}

TEST_F(MainWindowTrainingMode, FrontControlsAreFoundByNameInPanelsOfTheSheets)
{
    WriteMacro({});
    OpenExistingMacro();
    QTabWidget *front = Training().CurrentFront();
    ASSERT_TRUE(front);
    // The finder is given the pages of the front, not the tab widget itself.
    QList<QObject *> sheets;
    for (int i = 0; i < front->count(); ++i)
        sheets << front->widget(i);
    // The button lies in a zone frame inside the zones frame of the sheet's background.
    EXPECT_EQ(FindFrontControl(sheets, QStringLiteral("fcbtnkelmaidc2disable")), Control(QStringLiteral("fcBtnKelmAIDC2Disable")));
    // This name is all capitals and the one before all lower case, yet both find their control:
    // the lookup ignores case.
    EXPECT_EQ(FindFrontControl(sheets, QStringLiteral("LEDKELMAIDC1ALARM")), Control(QStringLiteral("LEDKelmAIDC1Alarm")));
    EXPECT_EQ(FindFrontControl(sheets, QStringLiteral("fcBtnKelmAIDC99Disable")), nullptr);
}

TEST_F(MainWindowTrainingMode, ClicksOnTheDisplayLinesAreRecordedWhileRecording)
{
    WriteMacro({});
    OpenExistingMacro();
    // The answer must be queued before the click, because the text is asked for while the click is
    // handled. It ends up as the value of Message in the saved command.
    Harness.Prompter.Inputs << QStringLiteral("HELLO");
    QTest::mouseClick(Control(QStringLiteral("fcLabelKelmADisplay2")), Qt::LeftButton);
    EXPECT_EQ(test::SavedMacroCommands(MacroPath), QStringList({QStringLiteral("DisplayLine2|fcLabelKelmADisplay2|Message=HELLO")}));
}

TEST_F(MainWindowTrainingMode, ClicksOnFrontButtonsAndLedsAreRecordedAndDoNothingElse)
{
    WriteMacro({});
    OpenExistingMacro();
    auto *led = qobject_cast<TLomisALed *>(Control(QStringLiteral("LEDKelmAIDC1Alarm")));
    ASSERT_TRUE(led);
    QTest::mouseClick(Control(QStringLiteral("fcBtnKelmAIDC2Disable")), Qt::LeftButton);
    QTest::mouseClick(led, Qt::LeftButton);
    // A saved command reads as name, control and parameter, parted by bars, in the order of the
    // clicks.
    EXPECT_EQ(test::SavedMacroCommands(MacroPath),
              QStringList({QStringLiteral("PressButton|fcBtnKelmAIDC2Disable|Caption=D"),
                           QStringLiteral("Blink|LEDKelmAIDC1Alarm|LEDKelmAIDC1Alarm=True")}));
    // The click was recorded as a Blink command, but the LED itself must not start blinking.
    EXPECT_FALSE(led->Blink());
    EXPECT_TRUE(Harness.Prompter.Texts().isEmpty()) << Harness.Prompter.Texts().join('\n').toStdString();
}

TEST_F(MainWindowTrainingMode, ClicksOnTheFrontsAreNotRecordedWithRecordingOff)
{
    WriteMacro({});
    OpenExistingMacro();
    Controller().MacroRecording = false;
    QTest::mouseClick(Control(QStringLiteral("fcBtnKelmAIDC2Disable")), Qt::LeftButton);
    QTest::mouseClick(Control(QStringLiteral("LEDKelmAIDC1Alarm")), Qt::LeftButton);
    EXPECT_TRUE(test::SavedMacroCommands(MacroPath).isEmpty());
    // The file and the macro in memory are checked apart, since a command could be added without
    // being saved.
    EXPECT_EQ(Controller().Training()->CommandCount(), 0);
}

TEST_F(MainWindowTrainingMode, TheMapButtonRunsTheDeviceMapCommand)
{
    WriteMacro({});
    OpenExistingMacro();
    // The map button is used with an addressable panel current, and PANEL1 is a conventional one.
    Select(QStringLiteral("PANEL2"));
    ASSERT_TRUE(View().Panels().CurrentTovraPanel());
    auto *map = qobject_cast<QAbstractButton *>(Control(QStringLiteral("fcBtnTovraDevicesMap")));
    ASSERT_TRUE(map);
    map->click();
    // The harness plugs in no map window: the command says so.
    ASSERT_FALSE(Harness.Prompter.Texts().isEmpty());
    EXPECT_EQ(Harness.Prompter.Texts().last(), QStringLiteral("The loop map is not available yet"));
}

TEST_F(MainWindowTrainingMode, ClosingTheTrainingClosesTheProjectView)
{
    WriteMacro({});
    OpenExistingMacro();
    // Makes sure there is a front to lose, or the null check after closing would prove nothing.
    ASSERT_TRUE(Training().CurrentFront());

    Controller().Training()->Close();

    EXPECT_FALSE(Harness.Window().findChild<QDockWidget *>(QStringLiteral("dockProjViewer"))->isVisible());
    EXPECT_FALSE(View().Replicas().Page(QStringLiteral("pcKelmA"))->isVisible());
    EXPECT_EQ(View().Panels().CurrentPanel(), nullptr);
    EXPECT_EQ(Training().CurrentFront(), nullptr);
    EXPECT_FALSE(Controller().Recorder());
    EXPECT_FALSE(Controller().MacroRecording);
}

TEST_F(MainWindowTrainingMode, ThePanelOfTheProjectLeftBehindKeepsItsChanges)
{
    // MacroPath was set in SetUp, so the macro stays with the training files although another
    // project is opened next.
    WriteMacro({});
    OpenProject({{TPanelType::KelmA, QStringLiteral("PANELX")}});
    Select(QStringLiteral("PANELX"));
    TPanelBase *panel = View().Panels().CurrentPanel();
    ASSERT_TRUE(panel);
    // The change is made in memory and the test never saves it; entering the training has to write
    // it out.
    panel->Banner().SetPropText(QStringLiteral("Line_1"), QStringLiteral("CHANGED BEFORE TRAINING"));
    const QString projectFolder = Folder;
    // The window's own store again, as the project commands leave it.
    TPropProject &store = *Harness.Window().Context().Project();
    // The workspace and the file paths must be switched to the same store, the one the training is
    // about to open its project in.
    View().Workspace().SetProject(&store);
    TovraFiles->SetProject(&store);

    OpenExistingMacro();

    QStringList saved;
    // Looks through the files whose names start with PANELX for the text, so the test does not
    // depend on which of them holds the banner. One hit is enough.
    for (const QString &name : QDir(projectFolder).entryList({QStringLiteral("PANELX*")}, QDir::Files))
        if (test::ReadBytes(projectFolder + name).contains("CHANGED BEFORE TRAINING"))
            saved << name;
    EXPECT_FALSE(saved.isEmpty());
    EXPECT_EQ(View().Panels().CurrentPanel()->GetPanelName(), QStringLiteral("PANEL1"));
}

TEST_F(MainWindowTrainingMode, AMissingTrainingProjectIsReportedAndNothingIsShown)
{
    ASSERT_TRUE(QFile::remove(Folder + QStringLiteral("Project.xml")));
    WriteMacro({});
    // OpenExistingMacro would fail here, as it asserts that a training was started.
    TriggerExistingMacro();
    ASSERT_FALSE(Harness.Prompter.Texts().isEmpty());
    EXPECT_EQ(Harness.Prompter.Texts().last(),
              QStringLiteral("Cannot open the training project: ") + StartedTovraFiles().TrainingDir() + QStringLiteral("Project.xml"));
    EXPECT_FALSE(Controller().Recorder());
    EXPECT_EQ(Training().CurrentFront(), nullptr);
}

} // namespace
} // namespace qorv
