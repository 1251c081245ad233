#include "comm/images/DialerImages.h"

#include "FailureOf.h"
#include "TovraImagePanel.h"
#include "comm/images/ImageBytes.h"
#include "properties/PropTovraAccount.h"

#include <QBuffer>

#include <functional>
#include <span>

#include <gtest/gtest.h>

namespace qorv::test {

namespace {

// The bytes come back only when the codec returns, so a test that looks at the stream after a
// failure opens its own buffer instead.
template <class Codec>
QByteArray Encode(Codec &&Run)
{
    QByteArray bytes;
    QBuffer stream(&bytes);
    stream.open(QIODevice::WriteOnly);
    Run(stream);
    return bytes;
}

// Takes the bytes by value because QBuffer wants a modifiable array; the caller's image stays
// intact for another decode.
template <class Codec>
void Decode(QByteArray Bytes, Codec &&Run)
{
    QBuffer stream(&Bytes);
    stream.open(QIODevice::ReadOnly);
    Run(stream);
}

// Dialer and Account1 are references into Objects, so Objects has to stay declared before them:
// members are initialised in declaration order.
class DialerImagesTest : public ::testing::Test
{
protected:
    TImageFolder Image;
    TDialerObjectsStandIn Objects;
    TPropTovraDialer &Dialer = Objects.TelcoDialer();
    TPropAccount &Account1 = Objects.AccountAt(1);

    QByteArray EncodeDialer()
    {
        return Encode([this](QIODevice &s) { EncodeDialerImage(Objects, s); });
    }
    void DecodeDialer(const QByteArray &Bytes)
    {
        Decode(Bytes, [this](QIODevice &s) { DecodeDialerImage(Objects, s); });
    }
};

// The first digit of a pair goes into the low half of its byte and the second into the high half,
// so 123 becomes 21 f3, with f in the unused halves. Ten bytes hold 20 digits, which is why the
// 25-digit number comes back without its last five.
TEST(PhoneNumberTest, PackedTwoDigitsAByte)
{
    EXPECT_EQ(PackPhoneNumber(QStringLiteral("123")).toHex(), "21f3ffffffffffffffff");
    EXPECT_EQ(UnpackPhoneNumber(PackPhoneNumber(QStringLiteral("123"))), "123");
    EXPECT_EQ(UnpackPhoneNumber(PackPhoneNumber(QStringLiteral("9*#,0"))), "9*#,0");
    // A letter leaves no digit behind: 1A packs to f1, and 1A2 reads back as 12.
    EXPECT_EQ(PackPhoneNumber(QStringLiteral("1A")).toHex(), "f1ffffffffffffffffff");
    EXPECT_EQ(UnpackPhoneNumber(PackPhoneNumber(QStringLiteral("1A2"))), "12");
    EXPECT_EQ(UnpackPhoneNumber(PackPhoneNumber(QStringLiteral("1234567890123456789012345"))),
              "12345678901234567890");
    EXPECT_EQ(PackPhoneNumber(QString()), QByteArray(10, char(0xFF)));
    EXPECT_EQ(UnpackPhoneNumber(QByteArray::fromHex("ab")), "");
}

// The id fills two bytes at offset 4 as four hexadecimal digits. Short text gains zeros on the
// left, long text keeps its last four digits (1a2b3 gives a2 b3), and empty or non-hexadecimal
// text becomes ff ff. Reading gives four upper-case digits, so the text can differ from what was
// set.
TEST_F(DialerImagesTest, AccountIdentifiersAreHexadecimal)
{
    const struct
    {
        const char *Id;
        const char *Bytes;
        const char *ReadBack;
    } table[] = {{"12", "0012", "0012"}, {"XYZ", "ffff", "FFFF"}, {"", "ffff", "FFFF"}, {"1a2b3", "a2b3", "A2B3"}};
    for (const auto &row : table) {
        Account1.SetAccount_ID(QLatin1String(row.Id));
        const QByteArray image = EncodeDialer();
        EXPECT_EQ(image.mid(4, 2).toHex(), row.Bytes) << row.Id;
        DecodeDialer(image);
        EXPECT_EQ(Account1.Account_ID(), row.ReadBack) << row.Id;
    }
}

// Byte 107 holds the DTML level plus 2 and byte 109 the DTMT level plus 3: 09 is ml7 and 0d is
// mt10. A DTML byte of 00 also reads as ml7. Advance_Configuration follows from the levels: the
// pair ml7 and mt3 gives No, and the other pairs here give Yes.
TEST_F(DialerImagesTest, LevelCodesAndAdvancedConfiguration)
{
    const struct
    {
        const char *Codes;
        TDTMLLevel Dtml;
        TDTMTLevel Dtmt;
        TNoYes Advanced;
    } table[] = {
        {"091006cd", TDTMLLevel::ml7, TDTMTLevel::mt3, TNoYes::No},
        {"000006cd", TDTMLLevel::ml7, TDTMTLevel::mt3, TNoYes::No},
        {"02100dcd", TDTMLLevel::ml0, TDTMTLevel::mt10, TNoYes::Yes},
        {"091103cd", TDTMLLevel::ml7, TDTMTLevel::mt0, TNoYes::Yes},
    };
    QByteArray image = EncodeDialer();
    for (const auto &row : table) {
        // Four bytes replace four, so the image keeps its length and one buffer serves the whole
        // table.
        image.replace(107, 4, QByteArray::fromHex(row.Codes));
        DecodeDialer(image);
        EXPECT_EQ(Dialer.DTML_Level(), row.Dtml) << row.Codes;
        EXPECT_EQ(Dialer.DTMT_Level(), row.Dtmt) << row.Codes;
        EXPECT_EQ(Dialer.Advance_Configuration(), row.Advanced) << row.Codes;
    }
    // By the same sums, ml10 is written as 12, or 0c, and mt10 as 13, or 0d.
    Dialer.SetDTMT_Level(TDTMTLevel::mt10);
    Dialer.SetDTML_Level(TDTMLLevel::ml10);
    EXPECT_EQ(EncodeDialer().mid(107, 4).toHex(), "0c100dcd");
}

// Whatever follows the fixed-size image becomes the pool, as upper-case hexadecimal text. A decode
// replaces the pool rather than adding to it, so the second one, with no surplus bytes, leaves it
// empty.
TEST_F(DialerImagesTest, BytesAfterTheImageGoToThePool)
{
    QByteArray stream = EncodeDialer() + QByteArray::fromHex("0102abcdef");
    DecodeDialer(stream);
    EXPECT_EQ(Dialer.Byte_Pool(), "0102ABCDEF");
    DecodeDialer(stream.left(DialerImageSize));
    EXPECT_EQ(Dialer.Byte_Pool(), "");
}

// The pool is set before encoding to show that it stays out of the image, whose other bytes are
// zero; decoding then clears it.
TEST_F(DialerImagesTest, OffPremiseCarriesOnlyTheSwingerLimit)
{
    // The limit travels in one byte, so 0x103 keeps its low byte and comes back as 3.
    Objects.OffPremiseDefaults().SetSwinger_Shut_Down(0x103);
    Objects.OffPremiseDefaults().SetByte_Pool(QStringLiteral("AB"));
    const QByteArray image = Encode([this](QIODevice &s) { EncodeOffPremiseImage(Objects, s); });
    EXPECT_EQ(image, QByteArray(1, '\x03') + QByteArray(OffPremiseImageSize - 1, '\0'));

    // The decoder reads from the stream's position.
    Decode(QByteArray("xx") + image, [this](QIODevice &s) {
        s.seek(2);
        DecodeOffPremiseImage(Objects, s);
    });
    EXPECT_EQ(Objects.OffPremiseDefaults().Swinger_Shut_Down(), 3);
    EXPECT_EQ(Objects.OffPremiseDefaults().Byte_Pool(), "");
}

// The address is text in a 40-byte field at offset 24, ended by a zero byte, and the account id is
// four bytes of hexadecimal digits at offset 20, filled with zeros on the left.
TEST_F(DialerImagesTest, ReceiverAddressText)
{
    TPropTovraIPAccount &account = Objects.IPAccountAt(3);
    account.SetAccount_ID(QStringLiteral("1234"));
    account.SetIP1(10);
    account.SetIP2(0);
    account.SetIP3(0);
    account.SetIP4(25);
    QByteArray image = Encode([this](QIODevice &s) { EncodeIPDialerImage(Objects, s, 3); });
    // The explicit length of 10 keeps the zero byte after the nine characters in the comparison.
    EXPECT_EQ(image.mid(24, 10), QByteArray("10.0.0.25\0", 10));
    EXPECT_EQ(image.mid(20, 4).toHex(), "00001234");

    const struct
    {
        const char *Text;
        int Octets[4];
    } table[] = {
        {"10.0.0.25", {10, 0, 0, 25}}, {"7", {0, 0, 0, 7}}, {"1.2.x", {1, 2, 0, 0}}, {"1.2.3.4.5", {1, 2, 3, 0}},
    };
    for (const auto &row : table) {
        // Padding to the full 40 bytes keeps the later fields at their offsets; a shorter
        // replacement would pull them forward. Text without a dot lands in the last octet, so 7
        // reads as 0.0.0.7. A part that is not a number gives 0, and a fifth part costs the fourth
        // its value: 1.2.3.4.5 reads as 1.2.3.0.
        image.replace(24, 40, QByteArray(row.Text).leftJustified(40, '\0'));
        Decode(image, [this](QIODevice &s) { DecodeIPDialerImage(Objects, s, 3); });
        EXPECT_EQ(account.IP1(), row.Octets[0]) << row.Text;
        EXPECT_EQ(account.IP2(), row.Octets[1]) << row.Text;
        EXPECT_EQ(account.IP3(), row.Octets[2]) << row.Text;
        EXPECT_EQ(account.IP4(), row.Octets[3]) << row.Text;
    }
}

// An empty id is an error here, unlike in the dialer image, where it is written as ff ff. The
// failure comes before the stream or the copy on disk is touched.
TEST_F(DialerImagesTest, IPDialerFailures)
{
    Objects.IPAccountAt(1).SetAccount_ID(QString());
    QByteArray bytes;
    QBuffer stream(&bytes);
    stream.open(QIODevice::WriteOnly);
    EXPECT_EQ(FailureOf([&] { EncodeIPDialerImage(Objects, stream, 1); }), "'$' is not a valid integer value");
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_FALSE(QFile::exists(Image.Path("Downloaded/OH1.bin")));

    // Receivers are numbered from 1, but the message gives the zero-based index, so 9 is reported
    // as 8.
    EXPECT_EQ(FailureOf([&] { EncodeIPDialerImage(Objects, stream, 9); }), "List index out of bounds (8)");
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_EQ(FailureOf([&] {
                  Decode(QByteArray(92, '\0'), [this](QIODevice &s) { DecodeIPDialerImage(Objects, s, 9); });
              }),
              "List index out of bounds (8)");
}

// Sets values through one panel's adapter and checks them on the other panel itself, which shows
// that the adapter stores into the document and keeps no values of its own.
TEST(PanelDialerImagesTest, ValuesTravelFromOnePanelsDocumentIntoAnothers)
{
    TTovraImagePanel from;
    TTovraImagePanel to;
    TTovraPanelDialerObjects source(from.Panel());
    TTovraPanelDialerObjects target(to.Panel());
    source.AccountAt(1).SetAccount_ID(QStringLiteral("12AB"));
    source.IPAccountAt(3).SetAccount_ID(QStringLiteral("1234"));
    source.IPAccountAt(3).SetIP1(10);
    source.IPAccountAt(3).SetIP4(25);

    Decode(Encode([&](QIODevice &s) { EncodeDialerImage(source, s); }),
           [&](QIODevice &s) { DecodeDialerImage(target, s); });
    Decode(Encode([&](QIODevice &s) { EncodeIPDialerImage(source, s, 3); }),
           [&](QIODevice &s) { DecodeIPDialerImage(target, s, 3); });

    EXPECT_EQ(to.Panel().AccountAt(1).Account_ID(), "12AB");
    EXPECT_EQ(to.Panel().IPAccountAt(3).Account_ID(), "1234");
    EXPECT_EQ(to.Panel().IPAccountAt(3).IP1(), 10);
    EXPECT_EQ(to.Panel().IPAccountAt(3).IP4(), 25);
    EXPECT_EQ(FailureOf([&] { target.IPDialerAt(9); }), "List index out of bounds (8)");
    // Index 0 is one below the first account and is reported as -1.
    EXPECT_EQ(FailureOf([&] { target.AccountAt(0); }), "List index out of bounds (-1)");
}

// A property of one of the dialer objects that its image carries.
struct TTravelling
{
    const char *Object; // "Dialer", "Account<k>", "Modem", "OP", "IPDialer<n>", "IPAccount<n>"
    const char *Name;
    // Has to be in the form GetPropText returns, because the round trip compares the texts
    // literally.
    const char *Value;
};

// The digits after the prefix are the object's number. A name that matches none of the prefixes
// falls through to the last line and is taken for an IPAccount, so a new kind of object needs its
// own branch above it.
TPropBase &ObjectOf(ITovraDialerObjects &Objects, const QString &Name)
{
    if (Name == QLatin1String("Dialer"))
        return Objects.TelcoDialer();
    if (Name == QLatin1String("Modem"))
        return Objects.Modem();
    if (Name == QLatin1String("OP"))
        return Objects.OffPremiseDefaults();
    if (Name.startsWith(QLatin1String("Account")))
        return Objects.AccountAt(Name.mid(7).toInt());
    if (Name.startsWith(QLatin1String("IPDialer")))
        return Objects.IPDialerAt(Name.mid(8).toInt());
    return Objects.IPAccountAt(Name.mid(9).toInt());
}

// The ids have four upper-case digits because shorter ones would come back padded.
// Advance_Configuration has to be Yes here, as the decoder derives it from the levels and ml4 with
// mt9 is not the ml7 and mt3 pair.
const TTravelling DialerProperties[] = {
    {"Dialer", "Dialer_Mode", "sdModem"},          {"Dialer", "Line_1_Dialing", "Pulse"},
    {"Dialer", "Line_1_Cut_Duration", "12"},       {"Dialer", "Line_2_Dialing", "Tone"},
    {"Dialer", "Line_2_Cut_Duration", "200"},      {"Dialer", "Dial_Tone_TimeOut", "7"},
    {"Dialer", "Calling_Party_Disconnect", "9"},   {"Dialer", "Transmission_Test_Time", "23:59"},
    {"Dialer", "Transmission_Test_Frequency", "24"}, {"Dialer", "Rings_To_Answer", "5"},
    {"Dialer", "Ring_Type", "Normal"},             {"Dialer", "DTML_Level", "ml4"},
    {"Dialer", "DTMT_Level", "mt9"},               {"Dialer", "Advance_Configuration", "Yes"},
    {"Modem", "CallBack_Enable", "Yes"},           {"Modem", "CallBack_Number", "5551234*9"},
    {"Account1", "Account_ID", "1A2B"},            {"Account1", "Primary_Phone", "18005550100"},
    {"Account1", "Secondary_Phone", "#,12"},       {"Account1", "Event_Format", "rf42"},
    {"Account1", "Send_Restoral", "Yes"},          {"Account1", "Retry_Time", "45"},
    {"Account1", "Retry_Count", "8"},              {"Account1", "Account_Reporting", "Event"},
    {"Account2", "Account_ID", "00FF"},            {"Account2", "Primary_Phone", "12345678901234567890"},
    {"Account2", "Account_Reporting", "Zone"},
};

// 200 lies above 127, so it would come back negative if the byte were read as signed.
const TTravelling OffPremiseProperties[] = {{"OP", "Swinger_Shut_Down", "200"}};

// Several values need more than one byte, such as 300 and 70000, and -1 has to keep its sign. The
// receiver's id comes back without leading zeros, so ABCDEF needs no padding.
const TTravelling IPProperties[] = {
    {"IPDialer5", "Receiver_Type", "Inactive"}, {"IPDialer5", "Hello_Time", "300"},
    {"IPDialer5", "Time_Out", "-1"},            {"IPDialer5", "Receiver_Number", "70000"},
    {"IPDialer5", "Line_Number", "4"},          {"IPAccount5", "Account_ID", "ABCDEF"},
    {"IPAccount5", "IP1", "192"},               {"IPAccount5", "IP2", "168"},
    {"IPAccount5", "IP3", "10"},                {"IPAccount5", "IP4", "200"},
    {"IPAccount5", "TCP_IP_Port", "5001"},      {"IPAccount5", "Account_Restoration", "Yes"},
    {"IPAccount5", "Account_Reporting", "Device"},
};

struct TImageCase
{
    const char *Name;
    // Refers to one of the tables above without owning it; they have static storage and outlast
    // the case.
    std::span<const TTravelling> Properties;
    std::function<void(ITovraDialerObjects &, QIODevice &)> Encode;
    std::function<void(ITovraDialerObjects &, QIODevice &)> Decode;
};

// The lambdas fix receiver number 5, which the IP codecs take as a third argument, so that the
// three pairs share one signature.
TEST(DialerImagesRoundTripTest, EveryTravellingPropertyOfEachImage)
{
    TImageFolder folder;
    const TImageCase cases[] = {
        {"DACT", DialerProperties, EncodeDialerImage, DecodeDialerImage},
        {"OP", OffPremiseProperties, EncodeOffPremiseImage, DecodeOffPremiseImage},
        {"OH5", IPProperties, [](auto &p, auto &s) { EncodeIPDialerImage(p, s, 5); },
         [](auto &p, auto &s) { DecodeIPDialerImage(p, s, 5); }},
    };
    for (const auto &image : cases) {
        SCOPED_TRACE(image.Name);
        TDialerObjectsStandIn source;
        // An empty id cannot be encoded, so receiver 5 starts with a valid one; the OH5 rows then
        // replace it.
        source.IPAccountAt(5).SetAccount_ID(QStringLiteral("1"));
        for (const auto &row : image.Properties)
            ObjectOf(source, QLatin1String(row.Object)).SetPropText(QLatin1String(row.Name), QLatin1String(row.Value));
        const QByteArray bytes = Encode([&](QIODevice &s) { image.Encode(source, s); });

        // Fresh objects, so that a value found here has come through the bytes.
        TDialerObjectsStandIn target;
        Decode(bytes, [&](QIODevice &s) { image.Decode(target, s); });
        for (const auto &row : image.Properties)
            EXPECT_EQ(ObjectOf(target, QLatin1String(row.Object)).GetPropText(QLatin1String(row.Name)),
                      QLatin1String(row.Value))
                << row.Object << "." << row.Name;
        // Encoding the target again also compares the bytes that no row accounts for.
        EXPECT_EQ(Encode([&](QIODevice &s) { image.Encode(target, s); }).toHex(), bytes.toHex());
    }
}

} // namespace

} // namespace qorv::test
