// The new addressable panel document: its text, root and children, passwords and names, and the
// loader on files.
#include "documents/DefaultTovraPanel.h"
#include "documents/ITovraPanel.h"
#include "QStringPrinter.h"
#include "FailureOf.h"
#include "foundation/UsFormat.h"
#include "foundation/IniFile.h"
#include "foundation/Now.h"
#include "foundation/RegIniObj.h"
#include "foundation/StringCipher.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qorv::ITovraPanel {
namespace {

// Builds the default text and parses it in memory, with no file involved. Each call makes a new
// document with its own creation time and newly enciphered passwords, so two results are not equal
// as a whole.
IXMLTovraPanel NewPanel(const QString &name = QStringLiteral("Main"), const QString &model = QStringLiteral("RuvoA"))
{
    return LoadDocumentFromText<IXMLTovraPanel>(BuildDefaultTovraPanelXml(name, model), RootName);
}

// Lists the direct children in document order, with a tag that occurs twice listed twice, so one
// comparison covers order, gaps and extra elements.
QStringList ChildNames(const XmlElement &element)
{
    QStringList names;
    for (const XmlElement &child : element.ChildElements())
        names << child.NodeName();
    return names;
}

TEST(NewTovraPanel, RootHasTheAttributesInTextOrderAndTheChildrenInOrder)
{
    const IXMLTovraPanel root = NewPanel();
    // The literal is cut into pieces that the compiler joins, so each piece but the last must end
    // in a blank. Without it two names would run together, and a second blank would add an empty
    // name.
    const QStringList textOrder = QStringLiteral(
        "PanelName Model Version StartDate LastModified Date Password OldPassword MarketPlace Language "
        "ACFailDelay ZoneResound ResetInhibit AutoSignalSilence AuxPowerReset DayStart NightStart "
        "EventNotification NumberOfLoop BannerLine1 BannerLine2 Connection Level1Password Level2Password "
        "AnnunciatorPassword AnnunciatorClass PositiveAlarm DaylightSavings PanelFirmwareVersion "
        "DatabaseVersion DSTAdjustment DSTStartMonth DSTEndMonth DSTStartWeek DSTEndWeek DSTStartDay DSTEndDay "
        "DSTStartHour DSTEndHour RefreshRate IP Gateway SubNetMask UnattendedDownload DateFormat UserKey1Type "
        "UserKey2Type AuxReset UserKey1Enabled UserKey2Enabled PanelLockRemoteRead Voltage BytePool "
        "QORVDBVersion InSuiteAutoSignalSilenceTimer").split(' ');
    // Tests the table itself first, so a slip in the long literal shows up as a wrong count and
    // not as a fault in the document.
    ASSERT_EQ(textOrder.size(), 55);
    EXPECT_EQ(root.AttributeNames(), textOrder);
    EXPECT_EQ(ChildNames(root), QStringLiteral("Contact Comment Zones NACZones Dialer IPSettings OffPremisesDefault "
                                               "Modem TCPIP ComPort Receiver Printer SystemEvents Annunciators "
                                               "Correlations UserKeys Devices")
                                    .split(' '));
}

TEST(NewTovraPanel, RootValues)
{
    const IXMLTovraPanel root = NewPanel();
    // Holds 47 of the 55 attributes. The other eight, three dates and five passwords, change from
    // build to build and have tests of their own.
    const struct
    {
        const char *attribute;
        const char *value;
    } values[] = {
        {"PanelName", "Main"}, {"Model", "RuvoA"}, {"Version", "1.0.0"}, {"MarketPlace", "US"},
        {"Language", "EN_US"}, {"ACFailDelay", "3_Hours"}, {"ZoneResound", "Yes"}, {"ResetInhibit", "Off"},
        {"AutoSignalSilence", "off"}, {"AuxPowerReset", "On"}, {"DayStart", "06:00"}, {"NightStart", "18:00"},
        {"EventNotification", "Device"}, {"NumberOfLoop", "1"}, {"BannerLine1", ""}, {"BannerLine2", ""},
        {"PanelFirmwareVersion", "1.0.0"}, {"DatabaseVersion", "1.0.0"}, {"Connection", "ComPort"},
        {"AnnunciatorClass", "B"}, {"PositiveAlarm", "Yes"}, {"DaylightSavings", "No"}, {"DSTAdjustment", "60"},
        {"DSTStartMonth", "March"}, {"DSTEndMonth", "November"}, {"DSTStartWeek", "Second"},
        {"DSTEndWeek", "First"}, {"DSTStartDay", "Sunday"}, {"DSTEndDay", "Sunday"}, {"DSTStartHour", "2"},
        {"DSTEndHour", "2"}, {"RefreshRate", "3"}, {"IP", "192.168.1.3"}, {"Gateway", "0.0.0.0"},
        {"SubNetMask", "255.255.255.0"}, {"UnattendedDownload", "No"}, {"DateFormat", "MM/DD/YY"},
        {"UserKey1Type", "Devices"}, {"UserKey2Type", "Devices"}, {"AuxReset", "Yes"}, {"UserKey1Enabled", "No"},
        {"UserKey2Enabled", "No"}, {"BytePool", "000000000000000000000000000000000000000000000000"},
        {"PanelLockRemoteRead", "No"}, {"Voltage", "120"}, {"QORVDBVersion", "5"},
        {"InSuiteAutoSignalSilenceTimer", "10"},
    };
    // Compares the stored text and not what the getters return, so a default put in by a getter
    // cannot stand in for a value that the new text lacks.
    for (const auto &v : values)
        EXPECT_EQ(root.AttributeValue(v.attribute), v.value) << v.attribute;

    const TXMLContactType contact = root.Contact();
    EXPECT_EQ(contact.AttributeNames(),
              QStringLiteral("Name CompanyName Address1 Address2 City State PostalCode Country Phone FAX Email").split(' '));
    EXPECT_EQ(contact.Country(), "US");
    EXPECT_EQ(contact.Name(), "");
    EXPECT_EQ(root.Comment().Comment(), "Panel Comment");
}

TEST(NewTovraPanel, TheThreeDatesAreOneCreationTime)
{
    // The time is stored as a count of days in text form, where one second is only about
    // 0.0000116. A second of room on both sides keeps rounding from moving the result outside the
    // two readings.
    const QDateTime before = CurrentDateTime().addSecs(-1);
    const IXMLTovraPanel root = NewPanel();
    const QDateTime after = CurrentDateTime().addSecs(1);

    EXPECT_EQ(root.StartDate(), root.LastModified());
    EXPECT_EQ(root.StartDate(), root.Date());
    EXPECT_FALSE(root.StartDate().contains(','));
    bool ok = false;
    const QDateTime created = DayCountToDateTime(root.StartDate().toDouble(&ok));
    // When the conversion fails the number is 0 and the date made from it means nothing, so the
    // test stops here before comparing.
    ASSERT_TRUE(ok) << root.StartDate().toStdString();
    EXPECT_GE(created, before);
    EXPECT_LE(created, after);
}

TEST(NewTovraPanel, PasswordsDecipherToTheBuiltInOnesAndAreEncipheredOneByOne)
{
    const IXMLTovraPanel root = NewPanel();
    // The passwords are compared after deciphering, because the cipher text differs with each
    // build. This test installs no settings object, so the built-in passwords are the ones
    // expected.
    EXPECT_EQ(DecryptString(root.Password()), "8053");
    EXPECT_EQ(DecryptString(root.OldPassword()), "8053");
    EXPECT_EQ(DecryptString(root.Level1Password()), "4076");
    EXPECT_EQ(DecryptString(root.Level2Password()), "8053");
    EXPECT_EQ(DecryptString(root.AnnunciatorPassword()), "6915");
    // Each password is a cipher text of its own, never one text copied into several attributes.
    EXPECT_NE(root.Password(), root.OldPassword());
    EXPECT_NE(root.Password(), root.Level2Password());
    // And every build enciphers afresh.
    EXPECT_NE(NewPanel().Password(), root.Password());
}

TEST(NewTovraPanel, PasswordsComeFromTheSettings)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Zelvane.ini");
    IniFile ini(path);
    ini.WriteString("Settings", "DefaultTovraPanelPassword", "1111");
    ini.WriteString("Settings", "DefaultTovraLevel1Password", "2222");
    ini.WriteString("Settings", "DefaultTovraLevel2Password", "3333");
    ini.WriteString("Settings", "DefaultTovraAnnunciatorPassword", "4444");
    // The file has to be on disk before the settings object below is made from its path.
    ASSERT_TRUE(ini.UpdateFile());
    TRegIniObj settings(path);
    // The builder takes the settings from this global pointer, so it has to be set before NewPanel
    // is called.
    RegIniObj = &settings;
    const IXMLTovraPanel root = NewPanel();
    // Reset before the checks. The object is local to this test, and a pointer left behind would
    // dangle and also take the built-in passwords away from later tests.
    RegIniObj = nullptr;

    EXPECT_EQ(DecryptString(root.Password()), "1111");
    // OldPassword has no key of its own in the settings; it gets the panel password, 1111, as
    // well.
    EXPECT_EQ(DecryptString(root.OldPassword()), "1111");
    EXPECT_EQ(DecryptString(root.Level1Password()), "2222");
    EXPECT_EQ(DecryptString(root.Level2Password()), "3333");
    EXPECT_EQ(DecryptString(root.AnnunciatorPassword()), "4444");
}

TEST(NewTovraPanel, NamesWithMarkupAndWideCharactersRoundTrip)
{
    // The first name has the characters that are markup in XML. The euro sign in the second has no
    // place in ISO-8859-1, the encoding the text declares. A tab written as it is into an
    // attribute would be read back as a blank, so it has to be escaped.
    const QString names[] = {QStringLiteral("A\"<&B>"), QStringLiteral("Z\u00fcrich \u20ac 'x'"),
                             QStringLiteral("tab\there")};
    for (const QString &name : names) {
        const IXMLTovraPanel root = NewPanel(name, QStringLiteral("Gavy<B"));
        EXPECT_EQ(root.PanelName(), name);
        EXPECT_EQ(root.Model(), "Gavy<B");
        // And again after a save and a load.
        const QByteArray saved = root.OwnerDocument()->SaveToText();
        // The first round went through the escaping of the builder. This one goes through that of
        // the save, which has to keep the same characters.
        EXPECT_EQ(LoadDocumentFromText<IXMLTovraPanel>(saved, RootName).PanelName(), name);
    }
}

TEST(NewTovraPanelText, LayoutOfTheText)
{
    const QByteArray text = BuildDefaultTovraPanelXml("Main", "RuvoA");
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<TovraPanel PanelName=\"Main\""));
    // The built text ends right at the end tag, with no line break after it, whereas a saved
    // document does end in one.
    EXPECT_TRUE(text.endsWith("\r\n</TovraPanel>"));
    // Equal counts mean that no line feed stands without a carriage return before it.
    EXPECT_EQ(text.count('\n'), text.count("\r\n"));
    // Lets in no control characters except the two of the line break, so the text is indented with
    // blanks and not with tabs. Where char is signed, bytes from 0x80 up are negative and fail as
    // well, which holds the text to plain ASCII.
    for (const char c : text)
        ASSERT_TRUE(c >= 0x20 || c == '\r' || c == '\n') << int(c);

    // The root start tag runs over 15 lines.
    const qsizetype start = text.indexOf("<TovraPanel ");
    // The first closing bracket after the start is taken as the end of the start tag, which works
    // because no attribute value here contains one. Fifteen lines have 14 breaks between them.
    const qsizetype end = text.indexOf('>', start);
    EXPECT_EQ(text.mid(start, end - start).count("\r\n"), 14);

    // Empty lists are a start and an end tag on lines of their own, two blanks per level.
    EXPECT_TRUE(text.contains("\r\n        <Detectors>\r\n        </Detectors>\r\n"
                              "        <Modules>\r\n        </Modules>\r\n      </Loop>"));
    EXPECT_TRUE(text.contains("\r\n  <Devices>\r\n    <Loops>\r\n      <Loop Num=\"1\" Mapping=\"No\" LoopClass=\"B\" "
                              "FastGroupRange=\"None\">"));
}

TEST(NewTovraPanelText, TwoBuildsDifferOnlyInTimeAndCipherTexts)
{
    // Overwrites the three dates and five passwords with the same "x" and saves the result. The
    // attributes stay in place, so their presence and order are still compared, just not their
    // values.
    const auto strip = [](const QByteArray &text) {
        IXMLTovraPanel root = LoadDocumentFromText<IXMLTovraPanel>(text, RootName);
        for (const char *name : {"StartDate", "LastModified", "Date", "Password", "OldPassword", "Level1Password",
                                 "Level2Password", "AnnunciatorPassword"})
            root.SetText(name, "x");
        return root.OwnerDocument()->SaveToText();
    };
    EXPECT_EQ(strip(BuildDefaultTovraPanelXml("Main", "RuvoA")), strip(BuildDefaultTovraPanelXml("Main", "RuvoA")));
}

TEST(NewTovraPanelText, SavingIsAFixedPoint)
{
    // The first save may lay the text out differently from the builder, so the built text is not
    // part of the comparison. From then on, loading and saving must give the same bytes.
    const QByteArray once = NewPanel().OwnerDocument()->SaveToText();
    const QByteArray twice = LoadDocumentFromText<IXMLTovraPanel>(once, RootName).OwnerDocument()->SaveToText();
    EXPECT_EQ(once, twice);
}

// Gives each test a temporary directory of its own, which is deleted with its contents when the
// fixture goes away.
class TovraPanelFile : public testing::Test
{
protected:
    // Uses one file name for everything, so a second call replaces the file of the first. A test
    // that needs two files at once cannot get them from here.
    QString Write(const QByteArray &bytes)
    {
        const QString path = Dir.filePath("Main.XML");
        WriteDocumentFile(path, bytes);
        return path;
    }
    QTemporaryDir Dir;
};

TEST_F(TovraPanelFile, LoadsEditsAndSavesBack)
{
    const QString path = Write(BuildDefaultTovraPanelXml("Main", "TarnD"));
    IXMLTovraPanel root = LoadTovraPanel(path);
    EXPECT_EQ(root.OwnerDocument()->FileName(), path);
    EXPECT_EQ(root.Model(), "TarnD");
    // Each pass fetches the circuit anew and drops the handle again. The edit lasts because
    // handles work on the shared document and not on a copy.
    for (int i = 0; i < root.NACZones().Count(); ++i)
        root.NACZones().item(i).SetNACType("Continuous_Silenceable");
    // Takes no path: the document saves to the file it was loaded from, whose name was checked
    // above.
    root.OwnerDocument()->SaveToFile();

    const IXMLTovraPanel again = LoadTovraPanel(path);
    // Index 3 is the last of the four circuits, so the loop has reached the end of the list.
    EXPECT_EQ(again.NACZones().item(3).NACType(), "Continuous_Silenceable");
    EXPECT_EQ(again.SystemEvents().Count(), 87);
}

TEST_F(TovraPanelFile, RefusesOtherDocumentsAndBrokenFiles)
{
    EXPECT_EQ(FailureOf([&] { LoadTovraPanel(Write("<?xml version=\"1.0\"?>\r\n<Panel Model=\"KelmA\"/>")); }),
              "Interface not supported");
    // This root name begins with the expected one, so the loader has to compare the whole name and
    // not just its start.
    EXPECT_EQ(FailureOf([&] { LoadTovraPanel(Write("<TovraPanelExtension/>")); }), "Interface not supported");

    // A truncated new document, or no file at all, fails with the line of the fault.
    const QByteArray text = BuildDefaultTovraPanelXml("Main", "RuvoA");
    // The cuts give an empty file, one that ends inside the XML declaration, one that ends inside
    // the first attribute name (45 bytes of declaration and line break, 12 of start tag, then
    // "Pan"), half a document, and one that lacks just the last bracket. The casts give all the
    // values in the list one type.
    for (const qsizetype cut : {qsizetype(0), qsizetype(10), qsizetype(60), text.size() / 2, text.size() - 1}) {
        try {
            LoadTovraPanel(Write(text.left(cut)));
            // Reached only if the load did not throw. It records the failure without leaving the
            // loop, so the remaining cuts are still tried.
            ADD_FAILURE() << "loaded a text cut at " << cut;
        } catch (const Exception &e) {
            EXPECT_TRUE(e.Message().contains("\nLine: ")) << e.what();
        }
    }
    // For a file that does not exist only the type of the exception is checked, not its message.
    EXPECT_THROW(LoadTovraPanel(Dir.filePath("Missing.XML")), Exception);
}

} // namespace
} // namespace qorv::ITovraPanel
