// A window that shows or edits a panel's objects holds the open panels as a job does, in the
// assembled program against the panel simulator: a job that ends while the window is open leaves
// the panels whole until the window has closed (its end waits, then runs), and what the user did in
// the window is kept. The sanitizer build watches that nothing reaches a freed object.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QPushButton>
#include <QToolButton>

#include "AddressableSession.h"
#include "ConventionalProgram.h"
#include "KeyboardUser.h"
#include "MainWindowUser.h"
#include "TestFiles.h"
#include "comm/JobHold.h"
#include "panels/BromPanel.h"
#include "panels/TovraPanel.h"
#include "properties/inspector/FormDaylightSaving.h"
#include "reportengine/render/ReportPreviewDialog.h"
#include "ui/loopdevices/windows/FormConfig.h"
#include "ui/relations/windows/FormCorrelation.h"
#include "ui/relations/windows/FormUserKeys.h"
#include "ui/relations/windows/FormZone.h"
#include "ui/windows/FormEvNotificationMultiSelect.h"

namespace qorv {
namespace {

using namespace test;

const QString OverwriteQuestion = QStringLiteral("Overwrite QORV data with panel data?");

// The "..." button of the row of property Name, clicked: its window opens (and runs its own loop).
void ClickInvokeButton(TFormObjectInspector &Inspector, const QString &Name)
{
    const int row = InspectorRow(Inspector, Name);
    ASSERT_GE(row, 0) << Name.toStdString();
    Inspector.SelectRow(row);
    ASSERT_TRUE(Inspector.InvokeButton()->isVisible()) << Name.toStdString();
    QTest::mouseClick(Inspector.InvokeButton(), Qt::LeftButton);
}

// ---- Addressable: a read from the panel ends under the window ----

// How the user opens one kind of window on PANEL1.
struct TWindowKind
{
    const char *Name;
    // Opens the window (it runs its own loop) and answers with the window's type's driver set.
    std::function<void(class WindowOverARead &)> Open;
};

void PrintTo(const TWindowKind &Kind, std::ostream *Out) { *Out << Kind.Name; }

class WindowOverARead : public TAddressableSession, public ::testing::WithParamInterface<TWindowKind>
{
public:
    using TAddressableSession::Control;
    using TAddressableSession::PanelNode;
    using TAddressableSession::SelectCode;
    using TAddressableSession::View;
    using TAddressableSession::Window;

    // While a window of type Form is open (it is opened by Open), Read from Panel runs and has all
    // it needs: its end waits for the window, which the user then closes.
    template <class Form>
    void WhileOpen(const std::function<void()> &Open)
    {
        TTovraPanel *panel = &Panel();
        OnModalOf<Form>(
                [this, panel](Form *Shown) {
                    Opened = true;
                    Choose(QStringLiteral("TovraReadFromPanel"));
                    EXPECT_EQ(Manager().RunningJobName(), QStringLiteral("Read from Panel")) << StatusLog().toStdString();
                    EndWaited = WaitUntil(
                            [&] { return Manager().RunningJobName().isEmpty() && JobHold().HasWaiting(); }, 30000);
                    // Nothing of the end has run: the panel is the one the window shows.
                    PanelKept = View().Panels().CurrentTovraPanel() == panel && !ShownTexts().contains(OverwriteQuestion);
                    Shown->reject();
                },
                QDeadlineTimer(30000));
        Open();
    }

    bool Opened = false;
    bool EndWaited = false;
    bool PanelKept = false;
};

TEST_P(WindowOverARead, TheReadsEndWaitsForTheWindow)
{
    ASSERT_TRUE(ConnectFromTheMenu()) << StatusLog().toStdString();
    // Yes to taking what the panel holds, once the window has closed.
    Harness.Prompter.Answers = {TPromptAnswer::Yes};
    GetParam().Open(*this);
    EXPECT_TRUE(Opened);
    EXPECT_TRUE(EndWaited) << StatusLog().toStdString();
    EXPECT_TRUE(PanelKept) << ShownTexts().join('|').toStdString();
    // Then the end runs as it would have: said, asked, and what was read taken.
    EXPECT_TRUE(WaitUntil([&] { return ShownTexts().contains(OverwriteQuestion); }, 30000))
        << ShownTexts().join('|').toStdString() << "\n" << StatusLog().toStdString();
    EXPECT_TRUE(WaitUntil([&] { return !JobHold().HasWaiting(); }));
    EXPECT_TRUE(View().Panels().CurrentTovraPanel());
}

template <class Form>
TWindowKind FromTree(const char *Name, int Code)
{
    return {Name, [Code](WindowOverARead &Test) {
                Test.WhileOpen<Form>([&Test, Code] { Test.SelectCode(Code, Test.PanelNode(QStringLiteral("PANEL1"))); });
            }};
}

INSTANTIATE_TEST_SUITE_P(
        EveryKind, WindowOverARead,
        ::testing::Values(FromTree<TFormZone>("ZoneEditor", 93), FromTree<TFormCorrelation>("CorrelationEditor", 910),
                          FromTree<TFormUserKeys>("UserKeyEditor", 911), FromTree<TFormConfig>("LoopDeviceWindow", 991),
                          TWindowKind{"EventNotificationMultiSelect",
                                      [](WindowOverARead &Test) {
                                          Test.WhileOpen<TFormEvNotificationMultiSelect>([&Test] {
                                              Test.SelectCode(96, Test.PanelNode(QStringLiteral("PANEL1")));
                                              Test.Control<QAbstractButton>("btnMultiSelectEvents")->click();
                                          });
                                      }},
                          TWindowKind{"DaylightSaving",
                                      [](WindowOverARead &Test) {
                                          Test.WhileOpen<TFormDaylightSaving>([&Test] {
                                              Test.View().SelectNode(Test.PanelNode(QStringLiteral("PANEL1")));
                                              // The row is there while the panel keeps daylight saving.
                                              ASSERT_TRUE(Test.View().Panels().CurrentTovraPanel());
                                              Test.View().Panels().CurrentTovraPanel()->Panel().SetDaylight_Saving_Time(
                                                      TNoYes::Yes);
                                              QCoreApplication::processEvents();
                                              ClickInvokeButton(*Test.Window().Inspector(), QStringLiteral("DST"));
                                          });
                                      }}),
        [](const ::testing::TestParamInfo<TWindowKind> &Info) { return std::string(Info.param.Name); });

// ---- Conventional: a write ends under the daylight-saving window of the dialer ----

class WindowOverAWrite : public TConventionalSimProgram
{
protected:
    // The first node under the panel's node with Caption, selected as a click does.
    void SelectUnderPanel(const QString &Caption)
    {
        const QModelIndex panel = PanelNode(QStringLiteral("PANEL1"));
        QModelIndex found;
        const std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &Node) {
            for (int i = 0; i < Tree().rowCount(Node) && !found.isValid(); ++i) {
                const QModelIndex child = Tree().index(i, 0, Node);
                if (child.data().toString() == Caption)
                    found = child;
                else
                    walk(child);
            }
        };
        walk(panel);
        ASSERT_TRUE(found.isValid()) << Caption.toStdString();
        for (QModelIndex above = found.parent(); above.isValid(); above = above.parent())
            View().Tree()->expand(above);
        View().SelectNode(found);
    }
};

// Defect: the end of the write freed the dialer object the window kept, and OK then wrote into it.
TEST_F(WindowOverAWrite, TheDaylightSavingWindowKeepsItsDialerUntilItCloses)
{
    ASSERT_NO_FATAL_FAILURE(SelectUnderPanel(QStringLiteral("Basic Configuration")));
    TPanelBase *panel = CurrentPanel();
    ASSERT_TRUE(panel);
    bool opened = false;
    bool endWaited = false;
    bool panelKept = false;
    bool endShown = false;
    OnModalOf<TFormDaylightSaving>(
            [&](TFormDaylightSaving *Shown) {
                opened = true;
                Choose(QStringLiteral("mnuWritePanelDialer"));
                // The user closes the log while the write runs.
                if (WaitUntil([&] { return Link().JobRunning(); }))
                    LogWindow().close();
                endWaited = WaitUntil(
                        [&] {
                            return !Link().JobRunning() && LogLines().contains(QStringLiteral("DIALER Download Successful"))
                                   && JobHold().HasWaiting();
                        },
                        30000);
                // What the write's end does waits for the window; that it completed is on show.
                endShown = LogWindow().isVisible();
                panelKept = CurrentPanel() == panel;
                // The user's change, then OK.
                Shown->edDSTAdjustment->selectAll();
                QTest::keyClicks(Shown->edDSTAdjustment, QStringLiteral("37"));
                QTest::mouseClick(Shown->BitBtnOk, Qt::LeftButton);
                if (Shown->isVisible())
                    Shown->reject();
            },
            QDeadlineTimer(30000));
    ClickInvokeButton(*Window().Inspector(), QStringLiteral("Daylight_Saving_Time"));
    EXPECT_TRUE(opened);
    EXPECT_TRUE(endWaited) << LogLines().join('\n').toStdString();
    EXPECT_TRUE(endShown);
    EXPECT_TRUE(panelKept);
    // The end ran once the window had closed: the panel saved, with what the window changed.
    const QString xml = StartedTovraFiles().PanelXmlPath(QStringLiteral("PANEL1"));
    const auto saved = [&] {
        TPanelBromB file;
        if (!file.LoadFromFile(xml))
            return QString();
        file.CreateProperties();
        return file.Dialer().GetPropText(QStringLiteral("DST_ADJUSTMENT"));
    };
    EXPECT_TRUE(WaitUntil([&] { return !JobHold().HasWaiting() && saved() == QLatin1String("37"); }, 20000)) << saved().toStdString();
    ASSERT_TRUE(CurrentPanel());
    EXPECT_EQ(CurrentPanel()->Dialer().GetPropText(QStringLiteral("DST_ADJUSTMENT")), QStringLiteral("37"));
}

} // namespace
} // namespace qorv
