/*
 * Checks that shortening a UTF-16 text does not split a surrogate pair, and that halves without
 * their partner are dropped.
 */
#include <gtest/gtest.h>

#include "foundation/WholeCharacters.h"

using namespace qorv;

TEST(WholeCharacters, CutsAndCleansAtCharacterBoundaries)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x94\xA5");
    const QString text = QStringLiteral("ab") + emoji + QStringLiteral("c");
    // The emoji fills units 2 and 3, so a cut at 3 backs up to 2.
    EXPECT_EQ(LeftWholeCharacters(text, 3), "ab");
    EXPECT_EQ(LeftWholeCharacters(text, 4), QStringLiteral("ab") + emoji);
    EXPECT_EQ(LeftWholeCharacters(text, 99), text);
    EXPECT_EQ(LeftWholeCharacters(text, 0), "");

    EXPECT_EQ(WithoutLoneSurrogates(text), text);
    EXPECT_EQ(WithoutLoneSurrogates(emoji.left(1) + "x" + emoji.right(1) + emoji), QStringLiteral("x") + emoji);
    EXPECT_EQ(WithoutLoneSurrogates(emoji + emoji.left(1)), emoji);
}
