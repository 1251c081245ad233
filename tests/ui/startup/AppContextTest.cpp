// The process-wide objects' creation steps: the fixed files of the application folder, and the
// conventional link's status message.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <filesystem>

#include "comm/Communication.h"
#include "foundation/BuiltinFiles.h"
#include "foundation/Common.h"
#include "foundation/Exception.h"
#include "foundation/ResStrings.h"
#include "foundation/TovraFiles.h"
#include "panels/DefaultDevices.h"
#include "panels/PanelServices.h"
#include "ui/MainMessageBus.h"
#include "ui/startup/AppContext.h"
#include "SessionFakes.h"
#include "TestFiles.h"

using namespace qorv;
using qorv::test::ReadBytes;

inline namespace app_context_test {

class AppContextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FOldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", Config.path().toLocal8Bit());
        TovraFiles = new TTovraFiles(App.path() + u'/');
        ResStrings = TovraFiles->Translator();
    }
    void TearDown() override
    {
        Context.reset();
        FreeTovraFiles();
        qputenv("XDG_CONFIG_HOME", FOldConfig);
    }
    // The steps of the start-up that need no window, in their order; throws as they do.
    void Start(quint8 Edition)
    {
        Context.reset();
        Context = std::make_unique<TAppContext>(Edition, Bus);
        Context->PublishEdition();
        Context->CreateSettings();
        Context->SetProcessTexts();
        Context->CreateDataFolders();
        Context->WriteReportTransforms();
        Context->CreateProjectRoots();
        Context->OpenActivityLog();
        Context->OpenUserStore();
        Context->CreateSessionManager(Fakes.Host, Fakes.StatusWindow, Fakes.BusyWaiter);
        if (IsAddressableEdition(Edition)) {
            Context->WriteAddressableDataFiles();
            Context->CreateDeviceDatabase();
        }
    }
    QString Path(const QString &Name) const { return App.filePath(Name); }
    static std::vector<const TBuiltinFile *> Batch(TBuiltinBatch Which)
    {
        std::vector<const TBuiltinFile *> files;
        for (const TBuiltinFile &file : BuiltinFiles())
            if (file.Batch == Which && file.FileName != QLatin1String("Users.XML"))
                files.push_back(&file);
        return files;
    }

    QTemporaryDir App;
    QTemporaryDir Config;
    MainMessageBus Bus;
    test::TFakeSessionServices Fakes{SystemClock()};
    std::unique_ptr<TAppContext> Context;

private:
    QByteArray FOldConfig;
};

} // namespace

TEST_F(AppContextTest, SecondStartRewritesNoReportTransformButAMissingOne)
{
    Start(0);
    const auto transforms = Batch(TBuiltinBatch::bbStartupA);
    ASSERT_EQ(transforms.size(), 15u);
    EXPECT_EQ(transforms.front()->FileName, "ConvPanel.xtr");
    EXPECT_EQ(transforms.back()->FileName, "ProjectValidationTovra.xtr");
    // Marked copies with the program's own stamp: a rewrite would put the built-in text back.
    for (const TBuiltinFile *file : transforms) {
        QFile out(Path(file->FileName));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("marked");
        out.setFileTime(FileStampToDateTime(ExecutableFileStamp()), QFileDevice::FileModificationTime);
    }
    ASSERT_TRUE(QFile::remove(Path("Device.xtr")));

    Start(0);
    for (const TBuiltinFile *file : transforms)
        EXPECT_EQ(ReadBytes(Path(file->FileName)),
                  file->FileName == QLatin1String("Device.xtr") ? file->Builder() : QByteArray("marked"))
            << file->FileName.toStdString();
    EXPECT_TRUE(QFileInfo(Path("Projects")).isDir());
    EXPECT_TRUE(QFileInfo(Path("Template")).isDir());
}

TEST_F(AppContextTest, AddressableEditionWritesItsDataFilesAndLoadsTheDeviceDatabase)
{
    const auto addressable = Batch(TBuiltinBatch::bbStartupB);
    ASSERT_EQ(addressable.size(), 28u); // nine tables, seven lookups, the points table, eleven .XTR
    Start(0);
    EXPECT_EQ(Context->DeviceDatabase(), nullptr);
    for (const TBuiltinFile *file : addressable)
        EXPECT_FALSE(QFile::exists(Path(file->FileName))) << file->FileName.toStdString();

    Start(4);
    EXPECT_EQ(EditionCode, 4);
    for (const TBuiltinFile *file : addressable)
        EXPECT_EQ(ReadBytes(Path(file->FileName)), file->Builder()) << file->FileName.toStdString();
    ASSERT_NE(Context->DeviceDatabase(), nullptr);
    EXPECT_EQ(DefaultDevices, Context->DeviceDatabase());
    EXPECT_GT(Context->DeviceDatabase()->PrototypeCount(), 0);
    Context.reset();
    EXPECT_EQ(DefaultDevices, nullptr);
}

TEST_F(AppContextTest, FileThatCannotBeWrittenFailsWithItsName)
{
    // A folder stands where the file should be, older than the program, so it is due for a rewrite.
    ASSERT_TRUE(QDir(App.path()).mkdir("Device.xtr"));
    std::filesystem::last_write_time(Path("Device.xtr").toStdString(),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 365 * 20));
    try {
        Start(0);
        FAIL() << "no error";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().startsWith("Cannot write " + Path("Device.xtr"))) << e.what();
    }
}

TEST_F(AppContextTest, ConventionalStatusPostsItsMessage)
{
    Start(0);
    Context->CreateStatus();
    Context->CreateConventionalLink();
    EXPECT_EQ(PanelServices().Status, Context->Status());
    int posted = 0;
    Bus.SetHandler(MainMsg::ConvStatusDone, [&] { ++posted; });
    Context->Communication()->OnStatus(*Context->Status());
    EXPECT_EQ(posted, 0); // posted, not sent
    QCoreApplication::processEvents();
    EXPECT_EQ(posted, 1);
    // No one is logged on: the link refuses every job.
    EXPECT_FALSE(Context->Communication()->MayCommunicate());
}
