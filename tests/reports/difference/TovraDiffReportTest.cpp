// The addressable difference report from two panels: preparation, pruning and every section's rules.
#include "DiffFixture.h"
#include "QStringPrinter.h"

#include <QFileInfo>

namespace qorv::test {

namespace {

class TovraDiffReportTest : public DiffFixture
{
};

} // namespace

TEST_F(TovraDiffReportTest, DumpForLooking)
{
    OpenPanels();
    SyncDocuments();
    std::cout << Report().dump().toStdString();
}

} // namespace qorv::test
