// The window "TFTP Firmware Transfer" on 127.0.0.1 (headless): what it shows, the question before
// closing during a transfer, and the folder kept in FirmwarePath.
#include "comm/windows/FormTFTPServer.h"

#include "FakeClock.h"
#include "LinkFixture.h"
#include "ScopedSettings.h"
#include "comm/Tftp.h"
#include "foundation/controls/ElidedLabel.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QUdpSocket>

#include <gtest/gtest.h>

namespace qorv {
namespace {

using namespace test;

// Stands in for the sound player: it keeps the names asked for, in order, so a test can compare
// the whole list.
class TSilentSounds : public ISoundPlayer
{
public:
    void Play(const QString &name) override { Played.append(name); }
    QStringList Played;
};

// Folder stands before Settings because the settings line is built from its path, and members are
// initialised in the order they are declared. Clock and Sounds outlive each form, which is a local
// of the test body.
class FormTFTPServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The file object closes at the end of SetUp, so the bytes are on disk before a form
        // opens. TFTP sends 512-byte blocks by default: 2000 bytes make three full ones and a last
        // of 464, too many to finish without acknowledgements.
        QFile file(Folder.filePath("IMAGE.BIN"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(2000, 'x'));
    }
    // Port 0 lets the system pick a free port, so tests don't collide; they read the number back
    // from the session's server.
    std::unique_ptr<TFormTFTPServer> Open(quint16 port = 0)
    {
        auto form = std::make_unique<TFormTFTPServer>(nullptr, &Sounds, Clock, QStringLiteral("127.0.0.1"), port);
        form->show();
        return form;
    }

    QTemporaryDir Folder;
    TScopedSettings Settings{{"FirmwarePath=" + Folder.path()}};
    TFakeClock Clock;
    TSilentSounds Sounds;
};

TEST_F(FormTFTPServerTest, ListensOnTheStoredFolder)
{
    const auto form = Open();
    EXPECT_EQ(form->windowTitle(), "TFTP Firmware Transfer");
    EXPECT_EQ(form->StatusText(), "Listening...");
    EXPECT_EQ(form->FilePathEdit()->text(), Folder.path());
    EXPECT_TRUE(form->FilePathEdit()->isEnabled());
}

TEST_F(FormTFTPServerTest, ClosingDuringATransferAsksFirst)
{
    const auto form = Open();
    QUdpSocket client;
    ASSERT_TRUE(client.bind(QHostAddress::LocalHost, 0));
    // The client sends only this request and never acknowledges a block, which keeps the transfer
    // open for the checks below.
    client.writeDatagram(tftp::RequestPacket(tftp::opRRQ, "IMAGE.BIN", "octet"), QHostAddress::LocalHost,
                         form->Session().Server().Port());
    ASSERT_TRUE(WaitUntil([&] { return form->Session().TransferInProgress(); }));
    EXPECT_EQ(form->StatusText(), "Transferring: IMAGE.BIN");
    EXPECT_FALSE(form->FilePathEdit()->isEnabled());

    QStringList asked;
    form->AskYesNo = [&](const QString &q) {
        asked.append(q);
        return false;
    };
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(asked, QStringList{"A file transfer is in progress.  Are you sure that you want to exit?"});

    // Replaces the handler that refers to asked, which is destroyed before form.
    form->AskYesNo = [](const QString &) { return true; };
    EXPECT_TRUE(form->close());
}

TEST_F(FormTFTPServerTest, ALongRequestedNameKeepsTheWindowsWidth)
{
    const auto form = Open();
    // Lets pending layout work finish, so that the width taken is the settled one; the same is
    // done again before comparing.
    QCoreApplication::processEvents();
    const int width = form->width();
    const QString name = QString(200, 'F') + QStringLiteral(".BIN");
    QUdpSocket client;
    ASSERT_TRUE(client.bind(QHostAddress::LocalHost, 0));
    client.writeDatagram(tftp::RequestPacket(tftp::opRRQ, name.toLatin1(), "octet"), QHostAddress::LocalHost,
                         form->Session().Server().Port());
    ASSERT_TRUE(WaitUntil([&] { return form->StatusText().contains(name); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(form->width(), width);
    // The line is shortened in its middle to what its room shows, and its tip says it whole.
    auto *status = form->findChild<TElidedLabel *>();
    ASSERT_TRUE(status);
    EXPECT_NE(status->text(), form->StatusText());
    EXPECT_TRUE(status->text().startsWith(form->StatusText().left(8)));
    EXPECT_TRUE(status->text().endsWith(form->StatusText().right(8)));
    EXPECT_GE(status->contentsRect().width(), status->fontMetrics().horizontalAdvance(status->text()));
    // The label's right edge, in the window's coordinates, must not lie beyond the window.
    EXPECT_LE(status->mapTo(form.get(), QPoint(status->width(), 0)).x(), form->width());
    EXPECT_EQ(status->toolTip(), form->StatusText());
}

TEST_F(FormTFTPServerTest, FolderStoredOnCloseAndShownNextTime)
{
    QTemporaryDir other;
    {
        // The inner scope destroys the first window before the second opens, so the path can only
        // come back through the settings.
        const auto form = Open();
        form->FilePathEdit()->setText(other.path());
        EXPECT_TRUE(form->close());
    }
    EXPECT_EQ(Settings.Store().ReadFirmwarePath(), other.path());
    const auto again = Open();
    EXPECT_EQ(again->FilePathEdit()->text(), other.path());
}

TEST_F(FormTFTPServerTest, PortHeldElsewhereLeavesTheWindowOpen)
{
    QUdpSocket holder;
    // DontShareAddress holds the port exclusively, so the window's own bind to it fails.
    ASSERT_TRUE(holder.bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress));
    const auto form = Open(holder.localPort());
    EXPECT_EQ(form->StatusText(), "Unexpected error!");
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Sounds.Played, QStringList{"SystemHand"});
}

TEST(FolderPicker, ChosenFileGivesItsFolder)
{
    // The folder keeps its closing slash.
    EXPECT_EQ(TTftpServerSession::FolderOfChosenFile("/srv/fw/IMAGE.BIN"), "/srv/fw/");
}

} // namespace
} // namespace qorv
