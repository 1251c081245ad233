// A user's journey through the assembled program, as main puts it together: the first start makes
// the first administrator, who logs on at the next start, builds a project with a region, a site, an
// addressable and a conventional panel, edits them, lays out zones and correlations, saves, closes
// and reopens the project, validates it and saves its configuration report as a PDF. After each step
// the test checks what the user sees, and a picture of the main window lands in the build folder.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include "ProgramFixture.h"
#include "panels/TovraPanel.h"
#include "projects/PropProject.h"
#include "projects/Users.h"
#include "projects/windows/FormLogon.h"
#include "projects/windows/FormNewUser.h"
#include "projects/windows/FormTransfer.h"
#include "properties/helppane/FormWebHelp.h"
#include "properties/inspector/FormObjectInspector.h"
#include "reports/Reports.h"
#include "reports/paneldata/PanelReportData.h"
#include "ui/loopdevices/windows/FormConfig.h"
#include "ui/relations/windows/FormCorrelation.h"
#include "ui/relations/windows/FormUserKeys.h"
#include "ui/relations/windows/FormZone.h"
#include "ui/windows/replicas/ReplicaPageControl.h"
#include "ui/windows/replicas/ReplicaRegistry.h"

namespace qorv {
namespace {

// A picture of the window, numbered in the order of the journey, in the test binary's folder.
void JourneyScreenshot(QWidget &Window, int Number, const QString &Step)
{
    QCoreApplication::processEvents();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots/journey");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = QStringLiteral("%1/%2-%3.png").arg(folder).arg(Number, 2, 10, QChar(u'0')).arg(Step);
    EXPECT_TRUE(Window.grab().save(file)) << file.toStdString();
}

// The first start, in an application folder of its own that the logon's start keeps: its program
// windows make the first administrator. Comes before the fixture's window, which logs on.
struct TJourneyFirstStart
{
    test::THarnessSetup Start()
    {
        const QString folder = App.path() + u'/';
        {
            test::OnModalOf<TFormNewUser>([this](TFormNewUser *Form) {
                Advisor = Form->wbHelp->Browser()->toPlainText();
                QTest::keyClicks(Form->edUserName, QStringLiteral("boss"));
                QTest::keyClicks(Form->edPassword, QStringLiteral("secret"));
                Form->btnOK->click();
            });
            test::THarnessSetup first;
            first.ProgramLogonWindows = true;
            first.AppFolder = folder;
            test::TMainWindowHarness harness(first);
            FirstStarted = harness.Active;
            if (FirstStarted)
                JourneyScreenshot(harness.Window(), 1, QStringLiteral("first-administrator"));
        }
        test::OnModal([this](QWidget *Modal) {
            auto *logon = qobject_cast<TFormLogonBase *>(Modal);
            LogonShown = QLatin1String(Modal->metaObject()->className());
            if (!logon) {
                Modal->close();
                return;
            }
            QTest::keyClicks(logon->meUserID, QStringLiteral("boss"));
            QTest::keyClicks(logon->mePassword, QStringLiteral("secret"));
            logon->btnOK->click();
        });
        test::THarnessSetup logon;
        logon.ProgramLogonWindows = true;
        logon.AppFolder = folder;
        return logon;
    }

    QTemporaryDir App;
    QString Advisor;
    bool FirstStarted = false;
    // The class of the window the second start asks the logon with.
    QString LogonShown;
};

class Journey : protected TJourneyFirstStart, public test::TProgramFixture
{
protected:
    Journey() : test::TProgramFixture(Start()) {}

    void SetUp() override
    {
        // As the program's main does.
        RegisterReports();
        RegisterPanelDataParsers();
        test::TProgramFixture::SetUp();
    }

    TFormObjectInspector &Inspector() { return *Window().Inspector(); }

    // What the user sees after a step: the main window alone, no question asked, the selected node
    // in the inspector; then its picture.
    void Sees(const QString &Step)
    {
        QCoreApplication::processEvents();
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window != &Window() && window->isVisible() && window->isWindow()
                && !(window->windowType() == Qt::ToolTip || window->windowType() == Qt::Popup))
                ADD_FAILURE() << Step.toStdString() << ": a window stays, "
                              << window->metaObject()->className() << " \"" << window->windowTitle().toStdString() << '"';
        EXPECT_TRUE(ShownTexts().isEmpty()) << Step.toStdString() << ": " << ShownTexts().join('|').toStdString();
        Harness.Prompter.Prompts.clear();
        EXPECT_TRUE(View().SelectedNode().isValid()) << Step.toStdString();
        EXPECT_TRUE(Inspector().CurrentObject()) << Step.toStdString();
        JourneyScreenshot(Window(), ++FShots, Step);
    }
    // The new node of a command is the selected one, with its caption.
    void SeesSelected(const QString &Caption, const QString &Step)
    {
        EXPECT_EQ(SelectedCaption(), Caption) << Step.toStdString();
        Sees(Step);
    }
    bool PageShown(const char *Page) { return View().Replicas().Page(QLatin1String(Page))->isVisible(); }

    int FShots = 1;
};

TEST_F(Journey, FromTheFirstStartToTheSavedReport)
{
    // First start and logon.
    EXPECT_TRUE(FirstStarted);
    EXPECT_TRUE(Advisor.startsWith(QStringLiteral("Welcome"))) << Advisor.toStdString();
    EXPECT_EQ(LogonShown, QStringLiteral("qorv::TFormTovraLogon")); // the logon of this edition
    TUsers &users = *Window().Context().Users();
    ASSERT_TRUE(users.IsLoggedOn());
    EXPECT_EQ(users.LoggedOnUser().Authority(), TAuthority::Administrator);
    JourneyScreenshot(Window(), ++FShots, QStringLiteral("logon"));

    // A new project, a region and a site in it.
    ASSERT_NO_FATAL_FAILURE(test::NewProjectThroughTheManager(Window(), QStringLiteral("Journey")));
    View().SelectNode(Root());
    Sees(QStringLiteral("project"));
    Choose(QStringLiteral("mnuAddRegion"));
    const QString region = SelectedCaption();
    EXPECT_NE(region, QStringLiteral("Journey"));
    Sees(QStringLiteral("region"));
    Choose(QStringLiteral("MnuAddSite"));
    const QString site = SelectedCaption();
    EXPECT_NE(site, region);
    Sees(QStringLiteral("site"));

    // An addressable and a conventional panel on the site.
    // The tree is built again with each panel: the site is found by its caption.
    const auto siteNode = [&] {
        return Tree().FindNodes(site).value(0);
    };
    Choose(QStringLiteral("mnuAddTovraSmall"));
    SeesSelected(QStringLiteral("PANEL1"), QStringLiteral("addressable-panel"));
    EXPECT_TRUE(PageShown("pcTovra"));
    EXPECT_EQ(View().SelectedNode().parent(), siteNode());
    View().SelectNode(siteNode());
    Choose(QStringLiteral("mnuAddKelmA"));
    SeesSelected(QStringLiteral("PANEL2"), QStringLiteral("conventional-panel"));
    EXPECT_TRUE(PageShown("pcKelmA"));
    EXPECT_FALSE(PageShown("pcTovra"));

    // A smoke detector at loop 1, address 5 through the loop device window, its first message line
    // typed into the window's inspector.
    OpenFromTree<TFormConfig>(991, [](TFormConfig *Devices) {
        ASSERT_TRUE(Devices->DropModel(4, int(TDeviceModel::Wexo_M01)));
        test::TypeIntoInspector(*Devices->Inspector(), QStringLiteral("Message_Line_1"), QStringLiteral("Stair B"));
    });
    const auto detector = [&] { return View().Panels().CurrentTovraPanel()->Devices().DeviceByAddress(1, 5); };
    ASSERT_TRUE(View().Panels().CurrentTovraPanel());
    ASSERT_TRUE(detector());
    EXPECT_EQ(detector()->Message_Line_1(), QStringLiteral("Stair B"));
    Sees(QStringLiteral("loop-devices"));

    // The editors show the panel's devices and zones; a zone and a correlation are made there.
    OpenFromTree<TFormZone>(93, [](TFormZone *Zones) {
        EXPECT_GT(Zones->RelationList()->topLevelItemCount(), 0);
        Zones->SelectRelation(1);
        AddMember(*Zones, TRelationList::SourceInputs, "Device_1_5");
    });
    Sees(QStringLiteral("zones"));
    OpenFromTree<TFormCorrelation>(910, [](TFormCorrelation *Correlations) {
        EXPECT_TRUE(MemberNames(*Correlations, TRelationList::SourceOutputs).contains("NAC_Zone_1"));
        Correlations->SelectRelation(1);
        AddMember(*Correlations, TRelationList::SourceInputs, "Device_1_5");
        AddMember(*Correlations, TRelationList::SourceOutputs, "NAC_Zone_1");
    });
    Sees(QStringLiteral("correlations"));
    int offered = 0;
    OpenFromTree<TFormUserKeys>(911, [&offered](TFormUserKeys *Keys) {
        offered = Keys->List(TRelationList::SourceInputs)->topLevelItemCount();
    });
    EXPECT_GT(offered, 0);
    Sees(QStringLiteral("user-keys"));
    EXPECT_EQ(detector()->Zone(), 1);
    EXPECT_EQ(detector()->Correlation_IN1(), "1");

    // Saved, closed and opened again: all of it is there.
    Choose(QStringLiteral("mnuSave"));
    Choose(QStringLiteral("mnuClose"));
    EXPECT_FALSE(FindMenuItem(Window(), QStringLiteral("mnuSave"))->isEnabled());
    ASSERT_NO_FATAL_FAILURE(OpenThroughTheManager(QStringLiteral("Journey")));
    for (const QString &caption : {region, site, QStringLiteral("PANEL1"), QStringLiteral("PANEL2")})
        EXPECT_FALSE(Tree().FindNodes(caption).isEmpty()) << caption.toStdString();
    View().SelectNode(PanelNode(QStringLiteral("PANEL1")));
    ASSERT_TRUE(View().Panels().CurrentTovraPanel());
    ASSERT_TRUE(detector());
    EXPECT_EQ(detector()->Message_Line_1(), QStringLiteral("Stair B"));
    EXPECT_EQ(detector()->Zone(), 1);
    EXPECT_EQ(detector()->Correlation_IN1(), "1");
    Sees(QStringLiteral("reopened"));

    // Validation, and the configuration report as a PDF.
    const auto report = [&](const char *Item) {
        QString text;
        test::OnModalOf<ReportPreviewDialog>([&text](ReportPreviewDialog *Preview) {
            text = test::ReportPreviewText(Preview);
            Preview->reject();
        });
        Choose(QLatin1String(Item));
        return text;
    };
    const QString validation = report("mnuValidateProject");
    EXPECT_TRUE(validation.contains(QStringLiteral("PANEL1"))) << validation.toStdString();
    Sees(QStringLiteral("validation"));
    const QString configuration = report("mnuPanelConfiguration");
    EXPECT_TRUE(configuration.contains(QStringLiteral("M01"))) << configuration.toStdString();
    EXPECT_TRUE(configuration.contains(QStringLiteral("Stair B"))) << configuration.toStdString();
    Sees(QStringLiteral("configuration-report"));

    // Exported to an archive.
    QString archive;
    test::OnModalOf<TFormExport>([&archive](TFormExport *Export) {
        Export->Rules().Dialogs.Prompter = nullptr;
        archive = QDir(Export->edFilePath->text()).filePath(Export->ExportFileName());
        Export->btnExport->click();
    });
    Choose(QStringLiteral("mnuExport"));
    EXPECT_GT(QFileInfo(archive).size(), 0) << archive.toStdString();
    Sees(QStringLiteral("exported"));

    // Imported under another name: not over "Journey", renamed "Annex"; the copy holds it all.
    QStringList questions;
    TCollectingPrompter told;
    test::OnModalOf<TFormImport>([&](TFormImport *Import) {
        TProjectDialogs &dialogs = Import->Rules().Dialogs;
        dialogs.Confirm = [&questions](const QString &Text) {
            questions << Text;
            return Text.contains(QStringLiteral("Rename project"));
        };
        dialogs.AskProjectName = [] { return std::optional<QString>(QStringLiteral("Annex")); };
        dialogs.Prompter = &told;
        Import->edImportFile->setText(archive);
        Import->btnOk->click();
    });
    Choose(QStringLiteral("mnuImport"));
    EXPECT_EQ(questions.size(), 2) << questions.join('|').toStdString();
    EXPECT_EQ(told.Told, QStringList{QStringLiteral("Annex imported")});
    ASSERT_NO_FATAL_FAILURE(OpenThroughTheManager(QStringLiteral("Annex")));
    for (const QString &caption : {region, site, QStringLiteral("PANEL1"), QStringLiteral("PANEL2")})
        EXPECT_FALSE(Tree().FindNodes(caption).isEmpty()) << caption.toStdString();
    View().SelectNode(PanelNode(QStringLiteral("PANEL1")));
    ASSERT_TRUE(detector());
    EXPECT_EQ(detector()->Message_Line_1(), QStringLiteral("Stair B"));
    Sees(QStringLiteral("imported"));
}

} // namespace
} // namespace qorv
