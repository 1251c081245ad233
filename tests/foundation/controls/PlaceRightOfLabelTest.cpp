/*
 * Checks that a control lands a given gap past the label's right edge, 10 + 40 + 4 = 54, while its
 * own top of 7 is kept.
 */
#include "foundation/controls/PlaceRightOfLabel.h"

#include <gtest/gtest.h>

using namespace qorv;

TEST(Controls, PlaceRightOfLabel)
{
    struct Box
    {
        int left, top, w;
        int x() const { return left; }
        int y() const { return top; }
        int width() const { return w; }
        void move(int newX, int newY) { left = newX, top = newY; }
    };
    const Box label{10, 5, 40};
    Box control{0, 7, 20};
    PlaceRightOfLabel(&label, &control, 4);
    EXPECT_EQ(control.left, 54);
    EXPECT_EQ(control.top, 7);
}
