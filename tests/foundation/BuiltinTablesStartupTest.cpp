// The start-up writes the built-in tables, lookup tables and transformation files by edition, and
// rewrites a fixed file only when it is older than the executable.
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

void Rewrite(const QString &path, const QByteArray &bytes, quint32 stamp)
{
    WriteBytes(path, bytes);
    SetStamp(path, stamp); // once the file is closed: a later write would make it new again
}

} // namespace

TEST(BuiltinTablesStartup, TableHoldsTheFilesInWritingOrder)
{
    QStringList batchA, batchB, onDemand;
    for (const TBuiltinFile &file : BuiltinFiles()) {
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
    EXPECT_TRUE(onDemand.contains("UserKeys.xtr"));
    EXPECT_TRUE(onDemand.contains("Correlations.xtr"));
    EXPECT_EQ(DefaultInternalPointsXml(), BuiltinDataText("lookup/InternatlPoints.XML"));
}

TEST(BuiltinTablesStartup, WritesBatchAInEveryEditionAndBatchBInTheAddressableOnes)
{
    const quint32 stamp = ExecutableFileStamp();
    for (const char *program : {"qorv", "dunt-qorv", "other"}) {
        SCOPED_TRACE(program);
        const quint8 edition = EditionFromProgramName(QString::fromLatin1(program));
        const bool addressable = QByteArray(program) != "other";
        EXPECT_EQ(IsAddressableEdition(edition), addressable);

        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        WriteStartupFiles(dir.path(), edition, stamp);
        for (const QString &name : ReportTransforms()) {
            EXPECT_EQ(ReadBytes(dir.filePath(name)), BuiltinDataText("transforms/" + name)) << name.toStdString();
            EXPECT_EQ(FileDateStamp(dir.filePath(name)), stamp) << name.toStdString();
        }
        for (const auto &[folder, name] : AddressableFiles()) {
            const QString path = dir.filePath(name);
            EXPECT_EQ(QFileInfo::exists(path), addressable) << name.toStdString();
            if (addressable) {
                EXPECT_EQ(ReadBytes(path), BuiltinDataText(folder + '/' + name)) << name.toStdString();
                EXPECT_EQ(FileDateStamp(path), stamp) << name.toStdString();
            }
        }
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("UserKeys.xtr")));
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("Correlations.xtr")));
    }
}

TEST(BuiltinTablesStartup, SecondStartRewritesOnlyATableOlderThanTheExecutable)
{
    const quint32 stamp = ExecutableFileStamp();
    const quint32 older = DateTimeToFileStamp(FileStampToDateTime(stamp).addDays(-1));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const quint8 edition = EditionFromProgramName("qorv");
    WriteStartupFiles(dir.path(), edition, stamp);

    // Mark every fixed file while keeping its stamp: a file that is written again loses its mark.
    QStringList names = ReportTransforms();
    for (const auto &f : AddressableFiles())
        names << f.second;
    for (const QString &name : names)
        Rewrite(dir.filePath(name), "kept", stamp);
    const QString touched = dir.filePath("tblModelProperties.XML");
    Rewrite(touched, "older", older);

    WriteStartupFiles(dir.path(), edition, stamp);
    for (const QString &name : names) {
        if (dir.filePath(name) == touched)
            continue;
        EXPECT_EQ(ReadBytes(dir.filePath(name)), "kept") << name.toStdString();
        EXPECT_EQ(FileDateStamp(dir.filePath(name)), stamp) << name.toStdString();
    }
    EXPECT_EQ(ReadBytes(touched), BuiltinDataText("devicedb/tblModelProperties.XML"));
    EXPECT_EQ(FileDateStamp(touched), stamp);
}
