// Short walks through the assembled program (see ProgramWalk.h): a few fixed seeds, each a couple of
// dozen steps, with every invariant checked after every step. QORV_WALK_SEED, QORV_WALK_STEPS and
// QORV_WALK_KNOWN replay a walk that scripts/walk.sh reported.
#include <gtest/gtest.h>

#include "ProgramWalk.h"

namespace qorv {
namespace {

using namespace test;

class ProgramWalk : public TProgramWalk, public ::testing::WithParamInterface<quint32>
{
};

TEST_P(ProgramWalk, KeepsEveryInvariant)
{
    Walk(TWalkPlan::FromEnvironment(GetParam(), 24), TWalkFlags::FromEnvironment());
}

INSTANTIATE_TEST_SUITE_P(Seeds, ProgramWalk, ::testing::Values(1u, 2u, 3u));

// ---- Walks that once failed, replayed step by step ----

using ProgramWalkCase = TProgramWalk;

// Each replays a walk that failed on a fault since mended; it runs where QORV_WALK_KNOWN asks for that
// fault's group of actions.

// The second job on a port with no device behind it says nothing at all.
TEST_F(ProgramWalkCase, ASecondJobOnAPortWithNoDeviceSaysSo)
{
    ReplayKnown(&TWalkFlags::ConvLineCut, "conv-line-cut",
                {QStringLiteral("click PANEL2"), QStringLiteral("conventional line cut"),
                 QStringLiteral("Communication > Read from Panel"), QStringLiteral("Communication > Read Panel Status")});
}

// Close during a conventional read: the next reply was decoded into the freed panel.
TEST_F(ProgramWalkCase, CloseDuringAConventionalReadReachesNothingFreed)
{
    ReplayKnown(&TWalkFlags::ConvHolders, "conv-holders",
                {QStringLiteral("click PANEL2"), QStringLiteral("Communication > Read from Panel"),
                 QStringLiteral("wait for a request"), QStringLiteral("Project > Close"), QStringLiteral("wait for a request")});
}

// Close during a conventional history upload: the upload ended without a word.
TEST_F(ProgramWalkCase, CloseDuringAConventionalHistorySaysHowItEnded)
{
    ReplayKnown(&TWalkFlags::ConvHolders, "conv-holders",
                {QStringLiteral("click PANEL2"), QStringLiteral("Communication > Read Panel History"),
                 QStringLiteral("wait for a request"), QStringLiteral("Project > Close")});
}

} // namespace
} // namespace qorv
