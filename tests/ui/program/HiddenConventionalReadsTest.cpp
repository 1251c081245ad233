// The conventional reads whose menu items stay hidden (analog system status, device status, device
// sensitivity, walk test) end for the user in the Communication log, in the assembled program: their
// result says the job completed there, and no report, window or message follows.
#include <gtest/gtest.h>

#include "ConventionalProgram.h"
#include "ui/MainMessageBus.h"

namespace qorv {
namespace {

using namespace test;

using HiddenConventionalReads = TConventionalProgram;

TEST_F(HiddenConventionalReads, EachResultEndsInItsLogLine)
{
    const std::pair<MainMsg, QString> results[] = {
        {MainMsg::ConvAnalogStatusDone, QStringLiteral("Read Analog System Status completed")},
        {MainMsg::ConvDeviceStatusDone, QStringLiteral("Read Device Status completed")},
        {MainMsg::ConvSensitivityDone, QStringLiteral("Read Device Sensitivity completed")},
        {MainMsg::ConvWalkTestDone, QStringLiteral("Read Walk Test completed")},
    };
    for (const auto &[result, line] : results) {
        LogWindow().hide();
        Window().Bus().Post(result);
        ASSERT_TRUE(WaitUntil([&] { return LogLines().contains(line); })) << line.toStdString();
        EXPECT_EQ(LogLines().constLast(), line);
        EXPECT_TRUE(LogWindow().isVisible()) << line.toStdString();
    }
    EXPECT_TRUE(ShownTexts().isEmpty()) << ShownTexts().join('|').toStdString();
}

} // namespace
} // namespace qorv
