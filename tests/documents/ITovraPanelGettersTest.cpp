// The getters of the addressable panel document that have rules of their own, next to the plain
// ones they differ from.
#include "documents/ITovraPanel.h"
#include "DocumentTexts.h"
#include "QStringPrinter.h"
#include "FailureOf.h"

#include <gtest/gtest.h>

namespace qorv::ITovraPanel {
namespace {

using test::ConversionMessage;
using test::Saved;

// Parses the literal as a whole document against the root name RootName and returns its root. The
// tests spell out just the attributes they are about, so a getter called on anything else meets a
// missing attribute.
IXMLTovraPanel Load(const char *text)
{
    return LoadDocumentFromText<IXMLTovraPanel>(QByteArray(text), RootName);
}

TEST(TovraPanelRoot, MissingOrEmptyDataVersionReadsOneAndIsWritten)
{
    // An absent attribute and one that is present but empty have to behave alike, so the same
    // checks run on both texts.
    for (const char *text : {"<TovraPanel Model=\"RuvoA\"/>", "<TovraPanel QORVDBVersion=\"\" Model=\"RuvoA\"/>"}) {
        const IXMLTovraPanel root = Load(text);
        EXPECT_EQ(root.QORVDBVersion(), "1") << text;
        // AttributeValue gives the stored text without the getter's rules. It shows "1" here
        // because the getter call before it wrote the value back, so this check has to stay after
        // that call.
        EXPECT_EQ(root.AttributeValue("QORVDBVersion"), "1");
        EXPECT_TRUE(Saved(root).contains("QORVDBVersion=\"1\"")) << Saved(root).constData();
    }
    // A value that is not empty passes through unchanged: "4" reads as "4", not as the default.
    EXPECT_EQ(Load("<TovraPanel QORVDBVersion=\"4\"/>").QORVDBVersion(), "4");
}

TEST(TovraPanelRoot, BytePoolAndPasswords)
{
    const IXMLTovraPanel root = Load("<TovraPanel Password=\"\" OldPassword=\"\" BytePool=\"\"/>");
    EXPECT_EQ(root.BytePool(), "");
    // Password and OldPassword are both empty in the text, yet the first fails to convert and the
    // second reads as an empty string.
    EXPECT_EQ(FailureOf([&] { root.Password(); }), ConversionMessage);
    EXPECT_EQ(root.OldPassword(), "");

    const IXMLTovraPanel bare = Load("<TovraPanel/>");
    EXPECT_EQ(bare.BytePool(), "");
    EXPECT_TRUE(bare.HasAttribute("BytePool"));
    // Reading BytePool on the bare root has added that one attribute, empty, and nothing else. The
    // line break at the end comes from the save.
    EXPECT_EQ(Saved(bare), "<TovraPanel BytePool=\"\"/>\r\n");
    // Pointers to members let one loop call all five getters on the same bare element. None of
    // them has a default, so a missing attribute ends in a conversion error instead of an empty
    // string.
    for (auto getter : {&TXMLTovraPanelType::NumberOfLoop, &TXMLTovraPanelType::Level1Password,
                        &TXMLTovraPanelType::DSTAdjustment, &TXMLTovraPanelType::Voltage,
                        &TXMLTovraPanelType::InSuiteAutoSignalSilenceTimer})
        EXPECT_THROW((bare.*getter)(), XmlConversionError);
    // The banner is missing as well, but it is free text and reads as empty instead of failing.
    EXPECT_EQ(bare.BannerLine1(), "");
}

// A zone's mask getter puts a zero in front when the number of digits is odd, so that two digits
// make one byte: "ABC" becomes "0ABC" and "1" becomes "01", while "01" is even already and stays.
TEST(TovraPanelZones, ZoneMasksReadAsWholeBytes)
{
    const IXMLTovraPanel root = Load("<TovraPanel><Zones><Zone CorrelationIN1=\"ABC\" CorrelationIN2=\"1\" "
                                     "CorrelationOUT=\"01\"/></Zones><NACZones><NACZone CorrelationIN1=\"ABC\"/>"
                                     "</NACZones></TovraPanel>");
    const TXMLZoneType zone = root.Zones().item(0);
    EXPECT_EQ(zone.CorrelationIN1(), "0ABC");
    EXPECT_EQ(zone.CorrelationIN2(), "01");
    EXPECT_EQ(zone.CorrelationOUT(), "01");
    // The padding is applied to the returned text only. The document keeps the three digits, also
    // when it is saved.
    EXPECT_EQ(zone.AttributeValue("CorrelationIN1"), "ABC");
    EXPECT_TRUE(Saved(root).contains("CorrelationIN1=\"ABC\""));

    // The getter of the same name on a notification circuit returns the text as stored, with no
    // padding. The two must not be merged into one shared getter.
    EXPECT_EQ(root.NACZones().item(0).CorrelationIN1(), "ABC");

    // An empty mask is not padded to "0" or "00" but fails to convert, and a missing one on a
    // circuit fails too.
    zone.SetCorrelationIN1("");
    EXPECT_EQ(FailureOf([&] { zone.CorrelationIN1(); }), ConversionMessage);
    EXPECT_THROW(root.NACZones().item(0).CorrelationIN2(), XmlConversionError);
}

TEST(TovraPanelZones, BytePoolOfZoneAndCircuit)
{
    const IXMLTovraPanel root = Load("<TovraPanel><Zones><Zone/></Zones><NACZones><NACZone/></NACZones></TovraPanel>");
    // These two reads have to come first, because they create the attributes that HasAttribute
    // looks for below. Each line fetches its row anew, so the change is seen in the document and
    // not merely in one handle.
    EXPECT_EQ(root.Zones().item(0).BytePool(), "");
    EXPECT_EQ(root.NACZones().item(0).BytePool(), "");
    EXPECT_TRUE(root.Zones().item(0).HasAttribute("BytePool"));
    EXPECT_TRUE(root.NACZones().item(0).HasAttribute("BytePool"));
    // Number has no substitute for a missing attribute and throws, while the equally missing
    // ZoneName reads as empty.
    EXPECT_THROW(root.Zones().item(0).Number(), XmlConversionError);
    EXPECT_EQ(root.Zones().item(0).ZoneName(), "");
}

TEST(TovraPanelDevices, DetectorDefaultsAreWrittenOnRead)
{
    // The first detector lacks both attributes, the second holds them empty.
    const IXMLTovraPanel root = Load("<TovraPanel><Devices><Loops><Loop><Detectors><Detector/>"
                                     "<Detector Latched=\"\" FollowOption=\"\"/><Detector Latched=\"Yes\"/>"
                                     "</Detectors></Loop></Loops></Devices></TovraPanel>");
    const TXMLDetectorsType detectors = root.Devices().Loops().item(0).Detectors();
    // The third detector is left out because it has a Latched value of its own. Latched is read
    // before FollowOption on purpose: the first detector has neither attribute, so the order of
    // the reads decides the order in which they are added, and the search in the saved text below
    // depends on it.
    for (int i = 0; i < 2; ++i) {
        const TXMLDetectorType detector = detectors.item(i);
        EXPECT_EQ(detector.Latched(), "No") << i;
        EXPECT_EQ(detector.AttributeValue("Latched"), "No") << i;
        EXPECT_EQ(detector.FollowOption(), "Follow_Head") << i;
        EXPECT_EQ(detector.AttributeValue("FollowOption"), "Follow_Head") << i;
    }
    EXPECT_EQ(detectors.item(2).Latched(), "Yes");
    // Both carry the defaults in the saved file.
    EXPECT_EQ(Saved(root).count("Latched=\"No\" FollowOption=\"Follow_Head\""), 2);

    // Once a value is set, the getter returns it and the default written earlier is gone.
    detectors.item(0).SetFollowOption("Follow_Riser");
    EXPECT_EQ(detectors.item(0).FollowOption(), "Follow_Riser");
}

// A detector's correlation getters answer "0" for an empty or missing attribute, but unlike the
// defaults of Latched and FollowOption that "0" is not written to the document.
TEST(TovraPanelDevices, DetectorSubstitutesAndFailures)
{
    const IXMLTovraPanel root = Load("<TovraPanel><Devices><Loops><Loop><Detectors>"
                                     "<Detector Address=\"\" CorrelationIN1=\"\"/>"
                                     "</Detectors></Loop></Loops></Devices></TovraPanel>");
    const TXMLDetectorType detector = root.Devices().Loops().item(0).Detectors().item(0);

    EXPECT_EQ(detector.CorrelationIN1(), "0");
    EXPECT_EQ(detector.CorrelationOUT(), "0");
    // The stored text is still empty after the getter returned "0". For the missing CorrelationOUT
    // the read did add the attribute, but with an empty value.
    EXPECT_EQ(detector.AttributeValue("CorrelationIN1"), "");
    EXPECT_TRUE(detector.HasAttribute("CorrelationOUT"));
    EXPECT_EQ(detector.AttributeValue("CorrelationOUT"), "");
    // A real value comes back as it was set, so the "0" replaces empty text only.
    detector.SetCorrelationIN2("1F");
    EXPECT_EQ(detector.CorrelationIN2(), "1F");

    EXPECT_EQ(detector.BytePool(), "");
    EXPECT_TRUE(detector.HasAttribute("BytePool"));

    // Address is present but empty and Operation is missing; both fail, so neither has a
    // substitute. IsOutput is missing too and reads as empty.
    EXPECT_EQ(FailureOf([&] { detector.Address(); }), ConversionMessage);
    EXPECT_THROW(detector.Operation(), XmlConversionError);
    EXPECT_EQ(detector.IsOutput(), "");
}

TEST(TovraPanelDevices, ModuleHasOnlyTheNullSafeBytePool)
{
    const IXMLTovraPanel root = Load("<TovraPanel><Devices><Loops><Loop><Modules>"
                                     "<Module CorrelationOUT=\"\" Sensitivity=\"Most\"/>"
                                     "</Modules></Loop></Loops></Devices></TovraPanel>");
    const TXMLModuleType module = root.Devices().Loops().item(0).Modules().item(0);
    // The same empty CorrelationOUT reads as "0" on a detector. On a module it fails, and so does
    // the missing CorrelationIN1.
    EXPECT_EQ(FailureOf([&] { module.CorrelationOUT(); }), ConversionMessage);
    EXPECT_THROW(module.CorrelationIN1(), XmlConversionError);
    EXPECT_EQ(module.BytePool(), "");
    EXPECT_TRUE(module.HasAttribute("BytePool"));
    // A detector-only attribute in a module element is kept but has no accessor.
    EXPECT_EQ(TXMLModuleType::Descriptor().Find("Sensitivity"), nullptr);
    EXPECT_TRUE(Saved(root).contains("Sensitivity=\"Most\""));
}

TEST(TovraPanelSystemEvents, UserKeyDefaultsAreWrittenOnRead)
{
    const IXMLTovraPanel root = Load("<TovraPanel><SystemEvents><SystemEvent/>"
                                     "<SystemEvent UserKey=\"\" UserKeyFunction=\"\"/>"
                                     "<SystemEvent UserKey=\"3\" UserKeyFunction=\"33\"/></SystemEvents></TovraPanel>");
    const TXMLSystemEventsType events = root.SystemEvents();
    // The first two rows, one bare and one with empty attributes, must end up the same. The third
    // has values of its own and is checked after the loop.
    for (int i = 0; i < 2; ++i) {
        const TXMLSystemEventType event = events.item(i);
        EXPECT_EQ(event.UserKey(), "0") << i;
        EXPECT_EQ(event.UserKeyFunction(), "17") << i;
        EXPECT_EQ(event.AttributeValue("UserKey"), "0");
        EXPECT_EQ(event.AttributeValue("UserKeyFunction"), "17");
        EXPECT_EQ(event.BytePool(), "");
    }
    EXPECT_EQ(events.item(2).UserKey(), "3");
    EXPECT_EQ(events.item(2).UserKeyFunction(), "33");
    // System events do not share the detector's "0" for a missing correlation; this getter throws.
    EXPECT_THROW(events.item(0).CorrelationIN1(), XmlConversionError);
}

TEST(TovraPanelSystemEvents, UserKeySettersStoreTheDefaultForEmpty)
{
    // The row comes from a temporary root, so the handle alone has to keep the document usable for
    // the rest of the test.
    const TXMLSystemEventType event = Load("<TovraPanel><SystemEvents><SystemEvent/></SystemEvents></TovraPanel>")
                                          .SystemEvents()
                                          .item(0);
    // One given text goes to both setters. Empty becomes "0" for UserKey and "17" for
    // UserKeyFunction, while "0" is kept as "0" in both, so a zero does not count as empty.
    const struct
    {
        const char *given;
        const char *userKey;
        const char *userKeyFunction;
    } cases[] = {{"", "0", "17"}, {"3", "3", "3"}, {"0", "0", "0"}};
    for (const auto &c : cases) {
        event.SetUserKey(c.given);
        event.SetUserKeyFunction(c.given);
        // The stored text is checked here, not the getter's answer. The getters put in the same
        // defaults for an empty attribute and would hide a setter that had stored the empty text.
        EXPECT_EQ(event.AttributeValue("UserKey"), c.userKey) << c.given;
        EXPECT_EQ(event.AttributeValue("UserKeyFunction"), c.userKeyFunction) << c.given;
    }
    // Other setters keep an empty text.
    event.SetZone("");
    EXPECT_TRUE(event.HasAttribute("Zone"));
    EXPECT_EQ(event.AttributeValue("Zone"), "");
}

TEST(TovraPanelDialer, BytePoolsAndTheTwoSwingerSpellings)
{
    const IXMLTovraPanel root = Load("<TovraPanel><Dialer AnswerOnRingNumber=\"\" PhoneNumber=\"\" "
                                     "SwingerShutDown=\"7\"/><OffPremisesDefault SwingerShutdown=\"8\"/>"
                                     "<Printer/><Annunciators><Annunciator Expanders=\"\"/></Annunciators>"
                                     "</TovraPanel>");
    const TXMLDialerType dialer = root.Dialer();
    EXPECT_EQ(dialer.BytePool(), "");
    EXPECT_TRUE(dialer.HasAttribute("BytePool"));
    // Both attributes are present and empty: the ring number fails to convert, the phone number
    // reads as empty.
    EXPECT_EQ(FailureOf([&] { dialer.AnswerOnRingNumber(); }), ConversionMessage);
    EXPECT_EQ(dialer.PhoneNumber(), "");
    // Each element reads only its own spelling.
    EXPECT_THROW(dialer.SwingerShutdown(), XmlConversionError);
    // Attribute names are case-sensitive. The dialer holds "SwingerShutDown" but its getter looks
    // for "SwingerShutdown", and OffPremisesDefault has it the other way round, so neither finds
    // the 7 or the 8.
    EXPECT_THROW(root.OffPremisesDefault().SwingerShutDown(), XmlConversionError);
    EXPECT_EQ(root.OffPremisesDefault().BytePool(), "");
    EXPECT_EQ(root.Printer().BytePool(), "");

    const TXMLAnnunciatorType annunciator = root.Annunciators().item(0);
    // An empty Expanders fails, while the missing LabelLine2 reads as empty.
    EXPECT_THROW(annunciator.Expanders(), XmlConversionError);
    EXPECT_EQ(annunciator.LabelLine2(), "");
}

TEST(TovraPanelChildren, MissingChildrenAreAppendedEmpty)
{
    const IXMLTovraPanel root = Load("<TovraPanel><Devices/></TovraPanel>");
    // Asking for a list that is not there appends it to the root as an empty element, so Count can
    // answer 0 without a null check by the caller.
    EXPECT_EQ(root.Correlations().Count(), 0);
    EXPECT_EQ(root.Comment().Comment(), "");
    // Devices exists and is used as it is; just the Loops element is added inside it.
    EXPECT_EQ(root.Devices().Loops().Count(), 0);
    const TXMLLoopType loop = root.Devices().Loops().Add();
    EXPECT_EQ(loop.Detectors().Count(), 0);
    // The text shows the order of the calls above: Correlations was asked for before Comment, so
    // it stands first. The loop has no Modules element because nobody asked for it, and Comment
    // carries an empty attribute because its getter was read.
    EXPECT_EQ(Saved(root), "<TovraPanel><Devices><Loops><Loop><Detectors/></Loop></Loops></Devices>"
                           "<Correlations/><Comment Comment=\"\"/></TovraPanel>\r\n");
}

} // namespace
} // namespace qorv::ITovraPanel
