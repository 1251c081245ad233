// The addressable pages and the status LEDs on the real main window: status answers light the
// front, the pages edit and navigate the current panel.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include "ui/tree/ProjectTreeModel.h"
#include <QTest>
#include <QTreeView>

#include "ProjectWindowFixture.h"
#include "QStringPrinter.h"
#include "diagnostics/DiagnosticDispatcher.h"
#include "diagnostics/DiagnosticsRegistry.h"
#include "diagnostics/PanelStatus.h"
#include "foundation/AtomicFile.h"
#include "foundation/BuiltinFiles.h"
#include "foundation/Common.h"
#include "foundation/controls/LomisALed.h"
#include "panels/TovraPanel.h"
#include "projects/PanelFiles.h"
#include "projects/PropProject.h"
#include "properties/PropStatus.h"
#include "properties/inspector/FormObjectInspector.h"
#include "ui/startup/AppContext.h"
#include "ui/tree/TreeNodes.h"
#include "ui/windows/FormQORV.h"
#include "ui/windows/MainWindowProject.h"
#include "ui/windows/MainWindowTovraPages.h"
#include "ui/windows/MenuStateApply.h"
#include "ui/windows/PanelWindows.h"
#include "ui/windows/replicas/LedRenderer.h"
#include "ui/windows/replicas/ReplicaPageControl.h"
#include "ui/windows/replicas/ReplicaRegistry.h"

namespace qorv {
namespace {

// The export of dialer events as the pages ask for it; the other windows are not wanted here.
class TDialerExportOnly : public IPanelWindows
{
public:
    // Both stay empty until the export is asked for, so the test can see that the request arrived
    // and with which values.
    QString Document;
    QString FileName;
    void OpenRelationEditor(TRelationEditor, TTovraPanel &) override { ADD_FAILURE(); }
    void OpenLoopDeviceWindow(TTovraPanel &) override { ADD_FAILURE(); }
    bool LoopDeviceWindowOpen() const override { return false; }
    void OpenLoopMap(TTovraPanel &, TTovraPanel *) override { ADD_FAILURE(); }
    void OpenDiagnostics(TTovraPanel &) override { ADD_FAILURE(); }
    void SetDifferencePanels(TTovraPanel *, TTovraPanel *) override { ADD_FAILURE(); }
    void OpenDialerEventsExport(TTovraPanel &, const QString &DocumentFile, const QString &Name) override
    {
        Document = DocumentFile;
        FileName = Name;
    }
};

class MainWindowTovraPages : public test::TProjectWindowFixture
{
protected:
    // Two Tovra panels of different models and a conventional one, PANEL3, whose front has its own
    // LEDs.
    void SetUp() override
    {
        OpenProject({{TPanelType::RuvoA, QStringLiteral("PANEL1")},
                     {TPanelType::RuvoB, QStringLiteral("PANEL2")},
                     {TPanelType::BromB, QStringLiteral("PANEL3")}});
        // The registry is shared by the whole process. A replacement keeps one test's diagnostics
        // out of the next, and the old one is kept to be put back.
        OldRegistry = ReplaceDiagnosticsRegistry();
    }
    void TearDown() override
    {
        // Put back before the base class tears down its part of the fixture.
        ReplaceDiagnosticsRegistry(std::move(OldRegistry));
        TProjectWindowFixture::TearDown();
    }

    TMainWindowTovraPages &Pages() { return Harness.Window().TovraPages(); }
    // To be called with a Tovra panel selected. GoogleTest's ASSERT macros need a function that
    // returns void, hence the EXPECT here.
    TTovraPanel &Tovra()
    {
        TTovraPanel *panel = View().Panels().CurrentTovraPanel();
        EXPECT_TRUE(panel);
        return *panel;
    }
    TLomisALed *Led(const QString &Name) { return Control<TLomisALed>(Name); }
    // A status answer whose indicator word is Word, through the session's dispatcher.
    void StatusAnswer(quint16 Word)
    {
        // An answer of full record length with zeros everywhere but in the indicator word.
        QByteArray answer(TPanelStatus::RecordSize, '\0');
        // High byte first: for 0x8081, byte 47 gets 0x80 and byte 48 gets 0x81.
        answer[47] = char(Word >> 8);
        answer[48] = char(Word & 0xFF);
        Harness.Window().Context().Dispatcher()->DispatchDiagnosticStream(1, answer);
    }

    std::unique_ptr<TDiagnosticsRegistry> OldRegistry;
};

TEST_F(MainWindowTovraPages, StatusAnswersLightTheFrontAndANewPanelClearsIt)
{
    Select(QStringLiteral("PANEL1"));
    ASSERT_EQ(Tovra().GetModel(), TPanelType::RuvoA);
    // Made current: the front's LEDs are off until a status answer comes.
    EXPECT_FALSE(Led(QStringLiteral("LEDOrvelTrouble"))->Value());
    EXPECT_FALSE(Led(QStringLiteral("LEDOrvelMonitor"))->Value());

    // The status gets its file before the first answer is dispatched to it.
    TPanelStatus::Create().SetFileName(Folder + QStringLiteral("PANEL1.DLS"));
    StatusAnswer(0x8081); // Trouble, Alarm, Monitor
    EXPECT_TRUE(Led(QStringLiteral("LEDOrvelTrouble"))->Value());
    EXPECT_EQ(Led(QStringLiteral("LEDOrvelTrouble"))->TrueColor(), LedColour(TLedColour::Yellow));
    EXPECT_EQ(Led(QStringLiteral("LEDOrvelFireAlarm"))->TrueColor(), LedColour(TLedColour::Red));
    EXPECT_EQ(Led(QStringLiteral("LEDOrvelMonitor"))->TrueColor(), LedColour(TLedColour::Yellow));
    // Value and colour say different things: once an answer has come the LED is on, but without AC
    // power in the word it shows Silver.
    EXPECT_TRUE(Led(QStringLiteral("LEDOrvelACPower"))->Value());
    EXPECT_EQ(Led(QStringLiteral("LEDOrvelACPower"))->TrueColor(), LedColour(TLedColour::Silver));

    // Just bit 14: the trouble LED falls back to Silver and the AC power LED turns Lime.
    StatusAnswer(0x4000);
    EXPECT_EQ(Led(QStringLiteral("LEDOrvelTrouble"))->TrueColor(), LedColour(TLedColour::Silver));
    EXPECT_EQ(Led(QStringLiteral("LEDOrvelACPower"))->TrueColor(), LedColour(TLedColour::Lime));

    // The last answer belonged to PANEL1, so its AC power light must not carry over to the newly
    // selected panel.
    Select(QStringLiteral("PANEL2"));
    EXPECT_FALSE(Led(QStringLiteral("LEDOrvelACPower"))->Value());
}

TEST_F(MainWindowTovraPages, ConventionalStatusLightsTheBromFront)
{
    Select(QStringLiteral("PANEL3"));
    TStatus *status = Harness.Window().Context().Status();
    ASSERT_TRUE(status);
    const QString file = Folder + QStringLiteral("PANEL3.STS");
    ASSERT_TRUE(WriteFileAtomically(file, IStatus::DefaultStatusXml()));
    // The status is bound to a fresh default document, so the three properties set below are what
    // differs from the defaults.
    status->BindStatusDocument(IStatus::LoadStatus(file));
    // One property lights two LEDs: the common service detector one and the supervisory one of IDC
    // 2.
    status->GetIDC(2).SetPropText(QStringLiteral("Service_Detector"), QStringLiteral("YES"));
    // Disabling IDC 4 shows in two places as well: its trouble LED turns Yellow and the text of
    // its button Red.
    status->GetIDC(4).SetPropText(QStringLiteral("Disabled"), QStringLiteral("YES"));
    status->System().SetPropText(QStringLiteral("AC_Failure"), QStringLiteral("NO"));
    // Brings the LEDs in line with the status; it is called again after each change below.
    Pages().ShowConvStatusLeds();
    EXPECT_EQ(Led(QStringLiteral("LEDBromBServiceDetector"))->TrueColor(), LedColour(TLedColour::Yellow));
    EXPECT_EQ(Led(QStringLiteral("LEDBromBIDC2Supervisory"))->TrueColor(), LedColour(TLedColour::Yellow));
    EXPECT_EQ(Led(QStringLiteral("LEDBromBIDC4Trouble"))->TrueColor(), LedColour(TLedColour::Yellow));
    EXPECT_EQ(Led(QStringLiteral("LEDBromBPower"))->TrueColor(), LedColour(TLedColour::Lime));
    EXPECT_EQ(Control<QWidget>(QStringLiteral("fcBtnBromBIDC4Disable"))->palette().color(QPalette::ButtonText),
              LedColour(TLedColour::Red));

    // Withdrawing the one property must turn both of its LEDs back to Silver.
    status->GetIDC(2).SetPropText(QStringLiteral("Service_Detector"), QStringLiteral("NO"));
    Pages().ShowConvStatusLeds();
    EXPECT_EQ(Led(QStringLiteral("LEDBromBServiceDetector"))->TrueColor(), LedColour(TLedColour::Silver));
    EXPECT_EQ(Led(QStringLiteral("LEDBromBIDC2Supervisory"))->TrueColor(), LedColour(TLedColour::Silver));
}

TEST_F(MainWindowTovraPages, AnnunciatorBoxEditsThePanelAndSelectsItsNode)
{
    // The number is the code of the node to select; here it brings the annunciators' tab to the
    // front.
    Select(QStringLiteral("PANEL1"), 98);
    auto *box = Control<QCheckBox>(QStringLiteral("cbAnnunciator3"));
    // Set on the panel and not through the box: the box and the picture must follow by themselves.
    Tovra().AnnunciatorAt(3).SetAnnunciator_Type(TOskelType::LCD);
    auto *picture = Control<QLabel>(QStringLiteral("imgTovraAnnunciator3"));
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(picture->property("ImageIndex"), 0);
    // Kept to compare with the greyed look and with the restored one.
    const QString inUse = picture->styleSheet();
    box->click();
    // Clearing the box sets the type to 0, and the box stays enabled so that the annunciator can
    // be taken back into use.
    EXPECT_EQ(int(Tovra().AnnunciatorAt(3).Annunciator_Type()), 0);
    // The click also selects the annunciator's node: code 98 followed by its number 3.
    EXPECT_EQ(NodeCode(View().SelectedNode()), 983);
    EXPECT_EQ(picture->property("ImageIndex"), 1);
    EXPECT_TRUE(box->isEnabled());
    // Greyed while the annunciator is not in use, and as it was once it is again.
    EXPECT_NE(picture->styleSheet(), inUse);
    // The second click restores the very style sheet kept above.
    box->click();
    EXPECT_EQ(picture->styleSheet(), inUse);

    // The rights apply whenever the tab comes to the front.
    Level = TAuthority::Operator;
    // The tab is already in front, so the test goes to another one and back to have the new rights
    // applied.
    Select(QStringLiteral("PANEL1"), 97);
    Select(QStringLiteral("PANEL1"), 98);
    EXPECT_FALSE(box->isEnabled());
}

TEST_F(MainWindowTovraPages, AccountIdChangesTheAccountPicture)
{
    Select(QStringLiteral("PANEL1"), 94);
    auto *picture = Control<QLabel>(QStringLiteral("imgTovraCMSIPAccount2"));
    // The picture follows the account's value without a refresh call: FFFF shows image 0, 0042
    // image 1.
    Tovra().IPAccountAt(2).SetAccount_ID(QStringLiteral("FFFF"));
    EXPECT_EQ(picture->property("ImageIndex"), 0);
    Tovra().IPAccountAt(2).SetAccount_ID(QStringLiteral("0042"));
    EXPECT_EQ(picture->property("ImageIndex"), 1);
}

TEST_F(MainWindowTovraPages, DevicesTabEditsLoopsAndIsReadOnlyForOperators)
{
    Select(QStringLiteral("PANEL2"));
    // Comes before the devices tab is opened, which then offers the controls of the second loop
    // used below.
    Tovra().Panel().SetPropText(QStringLiteral("Number_of_Loops"), QStringLiteral("nl2"));
    Select(QStringLiteral("PANEL2"), 99);
    auto *range = Control<QGroupBox>(QStringLiteral("rgTovraFastGroupRange"));
    // isVisibleTo asks whether the box would show within the Tovra pages, whatever the state of
    // the windows around them.
    ASSERT_TRUE(range->isVisibleTo(View().Replicas().Tovra()));
    const QList<QRadioButton *> items = range->findChildren<QRadioButton *>();
    // Asserted because the next lines index the second button.
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[1]->text(), QStringLiteral("101 To 125"));
    items[1]->click();
    // The choice must reach loop 2 of the panel itself, not just the button.
    EXPECT_EQ(Tovra().LoopAt(2).Fast_Group_Range(), TLoopFastGroupRange::gr101To125);
    Control<QRadioButton>(QStringLiteral("rbTovraLoop1ClassA"))->click();
    EXPECT_EQ(Tovra().LoopAt(1).Loop_Class(), TClassType::A);
    Control<QCheckBox>(QStringLiteral("cbTovraLoop2EnableMapping"))->click();
    EXPECT_EQ(Tovra().LoopAt(2).Mapping(), TNoYes::Yes);
    EXPECT_FALSE(Control<QWidget>(QStringLiteral("cbTovraLutresensors"))->isVisibleTo(View().Replicas().Tovra()));

    for (TAuthority level : {TAuthority::Operator, TAuthority::Visitor}) {
        Level = level;
        // Leaves the devices tab and returns to it, as the rights are applied when it comes to the
        // front.
        Select(QStringLiteral("PANEL2"), 98);
        Select(QStringLiteral("PANEL2"), 99);
        EXPECT_FALSE(Control<QWidget>(QStringLiteral("gbTovraDeviceLoop1"))->isEnabled());
        EXPECT_FALSE(Control<QWidget>(QStringLiteral("gbTovraDeviceLoop2"))->isEnabled());
    }
}

TEST_F(MainWindowTovraPages, CtrlClickOnIPDialerAddsItsNode)
{
    Select(QStringLiteral("PANEL1"), 9421);
    // With Ctrl held, dialer 5 joins the selection. The node codes are 942 followed by the
    // dialer's number, so 9421 stays and 9425 is added.
    QTest::mousePress(Control<QWidget>(QStringLiteral("imgTovraCMSIPDialer5")), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(SelectedCodes(), (QList<int>{9421, 9425}));
    EXPECT_TRUE(View().MultiSelect);
    // Without Ctrl the selection is replaced: both earlier nodes go and 9423 alone remains.
    QTest::mousePress(Control<QWidget>(QStringLiteral("imgTovraCMSIPDialer3")), Qt::LeftButton);
    EXPECT_EQ(SelectedCodes(), (QList<int>{9423}));
    // A plain click never adds.
    QTest::mousePress(Control<QWidget>(QStringLiteral("ImgOrvelPanel")), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(SelectedCodes(), (QList<int>{9}));
}

TEST_F(MainWindowTovraPages, HiddenNacLosesItsCorrelationsAndNacClickInspectsIt)
{
    Select(QStringLiteral("PANEL2"));
    // Class A on NAC 1 takes NAC 3 out of view, while class B on NAC 2 leaves NAC 4 shown.
    Tovra().NACZoneAt(1).SetNAC_Class(TClassType::A);
    Tovra().NACZoneAt(2).SetNAC_Class(TClassType::B);
    // Something for the refresh to clear: a NAC that is hidden may not keep its correlation.
    Tovra().NACZoneAt(3).SetPropText(QStringLiteral("Correlation_OUT"), QStringLiteral("7"));
    // More than a repaint: for the hidden NAC 3 it also changes the panel's data, from 7 to 0.
    Pages().RefreshTovraNacPictures();
    EXPECT_TRUE(Control<QWidget>(QStringLiteral("pnlTovraNAC3"))->isHidden());
    EXPECT_FALSE(Control<QWidget>(QStringLiteral("pnlTovraNAC4"))->isHidden());
    EXPECT_EQ(Tovra().NACZoneAt(3).GetPropText(QStringLiteral("Correlation_OUT")), QStringLiteral("0"));

    // The lowest rights may still look at a NAC: the click opens its page and puts it in the
    // inspector, but its type is read-only.
    Level = TAuthority::Visitor;
    QTest::mousePress(Control<QWidget>(QStringLiteral("imgTovraNAC2")), Qt::LeftButton);
    EXPECT_EQ(View().Replicas().Tovra()->currentWidget()->objectName(), QStringLiteral("tsTovraNACs"));
    // Compares addresses: the inspector shows the panel's own NAC 2.
    EXPECT_EQ(Harness.Window().Inspector()->CurrentObject(), &Tovra().NACZoneAt(2));
    EXPECT_TRUE(Tovra().NACZoneAt(2).IsReadOnly(QStringLiteral("NAC_Type")));
}

TEST_F(MainWindowTovraPages, DialerEventExportProposesTopNodeAndPanelName)
{
    Select(QStringLiteral("PANEL1"));
    QAction *item = FindMenuItem(Harness.Window(), QStringLiteral("mnuExportSysEvents"));
    ASSERT_TRUE(item);
    item->trigger();
    // No windows are set yet, so the command tells the user and opens nothing. value(0) gives an
    // empty string if no prompt came, which fails the check without a crash.
    EXPECT_EQ(Harness.Prompter.Texts().value(0), QStringLiteral("Export Dialer Events (CSV file) is not available yet"));

    TDialerExportOnly windows;
    Pages().SetWindows(&windows);
    item->trigger();
    // Taken back at once, since the pages hold a pointer to a local object.
    Pages().SetWindows(nullptr);
    // The proposed name joins the project's top node and the panel: "P" + "_" + "PANEL1".
    EXPECT_EQ(windows.FileName, QStringLiteral("P_PANEL1"));
    EXPECT_EQ(windows.Document, TovraFiles->PanelXmlPath(QStringLiteral("PANEL1")));
}

} // namespace
} // namespace qorv
