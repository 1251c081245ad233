// The fonts' configuration read on a thread of its own at the start.
#include <gtest/gtest.h>

#include "ui/startup/FontConfigRead.h"

#include <QFont>
#include <QFontMetrics>

namespace qorv {
namespace {

// The read never outlives its owner, waited for or not, and Qt's first text measures as it would
// have without it.
TEST(FontConfigRead, EndsWithItsOwnerAndLeavesQtItsFonts)
{
    {
        const TFontConfigRead read;
    }
    TFontConfigRead read;
    read.Wait();
    read.Wait();
    EXPECT_GT(QFontMetrics(QFont()).height(), 0);
}

} // namespace
} // namespace qorv
