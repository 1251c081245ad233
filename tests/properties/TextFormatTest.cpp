// Format texts filled from translations.
#include "properties/TextFormat.h"

#include <gtest/gtest.h>

namespace qorv {
namespace {

// A running position starts at argument 0 and moves on with each placeholder, so the order in the
// text decides which value goes where. "%%" takes no argument and yields one percent sign.
TEST(FormatText, FillsPlaceholdersInOrder)
{
    EXPECT_EQ(FormatText("Value must be between %d and %d", {0, 99}), "Value must be between 0 and 99");
    EXPECT_EQ(FormatText("Line %d Cut Duration value must be between %d and %d", {2, 10, 120}),
              "Line 2 Cut Duration value must be between 10 and 120");
    EXPECT_EQ(FormatText("Cannot load library %s", {QStringLiteral("/a/b.FRC")}),
              "Cannot load library /a/b.FRC");
    EXPECT_EQ(FormatText("%d%%", {50}), "50%");
}

// Precision pads a number with zeros and leaves the sign out of the count, so -7 with ".3" gives
// "-007"; for text it cuts, so "abc" with ".2" gives "ab". An argument of the wrong kind is
// written as text instead of failing.
TEST(FormatText, WidthPrecisionAndIndexes)
{
    struct Case
    {
        const char *Format;
        QVariant Arg;
        const char *Result;
    };
    const Case cases[] = {
        {"[%2.2d]", 5, "[05]"},        {"[%7.7d]", 345678, "[0345678]"}, {"[%4d]", 7, "[   7]"},
        {"[%-4d]", 7, "[7   ]"},       {"[%.3d]", -7, "[-007]"},         {"[%x]", 255, "[FF]"},
        {"[%u]", 12, "[12]"},          {"[%.2s]", QStringLiteral("abc"), "[ab]"},
        {"[%s]", 12, "[12]"},          {"[%d]", QStringLiteral("n/a"), "[n/a]"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatText(c.Format, {c.Arg}), c.Result) << c.Format;
    // An index also moves the running position: after "%0:d" the plain "%d" takes argument 1,
    // which gives the second 2.
    EXPECT_EQ(FormatText("%1:d then %0:d then %d", {1, 2}), "2 then 1 then 2");
}

TEST(FormatText, ATranslationCannotMakeAnEntryGrowWithoutBound)
{
    // 1,000 placeholders of width 99,999 would fill some 10^8 characters.
    QString entry;
    // The entry is nine characters long, so the loop stops at exactly 9000 characters with 1,000
    // placeholders, all reusing argument 0.
    while (entry.size() < 9000)
        entry += QStringLiteral("%0:99999s");
    const QString filled = FormatText(entry, {QStringLiteral("x")});
    // Each width is held to 1024 characters, however large the number in the text.
    EXPECT_EQ(filled.size(), 1000 * 1024);
    EXPECT_EQ(FormatText("[%.99999d]", {7}).size(), 1024 + 2);
    EXPECT_EQ(FormatText("[%5d|%-10s|%.3d]", {42, QStringLiteral("ab"), 7}), "[   42|ab        |007]");
}

TEST(FormatText, ToleratesTranslationsWithOtherPlaceholders)
{
    // A placeholder with no argument stays as written; arguments without a placeholder are dropped.
    EXPECT_EQ(FormatText("between %d and %d and %s", {0, 99}), "between 0 and 99 and %s");
    EXPECT_EQ(FormatText("no numbers here", {0, 99}), "no numbers here");
    EXPECT_EQ(FormatText("%5:d", {1}), "%5:d");
    // Anything that is no placeholder is copied.
    EXPECT_EQ(FormatText("100% sure %", {1}), "100% sure %");
    EXPECT_EQ(FormatText("%n %p %.d", {1}), "%n %p %.d");
    EXPECT_EQ(FormatText("", {}), "");
}

} // namespace
} // namespace qorv
