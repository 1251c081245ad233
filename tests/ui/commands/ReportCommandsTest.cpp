// The main window's report operations: the data-file checks, the messages (at once or after the
// command), the activity texts exactly as the log has them, and the system reports behind the
// waiting window.
#include <gtest/gtest.h>

#include "QStringPrinter.h"
#include "TovraPanelFixture.h"
#include "ui/ScriptedPrompter.h"
#include "ui/commands/ReportCommands.h"

namespace qorv {
namespace {

// A panel that only records which report it was asked for.
class TReportingPanel : public TPanelBase
{
public:
    QString Name = QStringLiteral("PANEL1");
    // One entry for each print call, the report's word and then the argument it was given. For a
    // difference report that argument is the panel's name; for the others it is a file path.
    QStringList Printed;
    // The answer of PrintRELReport. The call is recorded before the answer is given, so Printed
    // shows it even when the answer is false.
    bool HasReleasingDevices = true;
    QString GetPanelName() override { return Name; }
    bool Rename(const QString &, const QString &) override { return false; }
    bool LoadFromFile(const QString &) override { return false; }
    bool Save() override { return true; }
    bool SaveAs(const QString &) override { return true; }
    void PrintHistoryReport(const QString &File) override { Printed << "History " + File; }
    void PrintPanelReport(const QString &File) override { Printed << "Panel " + File; }
    bool PrintRELReport(const QString &File) override
    {
        Printed << "REL " + File;
        return HasReleasingDevices;
    }
    void PrintStatusReport(const QString &File) override { Printed << "Status " + File; }
    void PrintDiffReport(const QString &Name) override { Printed << "Diff " + Name; }
    void PrintWalkTestReport(const QString &File) override { Printed << "WalkTest " + File; }
    void PrintDeviceStatusReport(const QString &File) override { Printed << "DeviceStatus " + File; }
    void PrintSensitivityReport(const QString &File) override { Printed << "Sensitivity " + File; }
    void PrintDialerReport(const QString &File) override { Printed << "Dialer " + File; }
};

// One object plays both the host and the busy notice, so that saves, waiting window and cursor
// changes land in the single list Calls and their order can be checked.
class TRecordingReportHost : public IReportCommandsHost, public IBusyNotice
{
public:
    TPanelBase *Panel = nullptr;
    TTovraPanel *Read = nullptr;
    QString Caption = QStringLiteral("PANEL1");
    // Keeps the messages shown at once, read through Texts(), apart from those put off until after
    // the command, which are in Later.
    TScriptedPrompter Told;
    QStringList Activities, Calls;
    // The read copy comes first as the actual side and the current panel second as the expected
    // side.
    std::pair<TTovraPanel *, TTovraPanel *> Difference{nullptr, nullptr};

    TPanelBase *CurrentPanel() override { return Panel; }
    TTovraPanel *ReadPanel() override { return Read; }
    QString PanelNodeCaption() override { return Caption; }
    QString OpenProjectName() override { return QStringLiteral("Demo"); }
    QString ProjectObjectName() override { return QStringLiteral("Demo Object"); }
    QString ProjectDataFile() override { return QStringLiteral("/p/Project.XML"); }
    void SaveProject() override { Calls << "save"; }
    void AddActivity(const QString &Text) override { Activities << Text; }
    bool PanelWasRead() override { return WasRead; }
    // True unless a test says otherwise, so the check for a panel that was never read stays out of
    // the way of the other tests.
    bool WasRead = true;
    void SetDifferenceInputs(TTovraPanel *Actual, TTovraPanel *Expected) override { Difference = {Actual, Expected}; }
    void ShowWaitingNotice() override { Calls << "wait"; }
    void CloseWaitingNotice() override { Calls << "close"; }
    void SetBusyCursor() override { Calls << "busy"; }
    void RestoreCursor() override { Calls << "arrow"; }
};

// Puts the commands in front of a recording host and a recording panel, with the fixture's
// temporary folder for the data files. Tests create or leave out files with Touch, run a command,
// then compare messages, print calls and activities.
class ReportCommandsTest : public test::TovraPanelFixture
{
protected:
    void SetUp() override
    {
        // The base class has to prepare the folder and the report recorder before a test uses
        // them.
        TovraPanelFixture::SetUp();
        Host.Panel = &Panel;
    }
    QString Folder() const { return Dir.path() + "/"; }
    // The content does not matter: the commands under test only ask whether the file exists, and
    // the recording panel never opens it.
    void Touch(const QString &Name) { Write(Folder() + Name, "x"); }

    TReportingPanel Panel;
    TRecordingReportHost Host;
    // Declared after Host because its constructor is given Host and Host.Told, and members are
    // built in the order of their declaration. Host is passed twice, once for each interface it
    // plays.
    TReportCommands Commands{Host, Host.Told, Host, QStringLiteral("/app/Users.XML"), QStringLiteral("/app/Activity.XML")};
};

// One report that depends on a data file named after the node: the command, the file's extension,
// the word the panel records, and the texts expected without and with the file.
struct TNodeFileCase
{
    void (TReportCommands::*Run)();
    const char *Extension;
    const char *Printed;
    const char *Missing;
    const char *Activity;
};

TEST_F(ReportCommandsTest, NodeFileReportsCheckTheirFileFirst)
{
    const TNodeFileCase cases[] = {
        {&TReportCommands::ReportHistory, ".HST", "History", "NODE history file not found!", "History Report: Demo\\NODE"},
        {&TReportCommands::ReportWalkTest, ".WAT", "WalkTest", "NODE walk test file not found!",
         "Walk Test Report: Demo\\NODE"},
        {&TReportCommands::ReportSensitivity, ".SEN", "Sensitivity", "NODE Device Sensitivity file not found!",
         "Device Sensitivity Report: Demo\\NODE"},
        {&TReportCommands::ReportDeviceStatus, ".ADS", "DeviceStatus", "NODE Device Status file not found!",
         "Device Status Report: Demo\\NODE"},
    };
    Host.Caption = QStringLiteral("NODE"); // the node's caption names the file, not the panel's name
    for (const TNodeFileCase &c : cases) {
        SCOPED_TRACE(c.Extension);
        // Host and Panel live through the whole loop, so whatever the previous report left must be
        // cleared first.
        Host.Told.Prompts.clear();
        Host.Activities.clear();
        Panel.Printed.clear();
        (Commands.*c.Run)();
        // First run, with no file: one message, and neither a print call nor an activity.
        EXPECT_EQ(Host.Told.Texts(), QStringList{c.Missing});
        EXPECT_TRUE(Host.Activities.isEmpty());
        EXPECT_TRUE(Panel.Printed.isEmpty());

        Host.Told.Prompts.clear();
        // Each report has its own extension, so a file made here cannot satisfy a later case.
        Touch(QStringLiteral("NODE") + c.Extension);
        (Commands.*c.Run)();
        EXPECT_TRUE(Host.Told.Texts().isEmpty());
        EXPECT_EQ(Panel.Printed, QStringList{QLatin1String(c.Printed) + " " + Folder() + "NODE" + c.Extension});
        EXPECT_EQ(Host.Activities, QStringList{c.Activity});
    }
}

TEST_F(ReportCommandsTest, PanelDocumentReportsKeepTheirBlanks)
{
    // No file was created for this test, and still all three are printed without a message: these
    // reports do not check for the panel's document themselves.
    Commands.ReportConfiguration();
    Commands.ReportReleasing();
    Commands.ReportDialer();
    const QString xml = Folder() + "PANEL1.XML";
    EXPECT_EQ(Panel.Printed, (QStringList{"Panel " + xml, "REL " + xml, "Dialer " + xml}));
    // The log texts are compared to the letter: two blanks after the colon in the first two, and
    // no colon at all in the dialer's.
    EXPECT_EQ(Host.Activities, (QStringList{"Configuration Report:  Demo\\PANEL1", "REL Report:  Demo\\PANEL1",
                                            "Dialer Report Demo\\PANEL1"}));
    EXPECT_TRUE(Host.Told.Texts().isEmpty());
}

TEST_F(ReportCommandsTest, AReleasingReportNotShownIsNotLogged)
{
    Panel.HasReleasingDevices = false;
    Commands.ReportReleasing();
    // The panel was asked; it is its answer of false that keeps the activity out of the log.
    EXPECT_EQ(Panel.Printed, QStringList{"REL " + Folder() + "PANEL1.XML"});
    EXPECT_TRUE(Host.Activities.isEmpty());
}

TEST_F(ReportCommandsTest, MissingStatusFileIsSaidAfterTheCommand)
{
    Commands.ReportStatus();
    // Nothing is shown while the command runs; the text waits in Later instead, unlike the reports
    // that speak at once.
    EXPECT_TRUE(Host.Told.Texts().isEmpty());
    EXPECT_EQ(Host.Told.Later, QStringList{"PANEL1 status file not found!"});
    EXPECT_TRUE(Host.Activities.isEmpty());

    Touch("PANEL1.STA");
    // Later still holds the first run's message, so this second run is judged by the print call
    // and the activity alone.
    Commands.ReportStatus();
    EXPECT_EQ(Panel.Printed, QStringList{"Status " + Folder() + "PANEL1.STA"});
    EXPECT_EQ(Host.Activities, QStringList{"Status Report: Demo\\PANEL1"});
}

TEST_F(ReportCommandsTest, ConventionalDifferenceNeedsItsOriginalCopy)
{
    // The message names the file that is missing and what makes it.
    Commands.ReportDifference();
    // The panel's document is checked before the original copy, so with both files gone only the
    // first is named.
    EXPECT_EQ(Host.Told.Texts(), QStringList{Folder() + "PANEL1.XML File not found"});
    Host.Told.Prompts.clear();
    Touch("PANEL1.XML");
    Commands.ReportDifference();
    EXPECT_EQ(Host.Told.Texts(), QStringList{Folder() + "PANEL1.ORG not found. A Read from Panel makes it."});
    EXPECT_TRUE(Host.Activities.isEmpty());
    EXPECT_TRUE(Panel.Printed.isEmpty());

    Host.Told.Prompts.clear();
    Touch("PANEL1.ORG");
    Commands.ReportDifference();
    EXPECT_TRUE(Host.Told.Texts().isEmpty());
    // Once both files are there, the panel gets its bare name, not a path.
    EXPECT_EQ(Panel.Printed, QStringList{"Diff PANEL1"});
    EXPECT_EQ(Host.Activities, QStringList{"Difference Report Demo\\PANEL1"});
}

TEST_F(ReportCommandsTest, AddressableDifferenceComparesTheReadCopyWithThePanel)
{
    // Two separate objects of the same model and name, so the checks below can tell by address
    // which one was handed over as which side.
    auto panel = OpenModel(TPanelType::RuvoA, QStringLiteral("PANEL1"));
    auto read = OpenModel(TPanelType::RuvoA, QStringLiteral("PANEL1"));
    // Replaces the recording panel from SetUp, since the addressable way of comparing depends on
    // the kind of the current panel.
    Host.Panel = panel.get();
    Host.Read = read.get();
    Touch("PANEL1.ORG"); // a conventional copy does not count
    Commands.ReportDifference();
    // This kind of panel is compared through its .ACT file; the .ORG that would satisfy a
    // conventional one makes no difference.
    EXPECT_EQ(Host.Told.Texts(), QStringList{Folder() + "PANEL1.ACT not found. A Read from Panel makes it."});

    // The copy written when the panel was added is no read.
    Host.Told.Prompts.clear();
    Touch("PANEL1.ACT");
    Host.WasRead = false;
    Commands.ReportDifference();
    EXPECT_EQ(Host.Told.Texts(),
              QStringList{"PANEL1 has not been read from its panel. A Read from Panel makes the copy to compare with."});
    // Neither refusal so far, for the missing file or for the panel that was not read, has reached
    // the preview.
    EXPECT_TRUE(Reports.Previews.empty());

    Host.Told.Prompts.clear();
    Host.WasRead = true;
    Commands.ReportDifference();
    EXPECT_TRUE(Host.Told.Texts().isEmpty());
    // Both panels must be handed over in this order; swapped, the report would show the read
    // values as the expected ones.
    EXPECT_EQ(Host.Difference.first, read.get());
    EXPECT_EQ(Host.Difference.second, panel.get());
    // Stops before the preview is indexed if none was recorded.
    ASSERT_EQ(Reports.Previews.size(), 1u);
    EXPECT_EQ(Reports.Previews[0].Kind, TReportKind::TovraDiff);
    EXPECT_EQ(Reports.Previews[0].DataFile, QStringLiteral("PANEL1"));
    EXPECT_EQ(Host.Activities, QStringList{"Difference Report Demo\\PANEL1"});
}

TEST_F(ReportCommandsTest, PanelReportsDoNothingWithoutACurrentPanel)
{
    Host.Panel = nullptr;
    // Runs the nine panel reports through member pointers. Each has to return before it uses the
    // panel, because CurrentPanel() gives null here.
    for (auto run : {&TReportCommands::ReportHistory, &TReportCommands::ReportConfiguration,
                     &TReportCommands::ReportReleasing, &TReportCommands::ReportDialer, &TReportCommands::ReportStatus,
                     &TReportCommands::ReportDifference, &TReportCommands::ReportWalkTest,
                     &TReportCommands::ReportSensitivity, &TReportCommands::ReportDeviceStatus})
        (Commands.*run)();
    // The commands stay silent: no message at once, none later, and nothing in the log.
    EXPECT_TRUE(Host.Told.Texts().isEmpty());
    EXPECT_TRUE(Host.Told.Later.isEmpty());
    EXPECT_TRUE(Host.Activities.isEmpty());
}

TEST_F(ReportCommandsTest, ProjectReportSavesFirstAndShowsBehindTheWaitingWindow)
{
    Commands.ReportProject();
    ASSERT_EQ(Reports.Previews.size(), 1u);
    EXPECT_EQ(Reports.Previews[0].Kind, TReportKind::Project);
    // The path is the one the host gives as the project's data file. The save comes first so that
    // the report reads the current state from it.
    EXPECT_EQ(Reports.Previews[0].DataFile, QStringLiteral("/p/Project.XML"));
    // Saved, waiting, then closed by the ready callback (and once more on the way out).
    EXPECT_EQ(Host.Calls, (QStringList{"save", "wait", "close", "close"}));
    EXPECT_EQ(Host.Activities, QStringList{"Project Report: Demo Object"});
}

TEST_F(ReportCommandsTest, FailingProjectReportIsSaidAndStillLogged)
{
    // Makes the fixture's report recorder fail instead of recording a preview.
    Reports.Fail = true;
    Commands.ReportProject();
    // The project report catches the failure itself and shows its text, prefixed with the name of
    // the report.
    EXPECT_EQ(Host.Told.Texts(), QStringList{"ReportProject report failed"});
    EXPECT_EQ(Host.Calls.last(), QStringLiteral("close"));
    // The activity is written whether or not the report could be shown.
    EXPECT_EQ(Host.Activities, QStringList{"Project Report: Demo Object"});
}

TEST_F(ReportCommandsTest, UserAndActivityReportsReadTheirFiles)
{
    Commands.ReportUsers();
    Commands.ReportActivity();
    ASSERT_EQ(Reports.Previews.size(), 2u);
    EXPECT_EQ(Reports.Previews[0].Kind, TReportKind::User);
    // Both paths are the ones given to the constructor of Commands, in the order users, then
    // activity.
    EXPECT_EQ(Reports.Previews[0].DataFile, QStringLiteral("/app/Users.XML"));
    EXPECT_EQ(Reports.Previews[1].Kind, TReportKind::Activity);
    EXPECT_EQ(Reports.Previews[1].DataFile, QStringLiteral("/app/Activity.XML"));
    EXPECT_EQ(Host.Activities, (QStringList{"User Report", "Activity Report"}));
    // The arrow is back before the preview; the waiting window is gone after it.
    EXPECT_EQ(Host.Calls.mid(0, 5), (QStringList{"busy", "wait", "arrow", "close", "close"}));
}

TEST_F(ReportCommandsTest, FailingUserReportClosesTheWaitingWindowAndPassesTheError)
{
    Reports.Fail = true;
    // Unlike the project report, this one lets the error through, so its caller has to handle it.
    EXPECT_THROW(Commands.ReportUsers(), std::runtime_error);
    // The waiting window is closed on the way out even though the error leaves the command early.
    EXPECT_EQ(Host.Calls.last(), QStringLiteral("close"));
    // The error passes before the activity is written, so a failed user report leaves no trace in
    // the log.
    EXPECT_TRUE(Host.Activities.isEmpty());
}

} // namespace
} // namespace qorv
