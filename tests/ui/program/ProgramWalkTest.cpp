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

} // namespace
} // namespace qorv
