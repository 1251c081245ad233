// Project validation: the findings of each Event_Notification mode with their exact texts, the
// installation findings against the loop-mapping copy, the results document and the write gate.
#include "MappingFixture.h"
#include "PanelFixture.h"
#include "QStringPrinter.h"

#include "diagnostics/mapping/MappingInfo.h"
#include "diagnostics/mapping/ShortAddresses.h"
#include "documents/IProjectValidation.h"
#include "foundation/BuiltinFiles.h"
#include "foundation/Exception.h"
#include "panels/PropDetector.h"
#include "reports/validation/ValidateProject.h"
#include "reports/validation/ValidationCaptions.h"
#include "reports/validation/ValidationTables.h"

#include <QFile>
#include <QFileInfo>

namespace qorv::test {

namespace {

// Sets up a panel with known correlations, runs the validation rules on it and reads the findings
// back from the results file. A test picks the notification mode, places its inputs and calls Run,
// which returns the stored records in order. NAC 1 is the one left to be reported until a test
// sets its correlation. The panel services point to recording doubles while a test runs, so
// previews, messages and questions can be checked without a window.
class ValidateProjectTest : public MappingFixture
{
protected:
    ValidateProjectTest()
    {
        // The copy has to be taken before the first service is replaced, because the destructor
        // puts it back.
        Saved = PanelServices();
        Reports.Ui = &Ui;
        PanelServices().Ui = &Ui;
        PanelServices().Prompter = &Ui;
        PanelServices().Reports = &Reports;
        PanelServices().CurrentProjectName = [] { return QStringLiteral("Project X"); };
        // Every NAC but the first drives correlation 1, so that the first is the one reported.
        for (int n = 2; n <= Panel().NACZoneCount(); ++n)
            Panel().TovraNACZoneAt(n).SetCorrelation_OUT("1");
    }
    // The body runs before the members are destroyed, so the services stop pointing at Ui and
    // Reports while both still exist.
    ~ValidateProjectTest() override { PanelServices() = Saved; }

    void Mode(TEventNotification Mode) { Panel().Panel().SetEvent_Notification(Mode); }

    TPropDevice &Input(int Address, const QString &In1, qint64 Zone = 0)
    {
        // The device goes on loop 1. Zone is a bit mask and not a zone number: 1 is zone 1, 2 is
        // zone 2, 4 is zone 3, 8 is zone 4, and 0 is no zone. A correlation of "0" means that none
        // is set.
        TPropDevice &device = Detector(1, Address);
        device.SetDevice_Type(TDeviceTypes::dtSmoke);
        device.SetCorrelation_IN1(In1);
        device.SetZone(Zone);
        return device;
    }

    // The .VAL records as "code|description".
    QStringList Records()
    {
        QStringList records;
        // Reads the file and not the validator, so a test sees only what was written to disk.
        const auto root = IProjectValidation::LoadProjectValidation(Project.Files().PanelValidationPath("P1"));
        for (int i = 0; i < root.Count(); ++i)
            records << root.item(i).ErrorType() + "|" + root.item(i).Description();
        return records;
    }

    QStringList Run(TTovraPanel *Copy = nullptr)
    {
        // With a null copy the installation findings 7 and 8 are not looked for. Each run replaces
        // the earlier records, so a test may run twice and compare.
        ValidateProject(&Panel(), Copy);
        return Records();
    }

    TPanelServices Saved;
    TRecordingUi Ui;
    TRecordingReports Reports;
};

TEST(ValidationTables, TypeSetsAndTexts)
{
    // A name is no guide to the sets: dtCO_Alarm is not an input while dtSmokeHeat_CO_Alarm is,
    // and dtWaterFlow_NoDelay is not while dtWater_Flow_Retard is. No type listed here is in both
    // sets, and several are in neither.
    const struct
    {
        TDeviceTypes Type;
        bool Input, Output;
    } types[] = {
        {TDeviceTypes::dtZone_Monitor, false, false},
        {TDeviceTypes::dtSmoke, true, false},
        {TDeviceTypes::dtDuct_Alarm, true, false},
        {TDeviceTypes::dtDuct_Supervisory_Latching, false, false},
        {TDeviceTypes::dtPull_Station, true, false},
        {TDeviceTypes::dtWater_Flow_Retard, true, false},
        {TDeviceTypes::dtAlarm, true, false},
        {TDeviceTypes::dtWater_Flow_Class_A, true, false},
        {TDeviceTypes::dtSupervisory_Latching_Class_A, false, false},
        {TDeviceTypes::dtSupervised_Output_Class_A, false, false},
        {TDeviceTypes::dtContinuous_Non_Silenceable_Class_A, false, true},
        {TDeviceTypes::dtCity_Tie, false, true},
        {TDeviceTypes::dtPrinter_Supervised, false, false},
        {TDeviceTypes::dtContinuous_Non_Silenceable_Latched, false, true},
        {TDeviceTypes::dtSupervised_Outputs_Latched, false, false},
        {TDeviceTypes::dtContinuous_Non_Silenceable_Latched_Class_A, false, true},
        {TDeviceTypes::dtHeat_Smoke_Alarm, true, false},
        {TDeviceTypes::dtHeat_Supv_Smoke_Non_Latching, true, false},
        {TDeviceTypes::dtCO_Alarm, false, false},
        {TDeviceTypes::dtSmokeHeat_CO_Alarm, true, false},
        {TDeviceTypes::dtHeat_ROR_CO_Monitor_Non_Latching, true, false},
        {TDeviceTypes::dtWaterFlow_NoDelay, false, false},
        {TDeviceTypes::dtSmoke_Verified_COAlarm, true, false},
        {TDeviceTypes::dtSmoke_Verified_COMonitorNonLatch, true, false},
    };
    for (const auto &t : types) {
        EXPECT_EQ(IsAlarmInputType(t.Type), t.Input) << EnumName(t.Type).toStdString();
        EXPECT_EQ(IsSignalingOutputType(t.Type), t.Output) << EnumName(t.Type).toStdString();
    }
    EXPECT_EQ(Ord(TDeviceTypes::dtSmoke_Verified_COMonitorNonLatch), 146);
    EXPECT_EQ(FindingText(7), "is configured but not installed.");
    // Codes 0 to 8 have a sentence. Code 9 gives an empty optional, which shows up in a record as
    // "No definition".
    EXPECT_FALSE(FindingText(9));

    // Every text a finding, the gate or the report shows can be translated by a language file.
    QFile file(QStringLiteral(QORV_DATA_DIR "/lang/DisplayTexts.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList catalogue = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    QStringList texts = {"Device at address", "on loop", "Alarm Zone", "NAC", "No definition",
                         "Project Validation Report", "Description", "Project:", "Panel Name:", "Panel Version:"};
    for (int code = 0; code <= 8; ++code)
        texts << FindingText(code).value_or(QString());
    // A box text is paragraphs joined by two carriage returns, while the catalogue is looked up
    // line by line, so each paragraph is checked by itself.
    texts << ValidationErrorsText().split("\r\r") << ValidationWarningsText().split("\r\r");
    for (const QString &text : texts)
        EXPECT_TRUE(catalogue.contains(text)) << text.toStdString();
}

TEST_F(ValidateProjectTest, DeviceMode)
{
    Mode(TEventNotification::enDevice);
    Input(12, "0");
    TPropDevice &passing = Input(13, "0004"); // shares no correlation with the driven outputs
    // NACs 2 and up drive correlation 1, which neither input has, yet they are not reported and
    // neither is device 13. Findings 0 and 4 fall only on the input at "0" and on NAC 1, which was
    // given no correlation.
    EXPECT_EQ(Run(), QStringList({
                         "0|Device at address 12 on loop 1 does not activate any signaling output. (See correlations)",
                         "4|NAC 1 is not activated by any alarm device. (See correlations)",
                     }));
    // The list was set as "0004"; after the run both the property and the stored element read "4".
    EXPECT_EQ(passing.Correlation_IN1(), "4");
    EXPECT_EQ(Panel().Devices().ElementOf(passing).GetText("CorrelationIN1"), "4");
    ASSERT_EQ(Reports.Previews.size(), 1u);
    EXPECT_EQ(Reports.Previews[0].Kind, TReportKind::ProjectValidation);
}

TEST_F(ValidateProjectTest, InMemoryTheSameFindingsAndNothingWritten)
{
    Mode(TEventNotification::enDevice);
    Input(12, "0");
    const QString results = Project.Files().PanelValidationPath("P1");
    // Removing the file first lets the later existence check prove that binding and running the
    // rules write nothing.
    QFile::remove(results);
    TValidateProject validator;
    // Bind and RunRules keep the findings in the validator, with subject and sentence apart.
    // OpenResults and SaveResults are the calls that bring in the file.
    validator.Bind(Panel());
    validator.RunRules();
    EXPECT_FALSE(QFileInfo::exists(results));
    const std::vector<TValidationFinding> &findings = validator.Findings();
    ASSERT_EQ(validator.FindingCount(), int(findings.size()));
    ASSERT_GE(findings.size(), 2u);
    EXPECT_EQ(findings[0].Code, 0);
    EXPECT_EQ(findings[0].Object, "Device at address 12 on loop 1");
    EXPECT_EQ(findings[0].Text, "does not activate any signaling output. (See correlations)");
    // The window's run records the same findings, subject and sentence joined.
    QStringList records;
    // The joining blank is left out for a finding without a subject, so that its text does not
    // begin with one.
    for (const TValidationFinding &finding : findings)
        records << QString::number(finding.Code) + "|" + finding.Object + (finding.Object.isEmpty() ? "" : " ")
                       + finding.Text;
    EXPECT_EQ(Run(), records);
}

TEST_F(ValidateProjectTest, ZoneMode)
{
    Mode(TEventNotification::enZone);
    Panel().ZoneAt(1).SetCorrelation_IN1("1"); // NAC 2 drives correlation 1: zone 1 is active
    Panel().ZoneAt(3).SetZone_Type(TTovraZoneType::szSupervisory);
    Input(12, "0");
    // Mask 2 puts all three in zone 2. The zone is reported once and not three times, and the
    // devices' own correlation 1 does not help it, because this mode looks at the correlation of
    // the zone.
    for (int address : {20, 21, 22})
        Input(address, "1", 2);
    // No finding, although its own correlation is "0": zone 1 has one set.
    Input(30, "0", 1);
    // Mask 4 is zone 3. Being supervisory does not spare that zone finding 3 in this mode.
    Input(40, "0", 4);
    EXPECT_EQ(Run(), QStringList({
                         "1|Device at address 12 on loop 1 is not assigned to an alarm zone. (See zones)",
                         "3|Alarm Zone 2 has devices, but does not activate any signaling output. (See correlations)",
                         "3|Alarm Zone 3 has devices, but does not activate any signaling output. (See correlations)",
                         "5|NAC 1 is not activated by any alarm zone. (See correlations)",
                     }));
}

TEST_F(ValidateProjectTest, ZoneDeviceMode)
{
    Mode(TEventNotification::enZoneDevice);
    Panel().ZoneAt(1).SetCorrelation_IN1("1");
    Panel().ZoneAt(3).SetZone_Type(TTovraZoneType::szSupervisory);
    Input(12, "0");
    Input(13, "0", 1);
    // Mask 8 is zone 4. The device's own correlation 2 spares it finding 2, but the zone has none
    // and draws finding 3.
    Input(14, "2", 8);
    // Mask 4 is zone 3, which does not count as an alarm zone here, so this device draws finding
    // 2. Device 13 also has "0" but passes through zone 1, whose correlation is set.
    Input(15, "0", 4); // a supervisory zone: no finding 3 in this mode
    EXPECT_EQ(Run(), QStringList({
                         "2|Device at address 12 on loop 1 does not activate a signaling output or is not assigned "
                         "to an alarm zone.",
                         "2|Device at address 15 on loop 1 does not activate a signaling output or is not assigned "
                         "to an alarm zone.",
                         "3|Alarm Zone 4 has devices, but does not activate any signaling output. (See correlations)",
                         "6|NAC 1 is not activated by any alarm device or alarm zone. (See correlations)",
                     }));
}

TEST_F(ValidateProjectTest, ClassANacsFollowersAndEmptyPanels)
{
    Mode(TEventNotification::enDevice);
    Panel().TovraNACZoneAt(1).SetCorrelation_OUT("1");
    // With NACs 1 and 2 in class A, NACs 3 and 4 can stay at "0" without drawing finding 4.
    Panel().TovraNACZoneAt(1).SetNAC_Class(TClassType::A);
    Panel().TovraNACZoneAt(2).SetNAC_Class(TClassType::A);
    Panel().TovraNACZoneAt(3).SetCorrelation_OUT("0");
    Panel().TovraNACZoneAt(4).SetCorrelation_OUT("0");
    auto &follower = static_cast<TPropDetector &>(Input(12, "0"));
    // A relay base that follows the head spares the device finding 0, even with no correlation of
    // its own.
    follower.SetBase(TWexoBaseType::Relay);
    follower.SetFollow_Option(TWexoBaseFollowOption::foFollow_Head);
    Input(13, "1");
    EXPECT_EQ(Run(), QStringList());
    // The report is previewed only when a run has findings; this one has none.
    EXPECT_TRUE(Reports.Previews.empty());
}

TEST_F(ValidateProjectTest, NoDefinitionAndTheFirstFindingWins)
{
    TValidateProject validator;
    validator.OpenResults(Panel());
    TPropDevice &device = Input(12, "0");
    // Code 9 has no sentence, so its record also leaves out the zone passed with it. Code 2 is
    // dropped because the device already has code 0, so the order of the calls decides which
    // finding stays.
    validator.AddFinding(9, &Panel().ZoneAt(1));
    validator.AddFinding(0, &device);
    validator.AddFinding(2, &device);
    validator.SaveResults();
    EXPECT_EQ(Records(), QStringList({"9|No definition",
                                      "0|Device at address 12 on loop 1 does not activate any signaling output. (See "
                                      "correlations)"}));
}

TEST_F(ValidateProjectTest, InstallationAgainstTheMappingCopy)
{
    Mode(TEventNotification::enDevice);
    // Devices are matched by serial number at first. Device 13 is found in the copy at address 60,
    // and the different address draws nothing. The serial of device 12 is not in the copy, which
    // gives finding 7, and that of device 50 is only there, which gives finding 8. Device 12 keeps
    // both 0 and 7, so a rule finding does not hold back an installation finding.
    Input(12, "0").SetSerial_Number("0100000047");
    Input(13, "1").SetSerial_Number("0100000061");
    CopyDevice(1, 60).SetSerial_Number("0100000061");
    CopyDevice(1, 50).SetSerial_Number("0100000054");
    const QStringList expected = {
        "0|Device at address 12 on loop 1 does not activate any signaling output. (See correlations)",
        "4|NAC 1 is not activated by any alarm device. (See correlations)",
        "7|Device at address 12 on loop 1 is configured but not installed.",
        "8|Device at address 50 on loop 1 is installed but not configured.",
    };
    EXPECT_EQ(Run(Copy.get()), expected);
    EXPECT_EQ(Run(), expected.mid(0, 2));
    // The two rule findings stay, and two missing plus two unknown devices bring the total to 6.
    EditionCode = 3; // by address: 12 and 13 are missing, 50 and 60 unknown
    EXPECT_EQ(Run(Copy.get()).size(), 6);
}

TEST_F(ValidateProjectTest, TheResultsDocument)
{
    EXPECT_EQ(DefaultProjectValidationXml(),
              QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<ProjectValidation>\r\n</ProjectValidation>"));
    Mode(TEventNotification::enDevice);
    Input(12, "0");
    Input(13, "1");
    EXPECT_EQ(Run().size(), 2);
    Panel().TovraNACZoneAt(1).SetCorrelation_OUT("1");
    // Index 0 is device 12, the input still at "0". Once it and NAC 1 have a correlation, the next
    // run leaves an empty document in place of the two old records.
    Panel().Devices().DeviceAt(1, 0)->SetCorrelation_IN1("1");
    EXPECT_EQ(Run(), QStringList());
    EXPECT_THROW(IProjectValidation::LoadProjectValidation(Project.Files().PanelValidationPath("none")), Exception);
    const auto root = IProjectValidation::LoadProjectValidation(Project.Files().PanelValidationPath("P1"));
    const auto record = root.Add();
    // The plain setter accepts any text, so one that is not a number is noticed only when it is
    // read as a value.
    record.SetErrorType("x");
    EXPECT_THROW(IProjectValidation::ErrorTypeValue(record), Exception);
    IProjectValidation::SetErrorTypeValue(record, 5);
    EXPECT_EQ(IProjectValidation::ErrorTypeValue(record), 5);

    // With the results file gone, printing shows the user a message that names the panel.
    QFile::remove(Project.Files().PanelValidationPath("P1"));
    Panel().PrintValidationReport();
    EXPECT_TRUE(Ui.Calls.contains("message:P1 Project Validation file not found!")) << Ui.Calls.join(',').toStdString();

    TValidationReportCaptions captions{"Project X", "other", "0"};
    AddPanelCaptions(&Panel(), captions);
    EXPECT_EQ(captions.PanelName, "P1");
    EXPECT_EQ(captions.PanelVersion, Panel().Panel().Version());
    // A null panel leaves the captions as they are, so the name filled in above stays.
    AddPanelCaptions(nullptr, captions);
    EXPECT_EQ(captions.PanelName, "P1");
}

// The gate's boxes: the refusal and the question, each kept with its kind; the question answered
// Answer.
struct TGatePrompter : TCollectingPrompter
{
    // The default answer is no, so a test has to ask for a write explicitly.
    bool Answer = false;
    // Counts questions only; a refusal shown through Information does not raise it.
    int Answers = 0;

    void Information(const QString &, const QString &Text) override { Told << "refuse:" + Text; }
    bool YesNo(const QString &, const QString &Text) override
    {
        Told << "ask:" + Text;
        ++Answers;
        return Answer;
    }
};

// The gate's entry points in the order the write command runs them; Writes counts the writes.
struct TWriteCommand
{
    // Panel, copy and prompter are references, so what a test changes between two runs, the
    // prompter's answer included, takes effect at the next Run.
    TTovraPanel &Panel;
    TTovraPanel &Copy;
    IPrompter &Prompts;
    int Writes = 0;

    bool Run()
    {
        // The gate must come before the steps that change Panel. When it returns false, no mapping
        // info has been transferred and no short address assigned.
        if (!CheckProjectBeforeWrite(&Panel, &Copy, Prompts))
            return false;
        TransferMappingInfo(Copy, Panel);
        AssignShortAddresses(Panel);
        ++Writes;
        return true;
    }
};

TEST_F(ValidateProjectTest, TheWriteGate)
{
    Mode(TEventNotification::enDevice);
    TPropDevice &device = Input(12, "0");
    device.SetSerial_Number("0100000047");
    // The copy has the same serial at the same address, so no installation finding arises and the
    // correlation findings alone decide.
    CopyDevice(1, 12).SetSerial_Number("0100000047");
    TGatePrompter prompter;
    QStringList &shown = prompter.Told;
    TWriteCommand write{Panel(), *Copy, prompter};

    // The marketplace decides how findings are treated: Canada refuses without a question, while
    // the US shows them as warnings and leaves the choice to the user.
    Panel().Panel().SetMarketplace(TCountry::Canada);
    EXPECT_FALSE(write.Run());
    EXPECT_EQ(shown, QStringList({"refuse:Input/Output Correlation Errors found in project!\r\rWriting to the Panel is "
                                  "not allowed until these errors are addressed."}));
    // The findings report is previewed even though the write was refused.
    EXPECT_EQ(Reports.Previews.size(), 1u);
    EXPECT_EQ(write.Writes, 0);
    // Still 0, which shows that the refused run stopped before short addresses were assigned.
    EXPECT_EQ(device.Short_Address(), 0);

    shown.clear();
    Panel().Panel().SetMarketplace(TCountry::US);
    EXPECT_FALSE(write.Run());
    EXPECT_EQ(shown, QStringList({"ask:Input/Output Correlation Warnings found in project.\r\rWould you like to "
                                  "continue writing to panel?"}));
    EXPECT_EQ(write.Writes, 0);
    EXPECT_EQ(device.Short_Address(), 0);
    prompter.Answer = true;
    Panel().Panel().SetMarketplace(TCountry::International);
    EXPECT_TRUE(write.Run());
    EXPECT_EQ(write.Writes, 1);
    EXPECT_EQ(device.Short_Address(), 1);

    // A clean project writes without a question or a report.
    device.SetCorrelation_IN1("1");
    Panel().TovraNACZoneAt(1).SetCorrelation_OUT("1");
    // The earlier runs asked questions and opened previews, so both records are reset before
    // checking that a clean run adds none.
    prompter.Answers = 0;
    Reports.Previews.clear();
    EXPECT_TRUE(write.Run());
    EXPECT_EQ(prompter.Answers, 0);
    EXPECT_TRUE(Reports.Previews.empty());
    // A missing panel counts as a refusal in both calls: they return false, so no write can
    // follow.
    EXPECT_FALSE(CheckProjectBeforeWrite(nullptr, Copy.get(), write.Prompts));
    EXPECT_FALSE(ValidateProject(nullptr, nullptr));
}

} // namespace

} // namespace qorv::test
