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

// The second job on a port with no device behind it says nothing at all (known: conv-line-cut).
TEST_F(ProgramWalkCase, ASecondJobOnAPortWithNoDeviceSaysSo)
{
    const TWalkFlags flags = TWalkFlags::FromEnvironment();
    if (!flags.ConvLineCut)
        GTEST_SKIP() << "known fault, taken with QORV_WALK_KNOWN=conv-line-cut";
    Replay({QStringLiteral("click PANEL2"), QStringLiteral("conventional line cut"),
            QStringLiteral("Communication > Read from Panel"), QStringLiteral("Communication > Read Panel Status")},
           flags);
}

} // namespace
} // namespace qorv
