// The panel status document: its new text, binding, loader with completion of missing items, and save.
#include "documents/DefaultTovraPanel.h"
#include "documents/IStatus.h"
#include "FileSizeLimit.h"
#include "QStringPrinter.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qorv::IStatus {
namespace {

// GoogleTest builds a new fixture for each test, so each one works in a temporary folder of its
// own, which is removed with the fixture.
class StatusFile : public testing::Test
{
protected:
    // Replaces whatever an earlier call wrote, as there is one path. Returning that path lets a
    // test write and load in a single expression.
    QString Write(const QByteArray &text)
    {
        WriteDocumentFile(Path, text);
        return Path;
    }
    // Must stay declared before Path: members are initialized in order of declaration, and Path is
    // built from this folder.
    QTemporaryDir Dir;
    QString Path = Dir.filePath("Conv.STA");
};

TEST(StatusText, HasTwentySevenLinesWithoutDeclaration)
{
    const QByteArray text = DefaultStatusXml();
    EXPECT_TRUE(text.startsWith("<Status>\r\n"));
    EXPECT_TRUE(text.endsWith("</Status>\r\n"));
    // Three equal counts together show that each line break is a CR LF pair, with no lone CR or LF
    // anywhere.
    EXPECT_EQ(text.count("\r\n"), 27);
    EXPECT_EQ(text.count('\n'), 27);
    EXPECT_EQ(text.count('\r'), 27);
    const QList<QByteArray> lines = text.split('\n');
    EXPECT_TRUE(lines[1].startsWith("   <StatusPanel "));
    EXPECT_TRUE(lines[3].startsWith("      InternalCommFailure=\"No\""));
    EXPECT_TRUE(lines[7].endsWith("RemoteDisconnect=\"No\"/>\r"));
    EXPECT_EQ(lines[9], "      <StatusNAC Number=\"1\" NACName=\"NAC Zone 1\" Disabled=\"No\" OverCurrent=\"No\" "
                        "Shorted=\"No\" Trouble=\"No\"/>\r");
    EXPECT_EQ(lines[24], "      <StatusIDC Number=\"10\" IDCName=\"IDC Zone 10\" Disabled=\"No\" Trouble=\"No\" "
                         "WaterFlow=\"No\" Supervisory=\"No\" Monitor=\"No\" Alarm=\"No\" ServiceDetector=\"No\"/>\r");
    for (const QByteArray &line : lines)
        EXPECT_FALSE(line.contains('\t'));
}

TEST(StatusText, IsExactlyTheNewDocument)
{
    // Literals without a line break at their end continue the same line of the document.
    // StatusSystem is a single tag spread over six lines, so the total is 1 + 1 + 6 + 6 + 12 + 1 =
    // 27, the lists counted with their own tags.
    const QByteArray expected =
        "<Status>\r\n"
        "   <StatusPanel Version=\"1.0.0\" DialerVersion=\"1.0.0\" RevisionLevel=\"1\" Jumper=\"Normal\" "
        "UnattendedDownload=\"Disabled\"/>\r\n"
        "   <StatusSystem XFRMR2Trouble=\"No\" ACFailure=\"No\" AnnunciatorSupervisionTrouble=\"No\"\r\n"
        "      InternalCommFailure=\"No\" Drill=\"No\" PanelSilenced=\"No\"\r\n"
        "      GroundFault=\"No\" BatteryMissing=\"No\" AnnunciatorCommunicationTrouble=\"No\"\r\n"
        "      AuxPowerTrouble=\"No\" Reset=\"No\" ChargerTrouble=\"No\" BatteryBad=\"No\"\r\n"
        "      AnnunciatorDisabled=\"No\" WalkTest=\"No\"\r\n"
        "      SignalSilenced=\"No\" TroubleSilenced=\"No\" LampTest=\"No\" RemoteDisconnect=\"No\"/>\r\n"
        "   <StatusNACs>\r\n"
        "      <StatusNAC Number=\"1\" NACName=\"NAC Zone 1\" Disabled=\"No\" OverCurrent=\"No\" Shorted=\"No\" Trouble=\"No\"/>\r\n"
        "      <StatusNAC Number=\"2\" NACName=\"NAC Zone 2\" Disabled=\"No\" OverCurrent=\"No\" Shorted=\"No\" Trouble=\"No\"/>\r\n"
        "      <StatusNAC Number=\"3\" NACName=\"NAC Zone 3\" Disabled=\"No\" OverCurrent=\"No\" Shorted=\"No\" Trouble=\"No\"/>\r\n"
        "      <StatusNAC Number=\"4\" NACName=\"NAC Zone 4\" Disabled=\"No\" OverCurrent=\"No\" Shorted=\"No\" Trouble=\"No\"/>\r\n"
        "   </StatusNACs>\r\n"
        "   <StatusIDCs>\r\n"
        "      <StatusIDC Number=\"1\" IDCName=\"IDC Zone 1\" Disabled=\"No\" Trouble=\"No\" WaterFlow=\"No\" "
        "Supervisory=\"No\" Monitor=\"No\" Alarm=\"No\" ServiceDetector=\"No\"/>\r\n"
        "      <StatusIDC Number=\"2\" IDCName=\"IDC Zone 2\" Disabled=\"No\" Trouble=\"No\" WaterFlow=\"No\" "
        "Supervisory=\"No\" Monitor=\"No\" Alarm=\"No\" ServiceDetector=\"No\"/>\r\n"
        "      <StatusIDC Number=\"3\" IDCName=\"IDC Zone 3\" Disabled=\"No\" Trouble=\"No\" WaterFlow=\"No\" "
        "Supervisory=\"No\" Monitor=\"No\" Alarm=\"No\" ServiceDetector=\"No\"/>\r\n"
        "      <StatusIDC Number=\"4\" IDCName=\"IDC Zone 4\" Disabled=\"No\" Trouble=\"No\" WaterFlow=\"No\" "
        "Supervisory=\"No\" Monitor=\"No\" Alarm=\"No\" ServiceDetector=\"No\"/>\r\n"
        "      <StatusIDC Number=\"5\" IDCName=\"IDC Zone 5\" Disabled=\"No\" Trouble=\"No\" WaterFlow=\"No\" "
        "Supervisory=\"No\" Monitor=\"No\" Alarm=\"No\" ServiceDetector=\"No\"/>\r\n"
        "      <StatusIDC Number=\"6\" IDCName=\"IDC Zone 6\" Disabled=\"No\" Trouble=\"No\" WaterFlow=\"No\" "
        "Supervisory=\"No\" Monitor=\"No\" Alarm=\"No\" ServiceDetector=\"No\"/>\r\n"
        "      <StatusIDC Number=\"7\" IDCName=\"IDC Zone 7\" Disabled=\"No\" Trouble=\"No\" WaterFlow=\"No\" "
        "Supervisory=\"No\" Monitor=\"No\" Alarm=\"No\" ServiceDetector=\"No\"/>\r\n"
        "      <StatusIDC Number=\"8\" IDCName=\"IDC Zone 8\" Disabled=\"No\" Trouble=\"No\" WaterFlow=\"No\" "
        "Supervisory=\"No\" Monitor=\"No\" Alarm=\"No\" ServiceDetector=\"No\"/>\r\n"
        "      <StatusIDC Number=\"9\" IDCName=\"IDC Zone 9\" Disabled=\"No\" Trouble=\"No\" WaterFlow=\"No\" "
        "Supervisory=\"No\" Monitor=\"No\" Alarm=\"No\" ServiceDetector=\"No\"/>\r\n"
        "      <StatusIDC Number=\"10\" IDCName=\"IDC Zone 10\" Disabled=\"No\" Trouble=\"No\" WaterFlow=\"No\" "
        "Supervisory=\"No\" Monitor=\"No\" Alarm=\"No\" ServiceDetector=\"No\"/>\r\n"
        "   </StatusIDCs>\r\n"
        "</Status>\r\n";
    EXPECT_EQ(DefaultStatusXml(), expected);
}

TEST_F(StatusFile, NewDocumentReadsItsValues)
{
    IXMLStatus root = LoadStatus(Write(DefaultStatusXml()));
    TXMLStatusPanelType panel = root.StatusPanel();
    EXPECT_EQ(panel.Version(), "1.0.0");
    EXPECT_EQ(panel.DialerVersion(), "1.0.0");
    EXPECT_EQ(panel.RevisionLevel(), "1");
    EXPECT_EQ(panel.Jumper(), "Normal");
    EXPECT_EQ(panel.UnattendedDownload(), "Disabled");
    EXPECT_FALSE(panel.HasAttribute("DownLoadDate"));
    // The order of these three checks matters: reading a missing attribute returns an empty text
    // and also adds the attribute to the element, so a getter can change the document.
    EXPECT_EQ(panel.DownLoadDate(), "");
    EXPECT_TRUE(panel.HasAttribute("DownLoadDate"));

    const ElementDescriptor &system = TXMLStatusSystemType::Descriptor();
    ASSERT_EQ(system.AttributeCount(), 19);
    // Goes through the binding table instead of naming 19 getters, so a flag added to the table is
    // read here too.
    for (const MemberDescriptor &flag : system.Members)
        EXPECT_EQ(flag.Get(root.StatusSystem(), flag.Name), "No") << flag.Name;
    // All 19 names have just been read as "No", so this count shows that the element holds no
    // attribute the table does not know.
    EXPECT_EQ(root.StatusSystem().AttributeNames().size(), 19);

    // A wrong count ends the test here, before the loop asks for an item that is not there.
    ASSERT_EQ(root.StatusNACs().Count(), NACCount);
    for (int n = 1; n <= NACCount; ++n) {
        // Items are indexed from 0, while their Number attribute starts at 1.
        TXMLStatusNACType nac = root.StatusNACs().item(n - 1);
        EXPECT_EQ(nac.Number(), QString::number(n));
        EXPECT_EQ(nac.NACName(), QStringLiteral("NAC Zone %1").arg(n));
        // Joining the four flags checks them at once: a single different value changes the joined
        // text.
        EXPECT_EQ(nac.Disabled() + nac.OverCurrent() + nac.Shorted() + nac.Trouble(), "NoNoNoNo");
    }
    ASSERT_EQ(root.StatusIDCs().Count(), IDCCount);
    for (int n = 1; n <= IDCCount; ++n) {
        TXMLStatusIDCType idc = root.StatusIDCs().item(n - 1);
        EXPECT_EQ(idc.Number(), QString::number(n));
        EXPECT_EQ(idc.IDCName(), QStringLiteral("IDC Zone %1").arg(n));
        const std::vector<MemberDescriptor> &members = TXMLStatusIDCType::Descriptor().Members;
        // Skips the first two members, Number and IDCName, which the checks above cover; the seven
        // that follow are flags.
        for (auto flag = members.begin() + 2; flag != members.end(); ++flag)
            EXPECT_EQ(flag->Get(idc, flag->Name), "No") << flag->Name;
    }
}

TEST_F(StatusFile, ItemsAreReadByPositionNotNumber)
{
    // The search text includes the closing quote of Number, so item 10 does not match and just the
    // first item changes. Its new number 7 is also that of the seventh item, yet index 0 still
    // finds it.
    IXMLStatus root = LoadStatus(Write(DefaultStatusXml().replace("Number=\"1\" IDCName=\"IDC Zone 1\"",
                                                                  "Number=\"7\" IDCName=\"First\"")));
    EXPECT_EQ(root.StatusIDCs().item(0).IDCName(), "First");
    EXPECT_EQ(root.StatusIDCs().item(0).Number(), "7");
}

TEST_F(StatusFile, MissingItemsAreCompletedAfterLoading)
{
    // Three gaps for the loader: one NAC of four, that one without its last three attributes, and
    // no StatusIDCs element at all.
    const QByteArray shortened = "<Status>\r\n<StatusPanel Version=\"2.0.0\"/>\r\n<StatusNACs>\r\n"
                                 "<StatusNAC Number=\"1\" NACName=\"Bell\" Disabled=\"Yes\"/>\r\n</StatusNACs>\r\n"
                                 "</Status>\r\n";
    // Completion happens in LoadStatus. It keeps what the file holds and appends the items that
    // are missing.
    IXMLStatus root = LoadStatus(Write(shortened));
    ASSERT_EQ(root.StatusNACs().Count(), NACCount);
    EXPECT_EQ(root.StatusNACs().item(0).NACName(), "Bell");
    EXPECT_EQ(root.StatusNACs().item(0).Disabled(), "Yes");
    // An added item takes its number and name from its position: index 1 becomes number 2, and
    // index 3 becomes "NAC Zone 4".
    EXPECT_EQ(root.StatusNACs().item(1).Number(), "2");
    EXPECT_EQ(root.StatusNACs().item(3).NACName(), "NAC Zone 4");
    // An added item carries the full set of attributes in the order of the new document, not just
    // a number and a name.
    EXPECT_EQ(root.StatusNACs().item(3).AttributeNames(),
              QStringList({"Number", "NACName", "Disabled", "OverCurrent", "Shorted", "Trouble"}));
    // A list missing from the file is created and filled, here with ten items.
    ASSERT_EQ(root.StatusIDCs().Count(), IDCCount);
    EXPECT_EQ(root.StatusIDCs().item(9).IDCName(), "IDC Zone 10");
    EXPECT_EQ(root.StatusIDCs().item(9).ServiceDetector(), "No");
    EXPECT_EQ(root.StatusPanel().Version(), "2.0.0");
}

TEST_F(StatusFile, SaveWritesBackEvenWhenTheFileWasDeleted)
{
    IXMLStatus root = LoadStatus(Write(DefaultStatusXml()));
    root.StatusSystem().SetDrill("Yes");
    // The document lives in memory after loading, so saving needs the path but not the old file.
    // The assertion makes sure that the file read back below was written by SaveStatus.
    ASSERT_TRUE(QFile::remove(Path));
    EXPECT_TRUE(SaveStatus(root));
    EXPECT_EQ(LoadStatus(Path).StatusSystem().Drill(), "Yes");
    // The saved file keeps the form it was loaded in: no declaration.
    QFile file(Path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The panel tag directly follows the root tag: the line breaks and indents of the loaded text
    // are not kept by a save.
    EXPECT_TRUE(file.readAll().startsWith("<Status><StatusPanel Version=\"1.0.0\""));
}

TEST_F(StatusFile, SaveReportsAFailedWrite)
{
    IXMLStatus root = LoadStatus(Write(DefaultStatusXml()));
    // The folder "gone" does not exist, so the file cannot be created. SaveStatus answers with
    // false where the loaders throw.
    root.OwnerDocument()->SetFileName(Dir.filePath("gone/Conv.STA"));
    EXPECT_FALSE(SaveStatus(root));
    // A root that was never bound to a document also gives false, not an exception.
    EXPECT_FALSE(SaveStatus(IXMLStatus()));
}

TEST_F(StatusFile, MalformedStatusFails)
{
    // This text is not well formed, as StatusPanel is never closed. The next one is well formed
    // but has a different root, and both end in the same exception type.
    Write("<Status><StatusPanel></Status>");
    EXPECT_THROW(LoadStatus(Path), Exception);
    Write("<Panel/>");
    EXPECT_THROW(LoadStatus(Path), Exception);
}

// A panel document and a status file saved onto a full disk: the save fails and the old file stays.
TEST_F(StatusFile, AFullDiskFailsTheSaveAndKeepsTheOldFile)
{
    const QString panelPath = Dir.filePath("Main.XML");
    WriteDocumentFile(panelPath, ITovraPanel::BuildDefaultTovraPanelXml(QStringLiteral("Main"), QStringLiteral("RuvoA")));
    const QString statusPath = Write(DefaultStatusXml());
    for (const QString &path : {panelPath, statusPath}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray original = file.readAll();
        // The same QFile is opened again after the save, and opening fails on a file that is still
        // open.
        file.close();
        // Half the original size cannot hold the saved document, so writing stops partway. The
        // expected result is a failure that the save reports; return true is reached when
        // SaveToFile comes back without throwing.
        EXPECT_EQ(test::SaveWithFileSizeLimit(rlim_t(original.size() / 2),
                                              [&path] {
                                                  const XmlDocumentPtr document = XmlDocument::LoadFromFile(path);
                                                  // The edit makes the new content differ from the
                                                  // file, so a file that was replaced after all would
                                                  // show in the byte comparison.
                                                  document->DocumentElement().SetText("Edited", QStringLiteral("Yes"));
                                                  document->SaveToFile();
                                                  return true;
                                              }),
                  test::TLimitedSave::ReportedFailure)
            << path.toStdString();
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Compares all bytes, so a shortened or partly written file fails as well as a new one.
        EXPECT_EQ(file.readAll(), original) << path.toStdString();
    }
}

} // namespace
} // namespace qorv::IStatus
