// Opening a project and clicking through its panels writes no file: each file is the one it was (the
// same inode, as the atomic writer replaces a file it writes), with the same bytes. A change the user
// makes is still written when the panel is left.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QMap>

#include <sys/stat.h>

#include "KeyboardUser.h"
#include "ProgramFixture.h"

namespace qorv {
namespace {

using namespace test;

struct TFileState
{
    ino_t Inode = 0;
    QByteArray Bytes;
    bool operator==(const TFileState &) const = default;
};

// Every file below Folder by its path, as it stands.
QMap<QString, TFileState> FilesBelow(const QString &Folder)
{
    QMap<QString, TFileState> files;
    QDirIterator it(Folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat info {};
        if (::stat(QFile::encodeName(path).constData(), &info) != 0)
            continue;
        QFile file(path);
        files.insert(path, {info.st_ino, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray()});
    }
    return files;
}

// The paths whose file is not as it was.
QStringList Changed(const QMap<QString, TFileState> &Before, const QMap<QString, TFileState> &After)
{
    QStringList changed;
    for (auto it = After.cbegin(); it != After.cend(); ++it)
        if (Before.value(it.key()) != it.value())
            changed << QFileInfo(it.key()).fileName();
    for (auto it = Before.cbegin(); it != Before.cend(); ++it)
        if (!After.contains(it.key()))
            changed << QFileInfo(it.key()).fileName();
    return changed;
}

// Project "Harbour" with the addressable PANEL1, the first-family PANEL2 and the second-family PANEL3,
// left and opened again so that everything made is on disk.
class ViewingWritesNothing : public TProgramFixture
{
protected:
    void SetUp() override
    {
        TProgramFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        OpenNewProject(QStringLiteral("Harbour"));
        ASSERT_FALSE(HasFatalFailure());
        for (const char *item : {"mnuAddTovraSmall", "mnuAddKelmA", "mnuAddBromA"})
            AddPanel(QLatin1String(item));
        ASSERT_NO_FATAL_FAILURE(OpenThroughTheManager(QStringLiteral("Harbour")));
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

    QString Folder;
};

TEST_F(ViewingWritesNothing, OpeningAProjectAndClickingItsPanelsWritesNoFile)
{
    const QMap<QString, TFileState> before = FilesBelow(Folder);
    ASSERT_FALSE(before.isEmpty());
    ViewEverything();
    EXPECT_EQ(Changed(before, FilesBelow(Folder)), QStringList());
    ASSERT_NO_FATAL_FAILURE(OpenThroughTheManager(QStringLiteral("Harbour")));
    ViewEverything();
    ASSERT_NO_FATAL_FAILURE(OpenThroughTheManager(QStringLiteral("Harbour")));
    EXPECT_EQ(Changed(before, FilesBelow(Folder)), QStringList());
    EXPECT_TRUE(ShownTexts().isEmpty()) << ShownTexts().join('|').toStdString();
}

TEST_F(ViewingWritesNothing, AChangeIsWrittenWhenThePanelIsLeft)
{
    const QMap<QString, TFileState> before = FilesBelow(Folder);
    SelectCode(3, PanelNode(QStringLiteral("PANEL2")));
    // The keyboard works in the main window again once the panel's loading notice has gone.
    Window().activateWindow();
    ASSERT_TRUE(WaitUntilActive(Window()));
    ASSERT_NO_FATAL_FAILURE(ClickInspectorValue(*Window().Inspector(), QStringLiteral("Passcode")));
    TypeOnFocus(QStringLiteral("7654321"));
    PressOnFocus(Qt::Key_Return);
    View().SelectNode(PanelNode(QStringLiteral("PANEL1")));
    EXPECT_EQ(Changed(before, FilesBelow(Folder)), QStringList{QStringLiteral("PANEL2.XML")});
}

} // namespace
} // namespace qorv
