// The assembled program with a conventional panel and the panel simulator on a pseudo-terminal as
// its COM port (direct cable): the main window keeps its size (maximised stays maximised), and is
// never hidden, when a read from the panel or a panel status read ends in its report.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "../windows/ProjectWindowFixture.h"
#include "ModalDriver.h"
#include "PanelSim.h"
#include "ProgramFixture.h"
#include "comm/windows/FormCommunication.h"
#include "foundation/TovraFiles.h"
#include "panels/BromPanel.h"
#include "reportengine/render/ReportPreviewDialog.h"
#include "ui/windows/MainWindowConvComm.h"

namespace qorv {
namespace {

void WriteSettingsText(const QString &Path, const QByteArray &Text)
{
    QDir().mkpath(QFileInfo(Path).path());
    QFile file(Path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Text);
}

// Counts the window's hide events.
class THideCounter : public QObject
{
public:
    explicit THideCounter(QWidget &Window) : QObject(&Window) { Window.installEventFilter(this); }
    int Hidden = 0;

protected:
    bool eventFilter(QObject *, QEvent *Event) override
    {
        if (Event->type() == QEvent::Hide)
            ++Hidden;
        return false;
    }
};

// Started before the program: the window reads the simulator's terminal when it is made.
struct TConventionalSim
{
    test::TPanelSim Sim{{QStringLiteral("--family"), QStringLiteral("conventional")}};
};

class MaximisedMainWindow : public TConventionalSim, public test::TProgramFixture
{
protected:
    MaximisedMainWindow() : test::TProgramFixture(MakeSetup()) {}

    test::THarnessSetup MakeSetup()
    {
        test::THarnessSetup setup;
        setup.Prepare = [this](const QString &) {
            WriteSettingsText(UserSettingsFolder() + QStringLiteral("QORV.INI"),
                              "[Communication]\nComPort=COM1\nUseComport=Yes\nUseNetwork=No\n");
            WriteSettingsText(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Orvel/Zelvane.ini"),
                              "[Settings]\nComPortDevice1=" + Sim.PtyPath().toUtf8() + "\nConvReplyTimeoutMs=20000\n");
        };
        return setup;
    }

    void SetUp() override
    {
        ASSERT_TRUE(Sim.Started());
        test::TProgramFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NO_FATAL_FAILURE(Opened.Open(Window(), {{TPanelType::BromB, QStringLiteral("PANEL1")}}));
        View().SelectNode(FindByCode(Root(), 7));
        auto *panel = dynamic_cast<TPanelBromB *>(View().Panels().CurrentPanel());
        ASSERT_TRUE(panel);
        ASSERT_TRUE(Sim.Control("set password " + panel->PanelSettings().Passcode()));
        ASSERT_TRUE(Sim.Control(QStringLiteral("set model 6")));
        Window().showMaximized();
        ASSERT_TRUE(QTest::qWaitFor([this] { return Window().isMaximized(); }));
        Hides = new THideCounter(Window());
        // The reports close as soon as they show.
        test::OnModal([this](QWidget *Modal) { CloseReports(Modal); });
    }
    void TearDown() override
    {
        Conv().LogWindow().hide();
        test::TProgramFixture::TearDown();
    }
    void CloseReports(QWidget *Modal)
    {
        if (auto *preview = qobject_cast<ReportPreviewDialog *>(Modal)) {
            ++Reports;
            preview->reject();
            test::OnModal([this](QWidget *Next) { CloseReports(Next); });
        }
    }

    TMainWindowConvComm &Conv() { return Window().ConvComm(); }
    // The read has ended in its report and the communication log shows again.
    bool Ended()
    {
        return QTest::qWaitFor([this] { return Reports > 0 && Conv().LogWindow().isVisible(); }, 30000);
    }

    test::TProjectInWindow Opened;
    THideCounter *Hides = nullptr;
    int Reports = 0;
};

TEST_F(MaximisedMainWindow, AfterAPanelStatusRead)
{
    FindMenuItem(Window(), QStringLiteral("mnuReadPanelStatus"))->trigger();
    ASSERT_TRUE(Ended()) << Conv().LogWindow().Log().Lines().join('\n').toStdString();
    EXPECT_EQ(Hides->Hidden, 0);
    EXPECT_TRUE(Window().isMaximized());
    EXPECT_TRUE(Window().isVisible());
}

TEST_F(MaximisedMainWindow, AfterAReadFromThePanelAnsweredYes)
{
    Harness.Prompter.Answers = {TPromptAnswer::Yes};
    FindMenuItem(Window(), QStringLiteral("mnuReadPanelDialer"))->trigger();
    ASSERT_TRUE(Ended()) << Conv().LogWindow().Log().Lines().join('\n').toStdString();
    EXPECT_TRUE(Harness.Prompter.Texts().contains("Overwrite QORV data with panel data?"));
    EXPECT_EQ(Hides->Hidden, 0);
    EXPECT_TRUE(Window().isMaximized());
    EXPECT_TRUE(Window().isVisible());
}

// A window of the user's own size keeps it after the overwrite question, and No writes nothing into
// the panel's file (not even a new time of its last change).
TEST_F(MaximisedMainWindow, AReadAnsweredNoKeepsTheWindowsSizeAndWritesNothing)
{
    Window().showNormal();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Window().isMaximized(); }));
    const QString xml = StartedTovraFiles().PanelXmlPath(QStringLiteral("PANEL1"));
    const auto bytes = [&xml] {
        QFile file(xml);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray before = bytes();
    ASSERT_FALSE(before.isEmpty());
    Harness.Prompter.Answers = {TPromptAnswer::No};
    FindMenuItem(Window(), QStringLiteral("mnuReadPanelDialer"))->trigger();
    ASSERT_TRUE(Ended()) << Conv().LogWindow().Log().Lines().join('\n').toStdString();
    EXPECT_TRUE(Harness.Prompter.Texts().contains("Overwrite QORV data with panel data?"));
    EXPECT_FALSE(Window().isMaximized());
    EXPECT_TRUE(Window().isVisible());
    EXPECT_EQ(bytes(), before);
}

} // namespace
} // namespace qorv
