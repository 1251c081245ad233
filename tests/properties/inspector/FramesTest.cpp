// The coder, IP and IP-account frames.
#include "InspectorTestProps.h"

#include "properties/inspector/CoderFrame.h"
#include "properties/inspector/IPFrame.h"
#include "properties/inspector/PropFrameIPAccount.h"
#include "properties/inspector/PropTextEditors.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace qorv::test {
namespace {

// This list gives the row class one string property; the accounts test reads it with IP_Account()
// and writes it with SetIP_Account(), neither of which is written by hand in the class.
#define QORV_PROPERTIES_TPropRow(P, C, R) P(QString, IP_Account)

class TPropRow : public TPropBase
{
    QORV_PUBLISHED(TPropRow, TPropBase)
public:
    explicit TPropRow(const TPropClass &cls = Class()) : TPropBase(cls) {}
};

// Google Test builds a new fixture for each test, so recorded messages and sample values never
// carry over. Notices is declared first and so outlives Sample.
class FramesTest : public ::testing::Test
{
protected:
    TNoticeRecorder Notices;
    TPropSample Sample;
};

TEST_F(FramesTest, CoderFrameRefusesANumberAfterAZero)
{
    QWidget window;
    auto *frame = new TPropFrameCoder(&window);
    // A second control gives the focus somewhere to go outside the frame, which is what sets off
    // the check on leaving.
    auto *other = new QLineEdit(&window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(frame);
    layout->addWidget(other);
    ASSERT_TRUE(ShowActive(window));
    // The sample is filled before Attach, so 3-1-0-0 is both what the boxes show and what a
    // refusal goes back to.
    Sample.SetCoder1(3);
    Sample.SetCoder2(1);
    Sample.SetCoder3(0);
    Sample.SetCoder4(0);
    frame->Attach(&Sample);

    // Field 3 first: 3-1-2-0 is a valid pattern.
    frame->Field(3)->setFocus();
    QTest::keyClick(frame->Field(3), Qt::Key_2);
    QTest::keyClick(frame->Field(3), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), frame->Field(4));
    EXPECT_TRUE(Notices.Messages.isEmpty());
    EXPECT_EQ(Sample.Coder3(), 2);

    // Then a zero in field 2: leaving it breaks the rule.
    frame->Field(2)->setFocus();
    QTest::keyClick(frame->Field(2), Qt::Key_0);
    // The key has reached the property while the focus is still in box 2. The sample therefore
    // holds 3-0-2-0, an invalid pattern, until the frame is left.
    EXPECT_EQ(Sample.Coder2(), 0);
    other->setFocus();
    EXPECT_EQ(Notices.Messages, QStringList{"Zero is invalid if a trailing number is greater than zero!"});
    // A refusal undoes everything since Attach, not just the last box: 3-0-2-0 goes back to
    // 3-1-0-0, so the 2 accepted in box 3 is lost as well, and the focus returns to box 2.
    EXPECT_EQ(Sample.Coder2(), 1);
    EXPECT_EQ(Sample.Coder3(), 0);
    EXPECT_EQ(frame->Field(2)->text(), "1");
    EXPECT_EQ(frame->Field(3)->text(), "0");
    EXPECT_EQ(QApplication::focusWidget(), frame->Field(2));
}

TEST_F(FramesTest, CoderFrameIsOneTabStopAndFillsEmptyFields)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *before = new QLineEdit(&window);
    auto *frame = new TPropFrameCoder(&window);
    auto *after = new QLineEdit(&window);
    layout->addWidget(before);
    layout->addWidget(frame);
    layout->addWidget(after);
    ASSERT_TRUE(ShowActive(window));
    frame->Attach(&Sample);
    // Return and the arrows at a box's edge walk the boxes; Tab and Shift+Tab leave the field from
    // any of them.
    frame->Field(1)->setFocus();
    // The list holds the box expected after each Return, starting from box 1; its last entry shows
    // that Return in box 4 wraps round to box 1.
    for (int next : {2, 3, 4, 1}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), frame->Field(next));
    }
    frame->Field(2)->setFocus();
    // end(false) puts the cursor behind the last character without selecting, so Right has no text
    // left to cross and moves on to the next box.
    frame->Field(2)->end(false);
    QTest::keyClick(frame->Field(2), Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), frame->Field(3));
    QTest::keyClick(frame->Field(3), Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), frame->Field(2));
    // One end box and one in the middle are tried: from box 3, Shift+Tab must reach the control
    // before the frame and not box 2.
    for (int field : {1, 3}) {
        frame->Field(field)->setFocus();
        QTest::keyClick(frame->Field(field), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), after) << field;
        frame->Field(field)->setFocus();
        QTest::keyClick(frame->Field(field), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), before) << field;
    }
    // Shift+Tab from the control after it lands on the first box; each box says what it is.
    after->setFocus();
    QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), frame->Field(1));
    frame->SetLabel(QStringLiteral("Coder"));
    EXPECT_EQ(frame->Field(3)->accessibleName(), "Coder, box 3 of 4");

    // An empty box is not an error. The check turns it into "0", in the box and in the property
    // alike.
    frame->Field(2)->setText("");
    EXPECT_TRUE(frame->CheckRule(true));
    EXPECT_EQ(frame->Field(2)->text(), "0");
    EXPECT_EQ(Sample.Coder2(), 0);

    // 3-2-0-0 and 0-0-0-0 pass.
    for (const QStringList &pattern : {QStringList{"3", "2", "0", "0"}, QStringList{"0", "0", "0", "0"}}) {
        // Boxes count from 1 and the list from 0, hence the i - 1.
        for (int i = 1; i <= 4; ++i)
            frame->Field(i)->setText(pattern.at(i - 1));
        EXPECT_TRUE(frame->CheckRule(true)) << pattern.join('-').toStdString();
    }
    EXPECT_TRUE(Notices.Messages.isEmpty());
}

// What a command takes while a pattern is being typed after a Tab: the whole pattern is checked once,
// also when the message itself commits again (its box takes the window's activation).
TEST_F(FramesTest, CoderFrameCommitChecksThePatternBeingTyped)
{
    QWidget window;
    auto *frame = new TPropFrameCoder(&window);
    (new QVBoxLayout(&window))->addWidget(frame);
    ASSERT_TRUE(ShowActive(window));
    Sample.SetCoder1(3);
    Sample.SetCoder2(2);
    frame->Attach(&Sample);
    // Commits again while its message is told, as the box taking the activation would.
    class TCommittingPrompter : public TCollectingPrompter
    {
    public:
        TCommittingPrompter(TPropFrameCoder &Frame, QStringList &Messages) : FFrame(Frame), FMessages(Messages) {}
        // Counts only the inner commits that return true. An inner commit that told the message
        // again would come straight back into Information and never end.
        int Nested = 0;
        void Information(const QString &, const QString &Text) override
        {
            FMessages.append(Text);
            Nested += FFrame.Commit() ? 1 : 0;
        }

    private:
        TPropFrameCoder &FFrame;
        QStringList &FMessages;
    } told(*frame, Notices.Messages);
    NoticeHooks().Prompter = &told;
    const int &nested = told.Nested;
    frame->Field(2)->setFocus();
    // With the old 2 selected, the typed 0 replaces it instead of being added to it.
    frame->Field(2)->selectAll();
    QTest::keyClick(frame->Field(2), Qt::Key_0);
    QTest::keyClick(frame->Field(2), Qt::Key_Tab);
    // The key goes straight to box 3, wherever Tab has put the focus. The sample now holds
    // 3-0-7-0, which breaks the rule, but nothing is told before the commit.
    QTest::keyClick(frame->Field(3), Qt::Key_7);
    ASSERT_EQ(Sample.Coder3(), 7);
    EXPECT_TRUE(Notices.Messages.isEmpty());

    EXPECT_FALSE(frame->Commit());
    EXPECT_EQ(Notices.Messages, QStringList{"Zero is invalid if a trailing number is greater than zero!"});
    // The commit made from inside the message passed without a second message, and the outer one
    // still returned false and restored 3-2-0-0.
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(Sample.Coder2(), 2);
    EXPECT_EQ(Sample.Coder3(), 0);
    // The pattern as it now stands passes.
    EXPECT_TRUE(frame->Commit());
    EXPECT_EQ(Notices.Messages.size(), 1);
}

TEST_F(FramesTest, SubnetMaskFrameRefusesAnInvalidMaskAsAWhole)
{
    // The frame is never shown, so no focus change can start the check; the test calls
    // CheckOnLeave itself.
    TPropFrameIP frame;
    frame.PropertyNames = {"SubNetMask1", "SubNetMask2", "SubNetMask3", "SubNetMask4"};
    // The callback judges the four octets together, since a single octet such as 255 is neither
    // right nor wrong without its neighbours.
    frame.OnMaskCheck = [](TPropFrameIP *f) { return IsValidSubnetMask(f->Octets()); };
    // Attaches anew on each call, so the values now in the sample become the ones a refusal
    // returns to, then fills the four boxes and gives back the verdict on leaving.
    const auto enter = [&](const QStringList &octets) {
        frame.Attach(&Sample);
        for (int i = 1; i <= 4; ++i) {
            frame.Field(i)->setText(octets.at(i - 1));
            frame.Field(i)->ApplyValue(octets.at(i - 1));
        }
        return frame.CheckOnLeave();
    };
    EXPECT_TRUE(enter({"255", "255", "240", "0"}));
    EXPECT_TRUE(enter({"0", "0", "0", "0"}));
    // This must be the last good mask: both bad ones below are expected to fall back to
    // 255.255.255.0.
    EXPECT_TRUE(enter({"255", "255", "255", "0"}));
    EXPECT_TRUE(Notices.Messages.isEmpty());
    for (const QStringList &bad : {QStringList{"255", "255", "0", "255"}, QStringList{"255", "255", "255", "1"}}) {
        EXPECT_FALSE(enter(bad));
        EXPECT_EQ(frame.Octets(), QStringList({"255", "255", "255", "0"}));
        EXPECT_EQ(Sample.SubNetMask3(), 255);
        EXPECT_EQ(Sample.SubNetMask4(), 0);
    }
    EXPECT_EQ(Notices.Messages, QStringList({"Invalid Subnet Mask", "Invalid Subnet Mask"}));
}

TEST_F(FramesTest, IPAccountButtonsAndText)
{
    TPropRow row;
    row.SetIP_Account("None");
    TPropFrameIPAccounts frame;
    int done = 0;
    QObject::connect(&frame, &TPropFrameIPAccounts::Done, [&] { ++done; });
    frame.AttachList({&row});
    // Each click toggles one account and rewrites the whole text: 3 gives "3", adding 1 gives
    // "1,3" in number order rather than click order, and removing both gives "None" instead of an
    // empty string.
    frame.Button(3)->click();
    EXPECT_EQ(row.IP_Account(), "3");
    frame.Button(1)->click();
    EXPECT_EQ(row.IP_Account(), "1,3");
    frame.Button(3)->click();
    EXPECT_EQ(row.IP_Account(), "1");
    frame.Button(1)->click();
    EXPECT_EQ(row.IP_Account(), "None");

    row.SetIP_Account("5,2");
    frame.AttachList({&row});
    EXPECT_TRUE(frame.Button(2)->isChecked());
    EXPECT_TRUE(frame.Button(5)->isChecked());
    EXPECT_FALSE(frame.Button(1)->isChecked());
    // Attaching alone already rewrites the property: "5,2" becomes "2,5" in the row and in the
    // text field before a button is clicked.
    EXPECT_EQ(row.IP_Account(), "2,5");
    EXPECT_EQ(frame.TextField()->text(), "2,5");
    frame.DoneButton()->click();
    // The count is 1 after all the clicks above, so the account buttons do not emit Done.
    EXPECT_EQ(done, 1);
}

} // namespace
} // namespace qorv::test
