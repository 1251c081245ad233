/*
 * Checks the files that the image codecs leave beside the stream: encoders put a copy of the image
 * in Downloaded and decoders put one in Uploaded. The first test runs the codecs in pairs over one
 * shared buffer and checks names, sizes and permissions. The other two put a plain file where a
 * folder should be, to show where in its work a codec writes the copy. A decoder does so before it
 * changes the document, an encoder after it has filled the stream.
 */
#include "comm/images/DialerImages.h"
#include "comm/images/ImageCopy.h"
#include "comm/images/PanelImage.h"

#include "FailureOf.h"
#include "TovraImagePanel.h"

#include <QBuffer>
#include <QFileInfo>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace qorv::test {

namespace {

constexpr QFile::Permissions OwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

// The file's permission bits as the system has them.
unsigned Mode(const QString &Path)
{
    // The struct keyword is needed because a function of the same name hides the type.
    struct stat info
    {
    };
    // The mask drops the file type bits. A file that cannot be examined gives 0, which can't pass
    // for 0600.
    return ::stat(Path.toLocal8Bit().constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

class ImageCopyTest : public ::testing::Test
{
protected:
    TTovraImagePanel Image;
    TTovraPanel &Panel = Image.Panel();
    TDialerObjectsStandIn Objects;
    QByteArray Bytes;
    QBuffer Stream{&Bytes};

    // One stream serves both directions, hence ReadWrite. The IP encoder rejects an empty account
    // id, so the eight receivers get the ids 1 to 8.
    void SetUp() override
    {
        Stream.open(QIODevice::ReadWrite);
        for (int n = 1; n <= 8; ++n)
            Objects.IPAccountAt(n).SetAccount_ID(QString::number(n));
    }
    // Every encoder, then every decoder over what the encoder wrote.
    void EncodeAndDecodeAll()
    {
        // Clearing matters because the images differ in length: 108 off-premise bytes written over
        // a 135-byte dialer image would leave 27 old bytes behind them. The second seek is needed
        // because decoders read from the stream's position.
        const auto run = [this](auto &&Encode, auto &&Decode) {
            Bytes.clear();
            Stream.seek(0);
            Encode(Stream);
            Stream.seek(0);
            Decode(Stream);
        };
        run([&](QIODevice &s) { EncodePanelImage(Panel, s); }, [&](QIODevice &s) { DecodePanelImage(Panel, s); });
        run([&](QIODevice &s) { EncodeDialerImage(Objects, s); }, [&](QIODevice &s) { DecodeDialerImage(Objects, s); });
        run([&](QIODevice &s) { EncodeOffPremiseImage(Objects, s); },
            [&](QIODevice &s) { DecodeOffPremiseImage(Objects, s); });
        for (int n = 1; n <= 8; ++n)
            run([&](QIODevice &s) { EncodeIPDialerImage(Objects, s, n); },
                [&](QIODevice &s) { DecodeIPDialerImage(Objects, s, n); });
    }
};

TEST_F(ImageCopyTest, EveryImageLeavesOwnerOnlyCopiesUnderItsName)
{
    // An older copy readable by everyone is replaced by an owner-only one.
    ASSERT_TRUE(QDir().mkpath(Image.Path("Downloaded")));
    QFile old(Image.Path("Downloaded/Panel.bin"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    // Writing into an existing file keeps its mode, so this one would still be 0644 at the check
    // below if the encoder merely reused it.
    ASSERT_TRUE(old.setPermissions(OwnerOnly | QFile::ReadGroup | QFile::ReadOther));

    EncodeAndDecodeAll();
    // The off-premise copy is OP.bin when downloaded and Op.bin when uploaded, which a
    // case-sensitive file system tells apart.
    QList<std::pair<QString, qint64>> copies = {
        {"Downloaded/Panel.bin", 120}, {"Uploaded/Panel.bin", 120}, {"Downloaded/DACT.bin", 135},
        {"Uploaded/DACT.bin", 135},    {"Downloaded/OP.bin", 108},  {"Uploaded/Op.bin", 108},
    };
    for (int n = 1; n <= 8; ++n) {
        copies.append({QStringLiteral("Downloaded/OH%1.bin").arg(n), 92});
        copies.append({QStringLiteral("Uploaded/OH%1.bin").arg(n), 92});
    }
    for (const auto &[name, size] : copies) {
        const QFileInfo info(Image.Path(name));
        EXPECT_TRUE(info.isFile()) << name.toStdString();
        EXPECT_EQ(info.size(), size) << name.toStdString();
        EXPECT_EQ(Mode(info.filePath()), 0600u) << name.toStdString();
    }
    // Eight receivers plus the panel, dialer and off-premise images make 11, so no stray file may
    // remain in either folder.
    EXPECT_EQ(QDir(Image.Path("Uploaded")).entryList(QDir::Files).size(), 11);
    EXPECT_EQ(QDir(Image.Path("Downloaded")).entryList(QDir::Files).size(), 11);
}

TEST_F(ImageCopyTest, DecoderThatCannotWriteItsCopyChangesNothing)
{
    Panel.Banner().SetLine_1(QStringLiteral("SENT"));
    EncodePanelImage(Panel, Stream);
    // Changed after encoding, so that anything stored before the failure would show in the check
    // below.
    Panel.Banner().SetLine_1(QStringLiteral("KEPT"));
    Objects.OffPremiseDefaults().SetSwinger_Shut_Down(5);

    // A plain file named Uploaded keeps the folder of that name from being made. The encoder above
    // has already created the folder around it.
    QFile blocker(Image.Path("Uploaded"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString failure = FailureOf([&] { DecodePanelImage(Panel, Stream); });
    EXPECT_TRUE(failure.startsWith(QStringLiteral("Cannot create file \"%1\". ").arg(Image.Path("Uploaded/Panel.bin"))))
        << failure.toStdString();
    EXPECT_EQ(Panel.Banner().Line_1(), "KEPT");

    // Decoding these bytes would set the limit to 9, so the 5 shows that nothing was stored.
    QByteArray image(OffPremiseImageSize, '\x09');
    QBuffer op(&image);
    op.open(QIODevice::ReadOnly);
    EXPECT_TRUE(FailureOf([&] { DecodeOffPremiseImage(Objects, op); }).startsWith("Cannot create file"));
    EXPECT_EQ(Objects.OffPremiseDefaults().Swinger_Shut_Down(), 5);
}

// A failure here does not mean that nothing was sent: the whole image is already in the stream
// when the copy fails.
TEST_F(ImageCopyTest, EncoderThatCannotWriteItsCopyHasWrittenTheStream)
{
    QFile blocker(Image.Path("Downloaded"));
    // Nothing has been encoded yet, so the folder that holds the blocker has to be made first.
    ASSERT_TRUE(QDir().mkpath(Image.AppDir));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_TRUE(FailureOf([&] { EncodeDialerImage(Objects, Stream); }).startsWith("Cannot create file"));
    EXPECT_EQ(Bytes.size(), DialerImageSize);
}

} // namespace

} // namespace qorv::test
