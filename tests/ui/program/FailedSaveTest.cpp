// A save that fails as the user leaves a panel or the project (a folder where the panel's document
// should be, a folder that cannot be written, a full disk): the program's own message boxes name the
// file and the system's reason, then ask whether to leave without saving. No keeps the user where
// they were, with what they typed; Yes lets them go. Every way out behaves alike: Close, Open,
// Management > Project, Exit, the window's close button and the clicks on another panel or on the
// project in the tree. A project document that cannot be written is said the same way, once.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>
#include <unistd.h>

#include "FileSizeLimit.h"
#include "MainWindowUser.h"
#include "ProgramFixture.h"
#include "projects/PropProject.h"
#include "ui/commands/ProjectCommands.h"
#include "ui/windows/MainWindowCommands.h"
#include "ui/windows/MainWindowLifeCycle.h"
#include "foundation/controls/MessageBoxPrompter.h"
#include "ui/Prompter.h"

namespace qorv {
namespace {

using namespace test;

const QString LeaveQuestion = QStringLiteral("Leave without saving? What could not be saved will be lost.");

// While it lives, every message box of the program is answered with a click as it comes: OK to a
// message, Answer to a question. Any other modal window is cancelled when Cancel is set.
class TBoxAnswerer
{
public:
    TBoxAnswerer(QMessageBox::StandardButton Answer, bool CancelOtherWindows)
        : FSaved(Prompter()), FAnswer(Answer), FCancelOthers(CancelOtherWindows)
    {
        SetPrompter(&FBoxes);
        Poll();
    }
    ~TBoxAnswerer()
    {
        *FAlive = false;
        SetPrompter(FSaved);
    }
    TBoxAnswerer(const TBoxAnswerer &) = delete;
    TBoxAnswerer &operator=(const TBoxAnswerer &) = delete;

    QStringList Texts;
    QStringList OtherWindows;

private:
    void Poll()
    {
        QTimer::singleShot(10, [this, alive = FAlive] {
            if (!*alive)
                return;
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                Texts << box->text();
                QAbstractButton *button = box->button(QMessageBox::Yes) ? box->button(FAnswer) : box->button(QMessageBox::Ok);
                QTest::mouseClick(button, Qt::LeftButton);
            } else if (auto *other = qobject_cast<QDialog *>(modal); other && FCancelOthers) {
                OtherWindows << QString::fromLatin1(other->metaObject()->className());
                other->reject();
            }
            Poll();
        });
    }

    TMessageBoxPrompter FBoxes;
    IPrompter *FSaved;
    QMessageBox::StandardButton FAnswer;
    bool FCancelOthers;
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};

enum class TSaveFault { FolderInPlace, ReadOnlyFolder, FullDisk };
enum class TWayOut { Close, Open, Manage, Exit, CloseButton, OtherPanel, ProjectNode };

const char *WayOutName(TWayOut Way)
{
    static const char *const ways[] = {"Close", "Open", "Manage", "Exit", "CloseButton", "OtherPanel", "ProjectNode"};
    return ways[int(Way)];
}

std::string FailedSaveName(const ::testing::TestParamInfo<std::tuple<TSaveFault, TWayOut>> &Info)
{
    static const char *const faults[] = {"FolderInPlace", "ReadOnlyFolder", "FullDisk"};
    return std::string(faults[int(std::get<0>(Info.param))]) + WayOutName(std::get<1>(Info.param));
}

// The program with a way out of the project, taken as the user takes it.
class TLeavingProgram : public TProgramFixture
{
protected:
    TPropProject &Project() { return *Window().Context().Project(); }

    // Clicks a node of the tree as the user does.
    void ClickNode(const QModelIndex &Node) { ClickTreeNode(*View().Tree(), Node); }

    void Leave(TWayOut Way)
    {
        switch (Way) {
        case TWayOut::Close: Choose(QStringLiteral("mnuClose")); break;
        case TWayOut::Open: Choose(QStringLiteral("mnuOpenProject")); break;
        case TWayOut::Manage: Choose(QStringLiteral("mnuManageProject")); break;
        case TWayOut::Exit: Choose(QStringLiteral("mnuExit")); break;
        case TWayOut::CloseButton: Window().close(); break;
        case TWayOut::OtherPanel: ClickNode(PanelNode(QStringLiteral("PANEL2"))); break;
        case TWayOut::ProjectNode: ClickNode(Root()); break;
        }
    }
};

class FailedSave : public TLeavingProgram, public ::testing::WithParamInterface<std::tuple<TSaveFault, TWayOut>>
{
protected:
    void SetUp() override
    {
        TLeavingProgram::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        const auto [fault, way] = GetParam();
        if (fault == TSaveFault::ReadOnlyFolder && geteuid() == 0)
            GTEST_SKIP() << "root writes into a read-only folder";
        ASSERT_NO_FATAL_FAILURE(OpenProjectWithDetector());
        AddPanel(QStringLiteral("mnuAddTovraSmall"));
        ASSERT_TRUE(PanelNode(QStringLiteral("PANEL2")).isValid());
        if (way == TWayOut::Open) {
            // Another project to open; making it opens it in the store, so this one is opened again.
            TProjectManager maker(*Window().Context().Users(), *Window().Context().Project(), ProjectsDir());
            maker.Dialogs.AskProjectName = [] { return std::optional<QString>(QStringLiteral("Quay")); };
            ASSERT_TRUE(maker.NewProject());
            ASSERT_NO_FATAL_FAILURE(OpenThroughTheManager(QStringLiteral("Harbour")));
        }
        // The user types a line of PANEL1's display and has it taken; nothing is saved yet.
        ASSERT_NO_FATAL_FAILURE(SelectCode(91, PanelNode(QStringLiteral("PANEL1"))));
        ASSERT_EQ(View().Panels().CurrentPanel()->GetPanelName(), QStringLiteral("PANEL1"));
        ASSERT_NO_FATAL_FAILURE(TypeIntoInspector(*Window().Inspector(), QStringLiteral("Line_1"), QStringLiteral("Night desk")));
        EditedNode = View().SelectedNode();
    }
    void TearDown() override
    {
        Limit.reset();
        if (!ReadOnly.isEmpty())
            QFile::setPermissions(ReadOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        TLeavingProgram::TearDown();
    }

    QString Document() { return StartedTovraFiles().PanelXmlPath(QStringLiteral("PANEL1")); }

    void MakeSavesFail(TSaveFault Fault)
    {
        const QString document = Document();
        switch (Fault) {
        case TSaveFault::FolderInPlace:
            ASSERT_TRUE(QFile::remove(document));
            ASSERT_TRUE(QDir().mkdir(document));
            break;
        case TSaveFault::ReadOnlyFolder:
            ReadOnly = QFileInfo(document).path();
            ASSERT_TRUE(QFile::setPermissions(ReadOnly, QFile::ReadOwner | QFile::ExeOwner));
            break;
        case TSaveFault::FullDisk: {
            // Room for the small documents (the project's), none for a whole panel.
            const qint64 panel = QFileInfo(document).size();
            const qint64 project = QFileInfo(Project().Folder() + QStringLiteral("Project.XML")).size();
            ASSERT_GT(panel, 4 * project);
            Limit = std::make_unique<TScopedFileSizeLimit>(rlim_t(panel / 2));
            ASSERT_TRUE(Limit->Set);
            break;
        }
        }
    }

    QPersistentModelIndex EditedNode;
    QString ReadOnly;
    std::unique_ptr<TScopedFileSizeLimit> Limit;
};

TEST_P(FailedSave, IsSaidWithItsReasonAndTheUserChoosesToStayOrToLeave)
{
    const auto [fault, way] = GetParam();
    ASSERT_NO_FATAL_FAILURE(MakeSavesFail(fault));
    QSignalSpy ended(&Window().LifeCycle(), &TMainWindowLifeCycle::Ended);

    // No: the user stays on what they were editing, its edit in memory, its node selected.
    {
        TBoxAnswerer boxes(QMessageBox::No, true);
        Leave(way);
        QCoreApplication::processEvents();
        ASSERT_GE(boxes.Texts.size(), 2) << boxes.Texts.join('|').toStdString();
        const QRegularExpression said(QStringLiteral("^Cannot save panel PANEL1\\nCannot write the file \"%1\": .+$")
                                          .arg(QRegularExpression::escape(Document())));
        EXPECT_TRUE(said.match(boxes.Texts.first()).hasMatch()) << boxes.Texts.first().toStdString();
        EXPECT_EQ(boxes.Texts.last(), LeaveQuestion);
        EXPECT_EQ(boxes.Texts.count(LeaveQuestion), 1);
        EXPECT_EQ(boxes.OtherWindows, QStringList());
    }
    EXPECT_TRUE(Window().isVisible());
    EXPECT_EQ(ended.count(), 0);
    EXPECT_TRUE(Project().IsOpen());
    EXPECT_EQ(Root().data().toString(), QStringLiteral("Harbour"));
    ASSERT_TRUE(View().Panels().CurrentPanel());
    EXPECT_EQ(View().Panels().CurrentPanel()->GetPanelName(), QStringLiteral("PANEL1"));
    EXPECT_EQ(View().Panels().CurrentPanel()->Banner().Line_1(), QStringLiteral("Night desk"));
    EXPECT_EQ(View().SelectedNode(), QModelIndex(EditedNode));
    EXPECT_EQ(Window().Inspector()->CurrentObject(), &View().Panels().CurrentPanel()->Banner());

    // Yes: the same way out now lets the user go, without another attempt or question.
    TBoxAnswerer boxes(QMessageBox::Yes, false);
    switch (way) {
    case TWayOut::Open: ASSERT_NO_FATAL_FAILURE(OpenThroughTheManager(QStringLiteral("Quay"))); break;
    case TWayOut::Manage: ASSERT_NO_FATAL_FAILURE(NewProjectThroughTheManager(Window(), QStringLiteral("Pier"))); break;
    default: Leave(way); break;
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.Texts.count(LeaveQuestion), 1) << boxes.Texts.join('|').toStdString();
    switch (way) {
    case TWayOut::Close:
        EXPECT_FALSE(Project().IsOpen());
        EXPECT_FALSE(View().Panels().CurrentPanel());
        break;
    case TWayOut::Open:
    case TWayOut::Manage:
        EXPECT_NE(Root().data().toString(), QStringLiteral("Harbour"));
        EXPECT_FALSE(View().Panels().CurrentPanel());
        break;
    case TWayOut::Exit:
    case TWayOut::CloseButton:
        EXPECT_FALSE(Window().isVisible());
        EXPECT_EQ(ended.count(), 1);
        break;
    case TWayOut::OtherPanel:
        ASSERT_TRUE(View().Panels().CurrentPanel());
        EXPECT_EQ(View().Panels().CurrentPanel()->GetPanelName(), QStringLiteral("PANEL2"));
        EXPECT_EQ(PanelNodeOf(View().SelectedNode()), PanelNode(QStringLiteral("PANEL2")));
        break;
    case TWayOut::ProjectNode:
        EXPECT_FALSE(View().Panels().CurrentPanel());
        EXPECT_EQ(View().SelectedNode(), Root());
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFaultEveryWay, FailedSave,
                         ::testing::Combine(::testing::Values(TSaveFault::FolderInPlace, TSaveFault::ReadOnlyFolder, TSaveFault::FullDisk),
                                            ::testing::Values(TWayOut::Close, TWayOut::Open, TWayOut::Manage, TWayOut::Exit,
                                                              TWayOut::CloseButton, TWayOut::OtherPanel, TWayOut::ProjectNode)),
                         FailedSaveName);

// The project document cannot be written as the user saves or leaves (a folder stands in its
// place): the message names the file and the system's reason, as a panel's does, and is said once.
class ProjectSaveFails : public TLeavingProgram
{
protected:
    void SetUp() override
    {
        TLeavingProgram::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NO_FATAL_FAILURE(OpenProjectWithDetector());
        // A change of the project's own, not yet written.
        ASSERT_TRUE(Project().SetProjectProperty(QStringLiteral("Changes"), QStringLiteral("Night shift")));
        Document = Project().Folder() + QStringLiteral("Project.XML");
        ASSERT_TRUE(QFile::remove(Document));
        ASSERT_TRUE(QDir().mkdir(Document));
    }
    // The one "Cannot save project" among Texts, which names the file and the system's reason.
    void ExpectSaidOnceWithItsReason(const QStringList &Texts)
    {
        const QStringList said = Texts.filter(QRegularExpression(QStringLiteral("^Cannot save project")));
        ASSERT_EQ(said.size(), 1) << Texts.join('|').toStdString();
        const QRegularExpression withReason(QStringLiteral("^Cannot save project Harbour\\nCannot write the file \"%1\": .+$")
                                                .arg(QRegularExpression::escape(Document)));
        EXPECT_TRUE(withReason.match(said.first()).hasMatch()) << said.first().toStdString();
    }

    QString Document;
};

TEST_F(ProjectSaveFails, ProjectSaveSaysWhy)
{
    TBoxAnswerer boxes(QMessageBox::Yes, false);
    Choose(QStringLiteral("mnuSave"));
    QCoreApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(ExpectSaidOnceWithItsReason(boxes.Texts));
    EXPECT_TRUE(Project().IsOpen());
}

class FailedProjectSave : public ProjectSaveFails, public ::testing::WithParamInterface<TWayOut>
{
};

TEST_P(FailedProjectSave, IsSaidOnceWithItsReason)
{
    const TWayOut way = GetParam();
    QSignalSpy ended(&Window().LifeCycle(), &TMainWindowLifeCycle::Ended);
    TBoxAnswerer boxes(QMessageBox::Yes, false);
    Leave(way);
    QCoreApplication::processEvents();
    // Said once: on the way out the document is not tried a second time.
    ASSERT_NO_FATAL_FAILURE(ExpectSaidOnceWithItsReason(boxes.Texts));
    EXPECT_EQ(boxes.Texts.count(LeaveQuestion), 1) << boxes.Texts.join('|').toStdString();
    if (way == TWayOut::Exit || way == TWayOut::CloseButton)
        EXPECT_EQ(ended.count(), 1);
    else
        EXPECT_FALSE(Project().IsOpen());
}

INSTANTIATE_TEST_SUITE_P(EveryWayOut, FailedProjectSave,
                         ::testing::Values(TWayOut::Close, TWayOut::Exit, TWayOut::CloseButton),
                         [](const ::testing::TestParamInfo<TWayOut> &Info) { return WayOutName(Info.param); });

} // namespace
} // namespace qorv
