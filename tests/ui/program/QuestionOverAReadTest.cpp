// A question left open while a read of the conventional panel finishes behind it, in the assembled
// program with its real boxes (each a nested modal loop) against the conventional simulator on a
// pseudo-terminal: the difference report and the overwrite question come over the open question,
// the communication log comes back, and a click lands on the tree. The program froze here, spinning
// in the window system's walk over transient parents; a watchdog thread reports such a hang, since
// no wait of the test runs inside a nested modal loop.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include "ConventionalProgram.h"
#include "MainWindowUser.h"
#include "StackingUser.h"
#include "Watchdog.h"
#include "comm/JobHold.h"
#include "reportengine/render/ReportPreviewDialog.h"

namespace qorv {
namespace {

using namespace test;

class QuestionOverARead : public TConventionalSimProgram
{
};

TEST_F(QuestionOverARead, TheReportAndTheOverwriteQuestionOverAnOpenQuestionNeverFreezeTheProgram)
{
    TWatchdog watchdog;
    watchdog.Arm(std::chrono::seconds(180),
                 "Read from Panel, Project > Close left open while the read finishes, the difference report, "
                 "the overwrite question, No, a click on the tree");
    TRealBoxes real;
    // The user, as each window comes, inside whatever loop runs then.
    QPointer<QMessageBox> question;
    QDeadlineTimer questionWait;
    QStringList seen;
    bool overwriteAnswered = false;
    bool clicked = false;
    bool busy = false;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (busy)
            return;
        busy = true;
        QWidget *modal = QApplication::activeModalWidget();
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (auto *report = qobject_cast<ReportPreviewDialog *>(modal)) {
            seen << QStringLiteral("report ") + report->windowTitle();
            ExpectStacked(Window(), QStringLiteral("the difference report open"));
            report->reject();
        } else if (box && box != question && !question && box->text().contains(QLatin1String("Do you want to end it?"))) {
            // Left open, while the read goes on at full speed until it waits behind it.
            seen << box->text();
            question = box;
            questionWait = QDeadlineTimer(30000);
            ExpectStacked(Window(), QStringLiteral("the question open"));
            Sim.Control(QStringLiteral("set baud 0"));
        } else if (box && box != question) {
            seen << box->text();
            ExpectStacked(Window(), QStringLiteral("a box open: ") + box->text());
            overwriteAnswered = overwriteAnswered || box->text() == QLatin1String("Overwrite QORV data with panel data?");
            ClickBoxButton(*box, box->button(QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok);
        } else if (overwriteAnswered && !clicked && (!modal || modal == question)) {
            // The log back (over the question, where it is still open): a click on another panel.
            ExpectStacked(Window(), QStringLiteral("the overwrite question answered"));
            clicked = ClickTreeNode(*View().Tree(), PanelNode(QStringLiteral("PANEL2")));
            ExpectStacked(Window(), QStringLiteral("the tree clicked"));
            if (question)
                ClickBoxButton(*question, QMessageBox::No);
        } else if (question && modal == question && (JobHold().HasWaiting() || questionWait.hasExpired())) {
            // The read waits for the answer (what the panel sent waits behind the question): given,
            // so that it goes on.
            ClickBoxButton(*question, QMessageBox::No);
        }
        busy = false;
    });
    user.start(20);

    // Slowed, so that the read still runs when the user closes the project.
    ASSERT_TRUE(Sim.Control(QStringLiteral("set baud 300")));
    Choose(QStringLiteral("mnuReadPanelDialer"));
    ASSERT_TRUE(WaitUntil([&] { return Link().JobRunning() && Sim.Requests().filter(QStringLiteral("cmd 132")).size() >= 2; }))
        << LogLines().join('\n').toStdString();
    Choose(QStringLiteral("mnuClose"));
    // The read ends, and the user has answered everything, however long the question held the read.
    EXPECT_TRUE(WaitUntil([&] { return clicked && !Link().JobRunning() && !QApplication::activeModalWidget(); }, 90000))
        << LogLines().join('\n').toStdString() << seen.join('|').toStdString();
    user.stop();
    EXPECT_EQ(seen.filter(QStringLiteral("Do you want to end it?")).size(), 1) << seen.join('|').toStdString();
    EXPECT_TRUE(seen.contains(QStringLiteral("Overwrite QORV data with panel data?"))) << seen.join('|').toStdString();
    EXPECT_FALSE(seen.filter(QStringLiteral("report ")).isEmpty()) << seen.join('|').toStdString();
    ExpectStacked(Window(), QStringLiteral("at the end"));
    watchdog.Disarm();
}

} // namespace
} // namespace qorv
