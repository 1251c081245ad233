// The table of the built-in tables, lookup tables and transformation files, by kind and in order.
#include <gtest/gtest.h>

#include "BuiltinTablesTest.h"
#include "TestFiles.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include "foundation/BuiltinFiles.h"
#include "foundation/Common.h"

using namespace qorv;
using namespace qorv::test;

namespace {

// The names expected in startup batch A. Their order counts, because the test compares whole
// lists; a new transformation must be inserted where the table has it.
const QStringList &ReportTransforms()
{
    static const QStringList names{
        "ConvPanel.xtr",      "BromPanel.xtr",         "History.xtr",          "PanelStatus.xtr",
        "Project.xtr",        "User.xtr",              "WalkTest.xtr",         "Activity.xtr",
        "Device.xtr",         "HistoryTovra.xtr",      "WalkTestTovra.xtr",    "DeviceStatusTovra.xtr",
        "SensitivityTovra.xtr", "TovraPanel.xtr",      "ProjectValidationTovra.xtr"};
    return names;
}

// Batch B with the folder below data/ that keeps each text.
const std::vector<std::pair<QString, QString>> &AddressableFiles()
{
    // The order is nine device tables, then eight lookup texts, then eleven transformations. Each
    // pair holds the folder first and the file name second; the comparison below uses the name.
    static const std::vector<std::pair<QString, QString>> files{
        {"devicedb", "tblModels.XML"},
        {"devicedb", "tblModelsLutre.XML"},
        {"devicedb", "tblDeviceTypes.XML"},
        {"devicedb", "tblDeviceTypeLists.XML"},
        {"devicedb", "tblModelAddress.XML"},
        {"devicedb", "tblModelProperties.XML"},
        {"devicedb", "tblPropertyLists.XML"},
        {"devicedb", "tblPropertyTypes.XML"},
        {"devicedb", "tblPropertyValues.XML"},
        {"lookup", "DeviceStateBits_Lookup.XML"},
        {"lookup", "InternalSensorTroubleBits_Lookup.XML"},
        {"lookup", "InternalModuleTroubleBits_Lookup.XML"},
        {"lookup", "LoopStatus_Lookup.XML"},
        {"lookup", "MappingErrors_Lookup.XML"},
        {"lookup", "MessageCounters_Lookup.XML"},
        {"lookup", "SystemStatus_Lookup.XML"},
        {"lookup", "InternatlPoints.XML"},
        {"transforms", "DeviceStateBits_Lookup_FromXML.XTR"},
        {"transforms", "InternalSensorTroubleBits_Lookup_FromXML.XTR"},
        {"transforms", "InternalModuleTroubleBits_Lookup_FromXML.XTR"},
        {"transforms", "DeviceStatus_FromXML.XTR"},
        {"transforms", "DeviceStatus_ToXML.XTR"},
        {"transforms", "LoopStatus_History_FromXML.XTR"},
        {"transforms", "LoopStatus_History_ToXML.XTR"},
        {"transforms", "LoopStatus_Lookup_FromXML.XTR"},
        {"transforms", "MappingErrors_Lookup_FromXML.XTR"},
        {"transforms", "MessageCounters_Lookup_FromXML.XTR"},
        {"transforms", "SystemStatus_Lookup_FromXML.XTR"},
    };
    return files;
}

} // namespace

// Splits the table's rows by batch while keeping their order, then compares the two startup
// batches with the fixed lists. An added, dropped or moved row therefore shows up as a difference.
TEST(BuiltinTablesStartup, TableHoldsTheFilesInWritingOrder)
{
    QStringList batchA, batchB, onDemand;
    for (const TBuiltinFile &file : BuiltinFiles()) {
        // Rows with another writer, such as one that writes only missing files, are left out, so
        // they may stand between these without upsetting the order.
        if (file.Writer != TBuiltinWriter::bwIfOutdated)
            continue;
        (file.Batch == TBuiltinBatch::bbStartupA ? batchA
         : file.Batch == TBuiltinBatch::bbStartupB ? batchB
                                                    : onDemand) << file.FileName;
    }
    EXPECT_EQ(batchA, ReportTransforms());
    QStringList expectedB;
    for (const auto &f : AddressableFiles())
        expectedB << f.second;
    EXPECT_EQ(batchB, expectedB);
    // Rows outside both startup batches land in onDemand. For them the test asks just for two
    // members and leaves the order and the rest open.
    EXPECT_TRUE(onDemand.contains("UserKeys.xtr"));
    EXPECT_TRUE(onDemand.contains("Correlations.xtr"));
    // The builder and the stored data must give the same bytes, so the internal points have one
    // source.
    EXPECT_EQ(DefaultInternalPointsXml(), BuiltinDataText("lookup/InternatlPoints.XML"));
}
