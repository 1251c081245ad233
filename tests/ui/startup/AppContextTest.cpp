// The process-wide objects' creation steps: what they keep in the application folder, and the
// conventional link's status message.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QScopedValueRollback>
#include <QTemporaryDir>

#include "comm/Communication.h"
#include "ui/SeamRegistry.h"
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

// Names in an inline namespace are visible in the enclosing one, so the tests below can name the
// fixture without a prefix.
inline namespace app_context_test {

// Gives each test its own application and config folders and points the process-wide catalogue and
// texts at them. Tests call Start to run the creation steps, as often as they need, over the same
// two folders.
class AppContextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Kept so that TearDown can put the value back for tests that run later in this process.
        FOldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", Config.path().toLocal8Bit());
        // The global holds a bare pointer, which FreeTovraFiles gives up in TearDown. ResStrings
        // comes from this catalogue and is set right after it.
        TovraFiles = new TTovraFiles(App.path() + u'/');
        ResStrings = TovraFiles->Translator();
    }
    void TearDown() override
    {
        // The context goes before the catalogue, so it is taken down while the global catalogue
        // still exists.
        Context.reset();
        FreeTovraFiles();
        qputenv("XDG_CONFIG_HOME", FOldConfig);
    }
    // The steps of the start-up that need no window, in their order; throws as they do.
    void Start(quint8 Edition)
    {
        // The old context must be gone before a new one is made. Its end clears globals such as
        // DefaultDevices, and assigning straight over it would do that after the new context was
        // constructed.
        Context.reset();
        Context = std::make_unique<TAppContext>(Edition, Bus, Seams);
        Context->PublishEdition();
        Context->CreateSettings();
        Context->SetProcessTexts();
        Context->CreateDataFolders();
        Context->CreateProjectRoots();
        Context->OpenActivityLog();
        Context->OpenUserStore();
        Context->CreateSessionManager(Fakes.Host, Fakes.StatusWindow, Fakes.BusyWaiter);
        // For other editions the step is left out, and DeviceDatabase stays null.
        if (IsAddressableEdition(Edition))
            Context->CreateDeviceDatabase();
    }
    QString Path(const QString &Name) const { return App.filePath(Name); }
    QTemporaryDir App;
    QTemporaryDir Config;
    MainMessageBus Bus;
    TSeamRegistry Seams;
    test::TFakeSessionServices Fakes{SystemClock()};
    // Declared after the bus, the seams and the fakes it is given, so it is also destroyed before
    // them.
    std::unique_ptr<TAppContext> Context;

private:
    QByteArray FOldConfig;
};

} // namespace

TEST_F(AppContextTest, AStartKeepsOnlyTheUsersFilesAndASecondWritesNothing)
{
    // The built-in files are read where they lie: the user's folder gets the user's files only.
    Start(4);
    // Hidden entries are listed too, so a stray dot file would fail the comparison. Sorting makes
    // the order independent of the file system.
    QStringList names = QDir(App.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    names.sort();
    EXPECT_EQ(names, QStringList({"Activity.XML", "Projects", "Template", "Users.XML"}));
    EXPECT_EQ(ReadBytes(Path("Users.XML")), DefaultUsersXml());
    EXPECT_TRUE(QFileInfo(Path("Projects")).isDir());
    EXPECT_TRUE(QFileInfo(Path("Template")).isDir());

    // The folder is not emptied between starts. A later start that added a file, in the same
    // edition or in edition 0, would change the listing.
    const QStringList before = test::FileListing(App.path());
    Start(4);
    Start(0);
    EXPECT_EQ(test::FileListing(App.path()), before);
}

TEST_F(AppContextTest, AddressableEditionLoadsTheDeviceDatabaseFromTheBuiltinFiles)
{
    Start(0);
    EXPECT_EQ(Context->DeviceDatabase(), nullptr);

    Start(4);
    EXPECT_EQ(EditionCode, 4);
    ASSERT_NE(Context->DeviceDatabase(), nullptr);
    // The global and the context's accessor must give the same object; once the context is gone
    // the global must be null again.
    EXPECT_EQ(DefaultDevices, Context->DeviceDatabase());
    EXPECT_GT(Context->DeviceDatabase()->PrototypeCount(), 0);
    Context.reset();
    EXPECT_EQ(DefaultDevices, nullptr);
}

// The database is read and built on a thread of its own from the start's first step; what the step
// that takes it gives is what building it there would give, failures and their texts included.
TEST_F(AppContextTest, TheDeviceDatabaseBuiltDuringTheStartIsTheOneItsStepWouldBuild)
{
    // The built-in files are copied out of the resources because the test goes on to cut one short
    // and delete another.
    QTemporaryDir builtin;
    QDir(builtin.path()).mkdir("devicedb");
    for (const QString &name : QDir(":/data/devicedb").entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(":/data/devicedb/" + name, builtin.filePath("devicedb/" + name)));
    // Puts BuiltinFolder back when the test ends, also when a failed ASSERT leaves it early. It is
    // declared after the temporary folder, so the global is restored before that folder is
    // removed.
    const QScopedValueRollback folder(BuiltinFolder, builtin.path() + u'/');
    // Runs the step with or without the early start and turns the outcome into one text: the
    // prototype count and the models with their device types, or the message of the exception.
    // Comparing two runs is then a plain string comparison.
    const auto create = [&](bool Begun) {
        Context.reset();
        Context = std::make_unique<TAppContext>(4, Bus, Seams);
        if (Begun)
            Context->BeginDeviceDatabase();
        try {
            Context->CreateDeviceDatabase();
            TDefaultDevices::TModelList models;
            Context->DeviceDatabase()->ListDetectorModels(models);
            Context->DeviceDatabase()->ListModuleModels(models);
            QStringList captions;
            for (const auto &[caption, prototype] : models)
                captions << caption + u' ' + prototype->GetPropText("Device_Type");
            return QStringLiteral("%1 prototypes: %2")
                .arg(Context->DeviceDatabase()->PrototypeCount())
                .arg(captions.join(u','));
        } catch (const Exception &error) {
            return QString::fromUtf8(error.what());
        }
    };
    // The second create on this line runs only when the check fails, to show the text it got.
    EXPECT_TRUE(create(true).startsWith("44 prototypes: ")) << create(true).toStdString();
    EXPECT_EQ(create(true), create(false));

    QFile truncated(builtin.filePath("devicedb/tblPropertyValues.XML"));
    ASSERT_TRUE(truncated.open(QIODevice::ReadWrite));
    // Half of the XML is cut off, so the file still exists but cannot be read to its end. The
    // message has to start with its path.
    truncated.resize(truncated.size() / 2);
    truncated.close();
    EXPECT_TRUE(create(true).startsWith(truncated.fileName())) << create(true).toStdString();
    EXPECT_EQ(create(true), create(false));

    // The other file is still cut short at this point, so both faults stand at once and the text
    // must name the missing file.
    ASSERT_TRUE(QFile::remove(builtin.filePath("devicedb/tblModelsLutre.XML")));
    EXPECT_TRUE(create(true).contains("tblModelsLutre.XML")) << create(true).toStdString();
    EXPECT_EQ(create(true), create(false));
    // The last create failed, and a failed build must leave no database behind in the global.
    EXPECT_EQ(DefaultDevices, nullptr);
}

TEST_F(AppContextTest, ConventionalStatusPostsItsMessage)
{
    Start(0);
    // The status object is made before the link, and the check below expects the panel services to
    // hold that same object.
    Context->CreateStatus();
    Context->CreateConventionalLink();
    EXPECT_EQ(PanelServices().Status, Context->Status());
    int posted = 0;
    Bus.SetHandler(MainMsg::ConvStatusDone, [&] { ++posted; });
    // Emitting the signal by hand plays the part of a decoded status, so no panel or port is
    // needed.
    emit Context->Communication()->StatusDecoded(*Context->Status());
    EXPECT_EQ(posted, 0); // posted, not sent
    // Runs the event loop once, which delivers the queued message while the local counter the
    // handler refers to is still alive.
    QCoreApplication::processEvents();
    EXPECT_EQ(posted, 1);
    // No one is logged on: the link refuses every job.
    EXPECT_FALSE(Context->Communication()->MayCommunicate());
}
