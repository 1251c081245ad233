// Upgrading the four copies of an addressable panel document to the current data version, and
// leaving the folder as it was when that fails.
#include "documents/DefaultTovraPanel.h"
#include "documents/XmlBinding.h"
#include "panels/DataCompatibility.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <map>

namespace qorv::test {

namespace {

// One panel is these four files with the same base name. The ".DIA" text is also spelled out in
// WriteCopies, which compares against it to leave that copy out, so both places must change
// together.
const char *const Copies[] = {".XML", ".ACT", ".AMP", ".DIA"};

// Every test runs on a fixture of its own and so on an empty folder of its own, which is deleted
// with the fixture. That is why Snapshot can compare the whole folder and need not filter out
// leftovers.
class DataCompatibilityTest : public ::testing::Test
{
protected:
    QTemporaryDir Dir;
    QString Folder() const { return Dir.path() + "/"; }

    // The ASSERT ends only this helper, not the test that called it. The file is closed when it
    // goes out of scope, so the bytes are on disk before the caller goes on.
    void Write(const QString &name, const QByteArray &bytes)
    {
        QFile file(Dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    void WriteCopies(const QByteArray &bytes, bool withDiagnostics = true)
    {
        for (const char *extension : Copies)
            if (withDiagnostics || QLatin1String(extension) != QLatin1String(".DIA"))
                Write(QStringLiteral("P1") + extension, bytes);
    }
    // Maps each file name to its full contents, so comparing two snapshots shows files that were
    // added, removed, renamed or rewritten. Subfolders and hidden files are not listed.
    std::map<QString, QByteArray> Snapshot() const
    {
        std::map<QString, QByteArray> files;
        for (const QString &name : QDir(Dir.path()).entryList(QDir::Files)) {
            QFile file(Dir.filePath(name));
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            files[name] = file.readAll();
        }
        return files;
    }
    ITovraPanel::IXMLTovraPanel Load(const QString &name) const
    {
        return ITovraPanel::LoadTovraPanel(Dir.filePath(name));
    }

    // A new document at Version; version 1 also without the collections that version 2 brought.
    static QByteArray Document(const char *Version, const QString &Model = QStringLiteral("TarnD"),
                               const std::function<void(const XmlElement &)> &Edit = {})
    {
        // The default panel is parsed from its text, stamped with the version and only then handed
        // to Edit, so an edit sees the stamped document and has the last word. The result is text
        // again, which lets WriteCopies store identical bytes in each copy.
        auto root = LoadDocumentFromText<ITovraPanel::IXMLTovraPanel>(
            ITovraPanel::BuildDefaultTovraPanelXml(QStringLiteral("P1"), Model), "TovraPanel");
        root.AddAttribute("QORVDBVersion", Version);
        if (Edit)
            Edit(root);
        return root.OwnerDocument()->SaveToText();
    }
};

// The first item named Item of Parent's Collection child.
XmlElement First(const XmlElement &Parent, const char *Collection, int Index = 0)
{
    // Index counts the child elements from 0 in document order, and the element must exist.
    return Parent.FindChild(Collection).ChildElements().at(Index);
}

TEST_F(DataCompatibilityTest, ACurrentDocumentIsLeftAlone)
{
    // "5" is the current version. Comparing the whole folder also shows that no backup or extra
    // file was created.
    WriteCopies(Document("5"));
    const auto before = Snapshot();
    UpgradePanelData(Folder(), "P1");
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(DataCompatibilityTest, VersionOneBecomesCurrent)
{
    WriteCopies(Document("1", "LornA", [](const XmlElement &root) {
        root.AddAttribute("UserKey1Enabled", "Yes");
        root.AddAttribute("UserKey2Enabled", "Yes");
        // Both collections are emptied, so the user keys and the eight IP settings checked below
        // must come from the upgrade. The list of children is fetched once, before the first
        // deletion.
        for (const char *collection : {"UserKeys", "IPSettings"})
            for (const XmlElement &item : root.FindChild(collection).ChildElements())
                root.FindChild(collection).DeleteChild(item);
        const XmlElement zones = root.FindChild("Zones");
        zones.AppendElement("Zone").AddAttribute("ActiveCorrelation", "300");
        // This zone has no ActiveCorrelation; its correlation has to be derived from UserKey and
        // UserKeyFunction.
        const XmlElement keyed = zones.AppendElement("Zone");
        keyed.AddAttribute("UserKey", "3");
        keyed.AddAttribute("UserKeyFunction", "1");
        First(root, "NACZones", 0).AddAttribute("ActiveCorrelation", "300");
        const XmlElement loop = First(root.FindChild("Devices"), "Loops", 0);
        const XmlElement detector = loop.FindChild("Detectors").AppendElement("Detector");
        for (const auto &[name, value] : std::initializer_list<std::pair<const char *, const char *>>{
                 {"Address", "5"}, {"ParentAddress", "0"}, {"ChildAddress", "0"}, {"BaseType", "Relay"},
                 {"FollowLocalAlarm", "Yes"}, {"FollowVerification", "Yes"}, {"UserKey", "1"},
                 {"UserKeyFunction", "7"}})
            detector.AddAttribute(name, value);
    }));
    UpgradePanelData(Folder(), "P1");

    for (const char *extension : Copies)
        EXPECT_EQ(Load(QStringLiteral("P1") + extension).AttributeValue("QORVDBVersion"), "5") << extension;
    const auto root = Load("P1.XML");
    // The old number is decimal and the new one hexadecimal: 300 = 1*256 + 2*16 + 12, which is
    // 12C.
    EXPECT_EQ(First(root, "Zones", 0).AttributeValue("CorrelationIN1"), "12C");
    // The same 300 in a NAC zone belongs on the output side, and the first input stays "0".
    const XmlElement nac = First(root, "NACZones", 0);
    EXPECT_EQ(nac.AttributeValue("CorrelationOUT"), "12C");
    EXPECT_EQ(nac.AttributeValue("CorrelationIN1"), "0");
    const XmlElement keyed = First(root, "Zones", 1);
    // Bit 32 is 100000000 and bit 34 is 400000000 in hexadecimal, together 500000000. The value
    // needs more than 32 bits, so a 32-bit mask anywhere in the step would lose it.
    EXPECT_EQ(keyed.AttributeValue("CorrelationIN1"), "500000000"); // bits 32 and 34
    EXPECT_EQ(keyed.AttributeValue("UserKeyFunction"), "35");
    // An ASSERT, because the next lines index into the collection.
    ASSERT_EQ(root.UserKeys().Count(), 2);
    EXPECT_EQ(root.UserKeys().item(0).AttributeValue("UserKeyFunction"), "Activate");
    EXPECT_EQ(root.UserKeys().item(1).AttributeValue("UserKeyFunction"), "Disable");
    EXPECT_EQ(root.AttributeValue("UserKey1Enabled"), "Yes");

    const XmlElement detector = root.Devices().Loops().item(0).Detectors().item(0);
    EXPECT_EQ(detector.AttributeValue("UserKey"), "0");
    EXPECT_EQ(detector.AttributeValue("UserKeyFunction"), "17");
    // The two separate "Yes" flags are merged into one option, and the old attribute has to go.
    EXPECT_EQ(detector.AttributeValue("FollowOption"), "Follow_Alarm_Verify");
    EXPECT_FALSE(detector.HasAttribute("FollowLocalAlarm"));
    // With ParentAddress "0" the start address is the detector's own address, 5. The module in the
    // version 2 test has a parent and takes the parent's address instead.
    EXPECT_EQ(detector.AttributeValue("StartAddress"), "5");
    const auto rows = detector.FindChild("Events").ChildElements();
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.last().AttributeValue("Name"), "Active3");

    const auto settings = root.IPSettings();
    ASSERT_EQ(settings.Count(), 8);
    // Port texts are one digit repeated four times: k = 2 gives "2222" at index 0, and k = 9 gives
    // "9999" at index 7.
    for (int k = 2; k <= 9; ++k)
        EXPECT_EQ(settings.item(k - 2).IPAccount().AttributeValue("TCPIPPort"), QString(4, QChar('0' + k)));
    EXPECT_EQ(root.Correlations().Count(), 199);

    // The upgrade from version 1 leaves a P1.EXT behind but none of its backups.
    EXPECT_TRUE(QFile::exists(Dir.filePath("P1.EXT")));
    EXPECT_TRUE(QDir(Dir.path()).entryList({"*.BAK"}, QDir::Files).isEmpty());
}

TEST_F(DataCompatibilityTest, VersionTwoMovesTheIPDialerIntoTheSettings)
{
    WriteCopies(Document("2", "TarnD", [](const XmlElement &root) {
        // With the settings emptied, the first one can only get its values from the old IPDialer
        // element added below.
        const XmlElement settings = root.FindChild("IPSettings");
        for (const XmlElement &item : settings.ChildElements())
            settings.DeleteChild(item);
        const XmlElement dialer = root.AppendElement("IPDialer");
        dialer.AddAttribute("ReceiverType", "Active");
        dialer.AddAttribute("HelloTime", "30");
        const XmlElement account = dialer.AppendElement("IPAccounts").AppendElement("IPAccount");
        account.AddAttribute("IP", "10.0.0.7");
        account.AddAttribute("TCPIPPort", "5000");
        const XmlElement loop = First(root.FindChild("Devices"), "Loops", 0);
        const XmlElement module = loop.FindChild("Modules").AppendElement("Module");
        for (const auto &[name, value] : std::initializer_list<std::pair<const char *, const char *>>{
                 {"Address", "13"}, {"ParentAddress", "12"}, {"ChildAddress", "0"}, {"NumberAddresses", "2"}})
            module.AddAttribute(name, value);
        // An old event row: "None" has to become account "0", and the Act42 and Res42 attributes
        // have to disappear.
        const XmlElement row = module.AppendElement("Events").AppendElement("Event");
        row.AddAttribute("Name", "Active");
        row.AddAttribute("IPAccount", "None");
        row.AddAttribute("Act42", "1");
        row.AddAttribute("Res42", "1");
    }));
    UpgradePanelData(Folder(), "P1");

    const auto root = Load("P1.XML");
    EXPECT_EQ(root.AttributeValue("QORVDBVersion"), "5");
    EXPECT_TRUE(root.FindChild("IPDialer").IsNull());
    const auto settings = root.IPSettings();
    ASSERT_EQ(settings.Count(), 8);
    EXPECT_EQ(settings.item(0).IPDialer().AttributeValue("ReceiverType"), "Active");
    EXPECT_EQ(settings.item(0).IPDialer().AttributeValue("HelloTime"), "30");
    EXPECT_EQ(settings.item(0).IPAccount().AttributeValue("IP"), "10.0.0.7");
    EXPECT_EQ(settings.item(0).IPAccount().AttributeValue("TCPIPPort"), "5000");
    // The migrated account takes index 0 with its own port 5000, so the default ports start one
    // place later than in the version 1 test: "2222" is at index 1 and "8888" at index 7.
    EXPECT_EQ(settings.item(1).IPAccount().AttributeValue("TCPIPPort"), "2222");
    EXPECT_EQ(settings.item(7).IPAccount().AttributeValue("TCPIPPort"), "8888");
    EXPECT_EQ(settings.item(7).IPDialer().AttributeValue("ReceiverType"), "Inactive");

    const XmlElement module = root.Devices().Loops().item(0).Modules().item(0);
    // Address 13 has parent 12, so the start address is 12.
    EXPECT_EQ(module.AttributeValue("StartAddress"), "12");
    const auto rows = module.FindChild("Events").ChildElements();
    // One row went in; the upgrade adds Active3 after it.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].AttributeValue("IPAccount"), "0");
    EXPECT_FALSE(rows[0].HasAttribute("Act42"));
    EXPECT_FALSE(rows[0].HasAttribute("Res42"));
    EXPECT_EQ(rows[1].AttributeValue("Name"), "Active3");
    EXPECT_EQ(rows[1].AttributeValue("Account"), "None");

    const auto events = root.SystemEvents();
    EXPECT_EQ(events.item(57).AttributeValue("Name"), "Net Receiver 1 Communication Trouble");
    // The IDs run on with the index: 58 + 5944 = 6002, 65 + 5944 = 6009 and 73 + 5944 = 6017. A
    // row missing or doubled between these would shift the later ones.
    EXPECT_EQ(events.item(58).AttributeValue("ID"), "6002");
    EXPECT_EQ(events.item(65).AttributeValue("ID"), "6009");
    EXPECT_EQ(events.item(66).AttributeValue("Description"), "Net Recvr 2 Conf Fault");
    EXPECT_EQ(events.item(73).AttributeValue("ID"), "6017");
}

TEST_F(DataCompatibilityTest, VersionThreeTakesTheLastStepOnly)
{
    WriteCopies(Document("3"));
    UpgradePanelData(Folder(), "P1");
    // Reads the .DIA copy rather than the .XML one, so an upgrade that only rewrote the main file
    // would fail here.
    const auto root = Load("P1.DIA");
    EXPECT_EQ(root.AttributeValue("QORVDBVersion"), "5");
    EXPECT_EQ(root.IPSettings().Count(), 8);
    // Unlike the upgrade from version 1, this one creates no P1.EXT.
    EXPECT_FALSE(QFile::exists(Dir.filePath("P1.EXT")));
}

TEST_F(DataCompatibilityTest, AFailedUpgradeLeavesTheFolderAsItWas)
{
    // Leaving out P1.DIA is what makes the upgrade fail. The files written next are bystanders: a
    // cleanup by "*.BAK" would delete notes.BAK and the backup of P2, and one by "P1*" would hit
    // P10.XML.
    WriteCopies(Document("1"), false);
    Write("notes.BAK", "mine");
    Write("P2.XML", Document("1"));
    Write("P2.XML.BAK", "another panel's backup");
    Write("P10.XML", "a panel whose name starts alike");
    const auto before = Snapshot();
    EXPECT_ANY_THROW(UpgradePanelData(Folder(), "P1"));
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(DataCompatibilityTest, AMissingPanelThrowsAndAVersionThatIsNoNumberToo)
{
    // The folder is still empty here, so the panel does not exist at all. The second half gives it
    // all four copies, but with a version that cannot be read as a number.
    EXPECT_ANY_THROW(UpgradePanelData(Folder(), "P1"));
    WriteCopies(Document("x"));
    const auto before = Snapshot();
    EXPECT_ANY_THROW(UpgradePanelData(Folder(), "P1"));
    EXPECT_EQ(Snapshot(), before);
}

} // namespace

} // namespace qorv::test
