// Project files as a copied or imported project can hold them, opened in the assembled program: a
// panel name that would lead out of the version folder and panel documents that cannot be read.
// Clicking such a panel's node says which panel, which file and why, in front of every window; the
// project stays open with that node marked and its other panels usable, and nothing is written
// outside the version folder.
#include "MainWindowUser.h"
#include "ProgramFixture.h"
#include "TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QStatusBar>
#include <QTest>

#include "projects/PropProject.h"
#include "projects/windows/FormProject.h"
#include "ui/windows/FormWaiting.h"

namespace qorv {
namespace {

using namespace test;

class UnopenablePanels : public TProgramFixture
{
protected:
    // Project "Harbour" with the addressable PANEL1 and PANEL2 and the conventional PANEL3, closed
    // again so that its files can be changed behind the program.
    void SetUp() override
    {
        TProgramFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenNewProject(QStringLiteral("Harbour")));
        for (const char *item : {"mnuAddTovraSmall", "mnuAddTovraSmall", "mnuAddKelmA"})
            ASSERT_NO_FATAL_FAILURE(AddPanel(QLatin1String(item)));
        ASSERT_TRUE(PanelNode(QStringLiteral("PANEL3")).isValid());
        Choose(QStringLiteral("mnuClose"));
        const QString project = ProjectsDir() + QStringLiteral("Harbour/");
        const QStringList versions = QDir(project).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        ASSERT_EQ(versions.size(), 1);
        Version = project + versions.first() + u'/';
    }

    // Clicks the node with the mouse, its branch opened first.
    void Click(const QModelIndex &Node)
    {
        ASSERT_TRUE(Node.isValid());
        ClickTreeNode(*View().Tree(), Node);
    }
    // The errors shown while Action ran, each with whether the waiting window stood over it.
    QStringList ErrorsDuring(const std::function<void()> &Action)
    {
        Harness.Prompter.Prompts.clear();
        QStringList errors;
        Harness.Prompter.OnPrompt = [&](const TScriptedPrompter::TPrompt &Prompt) {
            errors << Prompt.Text + (FormWaiting && FormWaiting->isVisible() ? QStringLiteral(" [hidden]") : QString());
        };
        Action();
        QCoreApplication::processEvents();
        Harness.Prompter.OnPrompt = nullptr;
        return errors;
    }
    QString StatusBarText() { return Window().statusBar()->currentMessage(); }
    // Every file below the temporary application folder that is not inside the version folder and
    // whose name starts with Name.
    QStringList FilesOutsideNamed(const QString &Name)
    {
        QStringList found;
        QDirIterator it(Harness.AppFolder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (it.fileName().startsWith(Name) && !path.startsWith(Version))
                found << path;
        }
        return found;
    }
    // The project and its other panels are still there: PANEL1 opens.
    void ExpectOtherPanelsUsable()
    {
        ASSERT_TRUE(Root().isValid());
        EXPECT_EQ(Root().data().toString(), QStringLiteral("Harbour"));
        Harness.Prompter.Prompts.clear();
        Click(PanelNode(QStringLiteral("PANEL1")));
        ASSERT_TRUE(View().Panels().CurrentTovraPanel());
        EXPECT_EQ(View().Panels().CurrentTovraPanel()->GetPanelName(), QStringLiteral("PANEL1"));
        EXPECT_EQ(ShownTexts(), QStringList());
    }

    QString Version;
};

TEST_F(UnopenablePanels, APanelNameThatLeavesTheVersionFolderIsRefusedAndNothingIsWrittenOutside)
{
    // One of each family: the addressable loader and the conventional one.
    for (const char *panel : {"PANEL2", "PANEL3"}) {
        SCOPED_TRACE(panel);
        const QString hostile = QStringLiteral("../../../../escaped") + QLatin1String(panel).right(1);
        QByteArray text = ReadBytes(Version + QStringLiteral("Project.XML"));
        ASSERT_TRUE(text.contains(QByteArray("Name=\"") + panel + '"'));
        text.replace(QByteArray("Name=\"") + panel + '"', "Name=\"" + hostile.toUtf8() + '"');
        WriteBytes(Version + QStringLiteral("Project.XML"), text);
        ASSERT_NO_FATAL_FAILURE(OpenThroughTheManager(QStringLiteral("Harbour")));

        const QModelIndex node = PanelNode(hostile);
        const QStringList errors = ErrorsDuring([&] { Click(node); });
        ASSERT_EQ(errors.size(), 1) << errors.join('|').toStdString();
        EXPECT_TRUE(errors.first().startsWith(QStringLiteral("Cannot open panel ") + hostile + u'\n')) << errors.first().toStdString();
        EXPECT_TRUE(errors.first().contains(QStringLiteral("\"/\""))) << errors.first().toStdString();
        EXPECT_FALSE(View().Panels().CurrentPanel());
        EXPECT_EQ(StatusBarText(), QStringLiteral(" Cannot open panel ") + hostile);
        EXPECT_TRUE(PanelNode(hostile).data(Qt::ToolTipRole).toString().startsWith(QStringLiteral("Cannot open panel")));
        // Closing the project writes nothing of that panel either.
        ASSERT_NO_FATAL_FAILURE(ExpectOtherPanelsUsable());
        Choose(QStringLiteral("mnuClose"));
        EXPECT_EQ(FilesOutsideNamed(QStringLiteral("escaped")), QStringList());
    }
}

// What a panel document can be: cut short, random bytes, elements nested deeper than a document
// goes, missing.
struct THostileDocument
{
    const char *Case;
    std::function<QByteArray(const QByteArray &Good)> Make; // null: the file is removed
};

TEST_F(UnopenablePanels, AnUnreadableDocumentIsSaidInFrontAndTheProjectStaysOpenWithThePanelMarked)
{
    QRandomGenerator random(77);
    const THostileDocument cases[] = {
        {"truncated", [](const QByteArray &Good) { return Good.left(Good.size() / 2); }},
        {"random bytes",
         [&](const QByteArray &) {
             QByteArray bytes(4096, '\0');
             for (char &c : bytes)
                 c = char(random.bounded(256));
             return bytes;
         }},
        {"nested",
         [](const QByteArray &) {
             const int depth = 5 * 1024 * 1024 / 8;
             return QByteArray("<?xml version=\"1.0\"?>") + QByteArray("<a>").repeated(depth)
                    + QByteArray("</a>").repeated(depth);
         }},
        {"missing", nullptr},
    };
    for (const char *panel : {"PANEL2", "PANEL3"})
        for (const THostileDocument &hostile : cases) {
            SCOPED_TRACE(std::string(panel) + ", " + hostile.Case);
            const QString file = Version + QLatin1String(panel) + QStringLiteral(".XML");
            const QByteArray good = ReadBytes(file);
            if (hostile.Make)
                WriteBytes(file, hostile.Make(good));
            else
                ASSERT_TRUE(QFile::remove(file));
            ASSERT_NO_FATAL_FAILURE(OpenThroughTheManager(QStringLiteral("Harbour")));

            const QStringList errors = ErrorsDuring([&] { Click(PanelNode(QLatin1String(panel))); });
            ASSERT_EQ(errors.size(), 1) << errors.join('|').toStdString();
            const QStringList lines = errors.first().split(u'\n');
            ASSERT_GE(lines.size(), 3) << errors.first().toStdString();
            EXPECT_EQ(lines[0], QStringLiteral("Cannot open panel ") + QLatin1String(panel));
            EXPECT_EQ(lines[1], file);
            EXPECT_FALSE(lines[2].trimmed().isEmpty());
            // A document that is there says where the parser stopped.
            if (hostile.Make && std::string_view(hostile.Case) != "nested") {
                EXPECT_TRUE(errors.first().contains(QStringLiteral("\nLine: "))) << errors.first().toStdString();
            }
            EXPECT_FALSE(errors.first().endsWith(QStringLiteral("[hidden]")));
            EXPECT_FALSE(View().Panels().CurrentPanel());
            EXPECT_EQ(StatusBarText(), QStringLiteral(" Cannot open panel ") + QLatin1String(panel));
            EXPECT_FALSE(Offered(QStringLiteral("mnuSaveAsTemplate")));
            EXPECT_TRUE(PanelNode(QLatin1String(panel)).data(Qt::ToolTipRole).isValid());
            ASSERT_NO_FATAL_FAILURE(ExpectOtherPanelsUsable());
            EXPECT_FALSE(PanelNode(QStringLiteral("PANEL1")).data(Qt::ToolTipRole).isValid());

            Choose(QStringLiteral("mnuClose"));
            WriteBytes(file, good);
        }
}

TEST_F(UnopenablePanels, AProjectFileOfNestedRegionsIsRefusedWithItsReasonAndLeftAsItIs)
{
    const QString xml = Version + QStringLiteral("Project.XML");
    QByteArray text = ReadBytes(xml);
    const int depth = 200;
    const QByteArray nested = QByteArray("<Region Name=\"R\">").repeated(depth) + QByteArray("</Region>").repeated(depth);
    ASSERT_TRUE(text.contains("</Project>"));
    text.replace("</Project>", nested + "</Project>");
    WriteBytes(xml, text);
    QString said;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    OnModalOf<TFormProject>([&](TFormProject *Manager) {
        const QList<QTreeWidgetItem *> found = Manager->lvProject->findItems(QStringLiteral("Harbour"), Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty());
        Manager->lvProject->setCurrentItem(found.first());
        OnModalOf<QMessageBox>([&](QMessageBox *Box) {
            said = Box->text();
            icon = Box->icon();
            Box->accept();
        });
        Manager->OpenProjectClick();
        if (Manager->isVisible())
            Manager->reject();
    });
    Choose(QStringLiteral("mnuOpenProject"));
    EXPECT_EQ(said, QStringLiteral("Unable to open project Harbour\nThe project file holds a Region inside a Region."));
    // A failure is shown as one, not as a notice.
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(ReadBytes(xml), text);
    EXPECT_FALSE(Window().Context().Project()->IsOpen());
}

} // namespace
} // namespace qorv
