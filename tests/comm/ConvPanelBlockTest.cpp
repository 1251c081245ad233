// The panel block of both conventional families, built from and decoded into real panels.
#include "PanelFixture.h"

#include "comm/ConvPanelBlock.h"
#include "comm/ConvProtocol.h"
#include "panels/BromPanel.h"

namespace qorv {
namespace {

// Turns panel settings into the fixed-size byte block of a conventional panel and back again,
// checking single bits against the properties they stand for. The tests open a panel from its
// default document, then set properties and encode, or overwrite bytes and decode. Decoding
// changes the panel in place, so some properties are given a contrary value first to show whether
// the decoder touched them. The Kelm block has 35 bytes and the Brom block 47, and shorter input
// must leave the panel as it was.
class ConvPanelBlockTest : public test::PanelFixture
{
};

// The small panel uses the same layout as the larger one: zone z has its type at byte 2z - 1 and
// its flags at byte 2z, and the NACs sit in bytes 31 to 34.
TEST_F(ConvPanelBlockTest, KelmAWritesOnlyItsZonesAndNACs)
{
    const auto a = Open<TPanelKelmA>("A", DefaultKelmAPanelXml());
    for (int z = 1; z <= 3; ++z) {
        // The properties accept Yes even on this panel, so it is the encoder that must keep bits
        // 0x04 and 0x08 out of the flags bytes.
        a->IDCZoneAt(z).SetPropText("NAC_Zone_3", "Yes");
        a->IDCZoneAt(z).SetPropText("NAC_Zone_4", "Yes");
    }
    a->IDCZoneAt(2).SetZone_Type(TZoneType::WaterFlow_Retard);
    a->IDCZoneAt(2).SetNAC_Zone_1(TNoYes::Yes);
    const QByteArray block = EncodeKelmPanelBlock(*a);
    ASSERT_EQ(block.size(), conv::FirstFamilyBlockSize);
    // Byte 3 is 2 * 2 - 1, the type of zone 2; its flags follow in byte 4, where 0x01 is
    // NAC_Zone_1.
    EXPECT_EQ(quint8(block[3]), 0x04);
    for (int z = 1; z <= 3; ++z)
        EXPECT_EQ(quint8(block[2 * z]) & 0x0C, 0) << "zone " << z;
    EXPECT_EQ(quint8(block[4]) & 0x01, 0x01);
    EXPECT_EQ(block.mid(7, 24), QByteArray(24, '\0'));  // zones 4 to 15
    EXPECT_EQ(block.mid(33, 2), QByteArray(2, '\0'));   // NACs 3 and 4

    // Read back: the 0x04 and 0x08 bits stay unread on a three-zone panel.
    QByteArray answer = block;
    answer[2] = char(0x0C);
    // With No stored first, reading bit 0x04 of byte 2 by mistake would show up as a change to
    // Yes.
    a->IDCZoneAt(1).SetNAC_Zone_3(TNoYes::No);
    DecodeKelmPanelBlock(*a, answer);
    EXPECT_EQ(a->IDCZoneAt(1).NAC_Zone_3(), TNoYes::No);
    EXPECT_EQ(a->IDCZoneAt(2).Zone_Type(), TZoneType::WaterFlow_Retard);
}

TEST_F(ConvPanelBlockTest, KelmCWritesAndReadsTheNAC3And4Bits)
{
    const auto c = Open<TPanelKelmC>("C", DefaultKelmCPanelXml());
    c->IDCZoneAt(10).SetNAC_Zone_3(TNoYes::Yes);
    c->IDCZoneAt(10).SetNAC_Zone_4(TNoYes::Yes);
    c->IDCZoneAt(10).SetIDC_Class(TClassType::A);
    QByteArray block = EncodeKelmPanelBlock(*c);
    // Byte 20 holds the flags of zone 10: 0x04 for NAC 3, 0x08 for NAC 4 and 0x10 for class A.
    // Decoding 0x04 alone must also clear the other two, so an unset bit stores No or class B and
    // is not skipped.
    EXPECT_EQ(quint8(block[20]) & 0x1C, 0x1C);
    block[20] = char(0x04);
    DecodeKelmPanelBlock(*c, block);
    EXPECT_EQ(c->IDCZoneAt(10).NAC_Zone_3(), TNoYes::Yes);
    EXPECT_EQ(c->IDCZoneAt(10).NAC_Zone_4(), TNoYes::No);
    EXPECT_EQ(c->IDCZoneAt(10).IDC_Class(), TClassType::B);
}

TEST_F(ConvPanelBlockTest, KelmOptionsAndNACBytes)
{
    const auto c = Open<TPanelKelmC>("C", DefaultKelmCPanelXml());
    QByteArray block(conv::FirstFamilyBlockSize, '\0');
    block[0] = char(0x07);
    block[31] = char(0x03 | 0x10 | 0x20); // Continuous then Temporal: the later bit wins
    // Set before decoding as a marker, which a decoder falling back to a default type would
    // overwrite.
    c->NACZoneAt(2).SetOutput_Type(TOutputType::Corvane_with_Horn_Silence);
    block[32] = char(0x20);               // no output bit: the type stays
    block[33] = char(0x04);
    DecodeKelmPanelBlock(*c, block);
    TPropPanel &settings = c->PanelSettings();
    EXPECT_EQ(settings.Auto_Signal_Silence(), TAutoSignalSilence::as20Minutes);
    EXPECT_EQ(settings.Aux_Power_Reset(), TNoYes::Yes);
    EXPECT_EQ(settings.Reset_Inhibit(), TResetInhibit::ss1Minute);
    EXPECT_EQ(c->NACZoneAt(1).Output_Type(), TOutputType::Temporal);
    EXPECT_EQ(c->NACZoneAt(1).NAC_Class(), TClassType::A);
    EXPECT_EQ(c->NACZoneAt(1).Silenceable(), TNoYes::Yes);
    EXPECT_EQ(c->NACZoneAt(2).Output_Type(), TOutputType::Corvane_with_Horn_Silence);
    EXPECT_EQ(c->NACZoneAt(3).Output_Type(), TOutputType::Corvane_with_Horn_Silence);
    EXPECT_EQ(c->NACZoneAt(3).Silenceable(), TNoYes::No);
    // What was read is what is written again.
    EXPECT_EQ(EncodeKelmPanelBlock(*c).mid(0, 1), QByteArray(1, char(0x07)));
    // 0x33 was read but 0x32 is written: the property keeps one type, so Temporal (0x02) stays and
    // the Continuous bit 0x01 is gone, while 0x10 and 0x20 return unchanged.
    EXPECT_EQ(quint8(EncodeKelmPanelBlock(*c)[31]), 0x32);
}

// Byte 2 packs two settings. 0x65 splits into 0x60, read as loIDC_NAC, and 5, read as wd25; 0x20
// without the higher bits still means loNone.
TEST_F(ConvPanelBlockTest, BromOptionCLockoutAndWaterFlowDelay)
{
    const auto c = Open<TPanelBromC>("C", DefaultBromCPanelXml("BromC"));
    const struct
    {
        quint8 Byte;
        TDisableLockOut Lockout;
        TppWaterFlowDelay Delay;
    } cases[] = {
        {0x65, TDisableLockOut::loIDC_NAC, TppWaterFlowDelay::wd25},
        {0x85, TDisableLockOut::loRemote_Disconnect, TppWaterFlowDelay::wd25},
        {0x25, TDisableLockOut::loNone, TppWaterFlowDelay::wd25},
        {0xE0, TDisableLockOut::loAll, TppWaterFlowDelay::wd0},
    };
    for (const auto &c0 : cases) {
        // Starting from loAll exposes a decoder that leaves the lockout alone when it finds
        // nothing set, as 0x25 must turn it into loNone.
        c->PanelSettings().SetDisable_Lockout(TDisableLockOut::loAll);
        // A freshly encoded block has the full length and repeats the panel's present settings, so
        // byte 2 is the only one that can bring a change.
        QByteArray block = EncodeBromPanelBlock(*c);
        block[2] = char(c0.Byte);
        DecodeBromPanelBlock(*c, block);
        EXPECT_EQ(c->PanelSettings().Disable_Lockout(), c0.Lockout) << int(c0.Byte);
        EXPECT_EQ(c->PanelSettings().WaterFlow_Delay(), c0.Delay) << int(c0.Byte);
    }
    c->PanelSettings().SetDisable_Lockout(TDisableLockOut::loIDC_NAC);
    c->PanelSettings().SetWaterFlow_Delay(TppWaterFlowDelay::wd25);
    EXPECT_EQ(quint8(EncodeBromPanelBlock(*c)[2]), 0x65);
}

TEST_F(ConvPanelBlockTest, BromBlockRoundTrip)
{
    const auto c = Open<TPanelBromC>("C", DefaultBromCPanelXml("BromC"));
    TPropBromPanel &settings = c->PanelSettings();
    settings.SetAC_Fail_Delay(9);
    settings.SetPanel_Operating_Mode(TPanelOperatingMode::Sprinkler_Supervisory);
    settings.SetEnable_Passcode(TNoYes::Yes);
    settings.SetAuto_NAC_Silence(17);
    settings.SetHolvo_Mode(THolvoCommonMode::Matrix);
    TPropBromIDCZone &zone = c->IDCZoneAt(4);
    zone.SetZone_Type(TBromZoneType::ppMonitor);
    zone.SetMatrix_Holvo_Relay(5);
    zone.SetNAC_Zone_4(TNoYes::Yes);
    zone.SetNon_Latching(TNoYes::Yes);
    zone.SetCoder1(1);
    zone.SetCoder2(2);
    zone.SetCoder3(3);
    zone.SetCoder4(4);
    c->NACZoneAt(3).SetOutput_Type(TBromOutputType::ppCoder);
    c->NACZoneAt(3).SetNAC_Class(TBromClassType::ppParallel);
    const QByteArray block = EncodeBromPanelBlock(*c);
    ASSERT_EQ(block.size(), conv::SecondFamilyBlockSize);
    // The sum is 0x79, with the delay 9 in the low nibble.
    EXPECT_EQ(quint8(block[0]), 0x09 | 0x30 | 0x40);
    // 17 is 0x11; the mask leaves bits 0x20 and 0x80 out of the comparison.
    EXPECT_EQ(quint8(block[1]) & 0x5F, 17);
    // Zone 4 fills bytes 15 to 18: relay in the high nibble and type in the low one, then flags,
    // then the coders two to a byte, first one high, so 1, 2, 3, 4 become 12 34.
    EXPECT_EQ(quint8(block[15]), 0x58); // type ppMonitor + 1, relay 5
    EXPECT_EQ(quint8(block[16]) & 0x28, 0x28);
    EXPECT_EQ(block.mid(17, 2), QByteArray::fromHex("1234"));
    EXPECT_EQ(quint8(block[45]) & 0x3F, 0x25);

    const auto other = Open<TPanelBromC>("D", DefaultBromCPanelXml("BromC"));
    DecodeBromPanelBlock(*other, block);
    // Comparing whole blocks also covers settings not named here. The property checks below it
    // catch an encoder and a decoder that err in matching ways.
    EXPECT_EQ(EncodeBromPanelBlock(*other), block);
    EXPECT_EQ(other->IDCZoneAt(4).Zone_Type(), TBromZoneType::ppMonitor);
    EXPECT_EQ(other->PanelSettings().Panel_Operating_Mode(), TPanelOperatingMode::Sprinkler_Supervisory);
}

TEST_F(ConvPanelBlockTest, ShortBlocksStoreNothing)
{
    const auto a = Open<TPanelKelmA>("A", DefaultKelmAPanelXml());
    const auto b = Open<TPanelBromA>("B", DefaultBromAPanelXml("BromA"));
    const QByteArray kelm = EncodeKelmPanelBlock(*a);
    const QByteArray brom = EncodeBromPanelBlock(*b);
    // 34 is one byte short of the Kelm block, as 46 below is of the Brom block. The 0xFF filling
    // makes a partial store visible when the panel is encoded again.
    for (const int size : {0, 1, 34}) {
        QByteArray block(size, char(0xFF));
        EXPECT_FALSE(DecodeKelmPanelBlock(*a, block)) << size;
        EXPECT_FALSE(DecodeBromPanelBlock(*b, block)) << size;
    }
    EXPECT_FALSE(DecodeBromPanelBlock(*b, QByteArray(46, char(0xFF))));
    EXPECT_EQ(EncodeKelmPanelBlock(*a), kelm);
    EXPECT_EQ(EncodeBromPanelBlock(*b), brom);
    EXPECT_TRUE(DecodeKelmPanelBlock(*a, kelm + "extra"));
}

// A clear bit gives Not_Present, which is not the same as Unknown, the state left on a module the
// decoder does not touch.
TEST_F(ConvPanelBlockTest, RemoteModules)
{
    const auto a = Open<TPanelKelmA>("A", DefaultKelmAPanelXml());
    DecodeRemoteModules(a->RemoteModule(), 0x21, 0x04, false);
    TPropRemoteModule &modules = a->RemoteModule();
    EXPECT_EQ(modules.Brask_A(), TRemoteModule::Present);
    EXPECT_EQ(modules.Drimo1_B(), TRemoteModule::Present);
    EXPECT_EQ(modules.Brask_B(), TRemoteModule::Not_Present);
    EXPECT_EQ(modules.Holvo3_A(), TRemoteModule::Unknown) << "bit 0x04 of a first-family R2 is ignored";
    const auto b = Open<TPanelBromA>("B", DefaultBromAPanelXml("BromA"));
    // With true as the last argument the second byte also covers Holvo3: 0x04 is Holvo3_A and 0x40
    // is Holvo3_B.
    DecodeRemoteModules(b->RemoteModule(), 0x00, 0x44, true);
    EXPECT_EQ(b->RemoteModule().Holvo3_A(), TRemoteModule::Present);
    EXPECT_EQ(b->RemoteModule().Holvo3_B(), TRemoteModule::Present);
    EXPECT_EQ(b->RemoteModule().Holvo1_A(), TRemoteModule::Not_Present);
}

} // namespace
} // namespace qorv
