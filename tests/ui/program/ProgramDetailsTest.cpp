// Details of the assembled program a user meets at once: the IP address editor, the menus without a
// project, the texts of the translator, the file a report or an archive is saved to.
#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

#include "../windows/ProjectWindowFixture.h"
#include "ProgramFixture.h"
#include "ScopedLanguage.h"
#include "diagnostics/windows/FormDiagnostics.h"
#include "diagnostics/windows/FormLoopStatusHistory.h"
#include "panels/TovraPanel.h"
#include "projects/windows/FormProject.h"
#include "projects/windows/FormProjectName.h"
#include "projects/windows/FormTransfer.h"
#include "properties/PropTCPIP.h"
#include "properties/inspector/IPFrame.h"
#include "properties/inspector/InspectorModel.h"
#include "properties/inspector/PropTextEditors.h"
#include "reportengine/render/ReportPreviewDialog.h"
#include "reports/Reports.h"
#include "reports/paneldata/PanelReportData.h"
#include "reports/windows/PanelReportBridge.h"
#include "ui/program/ProgramAssembly.h"
#include "ui/windows/MenuStateApply.h"

namespace qorv {
namespace {

// Keys go where the focus is, as the user's do.
void DetailsTypeIntoFocus(const QString &Text)
{
    // The focus widget is looked up again for each key, because the address editor moves the focus
    // on while the text is typed. With the widget held from the first key, "10.20" would go into
    // one field whole.
    for (const QChar c : Text)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

class ProgramDetails : public test::TProjectWindowFixture
{
protected:
    // Opens the project only. The test bodies make the assembly themselves as a local, so it is
    // gone before the fixture's window is.
    void SetUp() override { OpenProject({{TPanelType::RuvoA, QStringLiteral("PANEL1")}}); }

    // Opens the editor of the inspector's row of the property.
    void OpenRowOf(const QString &Property)
    {
        // The first row with the name wins, and the return skips the failure below. A missing row
        // is a non-fatal failure: the calling test goes on, so it has to check for itself that an
        // editor came up.
        for (int row = 0; row < Inspector().Model()->rowCount(); ++row)
            if (Inspector().Model()->PropertyName(row) == Property) {
                Inspector().SelectRow(row);
                Inspector().ClickValueCell(row);
                return;
            }
        ADD_FAILURE() << "no row " << Property.toStdString();
    }
};

TEST_F(ProgramDetails, AnAddressIsTypedInOneGo)
{
    const TProgramAssembly assembly(Window());
    Select(QStringLiteral("PANEL1"), 953);
    TTovraPanel *panel = View().Panels().CurrentTovraPanel();
    ASSERT_TRUE(panel);
    // Typing below changes this object, so the test stops here if the node selected above has put
    // something else in the inspector.
    ASSERT_EQ(Inspector().CurrentObject(), &panel->TCPIP());
    OpenRowOf(QStringLiteral("IP1"));
    TPropFrameIP *frame = Inspector().IPFrame();
    ASSERT_TRUE(frame->isVisible());
    // Without an active window the application has no focus widget, and the typed keys would have
    // nowhere to go.
    QApplication::setActiveWindow(&Window());
    frame->Field(1)->setFocus();
    // The dots are typed too. They must move on to the next field and stay out of the octets'
    // texts.
    DetailsTypeIntoFocus(QStringLiteral("10.20.30.40"));
    EXPECT_EQ(frame->Octets(), QStringList({"10", "20", "30", "40"}));
    // Three digits fill an octet; the next digit goes on into the next one.
    frame->Field(1)->setFocus();
    // Nine digits fill three octets: 192, 168 and 001. Nothing reaches the fourth field, which
    // keeps the 40 typed before. The octets are texts here, so "001" keeps its zeros; the panel's
    // IP3 below is the number 1.
    DetailsTypeIntoFocus(QStringLiteral("192168001"));
    EXPECT_EQ(frame->Octets(), QStringList({"192", "168", "001", "40"}));
    // The focus leaves the editor before the panel's values are read, as when a user moves on to
    // the tree.
    View().Tree()->setFocus();
    EXPECT_EQ(panel->TCPIP().IP1(), 192);
    EXPECT_EQ(panel->TCPIP().IP2(), 168);
    EXPECT_EQ(panel->TCPIP().IP3(), 1);
    EXPECT_EQ(panel->TCPIP().IP4(), 40);
    EXPECT_TRUE(Harness.Prompter.Texts().isEmpty()) << Harness.Prompter.Texts().join('|').toStdString();
}

TEST_F(ProgramDetails, TheLoopStatusHistoryTranslatesClear)
{
    const TProgramAssembly assembly(Window());
    Select(QStringLiteral("PANEL1"));
    // Neither text of the pair has an ampersand, so the one expected at the end is put in by the
    // program.
    const test::TScopedLanguage french(1036, {{"Clear", "Effacer"}});
    QString clear;
    // Handlers are set before the call that opens their window, since a modal window holds that
    // call until it closes. The history's handler is therefore set inside the outer one, ahead of
    // ShowHistoryClick, and each handler closes its own window. If either window fails to open,
    // the caption stays empty and the comparison fails.
    test::OnModalOf<TFormDiagnostics>([&clear](TFormDiagnostics *Diagnostics) {
        test::OnModalOf<TFormLoopStatus_History>([&clear](TFormLoopStatus_History *History) {
            clear = History->btnClear()->text();
            History->reject();
        });
        Diagnostics->ShowHistoryClick();
        Diagnostics->reject();
    });
    FindMenuItem(Window(), QStringLiteral("mnuStatusDiagnostic"))->trigger();
    // Translated, it keeps an Alt key.
    EXPECT_EQ(clear, QStringLiteral("&Effacer"));
}

TEST_F(ProgramDetails, TheConventionalFrontsHaveTheirHints)
{
    const TProgramAssembly assembly(Window());
    // The test selects no panel itself, so the hints must not depend on one being picked first.
    for (const char *front : {"pnlKelmB", "pnlKelmC"})
        EXPECT_EQ(Control(QLatin1String(front))->toolTip(), QStringLiteral("Panel Contact")) << front;
    for (const char *line : {"fcLabelBromADisplay1", "fcLabelBromBDisplay1", "fcLabelBromCDisplay1"})
        EXPECT_EQ(Control(QLatin1String(line))->toolTip(), QStringLiteral("LCD Message 1")) << line;
}

TEST_F(ProgramDetails, AReportSavedAsPdfGetsItsExtension)
{
    // As the program's main does.
    RegisterReports();
    RegisterPanelDataParsers();
    const TProgramAssembly assembly(Window());
    Select(QStringLiteral("PANEL1"));
    QTemporaryDir out;
    QString suggested;
    QObject::connect(&assembly.Reports(), &TPanelReportBridge::PreviewOpening, &assembly.Reports(),
                     [&](ReportPreviewDialog &Preview) {
                         // Stands in for the file dialog: it notes the proposed name and answers
                         // "Lobby" without an extension, so the ".pdf" of the file checked below
                         // can only come from the export.
                         Preview.SetFileChooser([&](const QString &, const QString &, const QString &Suggested) {
                             suggested = Suggested;
                             return out.filePath(QStringLiteral("Lobby"));
                         });
                         Preview.ExportPdf();
                         // Posted rather than called, so that the preview closes from the event
                         // loop after this handler has returned. With the preview as context, the
                         // call is dropped if the window goes first.
                         QTimer::singleShot(0, &Preview, &QDialog::reject);
                     });
    FindMenuItem(Window(), QStringLiteral("mnuPanelConfiguration"))->trigger();
    EXPECT_EQ(suggested, QStringLiteral("PANEL1.pdf"));
    // The size of a missing file is 0, so this catches a file that was not written as well as an
    // empty one.
    EXPECT_TRUE(QFileInfo(out.filePath(QStringLiteral("Lobby.pdf"))).size() > 0);
    EXPECT_TRUE(Harness.Prompter.Texts().isEmpty()) << Harness.Prompter.Texts().join('|').toStdString();
}

// The items that work on the open project, enabled or not.
QList<bool> DetailsProjectItemsEnabled(TFormQORV &Window)
{
    QList<bool> enabled;
    for (const char *name : {"mnuSave", "mnuSaveAs", "mnuClose", "mnuAddRegion"})
        enabled << FindMenuItem(Window, QLatin1String(name))->isEnabled();
    return enabled;
}

TEST(ProgramProjectItems, WaitForAProject)
{
    test::TMainWindowHarness harness;
    ASSERT_TRUE(harness.Active);
    const TProgramAssembly assembly(harness.Window());
    // One entry for each item named in DetailsProjectItemsEnabled; lists of different length
    // compare unequal, so an item added there needs an entry here.
    const QList<bool> none{false, false, false, false}, all{true, true, true, true};
    EXPECT_EQ(DetailsProjectItemsEnabled(harness.Window()), none);
    test::NewProjectThroughTheManager(harness.Window(), QStringLiteral("Demo"));
    EXPECT_EQ(DetailsProjectItemsEnabled(harness.Window()), all);
    FindMenuItem(harness.Window(), QStringLiteral("mnuClose"))->trigger();
    EXPECT_EQ(DetailsProjectItemsEnabled(harness.Window()), none);
    EXPECT_TRUE(harness.Prompter.Texts().isEmpty()) << harness.Prompter.Texts().join('|').toStdString();
}

TEST(ProgramProjectItems, AnExportedArchiveFollowsTheUsersUmask)
{
    test::TMainWindowHarness harness;
    ASSERT_TRUE(harness.Active);
    const TProgramAssembly assembly(harness.Window());
    test::NewProjectThroughTheManager(harness.Window(), QStringLiteral("Demo"));
    // The umask belongs to the whole process. It is changed only around the export, and no
    // assertion stands between here and its restoring, since one that returned early would leave
    // it to later tests.
    const mode_t umaskBefore = ::umask(027);
    QString archive;
    test::OnModalOf<TFormExport>([&archive](TFormExport *Export) {
        Export->Rules().Dialogs.Prompter = nullptr;
        // The path is put together while the window is open, from the folder and file name it is
        // about to use.
        archive = QDir(Export->edFilePath->text()).filePath(Export->ExportFileName());
        Export->btnExport->click();
    });
    FindMenuItem(harness.Window(), QStringLiteral("mnuExport"))->trigger();
    ::umask(umaskBefore);
    struct stat status {};
    // A missing archive stops the test here, before the mode is read from a zeroed structure.
    ASSERT_EQ(::stat(QFile::encodeName(archive).constData(), &status), 0) << archive.toStdString();
    // A file created with 0666 under umask 027 loses the group's write bit and all bits of others:
    // 0640. The mask 0777 drops the file type bits.
    EXPECT_EQ(status.st_mode & 0777, mode_t(0640));
}

// The export proposes the user's documents folder, not the program's hidden data folder; a folder
// the user exported to is proposed the next time.
TEST(ProgramProjectItems, AnExportProposesTheDocumentsFolderThenTheLastOneUsed)
{
    test::TMainWindowHarness harness;
    ASSERT_TRUE(harness.Active);
    const TProgramAssembly assembly(harness.Window());
    test::NewProjectThroughTheManager(harness.Window(), QStringLiteral("Demo"));
    // Declared outside the handlers because the folder is deleted with this object, and it must
    // still exist when the second export proposes it.
    const QTemporaryDir chosen;
    QString proposed;
    test::OnModalOf<TFormExport>([&](TFormExport *Export) {
        Export->Rules().Dialogs.Prompter = nullptr;
        proposed = Export->edFilePath->text();
        // Answers in place of the file picker with a full path; the folder button has to be
        // clicked before the export for it to count.
        Export->ChooseFile = [&](const QString &) { return chosen.filePath(QStringLiteral("Demo.Tovra")); };
        QTest::mouseClick(Export->btnFolder, Qt::LeftButton);
        QTest::mouseClick(Export->btnExport, Qt::LeftButton);
    });
    FindMenuItem(harness.Window(), QStringLiteral("mnuExport"))->trigger();
    // Compared as QDir, so a trailing slash or other spelling of the same folder makes no
    // difference.
    EXPECT_EQ(QDir(proposed), QDir(harness.DocumentsFolder()));
    EXPECT_TRUE(QFileInfo::exists(chosen.filePath(QStringLiteral("Demo.Tovra"))));

    // Only reads the proposal and leaves. If the window did not open again, the documents folder
    // would still be in the variable and the last check would fail.
    test::OnModalOf<TFormExport>([&](TFormExport *Export) {
        proposed = Export->edFilePath->text();
        Export->reject();
    });
    FindMenuItem(harness.Window(), QStringLiteral("mnuExport"))->trigger();
    EXPECT_EQ(QDir(proposed), QDir(chosen.path()));
}

} // namespace
} // namespace qorv
