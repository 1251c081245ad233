/*
 * Checks a one-shot notice: owners register a step, Tell runs the steps in joining order and then
 * drops them, and an owner destroyed beforehand is skipped. The second test changes the holders
 * while Tell is running.
 */
#include <gtest/gtest.h>

#include <QObject>
#include <QStringList>

#include <memory>

#include "foundation/ReleaseNotice.h"

namespace qorv {

TEST(ReleaseNoticeTest, EachLiveHolderIsToldOnceInTheOrderItJoined)
{
    TReleaseNotice notice;
    QObject editor, link;
    auto gone = std::make_unique<QObject>();
    QStringList told;
    notice.Hold(&editor, [&] { told << "editor"; });
    notice.Hold(gone.get(), [&] { told << "gone"; });
    notice.Hold(&link, [&] { told << "link"; });
    // An owner holds once: its second step replaces the first.
    notice.Hold(&editor, [&] { told << "editor again"; });
    gone.reset();
    EXPECT_EQ(notice.HolderCount(), 2);

    notice.Tell();
    // The editor keeps its first place although its step was replaced after the link had joined.
    EXPECT_EQ(told, QStringList({"editor again", "link"}));
    notice.Tell();
    EXPECT_EQ(told.size(), 2);
    EXPECT_EQ(notice.HolderCount(), 0);
}

TEST(ReleaseNoticeTest, AStepMayCloseALaterHolderOrJoinForTheNextNotice)
{
    TReleaseNotice notice;
    QObject follower;
    auto window = std::make_unique<QObject>();
    int followed = 0;
    bool windowTold = false;
    // The step registers itself again by name, hence a std::function captured by reference. The
    // new hold waits for the next Tell: after the first one followed is 1 and one holder remains.
    std::function<void()> follow = [&] {
        ++followed;
        window.reset();
        notice.Hold(&follower, follow);
    };
    notice.Hold(&follower, follow);
    notice.Hold(window.get(), [&] { windowTold = true; });

    notice.Tell();
    EXPECT_EQ(followed, 1);
    EXPECT_FALSE(windowTold);
    EXPECT_EQ(notice.HolderCount(), 1);
    notice.Tell();
    EXPECT_EQ(followed, 2);
}

} // namespace qorv
