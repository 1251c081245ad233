// Every command of the menus that opens a window, chosen in the assembled program on a project opened
// as a user opens it: the window that opens, and the project's data in it.
#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include <functional>
#include <memory>

#include "ProgramFixture.h"
#include "ReportReadBack.h"
#include "comm/windows/FormComport.h"
#include "diagnostics/windows/FormDiagnostics.h"
#include "foundation/AtomicFile.h"
#include "panels/TovraPanel.h"
#include "projects/PropProject.h"
#include "projects/windows/FormPanel.h"
#include "projects/windows/FormSaveAs.h"
#include "projects/windows/FormTransfer.h"
#include "projects/windows/FormUserMgr.h"
#include "reportengine/render/ReportPreviewDialog.h"
#include "reports/windows/FormCSVExport.h"
#include "ui/HelpPaths.h"
#include "ui/windows/AboutBox.h"
#include "ui/windows/HelpViewer.h"

namespace qorv {
namespace {

// The node selected before the command is chosen.
enum class TMenuPlace { Project, Addressable, Conventional };

struct TMenuWindowCase
{
    const char *Item;
    TMenuPlace Place;
    // The window's class; what it shows of the project's data; a text that must be in it.
    const char *Window;
    std::function<QString(QWidget *Window)> Shown;
    const char *Expected;
    // The class of a dialog that comes first and is confirmed (a report's filter); "" for none.
    const char *Before = "";
    // The question the command asks first, answered No; "" for none.
    const char *Asked = "";
};

// What the driver saw of the windows a command opened; shared with it, as it outlives a command
// that opens none.
struct TMenuWindowSeen
{
    bool Waiting = true;
    QString Passed, Window, Shown;
};

// Confirms the dialogs before the case's window, then reads that window and closes it.
void DriveMenuWindow(const std::shared_ptr<TMenuWindowSeen> &Seen, const TMenuWindowCase &Case)
{
    test::OnModal([Seen, &Case](QWidget *Modal) {
        if (!Seen->Waiting)
            return;
        const QString name = QLatin1String(Modal->metaObject()->className());
        auto *dialog = qobject_cast<QDialog *>(Modal);
        if (name != QLatin1String(Case.Window) && Seen->Passed.isEmpty() && dialog) {
            Seen->Passed = name;
            dialog->accept();
            DriveMenuWindow(Seen, Case);
            return;
        }
        Seen->Window = name;
        if (name == QLatin1String(Case.Window))
            Seen->Shown = Case.Shown(Modal);
        Modal->close();
    });
}

QString MenuWindowRows(const QTreeWidget *List)
{
    QStringList rows;
    for (int i = 0; i < List->topLevelItemCount(); ++i)
        rows << List->topLevelItem(i)->text(0);
    return rows.join(u'|');
}

template <class W>
std::function<QString(QWidget *)> MenuWindowList(QTreeWidget *W::*List)
{
    return [List](QWidget *Window) { return MenuWindowRows(qobject_cast<W *>(Window)->*List); };
}

// The project of the program's fixture with a releasing module at address 10 of PANEL1 besides its
// detector, the conventional PANEL2, and a template "T1" made from PANEL1.
class MenuWindows : public test::TProgramFixture
{
protected:
    void SetUp() override
    {
        test::TProgramFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        OpenProjectWithDetector();
        ASSERT_FALSE(HasFatalFailure());
        // A releasing module, for the releasing report.
        ASSERT_TRUE(AddressablePanel->Devices().CreateDevice({1, 10, 1, true, Ord(TDeviceModel::Wexo_M43)}));
        AddPanel(QStringLiteral("mnuAddKelmA"));
        ASSERT_TRUE(PanelNode(QStringLiteral("PANEL2")).isValid());
        const QString folder = Window().Context().Project()->Folder();
        ASSERT_TRUE(QFile::copy(folder + QStringLiteral("PANEL1.XML"),
                                StartedTovraFiles().TemplateDir() + QStringLiteral("T1.XML")));
    }

    void Place(TMenuPlace Where)
    {
        switch (Where) {
        case TMenuPlace::Project: View().SelectNode(Root()); break;
        case TMenuPlace::Addressable: View().SelectNode(PanelNode(QStringLiteral("PANEL1"))); break;
        case TMenuPlace::Conventional: View().SelectNode(PanelNode(QStringLiteral("PANEL2"))); break;
        }
    }
};

TEST_F(MenuWindows, EachCommandOpensItsWindowWithTheProjectsData)
{
    using P = TMenuPlace;
    const auto title = [](QWidget *Window) { return Window->windowTitle(); };
    const auto projects = MenuWindowList(&TFormProject::lvProject);
    const auto templates = MenuWindowList(&TFormPanel::lvPanel);
    const char *const upload = "Would you like to upload new data from panel?";
    const TMenuWindowCase cases[] = {
        {"mnuNewProject", P::Project, "qorv::TFormProject", projects, "Harbour"},
        {"mnuOpenProject", P::Project, "qorv::TFormProject", projects, "Harbour"},
        {"mnuDeleteProject", P::Project, "qorv::TFormProject", projects, "Harbour"},
        {"mnuManageProject", P::Project, "qorv::TFormProject", projects, "Harbour"},
        {"mnuSaveAs", P::Project, "qorv::TFormSaveAs",
         [](QWidget *W) { return qobject_cast<TFormSaveAs *>(W)->edProject->text(); }, "Harbour"},
        {"mnuSaveAsTemplate", P::Addressable, "qorv::TFormPanel", templates, "T1"},
        {"PopUpSaveAsTemplate", P::Addressable, "qorv::TFormPanel", templates, "T1"},
        {"mnuCreateFromTemplate", P::Project, "qorv::TFormPanel", templates, "T1"},
        {"PopUpCreateFromTemplate", P::Project, "qorv::TFormPanel", templates, "T1"},
        {"mnuDeleteTemplate", P::Project, "qorv::TFormPanel", templates, "T1"},
        {"mnuImport", P::Project, "qorv::TFormImport", title, "Import"},
        {"mnuExport", P::Project, "qorv::TFormExport", MenuWindowList(&TFormExport::lvProject), "Harbour"},
        {"mnuUsers", P::Project, "qorv::TFormUserMgr", MenuWindowList(&TFormUserMgr::lvUsers), "admin"},
        {"mnuAbout", P::Project, "qorv::TAboutBox",
         [](QWidget *W) { return qobject_cast<TAboutBox *>(W)->VersionLabel(); }, "Version"},
        {"mnuReportSystemProject", P::Project, "qorv::ReportPreviewDialog", test::ReportPreviewText, "PANEL2"},
        {"mnuReportSystemUser", P::Project, "qorv::ReportPreviewDialog", test::ReportPreviewText, "admin"},
        {"mnuReportSystemActivity", P::Project, "qorv::ReportPreviewDialog", test::ReportPreviewText, "Project Accessed"},
        {"mnuValidateProject", P::Addressable, "qorv::ReportPreviewDialog", test::ReportPreviewText, "PANEL1"},
        {"mnuStatusDiagnostic", P::Addressable, "qorv::TFormDiagnostics",
         [](QWidget *W) { return qobject_cast<TFormDiagnostics *>(W)->Panel()->GetPanelName(); }, "PANEL1"},
        {"mnuPanelConfiguration", P::Addressable, "qorv::ReportPreviewDialog", test::ReportPreviewText, "M01"},
        {"mnuDialerReport", P::Addressable, "qorv::ReportPreviewDialog", test::ReportPreviewText, "PANEL1"},
        {"mnuReportREL", P::Addressable, "qorv::ReportPreviewDialog", test::ReportPreviewText, "PANEL1"},
        {"mnuReportPanelHistory", P::Addressable, "qorv::ReportPreviewDialog", test::ReportPreviewText, "PANEL1",
         "qorv::TFormHistoryFilter", upload},
        {"mnuReportPanelWalkTest", P::Addressable, "qorv::ReportPreviewDialog", test::ReportPreviewText, "PANEL1",
         "qorv::TFormWalkTestFilter", upload},
        {"mnuReportDeviceSensitivity", P::Addressable, "qorv::ReportPreviewDialog", test::ReportPreviewText, "PANEL1",
         "qorv::TFormSensitivityFilter", upload},
        {"mnuReportPanelDeviceStatus", P::Addressable, "qorv::ReportPreviewDialog", test::ReportPreviewText, "PANEL1",
         "qorv::TFormDeviceStatusFilter", upload},
        {"mnuExportSysEvents", P::Addressable, "qorv::TFormCSVExport",
         [](QWidget *W) { return qobject_cast<TFormCSVExport *>(W)->FileNameLabel()->text(); }, "PANEL1"},
        {"mnuPanelConfiguration", P::Conventional, "qorv::ReportPreviewDialog", test::ReportPreviewText, "PANEL2"},
        {"mnuComPort", P::Conventional, "qorv::TFormComport", title, "Setting"},
    };
    for (const TMenuWindowCase &c : cases) {
        SCOPED_TRACE(c.Item);
        Place(c.Place);
        const auto seen = std::make_shared<TMenuWindowSeen>();
        DriveMenuWindow(seen, c);
        Choose(QLatin1String(c.Item));
        // The reports of uploaded data open from a posted message, once the command has ended.
        EXPECT_TRUE(QTest::qWaitFor([&seen] { return !seen->Window.isEmpty(); }, 5000));
        seen->Waiting = false;
        EXPECT_EQ(seen->Passed, QLatin1String(c.Before));
        EXPECT_EQ(seen->Window, QLatin1String(c.Window));
        EXPECT_TRUE(seen->Shown.contains(QLatin1String(c.Expected))) << seen->Shown.toStdString();
        EXPECT_EQ(ShownTexts(), *c.Asked ? QStringList{QLatin1String(c.Asked)} : QStringList());
        Harness.Prompter.Prompts.clear();
    }
}

TEST_F(MenuWindows, HelpTopicsOpensTheHelpAtItsContents)
{
    // Help pages of the test's own in place of the built-in ones.
    QTemporaryDir pages;
    const QScopedValueRollback builtin(BuiltinFolder, pages.path() + u'/');
    const QString contents = HelpPaths::FullHelpIndex(BuiltinFolder, StartedTovraFiles().LanguagePrefix());
    ASSERT_TRUE(QDir().mkpath(QFileInfo(contents).path()));
    ASSERT_TRUE(WriteFileAtomically(contents, "<html><body><p>The contents of the help</p></body></html>"));
    Choose(QStringLiteral("mnuHelpTopic"));
    THelpViewer *viewer = HelpViewer();
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(viewer->Browser()->toPlainText().contains(QStringLiteral("The contents of the help")))
        << viewer->Browser()->toPlainText().toStdString();
    viewer->close();
}

} // namespace
} // namespace qorv
