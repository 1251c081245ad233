#include <gtest/gtest.h>

#include "ui/startup/SingleInstance.h"

TEST(SingleInstance, LockNameCarriesTheFirstFiveCharactersOfTheVersion)
{
    EXPECT_EQ(qorv::InstanceLockFileName("3.50.0.0"), "QORV_3.50..lock");
    EXPECT_EQ(qorv::InstanceLockFileName("5.0"), "QORV_5.0.lock");
}
