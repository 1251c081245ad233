// What each node code shows, the read-only rules of shown zones, the addressable Events list and the
// panel set's loaders.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QScopedValueRollback>

#include "LargePanel.h"
#include "PanelFixture.h"
#include "QStringPrinter.h"
#include "TestFiles.h"
#include "panels/BromPanel.h"
#include "panels/DefaultDevices.h"
#include "panels/TovraModels.h"
#include "projects/PanelFiles.h"
#include "ui/tree/NodeViewObjects.h"
#include "ui/tree/NodeViewPlan.h"
#include "ui/tree/PanelSet.h"

namespace qorv {
namespace {

using I = TInspectMode;
using O = TViewObject;

// One row of the table below: a node code and the whole plan expected for it. An empty string or
// O::None is itself an expectation, that the plan leaves the field unset, so a row fails when the
// plan sets more than it names.
struct TPlanCase
{
    // The digits walk down the tree. In 8422 the 8 picks the panel page, 4 its dialer, 2 the
    // accounts and the last 2 the account, which comes out as Index 2.
    int Code;
    // 0 is a real page type (code 32 has it), so a plan without a page needs a value outside the
    // range.
    int PageType; // -1: none
    const char *Tab;
    const char *SubTab;
    TInspectMode Inspect;
    TViewObject Object;
    // Not always the last digit of the code. IDC zones count from 0 in the code and from 1 here,
    // so 523 gives 4 and 529 gives 10, while NACs count from 1 in both, so 534 gives 4. Telco
    // accounts follow the dialers' codes: 944 gives account 2.
    int Index;
    const char *Control;
    const char *Help;
};

// Runs one table through PlanNodeView and compares each field of the plan. All rows are asked with
// an addressable model, so the rows of conventional codes also show that their page comes from the
// code alone: 523 gives page 2 although RuvoA is passed.
TEST(NodeViewPlan, CasesByCode)
{
    // For codes that begin with 9 the page type is the model passed in, so those rows expect this
    // same value back.
    const int ruvoA = int(TPanelType::RuvoA);
    const TPlanCase cases[] = {
        {0, -1, "", "", I::Show, O::Project, 0, "", "Project"},
        {2, -1, "", "", I::Show, O::Site, 0, "", "Site"},
        {5, 2, "tsKelmCPanel", "", I::Show, O::PanelSettings, 0, "", ""},
        {50, 2, "tsKelmCPanel", "", I::Show, O::Contact, 0, "", ""},
        {61, 6, "tsBromAPanel", "", I::Show, O::Banner, 0, "", ""},
        {32, 0, "tsKelmAPanel", "", I::Hide, O::None, 0, "", "Kelm_CONV\\IDCs"},
        {73, 7, "tsBromBPanel", "", I::Hide, O::None, 0, "", "Kelm_PLUS\\NACs"},
        {84, 8, "tsBromCDialer", "tsBromCDialerConfiguration", I::Hide, O::None, 0, "", "Kelm_CONV\\Dialer"},
        {35, 0, "tsKelmAPeripherals", "", I::Hide, O::None, 0, "", "Kelm_CONV\\PERIPHERALS"},
        {65, 6, "tsBromAPeripherals", "", I::Hide, O::None, 0, "", "Kelm_PLUS\\Peripherals"},
        {523, 2, "tsKelmCPanel", "", I::InspectAt, O::IDCZone, 4, "pnlKelmCIDC4", ""},
        {529, 2, "tsKelmCPanel", "", I::InspectAt, O::IDCZone, 10, "pnlKelmCIDC10", ""},
        {534, 2, "tsKelmCPanel", "", I::InspectAt, O::NACZone, 4, "pnlKelmCNAC4", ""},
        {541, 2, "tsKelmCDialer", "tsKelmCDialerConfiguration", I::Hide, O::None, 0, "", "Kelm_CONV\\Dialer_Configuration"},
        {642, 6, "tsBromADialer", "tsBromADialerAccounts", I::Hide, O::None, 0, "", "Kelm_PLUS\\Accounts"},
        {443, 1, "tsKelmBDialer", "tsKelmBDialerSystem", I::Hide, O::None, 0, "", "Kelm_CONV\\Events"},
        {5411, 2, "tsKelmCDialer", "tsKelmCDialerConfiguration", I::InspectAt, O::Dialer, 0, "imgKelmCDialer",
         "Kelm_CONV\\Dialer_Basic_Configuration"},
        {6412, 6, "tsBromADialer", "tsBromADialerConfiguration", I::InspectAt, O::DialerConfig, 0,
         "imgBromADialerAdvanceConfiguration", "Kelm_CONV\\Dialer_Advance_Configuration"},
        {8422, 8, "tsBromCDialer", "tsBromCDialerAccounts", I::InspectAt, O::Account, 2, "imgBromCAccount2", ""},
        {3431, 0, "tsKelmADialer", "tsKelmADialerSystem", I::ListSelection, O::SystemEvents, 0, "lbKelmAEventsSystem", ""},
        {7432, 7, "tsBromBDialer", "tsBromBDialerIDC", I::ListSelection, O::IDCEvents, 0, "lbBromBEventsIDC", ""},
        {5434, 2, "tsKelmCDialer", "tsKelmCDialerRestore", I::ListSelection, O::RestoreEvents, 0, "lbKelmCEventsRestore", ""},
        {9, ruvoA, "tsOrvelPanel", "", I::Show, O::TovraPanel, 0, "", ""},
        {91, ruvoA, "tsOrvelPanel", "", I::Show, O::Banner, 0, "", ""},
        {92, ruvoA, "tsTovraNACs", "", I::Hide, O::None, 0, "", "Kelm_PLUS\\NACs"},
        {94, ruvoA, "tsTovraCMS", "", I::Hide, O::None, 0, "", "Tovra\\Accounts"},
        {941, ruvoA, "tsTovraCMS", "", I::InspectAt, O::TelcoDialer, 0, "imgTovraCMSDialer", ""},
        {942, ruvoA, "tsTovraCMS", "", I::Hide, O::None, 0, "", ""},
        {944, ruvoA, "tsTovraCMS", "", I::InspectAt, O::TelcoAccount, 2, "imgTovraCMSAccount2", ""},
        {945, ruvoA, "tsTovraCMS", "", I::Hide, O::None, 0, "", "Tovra\\Accounts"},
        {946, ruvoA, "tsTovraCMS", "", I::InspectAlone, O::OffPremise, 0, "imgTovraCMSOffPremiseDefaults", ""},
        {9423, ruvoA, "tsTovraCMS", "", I::InspectAt, O::IPDialer, 3, "imgTovraCMSIPDialer3", ""},
        {9458, ruvoA, "tsTovraCMS", "", I::InspectAt, O::IPAccount, 8, "imgTovraCMSIPAccount8", ""},
        {95, ruvoA, "tsTovraCommunication", "", I::Show, O::Connection, 0, "", ""},
        {952, ruvoA, "tsTovraCommunication", "", I::InspectAlone, O::ComPort, 0, "ImgTovraComPort", ""},
        {96, ruvoA, "tsTovraEvents", "", I::ListSelection, O::TovraEvents, 0, "lbTovraEvents", ""},
        {97, ruvoA, "tsTovraPrinter", "", I::InspectAlone, O::Printer, 0, "imgTovraPrinter", ""},
        {98, ruvoA, "tsTovraAnnunciators", "", I::Hide, O::None, 0, "", ""},
        {987, ruvoA, "tsTovraAnnunciators", "", I::InspectAt, O::Annunciator, 7, "imgTovraAnnunciator7", ""},
        {99, ruvoA, "tsTovraDevices", "", I::Hide, O::None, 0, "", ""},
    };
    for (const TPlanCase &c : cases) {
        // The expectations below don't name the row, so the trace adds the node code to a failure.
        SCOPED_TRACE(c.Code);
        const TNodeViewPlan plan = PlanNodeView(c.Code, ruvoA, 4);
        EXPECT_EQ(plan.Code, c.Code);
        // The page type is optional in the plan; value_or turns a missing one into the table's -1.
        EXPECT_EQ(plan.PageType.value_or(-1), c.PageType);
        EXPECT_EQ(plan.Tab, QLatin1String(c.Tab));
        EXPECT_EQ(plan.SubTab, QLatin1String(c.SubTab));
        EXPECT_EQ(plan.Inspect, c.Inspect);
        EXPECT_EQ(plan.Object, c.Object);
        EXPECT_EQ(plan.Index, c.Index);
        EXPECT_EQ(plan.Control, QLatin1String(c.Control));
        EXPECT_EQ(plan.HelpTopic, QLatin1String(c.Help));
    }
}

// Covers the parts of a plan that the table above has no column for: the follow-up action, the
// reselect mark, the connection method and the dialer marks. It also checks which codes are
// refused. A refused code gives a plan whose Code is -1, even when its neighbours are valid: 946
// is known and 947 is not, and 5434 is known while 6434 is not.
TEST(NodeViewPlan, FollowUpsAndMarks)
{
    const int gavyA = int(TPanelType::GavyA);
    // These nodes open something of their own instead of a page. The plan therefore names the
    // action, asks for the panel node to be selected again and gives the tab that code 9 itself
    // gives.
    for (const auto &[code, action] : {std::pair{93, TViewAction::OpenZoneEditor}, {910, TViewAction::OpenCorrelationEditor},
                                       {911, TViewAction::OpenUserKeyEditor}, {991, TViewAction::OpenDeviceWindow},
                                       {992, TViewAction::OpenDeviceMap}}) {
        const TNodeViewPlan plan = PlanNodeView(code, gavyA, 6);
        EXPECT_EQ(plan.Action, action) << code;
        EXPECT_TRUE(plan.ReselectPanelNode) << code;
        EXPECT_EQ(plan.Tab, QStringLiteral("tsHobePanel")) << code;
    }
    // The same code 9 leads to a different tab for each of these pairs of model and third
    // argument, so the tab can't be derived from the code.
    EXPECT_EQ(PlanNodeView(9, gavyA, 6).Tab, QStringLiteral("tsHobePanel"));
    EXPECT_EQ(PlanNodeView(9, int(TPanelType::TarnD), 3).Tab, QStringLiteral("tsTarnPanel"));
    EXPECT_EQ(PlanNodeView(9, int(TPanelType::LornA), 0).Tab, QStringLiteral("tsPaskPanel"));
    EXPECT_EQ(PlanNodeView(953, gavyA, 6).ConnectionMethod, 2);
    EXPECT_TRUE(PlanNodeView(9451, gavyA, 6).TellInspectorPanel);
    // Only the Kelm code carries this mark: its dialer object depends on the panel's Dialer_Model,
    // which the plan can't see. ObjectsOfKelmDialerFollowDialerModel shows the choice being made
    // later, with the panel at hand.
    EXPECT_TRUE(PlanNodeView(5411, 0, 0).KelmDialerChoice);
    EXPECT_FALSE(PlanNodeView(6411, 0, 0).KelmDialerChoice);
    // The same last three digits, 432, ask for a refresh on a Kelm panel and for nothing on a Brom
    // one.
    EXPECT_EQ(PlanNodeView(3432, 0, 0).Action, TViewAction::RefreshEventLists);
    EXPECT_EQ(PlanNodeView(6432, 0, 0).Action, TViewAction::None);
    EXPECT_EQ(PlanNodeView(55, 0, 0).Action, TViewAction::RefreshPeripherals);
    EXPECT_EQ(PlanNodeView(1, 0, 0).Action, TViewAction::CloseProject);
    EXPECT_TRUE(PlanNodeView(1, 0, 0).HideAllPages);
    // Codes of no table.
    for (int code : {6434, 921, 10, 3000, 99999, 947})
        EXPECT_EQ(PlanNodeView(code, gavyA, 6).Code, -1) << code;
    // Takes a page type, not a node code. Page type 3 has no page control and gives an empty name.
    EXPECT_EQ(PageControlName(7), QStringLiteral("pcBromB"));
    EXPECT_EQ(PageControlName(1), QStringLiteral("pcKelmB"));
    EXPECT_EQ(PageControlName(15), QStringLiteral("pcTovra"));
    EXPECT_EQ(PageControlName(3), QString());
}

// Pins which events the addressable list drops. With one loop 2001 and 2999 go and 3000 stays.
// Events 7003 and 7004 go on a panel with two NACs; with four NACs, 7003 goes when the NAC1A flag
// is set and 7004 when NAC2A is.
TEST(TovraEventsFilter, Rules)
{
    struct Case
    {
        // The fields stand in the order of KeepTovraEvent's parameters, with the expected answer
        // last.
        int Id, Loops, NACs;
        bool NAC1A, NAC2A, Kept;
    };
    // The rows pair up around each rule. 7004 with four NACs is kept when only the first flag is
    // set and dropped when only the second is, so swapping the flags would fail here.
    const Case cases[] = {
        {2001, 1, 4, false, false, false}, {2999, 1, 4, false, false, false}, {2001, 2, 4, false, false, true},
        {3000, 1, 4, false, false, true},  {7003, 2, 2, false, false, false}, {7004, 2, 2, false, false, false},
        {7003, 2, 4, true, false, false},  {7004, 2, 4, true, false, true},   {7004, 2, 4, false, true, false},
        {7003, 2, 4, false, false, true},  {1, 1, 2, true, true, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KeepTovraEvent(c.Id, c.Loops, c.NACs, c.NAC1A, c.NAC2A), c.Kept) << c.Id << ' ' << c.Loops;
}

class NodeViewPanels : public test::PanelFixture
{
protected:
    // Ends in a slash, the form in which WritePanelFiles gets the folder throughout these tests.
    QString Folder() const { return Dir.path() + u'/'; }
};

// Zones 3 and 4 act as a pair: class A on zone 3 locks zone 4 except for its description. The
// rules take effect when ApplyZoneReadOnlyRules is called, so the test calls it after each change
// of the class.
TEST_F(NodeViewPanels, KelmCZone4ReadOnlyButDescriptionWhenZone3ClassA)
{
    ASSERT_TRUE(WritePanelFiles(Folder(), TPanelType::KelmC, QStringLiteral("K")));
    TPanelKelmC panel;
    ASSERT_TRUE(panel.LoadFromFile(XmlPath(QStringLiteral("K"))));
    // Comes after the load and before the first use of a zone or of the settings, the order that
    // all the panel tests here keep.
    panel.CreateProperties();
    panel.IDCZoneAt(3).SetPropText(QStringLiteral("IDC_Class"), QStringLiteral("A"));
    ApplyZoneReadOnlyRules(panel, O::IDCZone, 4);
    TPropIDCZone &zone4 = panel.IDCZoneAt(4);
    EXPECT_TRUE(zone4.IsReadOnly(QStringLiteral("Zone_Type")));
    EXPECT_TRUE(zone4.IsReadOnly(QStringLiteral("IDC_Class")));
    EXPECT_FALSE(zone4.IsReadOnly(QStringLiteral("Description")));
    // Back to class B: the partner is writable again.
    panel.IDCZoneAt(3).SetPropText(QStringLiteral("IDC_Class"), QStringLiteral("B"));
    // The call names zone 3, yet the check is on zone 4: applying the rules to one zone of the
    // pair must also bring its partner up to date, and must clear a lock as well as set one.
    ApplyZoneReadOnlyRules(panel, O::IDCZone, 3);
    EXPECT_FALSE(zone4.IsReadOnly(QStringLiteral("Zone_Type")));
}

// Here the rule depends on a property of the panel and not on another zone: Holvo_Mode decides
// whether a zone's Matrix_Holvo_Relay can be edited.
TEST_F(NodeViewPanels, BromZoneHolvoRelayReadOnlyWithHolvoModeOff)
{
    ASSERT_TRUE(WritePanelFiles(Folder(), TPanelType::BromC, QStringLiteral("B")));
    TPanelBromC panel;
    ASSERT_TRUE(panel.LoadFromFile(XmlPath(QStringLiteral("B"))));
    panel.CreateProperties();
    panel.PanelSettings().SetPropText(QStringLiteral("Holvo_Mode"), QStringLiteral("Common_Alarm"));
    ApplyZoneReadOnlyRules(panel, O::IDCZone, 1);
    EXPECT_TRUE(panel.IDCZoneAt(1).IsReadOnly(QStringLiteral("Matrix_Holvo_Relay")));
    // The lock is on single properties: the zone's other fields stay writable while the relay is
    // locked.
    EXPECT_FALSE(panel.IDCZoneAt(1).IsReadOnly(QStringLiteral("Zone_Type")));
    panel.PanelSettings().SetPropText(QStringLiteral("Holvo_Mode"), QStringLiteral("Matrix"));
    // Applied a second time to the same zone, so the lock set above has to be lifted and not just
    // left out.
    ApplyZoneReadOnlyRules(panel, O::IDCZone, 1);
    EXPECT_FALSE(panel.IDCZoneAt(1).IsReadOnly(QStringLiteral("Matrix_Holvo_Relay")));
}

// The same node code yields different objects as Dialer_Model changes. PlanNodeView gets no panel,
// so the choice falls to ViewObjects, which reads the model at each call. That is why the plan can
// be asked for again with the same arguments after the change.
TEST_F(NodeViewPanels, ObjectsOfKelmDialerFollowDialerModel)
{
    ASSERT_TRUE(WritePanelFiles(Folder(), TPanelType::KelmB, QStringLiteral("K")));
    TPanelKelmB panel;
    ASSERT_TRUE(panel.LoadFromFile(XmlPath(QStringLiteral("K"))));
    panel.CreateProperties();
    panel.PanelSettings().SetPropText(QStringLiteral("Dialer_Model"), QStringLiteral("KelmDACT"));
    EXPECT_EQ(ViewObjects(panel, PlanNodeView(4411, 0, 0)), std::vector<TPropBase *>{&panel.Dialer()});
    // The IDC events node yields a list of objects, and its length also follows the dialer model:
    // 5 here and 6 once the model is BromDACT.
    EXPECT_EQ(ViewObjects(panel, PlanNodeView(4432, 0, 0)).size(), 5U);
    EXPECT_EQ(ViewObjects(panel, PlanNodeView(4434, 0, 0)).size(), 1U);
    panel.PanelSettings().SetPropText(QStringLiteral("Dialer_Model"), QStringLiteral("BromDACT"));
    EXPECT_EQ(ViewObjects(panel, PlanNodeView(4411, 0, 0)), std::vector<TPropBase *>{&panel.BromDialer()});
    EXPECT_EQ(ViewObjects(panel, PlanNodeView(4432, 0, 0)).size(), 6U);
    // The node code stays valid with the other dialer model; it just has no object to show, so
    // callers must cope with an empty list.
    EXPECT_TRUE(ViewObjects(panel, PlanNodeView(4434, 0, 0)).empty());
    // The zone digit counts from 0, so 423 is zone 4. Zones don't depend on the dialer model.
    EXPECT_EQ(ViewObjects(panel, PlanNodeView(423, 0, 0)), std::vector<TPropBase *>{&panel.IDCZoneAt(4)});
}

// ---- The panel set ----

class TRecordingPanelSetHost : public IPanelSetHost, public TCollectingPrompter, public TNoBusyNotice
{
public:
    // One log for all the callbacks, in the order they come. A callback with an argument adds it
    // after a prefix such as "error:" or "loaded:", so tests can compare the whole sequence or
    // pick out one kind.
    QStringList Calls;
    // The answer given to SessionConnected; a test sets it to see StartDisconnect called.
    bool Connected = false;
    // The set whose current panel is saved before another is loaded; Stay: it cannot be saved and
    // the user stays with it.
    TPanelSet *Set = nullptr;
    bool Stay = false;
    bool SessionConnected() override { return Connected; }
    // False tells the set to give up the load, and true that it may let go of the current panel.
    bool SaveAndCloseOpenPanels() override
    {
        // Logged before Stay is looked at, so a refused attempt is counted too.
        Calls << QStringLiteral("save");
        if (Stay)
            return false;
        // The set asks even when it has no panel yet, as on the first load of a test.
        if (Set && Set->CurrentPanel())
            Set->CurrentPanel()->Save();
        return true;
    }
    void StartDisconnect() override { Calls << QStringLiteral("disconnect"); }
    // The title is dropped, so the message text begins straight after the prefix.
    void Error(const QString &, const QString &Text) override { Calls << QStringLiteral("error:") + Text; }
    void ShowTitledNotice(const QString &Text) override { Calls << QStringLiteral("wait:") + Text; }
    void CloseWaitingNotice() override { Calls << QStringLiteral("end"); }
    void CurrentPanelLoaded(TPanelBase &Panel) override { Calls << QStringLiteral("loaded:") + Panel.GetPanelName(); }
};

// Joins a real TPanelSet to the recording host. The host answers the set's questions, logs its
// calls and saves the set's current panel when asked to, so each needs the other.
class PanelSetTest : public NodeViewPanels
{
protected:
    // The host needs a pointer to the set and the set references to the host. The link back is
    // made in the body, once both members exist.
    PanelSetTest() { Host.Set = &Set; }
    // Declared before Set because Set is built with references to it; members are destroyed in
    // reverse order, so the host also outlives the set.
    TRecordingPanelSetHost Host;
    // One object stands behind all three references, which puts their calls into a single list
    // where their order can be checked.
    TPanelSet Set{Host, Host, Host};
    // Filter keeps entries that contain the text anywhere, with the prefix still on them.
    QStringList Errors() const { return Host.Calls.filter(QStringLiteral("error:")); }
};

// Page type 6 serves both TarnA and BromA: a document written as TarnA is loaded into a
// TPanelBromA.
TEST_F(PanelSetTest, TarnALoadsAsBromAAndSameNameNeedsNoLoad)
{
    ASSERT_TRUE(WritePanelFiles(Folder(), TPanelType::TarnA, QStringLiteral("T")));
    ASSERT_TRUE(Set.LoadConvPanel(6, QStringLiteral("T")));
    EXPECT_TRUE(dynamic_cast<TPanelBromA *>(Set.CurrentPanel()));
    EXPECT_EQ(Set.CurrentPanelName, QStringLiteral("T"));
    EXPECT_EQ(Set.CurrentAddressable(), false);
    EXPECT_FALSE(Set.NeedsLoad(QStringLiteral("T")));
    EXPECT_TRUE(Set.NeedsLoad(QStringLiteral("U")));
    // The exact list also shows what doesn't happen: no waiting notice and no error for a
    // conventional panel.
    EXPECT_EQ(Host.Calls, (QStringList{QStringLiteral("save"), QStringLiteral("loaded:T")}));
    // What the panel says from now on is its own again.
    EXPECT_EQ(Set.CurrentPanel()->LoadMessages, nullptr);
}

// A good panel is loaded first, so that there is one to lose: after the failed load neither it nor
// a half-read panel may remain current.
TEST_F(PanelSetTest, BrokenConventionalDocumentLeavesNoPanelCurrent)
{
    ASSERT_TRUE(WritePanelFiles(Folder(), TPanelType::KelmA, QStringLiteral("K")));
    ASSERT_TRUE(Set.LoadConvPanel(0, QStringLiteral("K")));
    Write(XmlPath(QStringLiteral("B")), "<broken");
    EXPECT_FALSE(Set.LoadConvPanel(1, QStringLiteral("B")));
    EXPECT_EQ(Set.CurrentPanel(), nullptr);
    ASSERT_EQ(Errors().size(), 1);
    // There must be some text after the prefix; an empty message would equal it.
    EXPECT_NE(Errors().first(), QStringLiteral("error:"));
    // The set says it; the panels' own prompter heard nothing of it.
    EXPECT_TRUE(Ui.Calls.isEmpty()) << Ui.Calls.join('\n').toStdString();
}

TEST_F(PanelSetTest, AddressablePanelLoadsFourCopiesBehindWaitingWindow)
{
    ASSERT_TRUE(WritePanelFiles(Folder(), TPanelType::RuvoA, QStringLiteral("R")));
    Set.LoadTovraPanel(TPanelType::RuvoA, QStringLiteral("R"));
    ASSERT_TRUE(Set.CurrentTovraPanel());
    // Asking for the copies makes the set read them, so the checks on the log below cover these
    // reads as well as the load.
    EXPECT_TRUE(Set.ReadPanel() && Set.MappingPanel() && Set.DiagnosticsPanel());
    // The open panels are saved before the waiting window: a failure asks the user.
    EXPECT_EQ(Host.Calls.mid(0, 2), (QStringList{QStringLiteral("save"), QStringLiteral("wait:Loading panel data. . .")}));
    EXPECT_EQ(Host.Calls.last(), QStringLiteral("end"));
    EXPECT_TRUE(Errors().isEmpty());
}

// Spoils two of the copies in different ways. An unreadable one gives a null pointer and one
// message, a missing mapping copy is made anew, and neither keeps the panel itself from opening.
TEST_F(PanelSetTest, BrokenActualCopyIsReportedAndMissingMappingCopyIsWrittenForLoadedModel)
{
    ASSERT_TRUE(WritePanelFiles(Folder(), TPanelType::GavyB, QStringLiteral("G")));
    Write(Files->PanelActualPath(QStringLiteral("G")), "<broken");
    ASSERT_TRUE(QFile::remove(Files->PanelMappingCopyPath(QStringLiteral("G"))));
    Set.LoadTovraPanel(TPanelType::GavyB, QStringLiteral("G"));
    // The read copy is read when it is first asked for: its failure is said then, once.
    EXPECT_TRUE(Errors().isEmpty());
    EXPECT_FALSE(Set.ReadPanel());
    ASSERT_EQ(Errors().size(), 1);
    // The message has the panel's name on its first line and the file's path on the second, with
    // more text after that.
    EXPECT_TRUE(Errors().first().startsWith(QStringLiteral("error:Cannot open panel G\n") + Files->PanelActualPath(QStringLiteral("G"))
                                            + QStringLiteral("\n")))
        << Errors().first().toStdString();
    // Said once the waiting window has gone, where it cannot cover the message.
    EXPECT_LT(Host.Calls.indexOf(QStringLiteral("end")), Host.Calls.indexOf(Errors().first()));
    EXPECT_TRUE(Set.CurrentPanel());
    // The failure is remembered: a second ask gives null again without another message.
    EXPECT_FALSE(Set.ReadPanel());
    EXPECT_EQ(Errors().size(), 1);
    ASSERT_TRUE(Set.MappingPanel());
    // The file removed above is back and names the loaded model.
    EXPECT_TRUE(test::ReadBytes(Files->PanelMappingCopyPath(QStringLiteral("G"))).contains("GavyB"));
    EXPECT_TRUE(Set.DiagnosticsPanel());
}

// Selecting an addressable panel reads its own document once (the data-version check and the load
// share it) and its extension; each copy is read when it is first asked for, once, from its own
// file, and a save writes only what was read.
TEST_F(PanelSetTest, TheOwnDocumentIsReadOnceAndEachCopyWhenFirstAskedFor)
{
    ASSERT_TRUE(WritePanelFiles(Folder(), TPanelType::RuvoA, QStringLiteral("R")));
    // An extension file, when the model has one, costs one parse beyond the panel's own document.
    const int own = QFileInfo::exists(Files->PanelExtensionPath(QStringLiteral("R"))) ? 2 : 1;
    // The count belongs to the class and not to one document, so only differences mean anything.
    const int before = XmlDocument::ParseCount();
    ASSERT_TRUE(Set.LoadTovraPanel(TPanelType::RuvoA, QStringLiteral("R")));
    EXPECT_EQ(XmlDocument::ParseCount() - before, own);
    EXPECT_EQ(Set.PanelsToSave(), QList<TPanelBase *>{Set.CurrentPanel()});

    // Pointers to the three accessors, each with the file it should read, let one loop put the
    // same checks to all of them.
    const struct
    {
        TTovraPanel *(TPanelSet::*Copy)();
        QString File;
    } copies[] = {{&TPanelSet::ReadPanel, Files->PanelActualPath(QStringLiteral("R"))},
                  {&TPanelSet::MappingPanel, Files->PanelMappingCopyPath(QStringLiteral("R"))},
                  {&TPanelSet::DiagnosticsPanel, Files->PanelDiagnosticsCopyPath(QStringLiteral("R"))}};
    int read = XmlDocument::ParseCount();
    for (const auto &copy : copies) {
        TTovraPanel *panel = (Set.*copy.Copy)();
        ASSERT_TRUE(panel) << copy.File.toStdString();
        EXPECT_EQ(panel->Document().OwnerDocument()->FileName(), copy.File);
        EXPECT_EQ(XmlDocument::ParseCount() - read, 1) << copy.File.toStdString();
        EXPECT_EQ((Set.*copy.Copy)(), panel);
        read = XmlDocument::ParseCount();
    }
    // The mapping copy has been read by now but is not among the panels to save.
    EXPECT_EQ(Set.PanelsToSave(), (QList<TPanelBase *>{Set.CurrentPanel(), Set.ReadPanel(), Set.DiagnosticsPanel()}));
    // The accessors were called again just above, so an equal count shows that a copy already read
    // is not parsed twice.
    EXPECT_EQ(XmlDocument::ParseCount(), read);
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join(u'\n').toStdString();
}

// Viewing a panel changes nothing: devices the program made load as they were saved, and the load
// never writes the document out to text.
TEST_F(PanelSetTest, APanelWithDevicesLoadsAsItWasSaved)
{
    TDefaultDevices database;
    database.SetFamily(4);
    database.LoadDatabase();
    // Puts the local database into the global pointer and restores the old value on leaving. It is
    // declared after the database, so the pointer is reset before the database goes.
    const QScopedValueRollback<TDefaultDevices *> current(DefaultDevices, &database);
    ASSERT_TRUE(WritePanelFiles(Folder(), TPanelType::RuvoB, QStringLiteral("L")));
    ASSERT_EQ(test::WriteLargePanel(QStringLiteral("L"), 2, 10), QString());
    // Taken after the files are written, since only what the load itself does should count.
    const int written = XmlDocument::SerialiseCount();
    ASSERT_TRUE(Set.LoadTovraPanel(TPanelType::RuvoB, QStringLiteral("L")));
    ASSERT_TRUE(Set.CurrentTovraPanel());
    EXPECT_FALSE(Set.CurrentTovraPanel()->HasUnsavedChanges());
    EXPECT_EQ(XmlDocument::SerialiseCount(), written);
    // The set belongs to the fixture and outlives this function, so the panels loaded with the
    // local database are freed while it still exists.
    Set.FreeAllPanels();
}

// A copy freed before it was read is not read afterwards; nor are the copies of a panel let go.
TEST_F(PanelSetTest, AFreedCopyIsNeverReadAgain)
{
    ASSERT_TRUE(WritePanelFiles(Folder(), TPanelType::RuvoA, QStringLiteral("R")));
    ASSERT_TRUE(Set.LoadTovraPanel(TPanelType::RuvoA, QStringLiteral("R")));
    // Null pointers alone wouldn't show that no file was touched; the unchanged count at the end
    // does.
    const int before = XmlDocument::ParseCount();
    Set.FreeReadPanel();
    EXPECT_FALSE(Set.ReadPanel());
    Set.FreeAllPanels();
    EXPECT_FALSE(Set.MappingPanel() || Set.DiagnosticsPanel());
    EXPECT_EQ(XmlDocument::ParseCount(), before);
}

// The counterpart of the test that removes the mapping copy under the default setting: there the
// file is written, here the copy is simply null, without a message.
TEST_F(PanelSetTest, LeftAsTheyAreNoMappingCopyIsWrittenAndAnEarlierDataVersionIsRefused)
{
    Set.SetLeaveFilesAsTheyAre(true);
    ASSERT_TRUE(WritePanelFiles(Folder(), TPanelType::GavyB, QStringLiteral("G")));
    ASSERT_TRUE(QFile::remove(Files->PanelMappingCopyPath(QStringLiteral("G"))));
    EXPECT_TRUE(Set.LoadTovraPanel(TPanelType::GavyB, QStringLiteral("G")));
    EXPECT_TRUE(Set.CurrentTovraPanel());
    EXPECT_FALSE(Set.MappingPanel());
    EXPECT_FALSE(QFileInfo::exists(Files->PanelMappingCopyPath(QStringLiteral("G"))));
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join(u'\n').toStdString();

    // A document of an earlier data version would be upgraded (with backups) by a load that may write.
    QByteArray old = test::ReadBytes(XmlPath(QStringLiteral("G")));
    // QByteArray::replace does nothing when the text isn't found, so this makes sure that the
    // document really becomes an older one.
    ASSERT_TRUE(old.contains("QORVDBVersion=\"5\""));
    old.replace("QORVDBVersion=\"5\"", "QORVDBVersion=\"4\"");
    Write(XmlPath(QStringLiteral("G")), old);
    // Backups would show up as new names in this list, and the bytes compared at the end cover the
    // document itself.
    const QStringList before = QDir(Folder()).entryList(QDir::Files);
    EXPECT_FALSE(Set.LoadTovraPanel(TPanelType::GavyB, QStringLiteral("G")));
    EXPECT_FALSE(Set.CurrentPanel());
    ASSERT_EQ(Errors().size(), 1);
    EXPECT_TRUE(Errors().first().contains(QStringLiteral("The panel's data is of an earlier version")))
        << Errors().first().toStdString();
    EXPECT_EQ(QDir(Folder()).entryList(QDir::Files), before);
    EXPECT_EQ(test::ReadBytes(XmlPath(QStringLiteral("G"))), old);
}

// Loading a panel of the other family must first save the open one, end a running session and then
// let go of its copies.
TEST_F(PanelSetTest, AnotherNameSavesCurrentThenFreesAllFour)
{
    ASSERT_TRUE(WritePanelFiles(Folder(), TPanelType::RuvoA, QStringLiteral("R")));
    ASSERT_TRUE(WritePanelFiles(Folder(), TPanelType::KelmA, QStringLiteral("K")));
    Set.LoadTovraPanel(TPanelType::RuvoA, QStringLiteral("R"));
    ASSERT_TRUE(Set.ReadPanel());
    // Changed in memory only, so the text can reach the file only through the save that comes
    // before the next load.
    Set.CurrentTovraPanel()->Banner().SetPropText(QStringLiteral("Line_1"), QStringLiteral("SAVED"));
    Host.Connected = true;
    ASSERT_TRUE(Set.LoadConvPanel(0, QStringLiteral("K")));
    EXPECT_TRUE(Host.Calls.contains(QStringLiteral("disconnect")));
    EXPECT_FALSE(Set.ReadPanel() || Set.MappingPanel() || Set.DiagnosticsPanel());
    EXPECT_TRUE(test::ReadBytes(XmlPath(QStringLiteral("R"))).contains("SAVED"));
}

// The open panel could not be saved and the user stays with it: nothing is freed or loaded, and
// it is saved once, by the host, not a second time behind its back.
TEST_F(PanelSetTest, AUserWhoStaysKeepsTheOpenPanelWhole)
{
    ASSERT_TRUE(WritePanelFiles(Folder(), TPanelType::RuvoA, QStringLiteral("R")));
    ASSERT_TRUE(WritePanelFiles(Folder(), TPanelType::KelmA, QStringLiteral("K")));
    Set.LoadTovraPanel(TPanelType::RuvoA, QStringLiteral("R"));
    TPanelBase *open = Set.CurrentPanel();
    ASSERT_TRUE(open && Set.ReadPanel());
    open->Banner().SetPropText(QStringLiteral("Line_1"), QStringLiteral("KEPT"));
    // Taken after the edit in memory, to show later that the refused loads wrote nothing.
    const QByteArray before = test::ReadBytes(XmlPath(QStringLiteral("R")));
    Host.Stay = true;
    Host.Calls.clear();
    EXPECT_FALSE(Set.LoadConvPanel(0, QStringLiteral("K")));
    // No files exist for R2, yet no error is expected: the refusal comes before the set looks for
    // them.
    Set.LoadTovraPanel(TPanelType::RuvoA, QStringLiteral("R2"));
    // Two refused loads give two entries and nothing else, neither a waiting notice nor a load nor
    // an error.
    EXPECT_EQ(Host.Calls, (QStringList{QStringLiteral("save"), QStringLiteral("save")}));
    EXPECT_EQ(Set.CurrentPanel(), open);
    EXPECT_EQ(open->Banner().Line_1(), QStringLiteral("KEPT"));
    EXPECT_TRUE(Set.ReadPanel() && Set.MappingPanel() && Set.DiagnosticsPanel());
    EXPECT_EQ(test::ReadBytes(XmlPath(QStringLiteral("R"))), before);
}

} // namespace
} // namespace qorv
