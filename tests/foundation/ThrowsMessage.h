/*
 * Provides a macro that compares the text of a thrown exception and, on a mismatch, lets the test
 * continue.
 */
#pragma once
// Checks that a statement throws qorv::Exception with exactly the given message.
#include <gtest/gtest.h>

#include "foundation/Exception.h"

// The do-while makes the macro a single statement, so it also works after an if without braces.
// The message must be a C string, since EXPECT_STREQ compares characters. Exceptions of other
// types are not caught here.
#define EXPECT_THROWS_MESSAGE(statement, message)                                                  \
    do {                                                                                           \
        try {                                                                                      \
            statement;                                                                             \
            ADD_FAILURE() << "no exception from " #statement;                                      \
        } catch (const qorv::Exception &e) {                                                       \
            EXPECT_STREQ(e.what(), message);                                                       \
        }                                                                                          \
    } while (false)
