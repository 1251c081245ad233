// Opening a project and clicking through its panels writes no file: each file is the one it was (the
// same inode, as the atomic writer replaces a file it writes), with the same bytes. A change the user
// makes is still written when the panel is left.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QRegularExpression>

#include "KeyboardUser.h"
#include "TestFiles.h"
#include "ThreePanelProgram.h"
#include "documents/XmlDocument.h"
#include "properties/inspector/FormObjectInspector.h"
#include "properties/inspector/InspectorModel.h"

namespace qorv {
namespace {

using namespace test;

// The three panels' project left and opened again, so that everything made is on disk.
class ViewingWritesNothing : public TThreePanelProgram
{
protected:
    void SetUp() override
    {
        TThreePanelProgram::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NO_FATAL_FAILURE(OpenThroughTheManager(QStringLiteral("Harbour")));
        // The opening's activity entry is saved on a thread of its own: done before anything is counted.
        Window().Context().Project()->ActivityLog().WaitForBackgroundSave();
        Folder = ProjectsDir() + QStringLiteral("Harbour");
    }

    // Clicks every panel and the node of its settings (Code), then the project.
    void ViewEverything()
    {
        for (const auto &[panel, code] : {std::pair{"PANEL1", 9}, std::pair{"PANEL2", 3}, std::pair{"PANEL3", 6}}) {
            View().SelectNode(PanelNode(QLatin1String(panel)));
            SelectCode(code, PanelNode(QLatin1String(panel)));
        }
        View().SelectNode(Root());
    }

    // The values the inspector shows now that read as an error.
    QStringList ErrorCells()
    {
        QStringList found;
        TInspectorModel &model = *Window().Inspector()->Model();
        for (int row = 0; row < model.rowCount(); ++row)
            if (model.index(row, TInspectorModel::ValueColumn).data().toString() == QStringLiteral("Conversion Error"))
                found << model.PropertyName(row);
        return found;
    }

    QString Folder;
};

TEST_F(ViewingWritesNothing, OpeningAProjectAndClickingItsPanelsWritesNoFile)
{
    ASSERT_FALSE(FileListing(Folder).isEmpty());
    const TFolderSnapshot files(Folder);
    ViewEverything();
    EXPECT_EQ(files.Changed(), QStringList());
    ASSERT_NO_FATAL_FAILURE(OpenThroughTheManager(QStringLiteral("Harbour")));
    ViewEverything();
    ASSERT_NO_FATAL_FAILURE(OpenThroughTheManager(QStringLiteral("Harbour")));
    EXPECT_EQ(files.Changed(), QStringList());
    EXPECT_TRUE(ShownTexts().isEmpty()) << ShownTexts().join('|').toStdString();
}

// Nor is any document written out to text in memory: the undo history waits for the first change
// before it keeps a panel's texts.
TEST_F(ViewingWritesNothing, ClickingThroughThePanelsWritesNoDocumentOutToText)
{
    const int written = XmlDocument::SerialiseCount();
    ViewEverything();
    EXPECT_EQ(XmlDocument::SerialiseCount(), written);
    EXPECT_TRUE(ShownTexts().isEmpty()) << ShownTexts().join('|').toStdString();
}

TEST_F(ViewingWritesNothing, AChangeIsWrittenWhenThePanelIsLeft)
{
    const TFolderSnapshot files(Folder);
    SelectCode(3, PanelNode(QStringLiteral("PANEL2")));
    // The keyboard works in the main window again once the panel's loading notice has gone.
    Window().activateWindow();
    ASSERT_TRUE(WaitUntilActive(Window()));
    ASSERT_NO_FATAL_FAILURE(ClickInspectorValue(*Window().Inspector(), QStringLiteral("Passcode")));
    TypeOnFocus(QStringLiteral("7654321"));
    PressOnFocus(Qt::Key_Return);
    View().SelectNode(PanelNode(QStringLiteral("PANEL1")));
    EXPECT_EQ(files.Changed(), QStringList{QStringLiteral("01_00_00/PANEL2.XML")});
}

// Panel files as an older version or a hand writes them: without their dates and without the
// attributes that hold nothing. Viewing such a panel completes it in memory and writes no file; its
// dates are shown empty, not as an error.
TEST_F(ViewingWritesNothing, APanelFileThatLacksAttributesIsCompletedInMemoryOnly)
{
    Choose(QStringLiteral("mnuClose"));
    QStringList panels;
    for (QDirIterator it(Folder, {QStringLiteral("PANEL?.XML")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        panels << it.next();
    ASSERT_EQ(panels.size(), 3);
    for (const QString &path : panels) {
        const QString &panel = path;
        QString text = QString::fromLatin1(ReadBytes(path));
        const qsizetype before = text.size();
        text.remove(QRegularExpression(QStringLiteral(" (StartDate|LastModified)=\"[^\"]*\"")));
        text.remove(QRegularExpression(QStringLiteral(" [A-Za-z_][A-Za-z0-9_]*=\"\"")));
        ASSERT_LT(text.size(), before) << panel.toStdString();
        WriteBytes(path, text.toLatin1());
    }
    const TFolderSnapshot files(Folder);
    ASSERT_NO_FATAL_FAILURE(OpenThroughTheManager(QStringLiteral("Harbour")));
    QStringList errors;
    for (const auto &[panel, code] : {std::pair{"PANEL1", 9}, std::pair{"PANEL2", 3}, std::pair{"PANEL3", 6}}) {
        View().SelectNode(PanelNode(QLatin1String(panel)));
        errors << ErrorCells();
        SelectCode(code, PanelNode(QLatin1String(panel)));
        errors << ErrorCells();
    }
    View().SelectNode(Root());
    EXPECT_EQ(files.Changed(), QStringList());
    EXPECT_EQ(errors, QStringList());
    ASSERT_NO_FATAL_FAILURE(OpenThroughTheManager(QStringLiteral("Harbour")));
    EXPECT_EQ(files.Changed(), QStringList());
    EXPECT_TRUE(ShownTexts().isEmpty()) << ShownTexts().join('|').toStdString();
}

// An addressable panel file without its zones and correlation groups (a hand-made or older file):
// opening completes them in memory and viewing writes nothing; the user's Save writes them.
TEST_F(ViewingWritesNothing, AnAddressablePanelWithoutZonesIsCompletedInMemoryUntilSaved)
{
    Choose(QStringLiteral("mnuClose"));
    QStringList found;
    for (QDirIterator it(Folder, {QStringLiteral("PANEL1.XML"), QStringLiteral("PANEL1.EXT")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        found << it.next();
    ASSERT_EQ(found.size(), 2);
    for (const QString &path : found) {
        QString text = QString::fromLatin1(ReadBytes(path));
        const qsizetype before = text.size();
        for (const char *list : {"Zones", "Correlations"})
            text.replace(QRegularExpression(QStringLiteral("<%1>.*</%1>").arg(QLatin1String(list)),
                                            QRegularExpression::DotMatchesEverythingOption),
                         QStringLiteral("<%1></%1>").arg(QLatin1String(list)));
        ASSERT_LT(text.size(), before) << path.toStdString();
        WriteBytes(path, text.toLatin1());
    }
    const TFolderSnapshot files(Folder);
    ASSERT_NO_FATAL_FAILURE(OpenThroughTheManager(QStringLiteral("Harbour")));
    View().SelectNode(PanelNode(QStringLiteral("PANEL1")));
    SelectCode(9, PanelNode(QStringLiteral("PANEL1")));
    View().SelectNode(PanelNode(QStringLiteral("PANEL2")));
    View().SelectNode(PanelNode(QStringLiteral("PANEL1")));
    EXPECT_EQ(files.Changed(), QStringList());
    Choose(QStringLiteral("mnuSave"));
    const QStringList changed = files.Changed();
    for (const QString &path : found) {
        EXPECT_TRUE(changed.contains(QDir(Folder).relativeFilePath(path))) << changed.join('|').toStdString();
        EXPECT_TRUE(QString::fromLatin1(ReadBytes(path)).contains(QStringLiteral("<Zone "))) << path.toStdString();
    }
    EXPECT_TRUE(ShownTexts().isEmpty()) << ShownTexts().join('|').toStdString();
}

} // namespace
} // namespace qorv
