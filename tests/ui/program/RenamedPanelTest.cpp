// A panel renamed in the inspector of the assembled program: every file of the panel, the copies'
// documents, the diagnostics that the program keeps open and the status bar follow the new name,
// and nothing is written under the old name afterwards.
#include "MainWindowUser.h"
#include "ProgramFixture.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QStatusBar>
#include <QTest>

#include "diagnostics/AnalogStatus.h"
#include "diagnostics/LoopProgress.h"
#include "diagnostics/PanelStatus.h"
#include "diagnostics/windows/FormDiagnostics.h"
#include "KeyboardUser.h"
#include "properties/inspector/InspectorModel.h"

namespace qorv {
namespace {

using namespace test;

class RenamedPanel : public TProgramFixture
{
protected:
    // Types NewName over the panel's name in the inspector and ends the edit with Return.
    void RenameInInspector(const QString &NewName)
    {
        View().SelectNode(PanelNode(QStringLiteral("PANEL1")));
        ASSERT_TRUE(TypeOverPanelName(*Window().Inspector(), NewName));
        ASSERT_EQ(SelectedCaption(), NewName) << ShownTexts().join('|').toStdString();
    }
    // The files of the version folder that belong to the panel named Panel.
    QStringList FilesOf(const QString &Panel)
    {
        return QDir(Folder()).entryList({Panel + QStringLiteral(".*")}, QDir::Files, QDir::Name);
    }
    QString Folder() { return QFileInfo(StartedTovraFiles().PanelXmlPath(QStringLiteral("PANEL1"))).absolutePath(); }
    QByteArray Contents(const QString &Name)
    {
        QFile file(QDir(Folder()).filePath(Name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(RenamedPanel, FilesDocumentsDiagnosticsAndStatusBarFollowTheNewName)
{
    ASSERT_NO_FATAL_FAILURE(OpenProjectWithDetector());
    View().SelectNode(PanelNode(QStringLiteral("PANEL1")));
    // The loop-status history follows the panel selected in the tree.
    ASSERT_EQ(TPanelStatus::Instance().FileName(), StartedTovraFiles().PanelLoopStatusPath(QStringLiteral("PANEL1")));

    ASSERT_NO_FATAL_FAILURE(RenameInInspector(QStringLiteral("LOBBY")));
    EXPECT_TRUE(Window().statusBar()->currentMessage().endsWith(QStringLiteral("LOBBY")))
        << Window().statusBar()->currentMessage().toStdString();
    EXPECT_EQ(TPanelStatus::Instance().FileName(), StartedTovraFiles().PanelLoopStatusPath(QStringLiteral("LOBBY")));
    for (const char *copy : {"LOBBY.ACT", "LOBBY.AMP", "LOBBY.DIA"}) {
        const QByteArray text = Contents(QLatin1String(copy));
        EXPECT_TRUE(text.contains("PanelName=\"LOBBY\"")) << copy;
        EXPECT_FALSE(text.contains("PANEL1")) << copy;
    }
    for (TTovraPanel *copy : {View().Panels().ReadPanel(), View().Panels().MappingPanel(), View().Panels().DiagnosticsPanel()}) {
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->GetPanelName(), QStringLiteral("LOBBY"));
    }

    // The diagnostics window opens the panel's diagnostics files; a status answer is written down.
    bool opened = false;
    OnModalOf<TFormDiagnostics>([&](TFormDiagnostics *Diagnostics) {
        opened = true;
        Diagnostics->reject();
    });
    Choose(QStringLiteral("mnuStatusDiagnostic"));
    EXPECT_TRUE(opened);
    QByteArray status(TPanelStatus::RecordSize, '\0');
    status[8] = char(0x01);
    TPanelStatus::Instance().AddFromStream(status);
    TLoopProgress::Instance().Save();
    TAnalogStatus::Instance().Save();

    EXPECT_EQ(FilesOf(QStringLiteral("PANEL1")), QStringList()) << FilesOf(QStringLiteral("PANEL1")).join(' ').toStdString();
    const QStringList files = FilesOf(QStringLiteral("LOBBY"));
    for (const char *extension : {".XML", ".ACT", ".AMP", ".DIA", ".DLS", ".DAS", ".DLP", ".DMC", ".DME"})
        EXPECT_TRUE(files.contains(QStringLiteral("LOBBY") + QLatin1String(extension))) << extension << " of "
                                                                                       << files.join(' ').toStdString();
}

TEST_F(RenamedPanel, KeepsWhatWasTypedJustBefore)
{
    ASSERT_NO_FATAL_FAILURE(OpenProjectWithDetector());
    View().SelectNode(PanelNode(QStringLiteral("PANEL1")));
    TPropBase &settings = AddressablePanel->Panel();
    const QString before = settings.GetPropText(QStringLiteral("AC_Fail_Delay"));
    settings.SetPropText(QStringLiteral("AC_Fail_Delay"), QStringLiteral("sa8_hours"));
    const QString typed = settings.GetPropText(QStringLiteral("AC_Fail_Delay"));
    ASSERT_NE(typed, before);
    ASSERT_NO_FATAL_FAILURE(RenameInInspector(QStringLiteral("LOBBY")));
    EXPECT_EQ(View().Panels().CurrentTovraPanel()->Panel().GetPropText(QStringLiteral("AC_Fail_Delay")), typed);
    const QString document = QDir(Folder()).filePath(QStringLiteral("LOBBY.XML"));
    Choose(QStringLiteral("mnuClose"));
    EXPECT_TRUE(ReadBytes(document).contains("ACFailDelay=\"8_hours\""));
}

// A conventional panel's status, history and the copy kept before a read go with its document.
TEST_F(RenamedPanel, AConventionalPanelLeavesNoFileBehind)
{
    OpenNewProject(QStringLiteral("Harbour"));
    ASSERT_FALSE(HasFatalFailure());
    for (const char *item : {"mnuAddKelmA", "mnuAddBromA"})
        AddPanel(QLatin1String(item));
    for (const char *panel : {"PANEL1", "PANEL2"}) {
        SCOPED_TRACE(panel);
        for (const char *extension : {".STA", ".HST", ".ORG"})
            WriteBytes(QDir(Folder()).filePath(QLatin1String(panel) + QLatin1String(extension)), extension);
        View().SelectNode(PanelNode(QLatin1String(panel)));
        Window().activateWindow();
        ASSERT_TRUE(WaitUntilActive(Window()));
        const QString lobby = QStringLiteral("LOBBY") + QLatin1String(panel).right(1);
        ASSERT_NO_FATAL_FAILURE(ClickInspectorValue(*Window().Inspector(), QStringLiteral("Panel_Name")));
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_TRUE(editor);
        editor->selectAll();
        TypeOnFocus(lobby);
        PressOnFocus(Qt::Key_Return);
        ASSERT_EQ(SelectedCaption(), lobby) << ShownTexts().join('|').toStdString();
        EXPECT_EQ(FilesOf(QLatin1String(panel)), QStringList()) << FilesOf(QLatin1String(panel)).join(' ').toStdString();
        EXPECT_EQ(FilesOf(lobby), (QStringList{lobby + ".HST", lobby + ".ORG", lobby + ".STA", lobby + ".XML"}));
        EXPECT_EQ(Contents(lobby + QStringLiteral(".STA")), QByteArray(".STA"));
    }
}

// Each family's panel is renamed to a name of the full 32 characters, then, in the same field, to the
// name of another panel: the refusal keeps the name and the files the panel had just before.
TEST_F(RenamedPanel, ARefusedRenameKeepsTheNameAndFilesOfJustBefore)
{
    OpenNewProject(QStringLiteral("Harbour"));
    ASSERT_FALSE(HasFatalFailure());
    for (const char *item : {"mnuAddKelmA", "mnuAddBromA", "mnuAddTovraSmall", "mnuAddKelmB"})
        AddPanel(QLatin1String(item));
    for (const char *panel : {"PANEL1", "PANEL2", "PANEL3"}) {
        SCOPED_TRACE(panel);
        const QString longName = (QLatin1String(panel) + QStringLiteral("_OF_THE_NORTH_WING_")).leftJustified(32, u'X');
        ASSERT_EQ(longName.size(), 32);
        View().SelectNode(PanelNode(QLatin1String(panel)));
        // The window the user works in again once the panel's loading notice has gone.
        Window().activateWindow();
        ASSERT_TRUE(WaitUntilActive(Window()));
        TPropBase *settings = Window().Inspector()->CurrentObject();
        ASSERT_TRUE(settings);
        ASSERT_NO_FATAL_FAILURE(ClickInspectorValue(*Window().Inspector(), QStringLiteral("Panel_Name")));
        TypeOnFocus(longName);
        PressOnFocus(Qt::Key_Return);
        ASSERT_EQ(SelectedCaption(), longName) << ShownTexts().join('|').toStdString();
        ASSERT_TRUE(FilesOf(QLatin1String(panel)).isEmpty());
        const QStringList files = FilesOf(longName);
        ASSERT_TRUE(files.contains(longName + QStringLiteral(".XML"))) << files.join(' ').toStdString();

        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_TRUE(editor);
        editor->selectAll();
        TypeOnFocus(QStringLiteral("PANEL4"));
        PressOnFocus(Qt::Key_Return);
        EXPECT_EQ(ShownTexts(), QStringList{QStringLiteral("Panel name must be unique")});
        Harness.Prompter.Prompts.clear();
        EXPECT_EQ(settings->GetPropText(QStringLiteral("Panel_Name")), longName);
        EXPECT_EQ(editor->text(), longName);

        // Leaving the field renames nothing back.
        PressOnFocus(Qt::Key_Down);
        View().SelectNode(Root());
        EXPECT_TRUE(ShownTexts().isEmpty()) << ShownTexts().join('|').toStdString();
        EXPECT_TRUE(PanelNode(longName).isValid());
        EXPECT_FALSE(PanelNode(QLatin1String(panel)).isValid());
        EXPECT_EQ(FilesOf(longName), files);
        EXPECT_TRUE(FilesOf(QLatin1String(panel)).isEmpty()) << FilesOf(QLatin1String(panel)).join(' ').toStdString();
        EXPECT_TRUE(Contents(longName + QStringLiteral(".XML")).contains(longName.toLatin1()));
    }
}

} // namespace
} // namespace qorv
