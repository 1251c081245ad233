#include "reports/Reports.h"

#include <gtest/gtest.h>

#include "reportengine/ReportService.h"

// Registering twice must be harmless: the start-up and the tests both call it.
TEST(ReportsTest, RegisteringTwiceIsHarmless)
{
    qorv::RegisterReports();
    qorv::RegisterReports();
    EXPECT_FALSE(qorv::HasReportBuilder(QStringLiteral("NoSuchReport")));
}
