// The rows of a new addressable panel document: counts and the values of the tables, and that every
// element of the text carries exactly the attributes its binding declares.
#include "documents/DefaultTovraPanel.h"
#include "documents/ITovraPanel.h"
#include "QStringPrinter.h"

#include <QSet>
#include <gtest/gtest.h>

#include <functional>

namespace qorv::ITovraPanel {
namespace {

// Gives every test a freshly built panel, parsed from the default text, and turns notification
// rows into short strings, so that a whole table can be compared in one expectation.
class NewPanelRows : public testing::Test
{
protected:
    // The test framework makes a new fixture object for each test, so defaults that a getter
    // writes into this document cannot reach another test.
    IXMLTovraPanel Root =
        LoadDocumentFromText<IXMLTovraPanel>(BuildDefaultTovraPanelXml("Main", "RuvoA"), RootName);

    // One notification row as "Name LCD Printer Account IPAccount CID".
    static QString Row(const TXMLEventType &event)
    {
        // The fields are joined in a fixed order with one blank between them. An empty field still
        // keeps its place and shows as two blanks in a row.
        return QStringList{event.Name(), event.LCD(), event.Printer(), event.Account(), event.IPAccount(), event.CID()}
            .join(' ');
    }
    // Keeps the order of the document, so a comparison with an expected list checks the number of
    // rows and their order along with their values.
    static QStringList Rows(const TXMLEventsType &events)
    {
        QStringList rows;
        for (int i = 0; i < events.Count(); ++i)
            rows << Row(events.item(i));
        return rows;
    }
};

TEST_F(NewPanelRows, Counts)
{
    const TXMLLoopsType loops = Root.Devices().Loops();
    const struct
    {
        // The name serves only to tell in a failure message which list is wrong; it is not looked
        // up in the document.
        const char *list;
        int count;
    } counts[] = {
        {"Zones", Root.Zones().Count()},
        {"NACZones", Root.NACZones().Count()},
        {"Accounts", Root.Dialer().Accounts().Count()},
        {"IPSettings", Root.IPSettings().Count()},
        {"OffPremisesDefault events", Root.OffPremisesDefault().Events().Count()},
        {"SystemEvents", Root.SystemEvents().Count()},
        {"Annunciators", Root.Annunciators().Count()},
        {"Correlations", Root.Correlations().Count()},
        {"UserKeys", Root.UserKeys().Count()},
        {"Loops", loops.Count()},
        {"Loop 1 detectors and modules", loops.item(0).Detectors().Count() + loops.item(0).Modules().Count()},
        {"Loop 2 detectors and modules", loops.item(1).Detectors().Count() + loops.item(1).Modules().Count()},
    };
    // Matched with the table above by position: the sixth number, 87, belongs to the sixth entry,
    // SystemEvents. The loop runs over the size of the other table, so a new entry there needs a
    // number here too, or the loop reads past the end.
    const int expected[] = {0, 4, 2, 8, 9, 87, 8, 0, 2, 2, 0, 0};
    for (std::size_t i = 0; i < std::size(counts); ++i)
        EXPECT_EQ(counts[i].count, expected[i]) << counts[i].list;
}

TEST_F(NewPanelRows, NotificationCircuits)
{
    // One line per circuit, in the order Disable, Test, Trouble. The numbers jump from 522 to 526
    // between the second and the third circuit, so they cannot be worked out from n.
    const char *const cids[4][3] = {{"521", "600", "321"}, {"522", "600", "322"}, {"526", "600", "326"},
                                    {"527", "600", "327"}};
    for (int n = 0; n < 4; ++n) {
        const TXMLNACZoneType nac = Root.NACZones().item(n);
        // The zero is a fixed prefix and not a field width: n = 3 gives "04", but this would be
        // wrong from the tenth circuit on.
        EXPECT_EQ(nac.Number(), QStringLiteral("0%1").arg(n + 1));
        EXPECT_EQ(nac.MessageLine1(), QStringLiteral("NAC %1").arg(n + 1));
        EXPECT_EQ(nac.NACType(), "Corvane_Audible_Visible_Silence");
        EXPECT_EQ(nac.Silenceable(), "yes");
        EXPECT_EQ(nac.CMS_Trouble_Reporting(), "Account_1");
        EXPECT_EQ(nac.BytePool(), QString(96, '0'));
        // For n = 2 the last row is expected to be "Trouble Yes Yes Account_1 255 326".
        EXPECT_EQ(Rows(nac.Events()), (QStringList{QStringLiteral("Disable Yes Yes Account_1 255 %1").arg(cids[n][0]),
                                                   QStringLiteral("Test Yes Yes Account_1 255 %1").arg(cids[n][1]),
                                                   QStringLiteral("Trouble Yes Yes Account_1 255 %1").arg(cids[n][2])}));
    }
}

TEST_F(NewPanelRows, DialerAccountsAndIPSettings)
{
    const TXMLDialerType dialer = Root.Dialer();
    EXPECT_EQ(dialer.Mode(), "Dual_Line");
    EXPECT_EQ(dialer.AC_Fail_Delay(), "6_hours");
    EXPECT_EQ(dialer.SwingerShutdown(), "0");
    EXPECT_EQ(dialer.BytePool(), QString(48, '0'));
    EXPECT_EQ(dialer.Accounts().item(0).Number(), "01");
    EXPECT_EQ(dialer.Accounts().item(1).Number(), "02");
    EXPECT_EQ(dialer.Accounts().item(1).AccountRestoration(), "yes");

    // The first port, 9999, does not follow the row of 2222 to 8888 that the other seven form.
    const char *const ports[] = {"9999", "2222", "3333", "4444", "5555", "6666", "7777", "8888"};
    for (int n = 0; n < 8; ++n) {
        const TXMLIPSettingType setting = Root.IPSettings().item(n);
        EXPECT_EQ(setting.IPAccount().TCPIPPort(), ports[n]);
        EXPECT_EQ(setting.IPAccount().IP(), "192.168.1.254");
        EXPECT_EQ(setting.IPDialer().ReceiverType(), "Inactive");
        EXPECT_EQ(setting.IPDialer().BytePool(), QString(32, '0'));
    }
    // A new document leaves Enabled out. The walk over the bindings at the end of these tests
    // takes that name off its expected set for the same reason.
    EXPECT_FALSE(Root.IPSettings().item(0).IPAccount().HasAttribute("Enabled"));

    // The nine rows have to come in this order. Monitor is the one row without an account, with
    // None and 0 where the others have Account_1 and 255.
    EXPECT_EQ(Rows(Root.OffPremisesDefault().Events()),
              (QStringList{"Alarm Yes Yes Account_1 255 110", "Alarm_Verify Yes Yes Account_1 255 118",
                           "Disable Yes Yes Account_1 255 570", "Maintenance_Alert Yes Yes Account_1 255 393",
                           "Monitor Yes Yes None 0 570", "Pre_Alarm Yes Yes Account_1 255 118",
                           "Supervisory Yes Yes Account_1 255 570", "Test Yes Yes Account_1 255 614",
                           "Trouble Yes Yes Account_1 255 373"}));
    EXPECT_EQ(Root.OffPremisesDefault().SwingerShutDown(), "0");
    EXPECT_EQ(Root.ComPort().Baud(), "115200");
    EXPECT_EQ(Root.Receiver().TCPPort(), "2505");
    EXPECT_EQ(Root.Printer().PrinterType(), "Unsupervised");
}

TEST_F(NewPanelRows, SystemEventIdsRunInTheTableOrder)
{
    // The expected ids are built from ranges, one per group: 20 for the two loops, then 28, 2, 7,
    // 17, 5 and 8, which makes 87.
    QList<int> expected;
    // Ten ids for each loop, 1001 to 1010 and 2001 to 2010.
    for (int first : {1001, 2001})
        for (int id = first; id <= first + 9; ++id)
            expected << id;
    for (int id = 3001; id <= 3028; ++id)
        expected << id;
    expected << 4001 << 4002;
    for (int id = 5001; id <= 5007; ++id)
        expected << id;
    for (int id = 6001; id <= 6017; ++id)
        expected << id;
    expected << 7001 << 7002 << 7003 << 7004 << 8001;
    for (int id = 9001; id <= 9008; ++id)
        expected << id;
    // Checks the list built above before it is used, so that a slip in one of the ranges is not
    // taken for a fault in the document.
    ASSERT_EQ(expected.size(), 87);

    const TXMLSystemEventsType events = Root.SystemEvents();
    QList<int> ids;
    // An id that is not a number turns into 0 here, which is not in the expected list, so the
    // comparison fails on it.
    for (int i = 0; i < events.Count(); ++i)
        ids << events.item(i).ID().toInt();
    EXPECT_EQ(ids, expected);
    // The data-version upgrade inserts "Outputs Are Latched" after the first 47 rows.
    EXPECT_EQ(events.item(47).Name(), "Outputs Are Latched");
}

TEST_F(NewPanelRows, SystemEventRows)
{
    // A sample from the groups of the table. The list in rows is complete for its event, so a row
    // too many fails as well as a row missing.
    const struct
    {
        int id;
        const char *name;
        const char *description;
        QStringList rows;
    } spots[] = {
        {1001, "Loop 1 Initializing", "Loop 1 Initializing", {"Active Yes Yes None 0 000"}},
        {2004, "Loop 2 Interface Card Fault", "Loop 2 Card Fault",
         {"Disable Yes Yes None 0 500", "Trouble Yes Yes Account_1 255 333"}},
        {2006, "Loop 2 Unconfigured Trouble", "Loop 2 Uncfgrd Trbl",
         {"Disable No No None 0 500", "Trouble No No None 0 331"}},
        {3004, "Reset Signal Silence Inhibit", "Reset/Sil Inhibit", {"Active Yes Yes None 0 000"}},
        {3026, "Common Trouble for Telco", "Common Trouble", {"Trouble No No Account_1 0 373"}},
        {3027, "Common Trouble for Network", "Common Trouble", {"Trouble No No None 255 373"}},
        {3028, "Outputs Are Latched", "Outputs Are Latched", {"Active Yes No None 0 140"}},
        {4002, "Internal panel Fault", "Internal Fault", {"Trouble Yes Yes Account_1 255 307"}},
        {5007, "Dialer Configuration Trouble", "Dialer Configuration", {"Trouble Yes Yes None 255 354"}},
        {6003, "Net Receiver 3 Communication Trouble", "Net Recvr 3 Comm Fault", {"Trouble Yes Yes Account_1 0 354"}},
        {6016, "Net Receiver 8 Configuration Trouble", "Net Recvr 8 Conf Fault",
         {"Disable Yes Yes None 0 500", "Trouble Yes Yes Account_1 0 354"}},
        {6017, "IP Gateway Trouble", "IP Gateway Trouble", {"Trouble Yes Yes Account_1 0 354"}},
        {7003, "NAC 3 Fault", "NAC 3",
         {"Disable Yes Yes Account_1 255 526", "Test Yes Yes Account_1 255 600", "Trouble Yes Yes Account_1 255 326"}},
        {8001, "Printer Fault", "Printer", {"Trouble Yes Yes Account_1 255 336"}},
        {9008, "Annunciator 8 Fault", "Annunciator 8", {"Trouble Yes Yes Account_1 255 334"}},
    };
    const TXMLSystemEventsType events = Root.SystemEvents();
    for (const auto &spot : spots) {
        // Starts as a null handle, which stands for "not found yet". The loop condition tests it,
        // so the search stops at the first row with the wanted id.
        TXMLSystemEventType event;
        for (int i = 0; i < events.Count() && event.IsNull(); ++i) {
            if (events.item(i).ID() == QString::number(spot.id))
                event = events.item(i);
        }
        // Has to come before the reads below, which need a real element. It ends the test when the
        // id is not in the table.
        ASSERT_FALSE(event.IsNull()) << spot.id;
        EXPECT_EQ(event.Name(), spot.name) << spot.id;
        EXPECT_EQ(event.Description(), spot.description) << spot.id;
        EXPECT_EQ(Rows(event.Events()), spot.rows) << spot.id;
    }

    // Every row carries the same defaults, in the order of the new text.
    const QStringList order = QStringLiteral("ID Name Description CorrelationIN1 CorrelationIN2 CorrelationOUT "
                                             "TroubleCorrelation PreAlarmCorrelation Zone UserKey UserKeyFunction BytePool")
                                  .split(' ');
    // These are assertions that stop the test, so a default that is wrong in the whole table is
    // reported once and not 87 times.
    for (int i = 0; i < events.Count(); ++i) {
        const TXMLSystemEventType event = events.item(i);
        // The names are compared before UserKey and UserKeyFunction are read. Those getters write
        // a missing attribute into the element and would hide a gap in the text.
        ASSERT_EQ(event.AttributeNames(), order) << i;
        ASSERT_EQ(event.UserKey(), "0");
        ASSERT_EQ(event.UserKeyFunction(), "17");
        ASSERT_EQ(event.CorrelationOUT(), "0");
        ASSERT_EQ(event.BytePool(), QString(96, '0'));
        // Looks at the first notification row only, and so relies on each system event having at
        // least one.
        ASSERT_EQ(event.Events().item(0).AttributeNames(),
                  QStringLiteral("Name LCD Printer Account IPAccount CID").split(' '));
    }
}

TEST_F(NewPanelRows, AnnunciatorsUserKeysAndLoops)
{
    for (int n = 0; n < 8; ++n) {
        const TXMLAnnunciatorType annunciator = Root.Annunciators().item(n);
        EXPECT_EQ(annunciator.Number(), QStringLiteral("0%1").arg(n + 1));
        EXPECT_EQ(annunciator.LabelLine1(), QStringLiteral("Annunciator %1").arg(n + 1));
        EXPECT_EQ(annunciator.AnnunciatorType(), "Off");
        EXPECT_EQ(annunciator.Expanders(), "0");
    }
    for (int n = 0; n < 2; ++n) {
        const TXMLUserKeyType key = Root.UserKeys().item(n);
        EXPECT_EQ(key.AttributeNames(),
                  QStringLiteral("Id UserKeyFunction CorrelationGroups CorrelationDevices").split(' '));
        EXPECT_EQ(key.Id(), QString::number(n + 1));
        EXPECT_EQ(key.UserKeyFunction(), "None");
    }
    // There are two user keys, at 0 and 1. Asking for index 2 throws and does not add a row,
    // unlike the accessors that append a missing child.
    EXPECT_THROW(Root.UserKeys().item(2), XmlIndexError);

    const TXMLLoopsType loops = Root.Devices().Loops();
    EXPECT_EQ(loops.item(0).Num(), "1");
    EXPECT_EQ(loops.item(1).Num(), "2");
    EXPECT_EQ(loops.item(0).FastGroupRange(), "None");
    // The two loops are not copies of each other: the first has no fast group range, the second
    // has "1To25".
    EXPECT_EQ(loops.item(1).FastGroupRange(), "1To25");
    EXPECT_EQ(loops.item(1).Mapping(), "No");
    EXPECT_EQ(loops.item(1).LoopClass(), "B");
    // The lists are there in the text, not made by the accessors.
    EXPECT_FALSE(loops.item(1).FindChild("Detectors").IsNull());
    EXPECT_FALSE(loops.item(1).FindChild("Modules").IsNull());
}

// Walks the new document with the descriptors: every element carries exactly the attributes its
// binding declares (save IPAccount's Enabled, which a new document leaves out) and only declared
// children, and every getter reads without failing.
TEST_F(NewPanelRows, EveryElementMatchesItsBinding)
{
    // Counts the visited elements. Without the total at the end, a walk that skipped a whole
    // branch would still pass.
    int elements = 0;
    // The lambda calls itself for the children, so it needs a std::function with a name it can
    // capture by reference; a lambda declared with auto could not refer to itself in this way.
    std::function<void(const XmlElement &, const ElementDescriptor &)> check =
        [&](const XmlElement &element, const ElementDescriptor &descriptor) {
            ++elements;
            QSet<QString> declared;
            QSet<QString> children;
            // Sorts the declared names into attributes and children by their kind.
            for (const MemberDescriptor &member : descriptor.Members)
                (member.Kind == MemberKind::Attribute ? declared : children) << QString::fromLatin1(member.Name);
            if (qstrcmp(descriptor.Tag, "IPAccount") == 0)
                declared.remove("Enabled");
            // Taken before any getter runs on this element, because some getters add the attribute
            // they read.
            const QStringList present = element.AttributeNames();
            EXPECT_EQ(QSet<QString>(present.begin(), present.end()), declared) << descriptor.Tag;
            // Turning the list into a set drops duplicates, so the plain size is compared as well.
            EXPECT_EQ(present.size(), declared.size()) << descriptor.Tag;

            for (const XmlElement &child : element.ChildElements()) {
                const QString name = child.NodeName();
                // The repeated rows of a list are described by ItemTag and Item, not by Members.
                // Elements that are not lists can have a null ItemTag, so it is tested before it
                // is compared.
                if (descriptor.ItemTag && name == QLatin1String(descriptor.ItemTag)) {
                    check(child, descriptor.Item());
                    continue;
                }
                const MemberDescriptor *member = descriptor.Find(name.toLatin1().constData());
                // Inside the lambda a failed assertion leaves only this call. The walk goes on
                // with the parent's next child, and the total below will then be off as well.
                ASSERT_TRUE(member && member->Kind == MemberKind::Child) << descriptor.Tag << " " << name.toStdString();
                check(child, member->Child());
            }
            // Getters are called only for attributes that are present. A declared but absent one,
            // such as Enabled, could throw although the document is as intended.
            for (const MemberDescriptor &member : descriptor.Members) {
                if (member.Kind == MemberKind::Attribute && element.HasAttribute(member.Name)) {
                    EXPECT_NO_THROW(member.Get(element, member.Name)) << descriptor.Tag << "." << member.Name;
                }
            }
        };
    check(Root, TXMLTovraPanelType::Descriptor());
    // The terms follow the order of the root's children and add up to 387. A circuit counts 5:
    // itself, its Events list and three rows. An IP setting counts 3, with its IPAccount and
    // IPDialer. The system events are one list, 87 events, 87 Events lists and 121 rows, and each
    // of the two loops counts itself, Detectors and Modules.
    EXPECT_EQ(elements, 1 + 2 + 1 + (1 + 4 * 5) + (1 + 1 + 2) + (1 + 8 * 3) + (1 + 1 + 9) + 5 +
                            (1 + 87 + 87 + 121) + (1 + 8) + 1 + (1 + 2) + (1 + 1 + 2 * 3));
}

} // namespace
} // namespace qorv::ITovraPanel
