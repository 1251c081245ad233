// The seam registry: publishing a hook sets it and records it; the registry says which recorded hooks
// are empty and which had a second writer while the first still stood.
#include <gtest/gtest.h>

#include <functional>

#include "ui/MainMessageBus.h"
#include "ui/SeamRegistry.h"

namespace qorv {
namespace {

// Follows hooks from the moment they are set to what the registry reports about them. Publish
// assigns a variable and Hand calls a setter; both then record the seam under its name, along with
// whether it was left empty. Unset and SetTwice are answered from those records, so the order of
// settings, emptyings and withdrawals under one name decides the result. The last test reaches the
// same records through the message bus, which names its seams itself.
TEST(SeamRegistry, PublishingSetsTheHookAndRecordsIt)
{
    TSeamRegistry seams;
    std::function<int()> hook;
    int *pointer = nullptr;
    int value = 7;
    QString folder;
    Publish(seams, QStringLiteral("hook"), hook, [] { return 3; });
    // The same call serves a function, a pointer and a string; each type has its own notion of
    // empty.
    Publish(seams, QStringLiteral("pointer"), pointer, &value);
    Publish(seams, QStringLiteral("folder"), folder, QStringLiteral("/data"));
    // Stops the test here if the hook is empty, since calling an empty std::function throws.
    ASSERT_TRUE(hook);
    EXPECT_EQ(hook(), 3);
    EXPECT_EQ(pointer, &value);
    EXPECT_EQ(folder, QStringLiteral("/data"));
    EXPECT_TRUE(seams.Holds(QStringLiteral("hook")));
    EXPECT_TRUE(seams.Unset().isEmpty());
    EXPECT_TRUE(seams.SetTwice().isEmpty());
}

TEST(SeamRegistry, HandingOverThroughASetterSetsAndRecordsIt)
{
    // Keeps its hooks behind setters, so there is no variable to pass to Publish; Hand takes the
    // object and a pointer to the member function instead.
    struct THolder
    {
        void SetTarget(const int *Target) { FTarget = Target; }
        void SetAction(std::function<int()> Action) { FAction = std::move(Action); }
        const int *FTarget = nullptr;
        std::function<int()> FAction;
    };
    TSeamRegistry seams;
    THolder holder;
    const int value = 7;
    Hand(seams, QStringLiteral("target"), holder, &THolder::SetTarget, &value);
    Hand(seams, QStringLiteral("action"), holder, &THolder::SetAction, [] { return 3; });
    EXPECT_EQ(holder.FTarget, &value);
    ASSERT_TRUE(holder.FAction);
    EXPECT_EQ(holder.FAction(), 3);
    EXPECT_TRUE(seams.Unset().isEmpty());
    // The cast gives the null the type of the setter's parameter.
    Hand(seams, QStringLiteral("empty"), holder, &THolder::SetTarget, static_cast<const int *>(nullptr));
    EXPECT_EQ(seams.Unset(), QStringList{QStringLiteral("empty")});
    Hand(seams, QStringLiteral("action"), holder, &THolder::SetAction, [] { return 4; });
    // SetTarget has also run twice by now, but under two names, "target" and "empty". Only a name
    // that is repeated counts as set twice.
    EXPECT_EQ(seams.SetTwice(), QStringList{QStringLiteral("action")});
}

TEST(SeamRegistry, SaysWhatIsEmptyAndWhatWasSetTwice)
{
    struct TCase
    {
        const char *Name;
        // The steps run on a registry and a hook made fresh for each case, so no case sees the
        // records of another.
        std::function<void(TSeamRegistry &, std::function<void()> &)> Steps;
        bool Unset;
        bool Twice;
    };
    // Both helpers use the one name "h", which is what makes two calls count as writers of the
    // same seam.
    const auto set
        = [](TSeamRegistry &Seams, std::function<void()> &Hook) { Publish(Seams, QStringLiteral("h"), Hook, [] {}); };
    const auto empty
        = [](TSeamRegistry &Seams, std::function<void()> &Hook) { Publish(Seams, QStringLiteral("h"), Hook, nullptr); };
    const TCase cases[] = {
        {"published empty", empty, true, false},
        {"set by two writers",
         [&](auto &S, auto &H) {
             set(S, H);
             set(S, H);
         },
         false, true},
        {"emptied, then set again",
         [&](auto &S, auto &H) {
             set(S, H);
             // Emptying ends the first writer's hold, so the next setting is a first one again and
             // not a second.
             empty(S, H);
             set(S, H);
         },
         false, false},
        {"withdrawn, then set again",
         [&](auto &S, auto &H) {
             set(S, H);
             // Withdraw is given only the name. The hook variable still holds its function, but
             // the record is gone, so setting it again counts as the first time.
             S.Withdraw(QStringLiteral("h"));
             set(S, H);
         },
         false, false},
    };
    for (const TCase &c : cases) {
        TSeamRegistry seams;
        std::function<void()> hook;
        c.Steps(seams, hook);
        // Compares with the whole list, so a true expectation also demands that "h" is listed
        // exactly once.
        EXPECT_EQ(seams.Unset() == QStringList{QStringLiteral("h")}, c.Unset) << c.Name;
        EXPECT_EQ(seams.SetTwice() == QStringList{QStringLiteral("h")}, c.Twice) << c.Name;
    }
}

TEST(SeamRegistry, TheBusPublishesTheHandlersSetFromOutside)
{
    TSeamRegistry seams;
    MainMessageBus bus;
    bus.RecordSeams(&seams);
    bus.SetHandler(MainMsg::ConvReadDone, [] {});
    // The bus builds the seam's name from "bus." and the name of the message.
    EXPECT_TRUE(seams.Holds(QStringLiteral("bus.ConvReadDone")));
    bus.SetHandler(MainMsg::ConvReadDone, [] {});
    // The second SetHandler came without a null in between, so it counts as a second writer
    // although the same code made both calls.
    EXPECT_EQ(seams.SetTwice(), QStringList{QStringLiteral("bus.ConvReadDone")});
    // Taken back: no longer a seam of the program.
    bus.SetHandler(MainMsg::ConvReadDone, nullptr);
    EXPECT_FALSE(seams.Holds(QStringLiteral("bus.ConvReadDone")));
    bus.RecordSeams(nullptr);
}

} // namespace
} // namespace qorv
