/*
 * Checks that the exception can be caught as std::runtime_error with its message unchanged.
 */
#include <gtest/gtest.h>

#include "foundation/Exception.h"

TEST(Exception, CarriesItsMessage)
{
    try {
        throw qorv::Exception(QStringLiteral("Out of range"));
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "Out of range");
    }
}
