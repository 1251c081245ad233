// The second-family panel: its objects, the stored forms of its values and the cross-zone lock.
#include "PanelFixture.h"

#include "panels/BromPanel.h"
#include "properties/PropStatus.h"

namespace qorv {
namespace {

// Opens panels of the three Brom models from their default XML and checks them from both sides:
// through the property objects and through the document beneath. A setter on a property object
// ends in a handler that maps the name and writes the stored form, so most value checks set on one
// side and read on the other. The fixture supplies Open, the file paths and the recorders Ui and
// Reports, whose call lists show the order of user interface steps. Objects are numbered from 1
// and document items from 0, so zone 3 is item 2.
class BromPanel : public test::PanelFixture
{
};

TEST_F(BromPanel, ModelsBuildTheirObjects)
{
    const auto a = Open<TPanelBromA>("A", DefaultBromAPanelXml("BromA"));
    const auto b = Open<TPanelBromB>("B", DefaultBromBPanelXml("BromB"));
    const auto c = Open<TPanelBromC>("C", DefaultBromCPanelXml("BromC"));
    EXPECT_EQ(a->NACZoneCount(), 2);
    EXPECT_EQ(b->NACZoneCount(), 2);
    EXPECT_EQ(c->NACZoneCount(), 4);
    EXPECT_EQ(a->IDCZoneCount(), 3);
    EXPECT_EQ(b->IDCZoneCount(), 5);
    EXPECT_EQ(c->IDCZoneCount(), 10);
    EXPECT_EQ(c->GetModel(), TPanelType::BromC);
    EXPECT_EQ(a->AccountAt(1).Name(), "Brom_Account_1");
    EXPECT_EQ(a->AccountAt(1).PropClass().ClassName(), "TPropBromAccount");
    EXPECT_EQ(a->Dialer().PropClass().ClassName(), "TPropBromDialer");
    EXPECT_EQ(a->Banner().PropClass().ClassName(), "TPropBromBanner");
    EXPECT_EQ(a->NACZoneAt(2).Name(), "NAC_Zone_2");
    // Model A has two NACs, so 3 is the first number past the end and must throw rather than
    // return some other object.
    EXPECT_THROW(a->NACZoneAt(3), Exception);
    EXPECT_EQ(a->SystemEventAt(18).Name(), "Event_System_Holvo_Disable");
    // The document keeps the bare event name, while the property object for the same event, number
    // 18, puts Event_System_ before it.
    EXPECT_EQ(c->Document().Events().System().item(17).Name(), "Holvo_Disable");
    EXPECT_EQ(a->NACEventAt(1).Name(), "Event_NAC_Disable");
    EXPECT_EQ(a->PanelSettings().Name(), "PANEL");
    EXPECT_TRUE(a->Dialer().IsHidden("AC_Fail_Delay"));

    EXPECT_TRUE(a->NACZoneAt(1).IsReadOnly("NAC_Class"));
    EXPECT_FALSE(b->NACZoneAt(1).IsReadOnly("NAC_Class"));
    // IDC_Class has to stay locked on this model even after all marks are lifted, so
    // SetAllWritable alone cannot open it.
    a->IDCZoneAt(1).SetAllWritable();
    EXPECT_TRUE(a->IDCZoneAt(1).IsReadOnly("IDC_Class"));
    EXPECT_TRUE(b->IDCZoneAt(5).IsReadOnly("IDC_Class"));
    // A cross zone takes the zone after it as its partner. Zone 3 of model A and zone 5 of model B
    // are the last ones and have no follower, so the value is not offered there.
    EXPECT_TRUE(a->IDCZoneAt(3).IsEnumValueExcluded("Zone_Type", "ppCross_Zone_Alarm"));
    EXPECT_FALSE(a->IDCZoneAt(2).IsEnumValueExcluded("Zone_Type", "ppCross_Zone_Alarm"));
    EXPECT_TRUE(b->IDCZoneAt(5).IsEnumValueExcluded("Zone_Type", "ppCross_Zone_Alarm"));

    const TPropBase::TValidateEvent handler = [](const void *, const QString &) { return true; };
    b->SetIDCZoneValidateHandler(handler);
    b->SetNACZoneValidateHandler(handler);
    // The handler must reach the fifth zone too; on the Kelm model with five zones it stops at the
    // fourth.
    for (int n = 1; n <= 5; ++n)
        EXPECT_TRUE(b->IDCZoneAt(n).OnValidate) << n;
    EXPECT_TRUE(b->NACZoneAt(2).OnValidate);
}

TEST_F(BromPanel, ValuesAreStoredInTheirForms)
{
    const auto panel = Open<TPanelBromC>("C", DefaultBromCPanelXml("BromC"));
    // The document object is fetched once, before any setter runs, and still shows each later
    // write, so it refers to the panel's live XML and is not a snapshot.
    const IBromPanel::IXMLBromPanel doc = panel->Document();

    // The pp before the enum name is dropped in the document and put back on reading, as the next
    // two checks show from either side.
    panel->IDCZoneAt(3).SetZone_Type(TBromZoneType::ppCross_Zone_Alarm);
    EXPECT_EQ(doc.IDCZones().item(2).ReportType(), "Cross_Zone_Alarm");
    EXPECT_EQ(panel->IDCZoneAt(3).Zone_Type(), TBromZoneType::ppCross_Zone_Alarm);
    panel->IDCZoneAt(3).SetIDC_Class(TClassType::A);
    EXPECT_EQ(doc.IDCZones().item(2).IDCClass(), "A");
    panel->IDCZoneAt(3).SetCoder3(9);
    EXPECT_EQ(doc.IDCZones().item(2).Coder3(), "9");

    panel->NACZoneAt(2).SetNAC_Class(TBromClassType::ppParallel);
    EXPECT_EQ(doc.NACZones().item(1).NACClass(), "Parallel");
    // The property and the attribute have different names here: Output_Type is kept as NACType,
    // next to NACClass.
    panel->NACZoneAt(2).SetOutput_Type(TBromOutputType::ppCoder);
    EXPECT_EQ(doc.NACZones().item(1).NACType(), "Coder");

    panel->PanelSettings().SetWaterFlow_Delay(TppWaterFlowDelay::wd30);
    EXPECT_EQ(doc.WaterFlowDelay(), "30");
    panel->PanelSettings().SetDisable_Lockout(TDisableLockOut::loIDC_NAC);
    EXPECT_EQ(doc.DisableLockOut(), "IDC_NAC");
    panel->PanelSettings().SetAC_Fail_Delay(12);
    EXPECT_EQ(doc.ACFailDelay(), "12");
    // These panels have no choice of dialer model, so the name is missing from their table and the
    // handler reports it as not handled.
    EXPECT_FALSE(panel->PanelChanged(&panel->PanelSettings(), "Dialer_Model", "BromDACT"));

    panel->RemoteModule().SetHolvo3_B(TRemoteModule::Present);
    EXPECT_EQ(doc.Peripherals().Holvo3_B(), "Present");
    // The value is set by name and as text. It loses its fd and lands in the attribute
    // AC_Fail_Delay, although the property of that plain name is refused two lines below.
    panel->Dialer().SetPropText("Addr_AC_Fail_Delay", "fd5_hours");
    EXPECT_EQ(doc.Dialer().AC_Fail_Delay(), "5_hours");
    EXPECT_FALSE(panel->DialerChanged(nullptr, "AC_Fail_Delay", "ac6_hours"));
    EXPECT_FALSE(panel->DialerChanged(nullptr, "Conv_Brom_AC_Fail_Delay", "3"));
    // Dialer() gives a reference to a more general type that the month setter is not called
    // through. The cast holds because a Brom panel builds a TPropBromDialer, which the first test
    // checks by class name.
    static_cast<TPropBromDialer &>(panel->Dialer()).SetDST_Start_Month(TMonth::March);
    EXPECT_EQ(doc.Dialer().DSTStartMonth(), "March");
    panel->DialerConfig().SetCalling_Party_Disconnect(0);
    EXPECT_EQ(doc.Dialer().AdvancedConfiguration().CallingPartyDisconnect(), "0");
    panel->AccountAt(2).SetRetry_Count(9);
    EXPECT_EQ(doc.Dialer().Accounts().item(1).RetryCount(), "9");
    panel->NACEventAt(2).SetAct_42_Digit_1("7");
    EXPECT_EQ(doc.Events().NAC().item(1).Act_42_Digit_1(), "7");
    EXPECT_FALSE(panel->IDCEventChanged(1, "_42_Event_Digit_1", "1"));
    panel->SystemEventAt(5).SetAccount(TAccountType::Both);
    EXPECT_EQ(doc.Events().System().item(4).Dialer(), "Both");
    panel->Banner().SetLine_2("Two");
    EXPECT_EQ(doc.LCDMessage2(), "Two");
}

TEST_F(BromPanel, ACrossZoneLocksItsPartnerWhenLoaded)
{
    QByteArray xml = DefaultBromBPanelXml("BromB");
    {
        const IBromPanel::IXMLBromPanel doc = LoadDocumentFromText<IBromPanel::IXMLBromPanel>(xml, "Panel");
        // Items 2 and 4 are zones 3 and 5. The marks go into the XML before the panel is opened,
        // so the lock must come from loading and not from a setter.
        doc.IDCZones().item(2).SetReportType("Cross_Zone_Alarm");
        doc.IDCZones().item(4).SetReportType("Cross_Zone_Alarm");
        xml = doc.OwnerDocument()->SaveToText();
    }
    const auto panel = Open<TPanelBromB>("B", xml);
    // Zone 3 claims zone 4, which becomes read-only. Zone 5 is marked as well but has no zone 6 to
    // claim, and loading has to cope with that.
    for (const char *name : {"Description", "Zone_Type", "Coder1", "Non_Latching"})
        EXPECT_TRUE(panel->IDCZoneAt(4).IsReadOnly(name)) << name;
    EXPECT_FALSE(panel->IDCZoneAt(3).IsReadOnly("Description"));
    EXPECT_FALSE(panel->IDCZoneAt(2).IsReadOnly("Description"));
    EXPECT_FALSE(panel->IDCZoneAt(5).IsReadOnly("Description"));
}

TEST_F(BromPanel, ValidationFlagsIncludeThePanelSettings)
{
    const auto panel = Open<TPanelBromA>("A", DefaultBromAPanelXml("BromA"));
    panel->SetValidateOnChange(false);
    // High numbers such as zone 3, the last of this model, are picked so that a loop ending one
    // short would be noticed.
    for (TPropBase *object : std::initializer_list<TPropBase *>{
             &panel->PanelSettings(), &panel->Contact(), &panel->Dialer(), &panel->DialerConfig(), &panel->AccountAt(2),
             &panel->Banner(), &panel->IDCZoneAt(3), &panel->NACZoneAt(2), &panel->IDCEventAt(6), &panel->NACEventAt(2),
             &panel->SystemEventAt(22), &panel->RemoteModule()})
        EXPECT_FALSE(object->ValidateOnChange()) << object->Name().toStdString();
}

TEST_F(BromPanel, LoadFailuresAreShown)
{
    TPanelBromA panel;
    EXPECT_FALSE(panel.LoadFromFile(XmlPath("Missing")));
    // The leading blank belongs to the text, because the message shown to the user puts the file
    // path directly before it.
    EXPECT_EQ(panel.GetLastErrorText(), " File does not exist!");
    EXPECT_EQ(Ui.Calls, QStringList({"message:" + XmlPath("Missing") + " File does not exist!"}));
    Write(XmlPath("Bad"), "<Panel");
    Ui.Calls.clear();
    EXPECT_FALSE(panel.LoadFromFile(XmlPath("Bad")));
    // The parser's own words and where it stopped follow the general text.
    EXPECT_TRUE(panel.GetLastErrorText().startsWith("Cannot parse data\n")) << panel.GetLastErrorText().toStdString();
    EXPECT_TRUE(panel.GetLastErrorText().contains("\nLine: 1")) << panel.GetLastErrorText().toStdString();
    ASSERT_EQ(Ui.Calls.size(), 1);
    EXPECT_TRUE(Ui.Calls[0].startsWith("message:"));
}

TEST_F(BromPanel, StatusGetsOnlyTheNACNames)
{
    TStatus status;
    // The status object is declared before the panel, so it is destroyed after it and the pointer
    // stays valid for the panel's whole life.
    PanelServices().Status = &status;
    const auto panel = Open<TPanelBromC>("C", DefaultBromCPanelXml("BromC"));
    panel->IDCZoneAt(1).SetDescription("Hall");
    panel->NACZoneAt(2).SetDescription("Horns");
    ASSERT_TRUE(panel->LoadStatus(Files->PanelStatusPath("C")));
    // Both descriptions were changed, but only Horns reaches the status document; the IDC entry
    // keeps its default name instead of Hall.
    EXPECT_EQ(panel->StatusDocument().StatusNACs().item(1).NACName(), "Horns");
    EXPECT_EQ(panel->StatusDocument().StatusIDCs().item(0).IDCName(), "IDC Zone 1");
}

TEST_F(BromPanel, ReportsOfTheSecondFamily)
{
    const auto panel = Open<TPanelBromB>("B", DefaultBromBPanelXml("BromB"));
    panel->PrintStatusReport("/x/B.STA");
    EXPECT_EQ(Ui.Calls, QStringList({"notice", "preview", "close", "close"}));
    EXPECT_EQ(Reports.Previews[0].IDCCount, 5);
    Ui.Calls.clear();
    panel->PrintDiffReport("B");
    // The difference report is saved to a file before it is previewed, and the busy state is ended
    // between the two.
    EXPECT_EQ(Ui.Calls, QStringList({"busy", "save", "restore", "preview", "close"}));
    EXPECT_EQ(Reports.Previews[1].Kind, TReportKind::BromDiff);
    Ui.Calls.clear();
    panel->PrintPanelReport(XmlPath("B"));
    // Only Ui.Calls is cleared between the reports, so Previews keeps growing and the third report
    // is at index 2.
    EXPECT_EQ(Reports.Previews[2].Kind, TReportKind::BromPanel);
}

TEST_F(BromPanel, RenameSavesFirst)
{
    const auto panel = Open<TPanelBromA>("A", DefaultBromAPanelXml("BromA"));
    // This change is not saved by the test, so it survives the rename only if Rename carries it
    // over.
    panel->NACZoneAt(1).SetDescription("Kept");
    ASSERT_TRUE(panel->Rename("A", "Z"));
    EXPECT_EQ(panel->PanelSettings().Panel_Name(), "Z");
    EXPECT_EQ(panel->NACZoneAt(1).Description(), "Kept");
    ASSERT_TRUE(panel->Save());
    TPanelBromA reread;
    ASSERT_TRUE(reread.LoadFromFile(XmlPath("Z")));
    EXPECT_EQ(reread.Document().PanelName(), "Z");
}

} // namespace
} // namespace qorv

namespace qorv {
namespace {

// Clearing the validation flags reaches each model's own zones and NACs; only the first family's
// panel settings keep theirs.
TEST_F(BromPanel, EveryModelClearsTheFlagsOfItsZonesAndNACs)
{
    // The lambda is generic because each model is a type of its own. The pointer returned by Open
    // is a temporary that lives until the call ends, which is long enough for the reference.
    const auto check = [](auto &panel, bool settingsKeep) {
        panel.SetValidateOnChange(false);
        for (int n = 1; n <= panel.IDCZoneCount(); ++n)
            EXPECT_FALSE(panel.IDCZoneAt(n).ValidateOnChange()) << n;
        for (int n = 1; n <= panel.NACZoneCount(); ++n)
            EXPECT_FALSE(panel.NACZoneAt(n).ValidateOnChange()) << n;
        EXPECT_EQ(panel.PanelSettings().ValidateOnChange(), settingsKeep);
    };
    check(*Open<TPanelKelmA>("KA", DefaultKelmAPanelXml()), true);
    check(*Open<TPanelKelmB>("KB", DefaultKelmBPanelXml()), true);
    check(*Open<TPanelKelmC>("KC", DefaultKelmCPanelXml()), true);
    check(*Open<TPanelBromA>("BA", DefaultBromAPanelXml("BromA")), false);
    check(*Open<TPanelBromB>("BB", DefaultBromBPanelXml("BromB")), false);
    check(*Open<TPanelBromC>("BC", DefaultBromCPanelXml("BromC")), false);
}

} // namespace
} // namespace qorv
