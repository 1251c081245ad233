// The first-family panel: creation, names, files, handlers and reports.
#include "PanelFixture.h"

#include "foundation/Now.h"
#include "foundation/StringCipher.h"
#include "panels/ConvTables.h"
#include "properties/PropStatus.h"

namespace qorv {
namespace {

using test::PanelFixture;

// Tests the Kelm models from loading to reporting. Values set on property objects pass through the
// panel's handlers into the XML document, and values written to the document must come back
// through the same objects. A panel holds both a plain dialer and a Brom dialer, and the
// Dialer_Model setting decides which of them Dialer() and the accounts work on. Other tests follow
// the files on disk through saving, copying and renaming, and read the recorded calls to check the
// order of report steps. The last two tests cover the default services and the bare base class.
class ConvPanel : public PanelFixture
{
};

TEST_F(ConvPanel, ModelsBuildTheirZonesAndNACs)
{
    const auto a = Open<TPanelKelmA>("A", DefaultKelmAPanelXml());
    const auto b = Open<TPanelKelmB>("B", DefaultKelmBPanelXml());
    const auto c = Open<TPanelKelmC>("C", DefaultKelmCPanelXml());
    EXPECT_EQ(a->NACZoneCount(), 2);
    EXPECT_EQ(b->NACZoneCount(), 2);
    EXPECT_EQ(c->NACZoneCount(), 4);
    EXPECT_EQ(a->IDCZoneCount(), 3);
    EXPECT_EQ(b->IDCZoneCount(), 5);
    EXPECT_EQ(c->IDCZoneCount(), 10);
    EXPECT_EQ(a->GetModel(), TPanelType::KelmA);
    EXPECT_EQ(c->GetModel(), TPanelType::KelmC);
    // The model decides the class of the NAC objects as well as their number: A and B both have
    // two NACs but build them from different classes.
    EXPECT_EQ(a->NACZoneAt(1).PropClass().ClassName(), "TPropNAC3Zone");
    EXPECT_EQ(b->NACZoneAt(1).PropClass().ClassName(), "TPropNACZone");

    EXPECT_EQ(a->AccountAt(1).Name(), "Account_1");
    EXPECT_EQ(a->AccountAt(1).Index(), 1);
    EXPECT_EQ(a->NACZoneAt(2).Name(), "NAC_Zone_2");
    EXPECT_THROW(a->AccountAt(3), Exception);
    // Numbers start at 1, so 0 is refused just like a number past the end; model C accepts zones 1
    // to 10.
    EXPECT_THROW(a->NACZoneAt(0), Exception);
    EXPECT_THROW(c->IDCZoneAt(11), Exception);

    // Actual holds its own copy of each name, so the rows stay valid whatever Name() returns, and
    // one loop can compare them all.
    const struct
    {
        QString Actual;
        const char *Expected;
    } names[] = {
        {a->PanelSettings().Name(), "PANEL"},
        {a->Contact().Name(), "Panel_Contact"},
        {a->Dialer().Name(), "Dialer_Basic_Configuration"},
        {a->DialerConfig().Name(), "Dialer_Advanced_Configuration"},
        {a->BromAccountAt(1).Name(), "Brom_Account_1"},
        {a->NACEventAt(1).Name(), "Event_NAC_Trouble"},
        {a->RestoreEventAt(1).Name(), "Event_Restore_Restore"},
        {a->RemoteModule().Name(), "Remote_Module"},
        {a->BromDialer().Name(), "Brom_Dialer_Basic_Configuration"},
        {a->BromDialerConfig().Name(), "Brom_Dialer_Advanced_Configuration"},
        {a->IDCZoneAt(3).Name(), "IDC_Zone_3"},
        {a->SystemEventAt(1).Name(), "Event_System_AC_Failure"},
        {a->BromSystemEventAt(22).Name(), "Brom_Event_System_Transformer_2_Trouble"},
        {a->BromIDCEventAt(2).Name(), "Brom_Event_IDC_Disable"},
        {a->Banner().Name(), "Banner"},
    };
    for (const auto &n : names)
        EXPECT_EQ(n.Actual, n.Expected);
    EXPECT_FALSE(a->Dialer().GetPropertyCount() == 14); // the two addressable rows are hidden
    // The two dialers hide opposite rows: this one the addressable delay, the Brom dialer the
    // plain one.
    EXPECT_TRUE(a->Dialer().IsHidden("Addr_AC_Fail_Delay"));
    EXPECT_TRUE(a->BromDialer().IsHidden("AC_Fail_Delay"));
}

TEST_F(ConvPanel, CreatingThePropertiesWritesTheEventNames)
{
    QByteArray xml = DefaultKelmAPanelXml();
    // The name is spoiled in the XML before opening. Creating the property objects must write the
    // right name back by position, so item 17 reads Signal_Silenced again.
    xml.replace("Name=\"Signal_Silenced\"", "Name=\"Old\"");
    const auto panel = Open<TPanelKelmA>("A", xml);
    const auto events = panel->Document().Events();
    EXPECT_EQ(events.System().item(17).Name(), "Signal_Silenced");
    // The same position means another event in the Brom list, which has 22 entries against 21, so
    // numbers cannot be carried from one list to the other.
    EXPECT_EQ(events.BromSystem().item(17).Name(), "Holvo_Disable");
    EXPECT_EQ(events.System().Count(), 21);
    EXPECT_EQ(events.BromSystem().Count(), 22);
    EXPECT_EQ(panel->RestoreEventAt(1).Event(), "Restore");
    EXPECT_EQ(panel->SystemEventAt(18).Event(), "Signal_Silenced");
}

TEST_F(ConvPanel, ZoneMarksAndValidateHandlersFollowTheModel)
{
    const auto a = Open<TPanelKelmA>("A", DefaultKelmAPanelXml());
    const auto b = Open<TPanelKelmB>("B", DefaultKelmBPanelXml());
    const auto c = Open<TPanelKelmC>("C", DefaultKelmCPanelXml());
    // On model A the lock on IDC_Class outlasts SetAllWritable. On model B zone 5 starts locked
    // too, but there the same call opens it, as checked below.
    a->IDCZoneAt(1).SetAllWritable();
    EXPECT_TRUE(a->IDCZoneAt(1).IsReadOnly("IDC_Class"));
    // NAC_Zone_4 is hidden on a model with two NACs and shown on model C, which has four.
    EXPECT_TRUE(a->IDCZoneAt(2).IsHidden("NAC_Zone_4"));
    EXPECT_TRUE(b->IDCZoneAt(5).IsReadOnly("IDC_Class"));
    EXPECT_FALSE(b->IDCZoneAt(4).IsReadOnly("IDC_Class"));
    b->IDCZoneAt(5).SetAllWritable();
    EXPECT_FALSE(b->IDCZoneAt(5).IsReadOnly("IDC_Class"));
    EXPECT_FALSE(c->IDCZoneAt(10).IsHidden("NAC_Zone_4"));
    EXPECT_TRUE(a->NACZoneAt(1).IsReadOnly("NAC_Class"));

    const TPropBase::TValidateEvent handler = [](const void *, const QString &) { return true; };
    b->SetIDCZoneValidateHandler(handler);
    c->SetIDCZoneValidateHandler(handler);
    c->SetNACZoneValidateHandler(handler);
    // On this model the handler goes to zones 1 to 4 only: n = 4 expects one and n = 5 expects
    // none. Model C gives it to all ten.
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(bool(b->IDCZoneAt(n).OnValidate), n <= 4) << n;
    for (int n = 1; n <= 10; ++n)
        EXPECT_TRUE(c->IDCZoneAt(n).OnValidate) << n;
    for (int n = 1; n <= 4; ++n)
        EXPECT_TRUE(c->NACZoneAt(n).OnValidate) << n;
}

TEST_F(ConvPanel, HandlersMapNamesToTheDocument)
{
    const auto panel = Open<TPanelKelmC>("C", DefaultKelmCPanelXml());
    const IConvPanel::IXMLConvPanel doc = panel->Document();

    panel->Dialer().SetPhone_Number("5551");
    EXPECT_EQ(doc.Dialer().PhoneNumber(), "5551");
    panel->Dialer().SetAC_Fail_Delay(TACFailDelay::ac6_hours);
    EXPECT_EQ(doc.Dialer().AC_Fail_Delay(), "6_hours");
    // The handler is called directly here to see its answer. The same call is repeated after the
    // dialer model changes and must then be refused.
    EXPECT_TRUE(panel->DialerChanged(&panel->Dialer(), "AC_Fail_Delay", "ac15_hours"));

    // From here on Dialer() reads and writes the Brom dialer's element. The number 5551 stays
    // untouched in the plain one, so switching the model loses nothing.
    panel->PanelSettings().SetDialer_Model(TDialerModel::BromDACT);
    EXPECT_EQ(doc.Dialer_Model(), "BromDACT");
    panel->Dialer().SetPhone_Number("5552");
    EXPECT_EQ(doc.BromDialer().PhoneNumber(), "5552");
    EXPECT_EQ(doc.Dialer().PhoneNumber(), "5551");
    // Written straight into the document, to show that the getter follows the switch as well and
    // does not return the 5552 set before.
    doc.BromDialer().SetPhoneNumber("5553");
    EXPECT_EQ(panel->Dialer().Phone_Number(), "5553");
    EXPECT_FALSE(panel->DialerChanged(&panel->Dialer(), "AC_Fail_Delay", "ac15_hours"));
    // Accounts follow the dialer model too: account 2 is written to item 1 of the Brom accounts.
    panel->AccountAt(2).SetAccount_ID("1234");
    EXPECT_EQ(doc.BromDialer().BromAccounts().item(1).AccountCode(), "1234");

    // The enum names carry an as that the document lacks: Off is read as asOff, and as20Minutes is
    // written as 20Minutes.
    doc.SetautoSignalSilenceTimer("Off");
    EXPECT_EQ(panel->PanelSettings().Auto_Signal_Silence(), TAutoSignalSilence::asOff);
    panel->PanelSettings().SetAuto_Signal_Silence(TAutoSignalSilence::as20Minutes);
    EXPECT_EQ(doc.autoSignalSilenceTimer(), "20Minutes");

    // The property name and the attribute differ, and the number is stored as decimal text. The
    // plain name AC_Fail_Delay is not handled by this dialer.
    panel->BromDialer().SetConv_Brom_AC_Fail_Delay(7);
    EXPECT_EQ(doc.BromDialer().AC_Fail_Delay(), "7");
    // Kept under the attribute SelfCheckDelay, so a search of the XML for the property name finds
    // nothing.
    panel->BromDialer().SetAddr_Transmission_Test_Frequency(12);
    EXPECT_EQ(doc.BromDialer().SelfCheckDelay(), "12");
    panel->BromDialer().SetGround_Fault(TNoYes::No);
    EXPECT_EQ(doc.BromDialer().GroundFault(), "No");

    panel->PanelSettings().SetPasscode("7654321");
    // The document must hold the enciphered form. Deciphering it by hand and reading it through
    // the property must both give the digits back.
    EXPECT_NE(doc.AccessCode(), "7654321");
    EXPECT_EQ(DecryptString(doc.AccessCode()), "7654321");
    EXPECT_EQ(panel->PanelSettings().Passcode(), "7654321");

    // The mixed line ends are written past the handlers. Reading turns the lone line feed into a
    // full pair and leaves the existing pair single.
    doc.Comment().SetComment("a\nb\r\nc");
    EXPECT_EQ(panel->Contact().Comment(), "a\r\nb\r\nc");
    // One Contact object covers two elements: the comment text sits under Comment and the mail
    // address under Contact.
    panel->Contact().SetE_Mail_Address("x@y");
    EXPECT_EQ(doc.Contact().Email(), "x@y");

    panel->Banner().SetLine_1("One");
    panel->Banner().SetLine_2("Two");
    EXPECT_EQ(doc.LCDMessage1(), "One");
    EXPECT_EQ(doc.LCDMessage2(), "Two");
    // Line_1 is a known name, but 3 is not a valid number here, so the name alone does not make
    // the handler accept the call.
    EXPECT_FALSE(panel->BannerChanged(3, "Line_1", "Three"));

    panel->IDCZoneAt(4).SetDescription("Lobby");
    EXPECT_EQ(doc.IDCZones().item(3).IDCName(), "Lobby");
    panel->NACZoneAt(3).SetTrbl_Reporting(TAccountType::Both);
    EXPECT_EQ(doc.NACZones().item(2).CMS_Trouble_Reporting(), "Both");
    panel->SystemEventAt(2).SetAccount(TAccountType::Account_2);
    EXPECT_EQ(doc.Events().System().item(1).Dialer(), "Account_2");
    // The plain NAC events hold a single element without an index, while the Brom ones below are a
    // list.
    panel->NACEventAt(1).SetCID("373");
    EXPECT_EQ(doc.Events().NAC().NACEvent().CID(), "373");
    panel->BromNACEventAt(2).SetRes_42_Digit_2("Z");
    EXPECT_EQ(doc.Events().BromNAC().item(1).Res_42_Digit_2(), "Z");
    panel->RestoreEventAt(1).SetIDC_42_Restore_First_Digit("A");
    EXPECT_EQ(doc.Events().Restore().IDC_Restore_Code(), "A");
    // The event name can be read through the object but not changed through the handler; it is
    // written when the properties are created.
    EXPECT_FALSE(panel->RestoreEventChanged(1, "Event", "Other"));
    // Dialer_Model is still BromDACT, so this also goes to the Brom accounts, and rf42 is stored
    // as 42.
    panel->AccountAt(1).SetEvent_Format(TEventFormat::rf42);
    EXPECT_EQ(doc.BromDialer().BromAccounts().item(0).Format(), "42");
    panel->RemoteModule().SetHolvo3_B(TRemoteModule::Present);
    EXPECT_EQ(doc.Peripherals().Holvo3_B(), "Present");
}

TEST_F(ConvPanel, NamesOutsideTheTablesAreNotHandled)
{
    const auto panel = Open<TPanelKelmB>("B", DefaultKelmBPanelXml());
    QString text = "kept";
    // This name exists in the panel settings of the Brom models only. The next one fails because
    // of its case.
    EXPECT_FALSE(panel->PanelChanged(nullptr, "AC_Fail_Delay", "3"));
    EXPECT_FALSE(panel->PanelChanged(nullptr, "panel_name", "x"));
    panel->PanelGetValue(nullptr, "Holvo_Mode", text);
    EXPECT_EQ(text, "kept");
    EXPECT_FALSE(panel->IDCZoneChanged(1, "Coder1", "1"));
    EXPECT_FALSE(panel->DialerChanged(nullptr, "GROUND_FAULT", "No"));
    EXPECT_FALSE(panel->BromDialerChanged(nullptr, "AC_Fail_Delay", "ac6_hours"));
    EXPECT_FALSE(panel->AccountChanged(1, "Account_Reporting", "x"));
    EXPECT_FALSE(panel->IDCEventChanged(1, "Act_42_Digit_1", "1"));
    EXPECT_FALSE(panel->BromIDCEventChanged(1, "_42_Event_Digit_1", "1"));
    EXPECT_FALSE(panel->RemoteModuleChanged(nullptr, "Brask_C", "Present"));
    // An upper-case spelling may find a row only if the property is written in capitals already;
    // any other hit would mean the lookup ignores case.
    for (const TAttributeMap &map : ConvTables::KelmPanel)
        EXPECT_EQ(FindAttribute(ConvTables::KelmPanel, QString(map.Property).toUpper()),
                  QString(map.Property) == QString(map.Property).toUpper() ? &map : nullptr);
}

TEST_F(ConvPanel, SettingValidationLeavesThePanelSettingsAlone)
{
    const auto panel = Open<TPanelKelmA>("A", DefaultKelmAPanelXml());
    panel->SetValidateOnChange(false);
    // The panel settings are left out on purpose of the sweep, so their flag still has its
    // starting value after the call.
    EXPECT_TRUE(panel->PanelSettings().ValidateOnChange());
    // The list is kept because the same objects are checked twice, once cleared and once set
    // again. It includes the last system event of either list, 21 and 22.
    const std::vector<TPropBase *> cleared{
        &panel->Contact(),          &panel->Dialer(),          &panel->DialerConfig(),      &panel->AccountAt(1),
        &panel->AccountAt(2),       &panel->NACZoneAt(1),      &panel->NACZoneAt(2),        &panel->Banner(),
        &panel->BromAccountAt(2),   &panel->BromDialer(),      &panel->BromDialerConfig(),  &panel->IDCZoneAt(3),
        &panel->IDCEventAt(5),      &panel->BromIDCEventAt(6), &panel->NACEventAt(1),       &panel->BromNACEventAt(2),
        &panel->RemoteModule(),     &panel->RestoreEventAt(1), &panel->SystemEventAt(21),   &panel->BromSystemEventAt(22)};
    for (TPropBase *object : cleared)
        EXPECT_FALSE(object->ValidateOnChange()) << object->Name().toStdString();
    panel->SetValidateOnChange(true);
    for (TPropBase *object : cleared)
        EXPECT_TRUE(object->ValidateOnChange()) << object->Name().toStdString();
}

TEST_F(ConvPanel, LoadFailuresLeaveTheirText)
{
    TPanelKelmA panel;
    EXPECT_FALSE(panel.LoadFromFile(XmlPath("Missing")));
    EXPECT_EQ(panel.GetLastErrorText(), " File does not exist!");
    Write(XmlPath("Bad"), "<Panel><IDCZones>");
    EXPECT_FALSE(panel.LoadFromFile(XmlPath("Bad")));
    // The parser's own words and where it stopped follow the general text.
    EXPECT_TRUE(panel.GetLastErrorText().startsWith("Cannot parse data\n")) << panel.GetLastErrorText().toStdString();
    EXPECT_TRUE(panel.GetLastErrorText().contains("\nLine: 1")) << panel.GetLastErrorText().toStdString();
    // After a failed load there is no usable document, so saving must report failure instead of
    // writing a file.
    EXPECT_FALSE(panel.Save());
    EXPECT_FALSE(panel.SaveAs(XmlPath("Other")));
}

TEST_F(ConvPanel, SaveAsLeavesTheDocumentOnItsOwnFile)
{
    const auto panel = Open<TPanelKelmA>("A", DefaultKelmAPanelXml());
    panel->PanelSettings().SetPanel_Name("Copy");
    ASSERT_TRUE(panel->SaveAs(XmlPath("F")));
    // This change comes after the copy. If SaveAs had moved the document to the new file, Save
    // would put Own into F and leave A with its old name.
    panel->PanelSettings().SetPanel_Name("Own");
    ASSERT_TRUE(panel->Save());
    TPanelKelmA reread;
    ASSERT_TRUE(reread.LoadFromFile(XmlPath("A")));
    EXPECT_EQ(reread.Document().PanelName(), "Own");
    // The same panel object is loaded a second time, and the new document must replace the first
    // one completely.
    ASSERT_TRUE(reread.LoadFromFile(XmlPath("F")));
    EXPECT_EQ(reread.Document().PanelName(), "Copy");
    EXPECT_FALSE(reread.Document().LastModified().isEmpty());
}

// A read's backup and working copy are written with SaveAs: the user's document stays as its own
// file holds it, so nothing is left to save after a read that ended early.
TEST_F(ConvPanel, ACopyWrittenElsewhereLeavesNothingToSave)
{
    const auto panel = Open<TPanelKelmA>("A", DefaultKelmAPanelXml());
    ASSERT_TRUE(panel->Save());
    // Taken after the first save, so a stamp changed by the copy would show up as a difference.
    const QString stamp = panel->Document().LastModified();
    // The copy is written a day later than the document was.
    const QDateTime now = CurrentDateTime();
    FixCurrentDateTime(now.addDays(1));
    // The result is kept and asserted only after the clock is set back. A failed ASSERT leaves the
    // test at once and would otherwise leave the date a day ahead for later tests.
    const bool copied = panel->SaveAs(XmlPath("F"));
    FixCurrentDateTime(now);
    ASSERT_TRUE(copied);
    EXPECT_FALSE(panel->HasUnsavedChanges());
    EXPECT_EQ(panel->Document().LastModified(), stamp);
    TPanelKelmA copy;
    ASSERT_TRUE(copy.LoadFromFile(XmlPath("F")));
    // The copy gets a stamp of its own, a day later, while the open document keeps the earlier
    // one.
    EXPECT_NE(copy.Document().LastModified(), stamp);
}

TEST_F(ConvPanel, RenameKeepsChangesAndRefusesTakenOrBadNames)
{
    const auto panel = Open<TPanelKelmA>("A", DefaultKelmAPanelXml());
    QStringList messages;
    panel->OnErrorMessage = [&](TPanelBase *, const QString &text) { messages.append(text); };
    // Any file under the new name counts as taken, even one that is no XML. Its content is read
    // back below to prove that the refused rename did not overwrite it.
    Write(XmlPath("B"), "taken");
    Write(Files->PanelHistoryPath("A"), "history");

    EXPECT_FALSE(panel->Rename("A", "B"));
    EXPECT_EQ(messages, QStringList({"Panel name must be unique"}));
    EXPECT_TRUE(QFile::exists(Files->PanelHistoryPath("A")));
    QFile taken(XmlPath("B"));
    ASSERT_TRUE(taken.open(QIODevice::ReadOnly));
    EXPECT_EQ(taken.readAll(), "taken");

    // The panel name becomes part of a file path, and both of these would point outside the
    // panel's own folder entry: one holds a separator, the other names the parent folder.
    for (const char *bad : {"x/y", ".."}) {
        messages.clear();
        EXPECT_FALSE(panel->Rename("A", bad));
        EXPECT_EQ(messages, QStringList({"Panel name is not valid"}));
    }
    EXPECT_TRUE(QFile::exists(XmlPath("A")));

    panel->IDCZoneAt(2).SetDescription("Unsaved");
    bool validated = false;
    // Rename sets the panel name itself, which must not run the user's validation. The handler
    // must still be in place afterwards, so it may be taken off only for a time.
    panel->PanelSettings().OnValidate = [&](const void *, const QString &) { return validated = true; };
    ASSERT_TRUE(panel->Rename("A", "C"));
    EXPECT_FALSE(validated);
    EXPECT_TRUE(panel->PanelSettings().OnValidate);
    EXPECT_FALSE(QFile::exists(XmlPath("A")));
    // The history file moves along with the panel, and the document is now bound to the new path,
    // so a later Save goes to C.
    EXPECT_TRUE(QFile::exists(Files->PanelHistoryPath("C")));
    EXPECT_EQ(panel->IDCZoneAt(2).Description(), "Unsaved");
    EXPECT_EQ(panel->Document().PanelName(), "C");
    EXPECT_EQ(panel->Document().OwnerDocument()->FileName(), XmlPath("C"));
}

TEST_F(ConvPanel, StatusGetsTheZoneNames)
{
    TStatus status;
    PanelServices().Status = &status;
    const auto c = Open<TPanelKelmC>("C", DefaultKelmCPanelXml());
    // All ten zones get a description of their own, so a name copied to the wrong place would
    // show; zone 10 must arrive at item 9.
    for (int n = 1; n <= 10; ++n)
        c->IDCZoneAt(n).SetDescription(QStringLiteral("Zone %1").arg(n));
    c->NACZoneAt(4).SetDescription("Bells");
    const QString path = Files->PanelStatusPath("C");
    ASSERT_TRUE(c->LoadStatus(path));
    // The test wrote no status file, so loading has to create one at that path.
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(c->StatusDocument().StatusIDCs().item(9).IDCName(), "Zone 10");
    EXPECT_EQ(c->StatusDocument().StatusNACs().item(3).NACName(), "Bells");
    EXPECT_EQ(status.GetNAC(1).Trouble(), "No");
    ASSERT_TRUE(c->SaveStatus());

    QFile::remove(path);
    // With its file gone, saving the status counts as a success but must not bring the file back.
    EXPECT_TRUE(c->SaveStatus());
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(ConvPanel, HistoryReportNeedsItsFile)
{
    const auto panel = Open<TPanelKelmA>("A", DefaultKelmAPanelXml());
    // Without a history file the request ends quietly: no preview and not even a notice on the
    // screen.
    panel->PrintHistoryReport(Files->PanelHistoryPath("A"));
    EXPECT_TRUE(Reports.Previews.empty());
    EXPECT_TRUE(Ui.Calls.isEmpty());

    Write(Files->PanelHistoryPath("A"), "<History/>");
    panel->PrintHistoryReport(Files->PanelHistoryPath("A"));
    ASSERT_EQ(Reports.Previews.size(), 1u);
    EXPECT_EQ(Reports.Previews[0].Kind, TReportKind::ConvHistory);
    EXPECT_EQ(Reports.Previews[0].ProjectName, "Project X");
    EXPECT_EQ(Reports.Previews[0].DataFile, Files->PanelHistoryPath("A"));
    EXPECT_EQ(Reports.Previews[0].PanelVersion, panel->PanelSettings().Version());
    EXPECT_EQ(Ui.Calls, QStringList({"notice", "preview", "close", "close"}));

    Ui.Calls.clear();
    Reports.Fail = true;
    Reports.Previews.clear();
    Reports.Previews.reserve(1);
    // The recorder now throws during the report. The last recorded call must still be a close, so
    // the notice does not stay open when the exception passes through.
    EXPECT_THROW(panel->PrintHistoryReport(Files->PanelHistoryPath("A")), std::runtime_error);
    EXPECT_EQ(Ui.Calls.last(), "close");
}

TEST_F(ConvPanel, StatusPanelAndDifferenceReports)
{
    const auto panel = Open<TPanelKelmB>("B", DefaultKelmBPanelXml());
    panel->PrintStatusReport("/x/B.STA");
    ASSERT_EQ(Reports.Previews.size(), 1u);
    EXPECT_EQ(Reports.Previews[0].Kind, TReportKind::PanelStatus);
    EXPECT_EQ(Reports.Previews[0].NACCount, 2);
    EXPECT_EQ(Reports.Previews[0].IDCCount, 5);
    // No notice is shown for this report, unlike the status report of the Brom panels.
    EXPECT_EQ(Ui.Calls, QStringList({"preview"}));

    Ui.Calls.clear();
    panel->PrintPanelReport(XmlPath("B"));
    // Previews is not cleared between the reports, so the indexes run on from the status report at
    // 0.
    EXPECT_EQ(Reports.Previews[1].Kind, TReportKind::ConvPanel);
    EXPECT_EQ(Reports.Previews[1].ProjectName, "Project Object");

    Ui.Calls.clear();
    panel->PrintDiffReport("B");
    ASSERT_EQ(Reports.Saves.size(), 1u);
    EXPECT_EQ(Reports.Saves[0].second, Files->PanelDiffReportPath("B"));
    EXPECT_EQ(Reports.Saves[0].first.DataFile, "B");
    EXPECT_EQ(Reports.Previews[2].Kind, TReportKind::ConvDiff);
    // The file is saved while the notice and the busy state are on; the busy state ends before the
    // preview opens.
    EXPECT_EQ(Ui.Calls, QStringList({"busy", "notice", "save", "restore", "preview", "close"}));
}

TEST(PanelServicesDefault, ReportsAreRefusedWithAMessage)
{
    test::TRecordingUi ui;
    // The services are shared by the whole program, so they are put back at the end. The checks
    // use EXPECT, which lets the test go on to that line, and the pointer to the local recorder is
    // gone before the recorder is destroyed.
    const TPanelServices saved = PanelServices();
    PanelServices() = TPanelServices{};
    PanelServices().Prompter = &ui;
    EXPECT_FALSE(ReportService().Preview(TPanelReportRequest{}));
    EXPECT_EQ(ui.Calls, QStringList({"message:Reports are not available yet."}));
    PanelServices() = saved;
}

// A panel that overrides nothing of the handlers knows no name.
class TBarePanel : public TPanelBase
{
public:
    // The four file operations simply refuse, so what the test below sees of counts and handlers
    // comes from TPanelBase.
    bool Rename(const QString &, const QString &) override { return false; }
    bool LoadFromFile(const QString &) override { return false; }
    bool Save() override { return false; }
    bool SaveAs(const QString &) override { return false; }
};

TEST(PanelBase, HandlersKnowNoName)
{
    TBarePanel panel;
    // Called by hand because the load here builds nothing.
    panel.CreateProperties();
    EXPECT_EQ(panel.NACZoneCount(), 2);
    EXPECT_EQ(panel.IDCZoneCount(), 0);
    EXPECT_EQ(panel.GetModel(), TPanelType::KelmA);
    EXPECT_FALSE(panel.PanelChanged(nullptr, "Panel_Name", "x"));
    EXPECT_FALSE(panel.BannerChanged(1, "Line_1", "x"));
    EXPECT_FALSE(panel.AccountChanged(1, "Account_ID", "x"));
    QString text = "was";
    panel.DialerGetValue(nullptr, "Phone_Number", text);
    // The base handler empties the text, while the table-driven handlers of the Kelm panels leave
    // it as it was for an unknown name.
    EXPECT_EQ(text, "");
    // The property object keeps no copy of the value. With no handler to store it, the number just
    // set reads back as empty.
    panel.Dialer().SetPhone_Number("555");
    EXPECT_EQ(panel.Dialer().Phone_Number(), "");
    EXPECT_FALSE(panel.SaveStatus()); // no status loaded
}

} // namespace
} // namespace qorv
