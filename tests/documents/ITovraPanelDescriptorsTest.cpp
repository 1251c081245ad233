// The descriptor tables of the addressable panel document: attribute counts, accessor order where
// attributes and children interleave, and the getters with rules of their own.
#include "documents/ITovraPanel.h"
#include "QStringPrinter.h"

#include <gtest/gtest.h>

namespace qorv::ITovraPanel {
namespace {

// Checks the descriptor tables themselves; no document is loaded. MemberNames turns a descriptor
// into the list of its attributes and children in accessor order, and the tests compare counts,
// positions, exact name lookups and getter kinds with fixed values. TovraPanelDescriptors()
// supplies all classes at once, for the check that each is listed once and for the final count of
// getters with special rules. Adding, moving or renaming a member means changing the numbers here
// too.
QStringList MemberNames(const ElementDescriptor &descriptor)
{
    QStringList names;
    for (const MemberDescriptor &member : descriptor.Members)
        names << QString::fromLatin1(member.Name);
    return names;
}

TEST(TovraPanelDescriptors, AttributeCounts)
{
    const struct
    {
        // A reference, because a descriptor is identified by its address, as the pointer
        // comparisons further down also rely on.
        const ElementDescriptor &descriptor;
        // Attributes alone. A class of nothing but children counts 0, as TXMLDevicesType does.
        int attributes;
    } counts[] = {
        {TXMLTovraPanelType::Descriptor(), 55}, {TXMLContactType::Descriptor(), 11},
        {TXMLCommentType::Descriptor(), 1},     {TXMLZoneType::Descriptor(), 18},
        {TXMLNACZoneType::Descriptor(), 18},    {TXMLEventType::Descriptor(), 6},
        {TXMLDialerType::Descriptor(), 25},     {TXMLAccountType::Descriptor(), 9},
        {TXMLIPSettingType::Descriptor(), 0},   {TXMLIPDialerType::Descriptor(), 6},
        {TXMLIPAccountType::Descriptor(), 6},   {TXMLOffPremisesDefaultType::Descriptor(), 2},
        {TXMLModemType::Descriptor(), 4},       {TXMLTCPIPType::Descriptor(), 3},
        {TXMLComPortType::Descriptor(), 6},     {TXMLReceiverType::Descriptor(), 10},
        {TXMLPrinterType::Descriptor(), 2},     {TXMLSystemEventType::Descriptor(), 12},
        {TXMLAnnunciatorType::Descriptor(), 7}, {TXMLCorrelationType::Descriptor(), 6},
        {TXMLUserKeyType::Descriptor(), 4},     {TXMLDevicesType::Descriptor(), 0},
        {TXMLLoopType::Descriptor(), 4},        {TXMLDetectorType::Descriptor(), 76},
        {TXMLModuleType::Descriptor(), 69},
    };
    // The class name is added to the message, since all rows share this one check.
    for (const auto &c : counts)
        EXPECT_EQ(c.descriptor.AttributeCount(), c.attributes) << c.descriptor.ClassName;
}

TEST(TovraPanelDescriptors, EveryClassOnceFromTheRoot)
{
    const std::vector<const ElementDescriptor *> &all = TovraPanelDescriptors();
    // Stops the test on a wrong size, so front() is not called on an empty list.
    ASSERT_EQ(all.size(), 37u);
    EXPECT_EQ(all.front(), &TXMLTovraPanelType::Descriptor());
    QStringList classes;
    for (const ElementDescriptor *descriptor : all)
        classes << descriptor->ClassName;
    // removeDuplicates() returns how many entries it took out, so 0 means that every class name
    // was unique. It changes the list, but in that case nothing is lost for the two checks below.
    EXPECT_EQ(classes.removeDuplicates(), 0);
    EXPECT_EQ(classes.count("TXMLEventsType"), 1);
    EXPECT_TRUE(classes.contains("TXMLModuleType"));
    // Events is one class under seven parents.
    for (const ElementDescriptor *parent :
         {&TXMLZoneType::Descriptor(), &TXMLNACZoneType::Descriptor(), &TXMLOffPremisesDefaultType::Descriptor(),
          &TXMLSystemEventType::Descriptor(), &TXMLCorrelationType::Descriptor(), &TXMLDetectorType::Descriptor(),
          &TXMLModuleType::Descriptor()})
        EXPECT_EQ(&parent->Find("Events")->Child(), &TXMLEventsType::Descriptor()) << parent->ClassName;
}

TEST(TovraPanelDescriptors, AccessorOrderWhereChildrenInterleave)
{
    const QStringList root = MemberNames(TXMLTovraPanelType::Descriptor());
    // 55 attributes and 17 children. The positions below are zero-based and count both kinds.
    ASSERT_EQ(root.size(), 72);
    EXPECT_EQ(root.indexOf("Voltage"), 52);
    EXPECT_EQ(root.indexOf("Contact"), 53);
    EXPECT_EQ(root.indexOf("Devices"), 69);
    // mid(70) runs to the end, so this also states that two attributes follow the last child and
    // nothing comes after them.
    EXPECT_EQ(root.mid(70), (QStringList{"QORVDBVersion", "InSuiteAutoSignalSilenceTimer"}));

    const QStringList detector = MemberNames(TXMLDetectorType::Descriptor());
    // Four names from position 73 make 77 members: the 76 attributes and the child Events, which
    // stands between BytePool and Operation.
    EXPECT_EQ(detector.mid(73), (QStringList{"BytePool", "Events", "Operation", "AltOperation"}));
    EXPECT_EQ(detector.indexOf("level"), 46);

    const QStringList module = MemberNames(TXMLModuleType::Descriptor());
    // Positions 30 to 33. In a module AltOperation comes before Operation, the reverse of the
    // detector's order.
    EXPECT_EQ(module.mid(30, 4), (QStringList{"AltInput3Type", "AltOperation", "Operation", "Input3Type"}));
    EXPECT_EQ(module.mid(68), (QStringList{"BytePool", "Events"}));
    // These names belong to the detector table and must not turn up in the module table, although
    // the two share many others.
    for (const char *headOnly :
         {"Sensitivity", "AltSensitivity", "PreAlarm", "AltPreAlarm", "BaseType", "FollowOption", "Latched"}) {
        EXPECT_TRUE(detector.contains(headOnly));
        EXPECT_FALSE(module.contains(headOnly)) << headOnly;
    }

    // Events stands before BytePool here and in the zone, but after it in the detector and the
    // module, so the order cannot be copied from one class to another.
    EXPECT_EQ(MemberNames(TXMLSystemEventType::Descriptor()).mid(9),
              (QStringList{"Events", "BytePool", "UserKey", "UserKeyFunction"}));
    EXPECT_EQ(MemberNames(TXMLZoneType::Descriptor()).mid(17), (QStringList{"Events", "BytePool"}));
    EXPECT_EQ(MemberNames(TXMLCorrelationType::Descriptor()).mid(5), (QStringList{"Events", "ResetOption"}));
    // Compared whole, so a missing, added or moved member shows at once.
    EXPECT_EQ(MemberNames(TXMLLoopType::Descriptor()),
              (QStringList{"Num", "Mapping", "LoopClass", "FastGroupRange", "Detectors", "Modules"}));
    EXPECT_EQ(MemberNames(TXMLEventType::Descriptor()),
              (QStringList{"Name", "LCD", "Printer", "IPAccount", "Account", "CID"}));
}

TEST(TovraPanelDescriptors, SwingerShutdownKeepsBothSpellings)
{
    // Find() tells upper from lower case and returns null when nothing matches. The dialer writes
    // "down" and the off-premises default "Down"; making them alike would change the attribute
    // name looked up in one of the two.
    EXPECT_NE(TXMLDialerType::Descriptor().Find("SwingerShutdown"), nullptr);
    EXPECT_EQ(TXMLDialerType::Descriptor().Find("SwingerShutDown"), nullptr);
    EXPECT_NE(TXMLOffPremisesDefaultType::Descriptor().Find("SwingerShutDown"), nullptr);
    EXPECT_EQ(TXMLOffPremisesDefaultType::Descriptor().Find("SwingerShutdown"), nullptr);
}

TEST(TovraPanelDescriptors, GettersWithRulesOfTheirOwn)
{
    // One row per getter worth naming. The same attribute may follow different rules in different
    // classes: CorrelationIN2 is Substitute with "0" in a detector and a plain Value in a module,
    // and BytePool is NullSafe in some classes and Text in others.
    const struct
    {
        const ElementDescriptor &descriptor;
        const char *attribute;
        GetterKind kind;
        // Null where the getter kind has no default text to go with it.
        const char *defaultText;
    } rules[] = {
        {TXMLTovraPanelType::Descriptor(), "QORVDBVersion", GetterKind::DefaultOnRead, "1"},
        {TXMLTovraPanelType::Descriptor(), "BytePool", GetterKind::NullSafe, nullptr},
        {TXMLTovraPanelType::Descriptor(), "Password", GetterKind::Value, nullptr},
        {TXMLTovraPanelType::Descriptor(), "OldPassword", GetterKind::Text, nullptr},
        {TXMLZoneType::Descriptor(), "CorrelationIN1", GetterKind::LeadingZero, nullptr},
        {TXMLZoneType::Descriptor(), "CorrelationOUT", GetterKind::LeadingZero, nullptr},
        {TXMLZoneType::Descriptor(), "BytePool", GetterKind::NullSafe, nullptr},
        {TXMLNACZoneType::Descriptor(), "CorrelationIN1", GetterKind::Value, nullptr},
        {TXMLNACZoneType::Descriptor(), "BytePool", GetterKind::Text, nullptr},
        {TXMLDialerType::Descriptor(), "BytePool", GetterKind::NullSafe, nullptr},
        {TXMLOffPremisesDefaultType::Descriptor(), "BytePool", GetterKind::NullSafe, nullptr},
        {TXMLIPDialerType::Descriptor(), "BytePool", GetterKind::Text, nullptr},
        {TXMLPrinterType::Descriptor(), "BytePool", GetterKind::Text, nullptr},
        {TXMLSystemEventType::Descriptor(), "UserKey", GetterKind::DefaultOnEmpty, "0"},
        {TXMLSystemEventType::Descriptor(), "UserKeyFunction", GetterKind::DefaultOnEmpty, "17"},
        {TXMLSystemEventType::Descriptor(), "BytePool", GetterKind::NullSafe, nullptr},
        {TXMLAnnunciatorType::Descriptor(), "BytePool", GetterKind::Text, nullptr},
        {TXMLDetectorType::Descriptor(), "CorrelationIN2", GetterKind::Substitute, "0"},
        {TXMLDetectorType::Descriptor(), "FollowOption", GetterKind::DefaultOnRead, "Follow_Head"},
        {TXMLDetectorType::Descriptor(), "Latched", GetterKind::DefaultOnRead, "No"},
        {TXMLDetectorType::Descriptor(), "BytePool", GetterKind::NullSafe, nullptr},
        {TXMLModuleType::Descriptor(), "CorrelationIN2", GetterKind::Value, nullptr},
        {TXMLModuleType::Descriptor(), "BytePool", GetterKind::NullSafe, nullptr},
    };
    for (const auto &rule : rules) {
        const MemberDescriptor *member = rule.descriptor.Find(rule.attribute);
        // Stops the test before the pointer is used, and names the attribute that was not found.
        ASSERT_NE(member, nullptr) << rule.descriptor.ClassName << "." << rule.attribute;
        EXPECT_EQ(member->Getter, rule.kind) << rule.descriptor.ClassName << "." << rule.attribute;
        // EXPECT_STREQ compares the characters and accepts null: two nulls are equal, and a null
        // never equals a text.
        EXPECT_STREQ(member->Default, rule.defaultText) << rule.descriptor.ClassName << "." << rule.attribute;
    }

    // No other getter of the document has a rule of its own.
    int own = 0;
    for (const ElementDescriptor *descriptor : TovraPanelDescriptors()) {
        // Children are passed over, and each attribute whose getter is neither Text nor Value adds
        // 1.
        for (const MemberDescriptor &member : descriptor->Members)
            own += member.Kind == MemberKind::Attribute && member.Getter != GetterKind::Text &&
                   member.Getter != GetterKind::Value;
    }
    // The sum is 18, of which the table above names 15; the three others are covered by this count
    // alone. A getter that gains or loses a special rule changes the total even if no row mentions
    // it.
    EXPECT_EQ(own, 2 + 4 + 2 + 3 + 6 + 1);
}

} // namespace
} // namespace qorv::ITovraPanel
