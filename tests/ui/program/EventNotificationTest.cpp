// The main window's floating event-notification window in the assembled program: the addressable
// Events node shows the selected event's notification rows in it.
#include <gtest/gtest.h>

#include "../windows/ProjectWindowFixture.h"
#include "properties/PropTovraEvent.h"
#include "ui/program/ProgramAssembly.h"
#include "ui/tree/NodeViewObjects.h"
#include "ui/windows/FormEventNotification.h"
#include "ui/windows/MainWindowReports.h"

namespace qorv {
namespace {

using EventNotificationInProgram = test::TProjectWindowFixture;

TEST_F(EventNotificationInProgram, TheEventsNodeShowsTheFirstEventsNotifications)
{
    OpenProject({{TPanelType::RuvoA, QStringLiteral("PANEL1")}});
    {
        const TProgramAssembly assembly(Harness.Window());
        TFormEventNotification *window = View().EventNotifications;
        ASSERT_TRUE(window);
        EXPECT_FALSE(window->isVisible());
        Select(QStringLiteral("PANEL1"), 96);
        EXPECT_TRUE(window->isVisible());
        TTovraPanel *panel = View().Panels().CurrentTovraPanel();
        ASSERT_TRUE(panel);
        const auto *first = static_cast<TPropTovraEvent *>(TovraEventsList(*panel).front().Event);
        EXPECT_EQ(window->Grid()->model()->rowCount(), first->GetNotificationCount());
    }
    EXPECT_EQ(View().EventNotifications, nullptr);
    // Nothing of the assembly is left behind: the report bridge went with it.
    EXPECT_FALSE(Harness.Window().Reports().Windows());
}

} // namespace
} // namespace qorv
