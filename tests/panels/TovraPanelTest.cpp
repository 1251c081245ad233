/*
 * Drives TTovraPanel through real files in the fixture's directory: a default document is written,
 * loaded and completed, then edited through property objects or handlers, and checked against the
 * XML in memory or read back from disk. Most cases start from Open, which hands over a loaded
 * panel whose zones, groups and events can be used at once. An extension document is picked up
 * while the panel loads, so a test that needs one writes it before opening. Completing a document
 * changes memory only, and SaveAsked is the step that puts the completion on disk. Numbering
 * differs between accessors: ZoneAt, EventAt and LoopAt count from one, CorrelationAt and
 * UserKeyAt from zero, as do the XML lists.
 */
#include "PanelFixture.h"

#include "documents/DefaultTovraPanel.h"
#include "panels/TovraModels.h"
#include "panels/TovraTables.h"

#include <QDir>

namespace qorv::test {

namespace {

// The helpers build inputs and read results as bytes, so a test can tell an untouched file from
// one rewritten with equal content.
class TovraPanelTest : public PanelFixture
{
protected:
    // The model text is TarnD whatever name is asked for, so a test of another model has to get it
    // from the panel object and not from this XML.
    QByteArray NewXml(const QString &name = QStringLiteral("P1")) const
    {
        return ITovraPanel::BuildDefaultTovraPanelXml(name, QStringLiteral("TarnD"));
    }
    QString ExtPath(const QString &name) const { return Files->PanelExtensionPath(name); }
    static QByteArray ExtXml() { return ITovraPanelExtension::DefaultTovraPanelExtensionXml(); }
    // A file that cannot be opened reads as an empty array, the same as an empty file, so compare
    // the result with content known not to be empty.
    static QByteArray Read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A document cut down to Zones zones and Groups correlation groups.
    QByteArray TrimmedXml(int Zones, int Groups) const
    {
        auto root = LoadDocumentFromText<ITovraPanel::IXMLTovraPanel>(NewXml(), "TovraPanel");
        // Removal goes from the end, so the zones that stay keep their positions. The loops only
        // cut: a document that already has fewer entries is left as it is, not filled up.
        while (root.Zones().Count() > Zones)
            root.Zones().Delete(root.Zones().Count() - 1);
        while (root.Correlations().Count() > Groups)
            root.Correlations().Delete(root.Correlations().Count() - 1);
        // Saved and read back through a file, so the caller gets the bytes that a saved document
        // has on disk. Each call overwrites the same trim.xml.
        const QString path = Dir.filePath("trim.xml");
        root.OwnerDocument()->SaveToFile(path);
        QFile file(path);
        // An ASSERT would return without a value, which this function's return type does not
        // allow, so a failed open is only recorded here.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
};

// Only a closing upper-case .XML is exchanged, so the folder a.XML keeps its name. Any other
// ending, lower-case .xml included, gives an empty path, which stands for a document without an
// extension.
TEST(TovraExtensionPathTest, OnlyTheFinalXmlBecomesExt)
{
    EXPECT_EQ(TovraExtensionPath("/p/a.XML/P1.XML"), "/p/a.XML/P1.EXT");
    EXPECT_EQ(TovraExtensionPath("/p/P1.ACT"), "");
    EXPECT_EQ(TovraExtensionPath("/p/P1.xml"), "");
}

TEST_F(TovraPanelTest, ActCopyLoadsNoExtensionEvenBesideOne)
{
    // Both files exist, so a null extension can only come from the kind of path being loaded, not
    // from a missing file.
    Write(Files->PanelActualPath("P1"), NewXml());
    Write(ExtPath("P1"), ExtXml());
    TTovraPanel panel;
    ASSERT_TRUE(panel.LoadPanelFile(Files->PanelActualPath("P1"), false));
    EXPECT_TRUE(panel.Extension().IsNull());
}

TEST_F(TovraPanelTest, XmlLoadsItsExtensionWhenPresentAndSucceedsWithout)
{
    Write(XmlPath("P1"), NewXml());
    TTovraPanel panel;
    ASSERT_TRUE(panel.LoadFromFile(XmlPath("P1")));
    // A missing extension is no error: the load succeeds and leaves a null node, which callers
    // must test before using it.
    EXPECT_TRUE(panel.Extension().IsNull());
    Write(ExtPath("P1"), ExtXml());
    // The same object is loaded again, so the search for an extension has to happen at each load
    // and not just once for the panel.
    ASSERT_TRUE(panel.LoadFromFile(XmlPath("P1")));
    ASSERT_FALSE(panel.Extension().IsNull());
    EXPECT_EQ(panel.Extension().OwnerDocument()->FileName(), ExtPath("P1"));
}

TEST_F(TovraPanelTest, FolderNamedLikeADocumentKeepsItsName)
{
    // Exchanging the first .XML in the path would look for a.EXT/P1.XML and find nothing. The
    // extension has to be sought inside the same folder.
    const QString folder = Dir.filePath("a.XML");
    ASSERT_TRUE(QDir().mkpath(folder));
    Write(folder + "/P1.XML", NewXml());
    Write(folder + "/P1.EXT", ExtXml());
    TTovraPanel panel;
    ASSERT_TRUE(panel.LoadFromFile(folder + "/P1.XML"));
    ASSERT_FALSE(panel.Extension().IsNull());
    EXPECT_EQ(panel.Extension().OwnerDocument()->FileName(), folder + "/P1.EXT");
}

TEST_F(TovraPanelTest, MissingFileIsReported)
{
    TTovraPanel panel;
    EXPECT_FALSE(panel.LoadFromFile(XmlPath("None")));
    // The stored text begins with a space and has no path. The message shown to the user puts the
    // path in front, and comparing the whole list also proves that it is shown once.
    EXPECT_EQ(panel.GetLastErrorText(), " File does not exist!");
    EXPECT_EQ(Ui.Calls, QStringList{"message:" + XmlPath("None") + " File does not exist!"});
}

TEST_F(TovraPanelTest, MalformedFileIsReportedAsUnparsable)
{
    // The tag is never closed, so parsing stops on the first line, which is the position the error
    // text has to give.
    Write(XmlPath("P1"), "<TovraPanel");
    TTovraPanel panel;
    EXPECT_FALSE(panel.LoadFromFile(XmlPath("P1")));
    // The parser's own words and where it stopped follow the general text.
    EXPECT_TRUE(panel.GetLastErrorText().startsWith("Cannot parse data\n")) << panel.GetLastErrorText().toStdString();
    EXPECT_TRUE(panel.GetLastErrorText().contains("\nLine: 1")) << panel.GetLastErrorText().toStdString();
}

// Opening completes the documents in memory: viewing writes nothing, a save the user asks for
// writes the completion.
TEST_F(TovraPanelTest, CreatePropertiesCompletesZonesAndGroupsInBothDocumentsInMemory)
{
    // The bytes are kept because the check after Save needs the file to be identical, not just
    // equal in meaning.
    const QByteArray trimmed = TrimmedXml(3, 10);
    Write(XmlPath("P1"), trimmed);
    Write(ExtPath("P1"), ExtXml());
    TTovraPanel panel;
    ASSERT_TRUE(panel.LoadFromFile(XmlPath("P1")));
    panel.CreateProperties();
    // Completion and user edits are tracked apart. The panel knows it holds more than its file
    // does, yet reports no unsaved changes, so viewing a panel gives no reason to ask about
    // saving.
    EXPECT_TRUE(panel.CompletedInMemory());
    EXPECT_FALSE(panel.HasUnsavedChanges());
    // With no edits Save succeeds without touching either file, although memory already holds 16
    // zones. SaveAsked below writes the completion and clears the flag.
    ASSERT_TRUE(panel.Save());
    EXPECT_EQ(Read(XmlPath("P1")), trimmed);
    EXPECT_EQ(Read(ExtPath("P1")), ExtXml());
    EXPECT_EQ(panel.Document().Zones().Count(), 16);
    ASSERT_TRUE(panel.SaveAsked());
    EXPECT_FALSE(panel.CompletedInMemory());

    // Loaded afresh from disk, so the checks below see what was written and not the panel's own
    // document.
    const auto saved = ITovraPanel::LoadTovraPanel(XmlPath("P1"));
    ASSERT_EQ(saved.Zones().Count(), 16);
    ASSERT_EQ(saved.Correlations().Count(), 200);
    // List positions start at zero while numbers and names start at one, so position 15 is the
    // last of 16 zones and is called Zone 16.
    const auto zone = saved.Zones().item(15);
    EXPECT_EQ(zone.Number(), "16");
    EXPECT_EQ(zone.ZoneName(), "Zone 16");
    EXPECT_EQ(zone.MessageLine1(), "Zone 16");
    EXPECT_EQ(zone.ZoneType(), "Alarm");
    EXPECT_EQ(zone.UserKeyType(), "Devices");
    EXPECT_EQ(zone.BytePool(), QString(96, '0'));
    ASSERT_EQ(zone.Events().Count(), 7);
    // Columns are name, IP account mask, telephone account and CID. The mask has one bit for each
    // of eight accounts: 255 selects all of them, and 0 goes with the account None in the Pre
    // Alarm and Alarm Verify rows.
    const char *rows[][4] = {{"Active", "255", "Account_1", "110"},       {"Trouble", "255", "Account_1", "373"},
                             {"Disable", "255", "Account_1", "570"},      {"Pre Alarm", "0", "None", "118"},
                             {"Alarm Verify", "0", "None", "118"},        {"Maintenance Alert", "255", "Account_1", "393"},
                             {"Test", "255", "Account_1", "614"}};
    for (int r = 0; r < 7; ++r) {
        const auto row = zone.Events().item(r);
        EXPECT_EQ(row.Name(), rows[r][0]);
        EXPECT_EQ(row.IPAccount(), rows[r][1]);
        EXPECT_EQ(row.Account(), rows[r][2]);
        EXPECT_EQ(row.CID(), rows[r][3]);
        EXPECT_EQ(row.LCD(), "Yes");
        EXPECT_EQ(row.Printer(), "Yes");
    }
    const auto group = saved.Correlations().item(199);
    EXPECT_EQ(group.Description(), "Correlation 200");
    EXPECT_EQ(group.ActivationCount(), "1");
    EXPECT_EQ(group.InSuiteSignalSilence(), "False");
    EXPECT_EQ(group.Events().item(0).Name(), "Disable");

    // The extension is completed to the same counts as the main document, so a position found in
    // one is valid in the other.
    const auto ext = ITovraPanelExtension::LoadTovraPanelExtension(ExtPath("P1"));
    EXPECT_EQ(ext.Zones().Count(), 16);
    EXPECT_EQ(ext.Correlations().Count(), 200);
    EXPECT_EQ(ext.Zones().item(2).ZoneName(), "Zone 3");
    // Comparing addresses shows that position 199 and the highest index give the same object, not
    // an equal copy. Its Index() is 200 because that number starts at one, and position 200 is
    // already out of range and throws.
    EXPECT_EQ(&panel.CorrelationAt(199), &panel.CorrelationAt(panel.MaxCorrelationIndex()));
    EXPECT_EQ(panel.CorrelationAt(199).Index(), 200);
    EXPECT_EQ(panel.ZoneAt(16).Name(), "Zone_16");
    EXPECT_THROW(panel.CorrelationAt(200), Exception);
}

TEST_F(TovraPanelTest, CompleteDocumentChangesOnlyLastModified)
{
    auto panel = Open<TTovraPanel>("P1", TrimmedXml(16, 200));
    const auto before = ITovraPanel::LoadTovraPanel(XmlPath("P1"));
    panel->CreateProperties();
    // Both versions are read from disk with no save asked for in between, so this catches anything
    // that CreateProperties writes by itself.
    const auto after = ITovraPanel::LoadTovraPanel(XmlPath("P1"));
    // The time stamp is copied across before the texts are compared. Any other difference between
    // the two files would then make the comparison fail.
    before.SetLastModified(after.LastModified());
    EXPECT_EQ(before.OwnerDocument()->SaveToText(), after.OwnerDocument()->SaveToText());
}

// Whether there is something to save is known from the edits: loading and viewing a panel write
// neither document out to find out, and an edit taken back leaves nothing to save.
TEST_F(TovraPanelTest, ChangesAreKnownFromEditsWithoutWritingTheDocumentsOut)
{
    // Completed for its model and saved once, the document is what viewing it again finds.
    Write(XmlPath("P1"), NewXml());
    {
        // This panel lives in its own block and is gone before the counting starts, so its save
        // does not enter the count below.
        const std::unique_ptr<TTovraPanel> first = CreateTovraPanel(TPanelType::TarnD);
        ASSERT_TRUE(first->LoadFromFile(XmlPath("P1")));
        first->CreateProperties();
        ASSERT_TRUE(first->SaveAsked());
    }
    // The counter is shared by all documents, so only its growth counts. It is read before
    // loading, to cover the load, CreateProperties and the question about unsaved changes.
    const int before = XmlDocument::SerialiseCount();
    const std::unique_ptr<TTovraPanel> panel = CreateTovraPanel(TPanelType::TarnD);
    ASSERT_TRUE(panel->LoadFromFile(XmlPath("P1")));
    panel->CreateProperties();
    EXPECT_FALSE(panel->HasUnsavedChanges());
    EXPECT_EQ(XmlDocument::SerialiseCount(), before);

    panel->Document().SetPanelName("Other");
    EXPECT_TRUE(panel->HasUnsavedChanges());
    // Putting the old value back has to clear the state again. A flag that is merely set at the
    // first edit would pass the check above and fail the next one.
    panel->Document().SetPanelName("P1");
    EXPECT_FALSE(panel->HasUnsavedChanges());
}

TEST_F(TovraPanelTest, EventObjectsFollowTheSystemEvents)
{
    auto panel = Open<TTovraPanel>("P1", NewXml());
    const auto events = panel->Document().SystemEvents();
    ASSERT_EQ(panel->EventCount(), events.Count());
    // Without this check an empty event list would skip the loop and the test would pass without
    // comparing anything.
    ASSERT_GT(events.Count(), 0);
    for (int i = 0; i < events.Count(); ++i) {
        // Objects count from one and the XML from zero, hence i + 1. Spaces become underscores in
        // the object name, so an event called A B would be Event_A_B.
        EXPECT_EQ(panel->EventAt(i + 1).Name(), "Event_" + events.item(i).Name().replace(' ', '_'));
        EXPECT_EQ(panel->EventAt(i + 1).GetNotificationCount(), events.item(i).Events().Count());
    }
}

TEST_F(TovraPanelTest, RenameRefusesExistingBlankAndInvalidNames)
{
    auto panel = Open<TTovraPanel>("P1", NewXml());
    // A name counts as taken once its file exists on disk. P2 is never opened here.
    Write(XmlPath("P2"), NewXml("P2"));
    QStringList errors;
    // Refusals reach the caller through this callback as well as the false result. The list keeps
    // their order, so each text is matched to its own attempt: taken, blank, then a name with a
    // slash.
    panel->OnErrorMessage = [&](TPanelBase *, const QString &text) { errors.append(text); };
    EXPECT_FALSE(panel->Rename("P1", "P2"));
    EXPECT_FALSE(panel->Rename("P1", "  "));
    EXPECT_FALSE(panel->Rename("P1", "a/b"));
    EXPECT_EQ(errors, (QStringList{"Panel name must be unique", "Panel Name Cannot be Blank", "Panel name is not valid"}));
    EXPECT_TRUE(QFile::exists(XmlPath("P1")));
}

TEST_F(TovraPanelTest, RenameMovesEveryFileAndWritesTheName)
{
    // Written before Open because the extension is looked for during the load. Added later, it
    // would not be part of the panel.
    Write(ExtPath("P1"), ExtXml());
    auto panel = Open<TTovraPanel>("P1", NewXml());
    Write(Files->PanelHistoryPath("P1"), "h");
    ASSERT_TRUE(panel->Rename("P1", "P3"));
    EXPECT_FALSE(QFile::exists(XmlPath("P1")));
    EXPECT_TRUE(QFile::exists(ExtPath("P3")));
    EXPECT_TRUE(QFile::exists(Files->PanelHistoryPath("P3")));
    EXPECT_EQ(panel->GetPanelName(), "P3");
    EXPECT_EQ(panel->Document().PanelName(), "P3");
    // The open documents have to follow the files. If they kept the old paths, the next save would
    // bring P1 back beside P3.
    EXPECT_EQ(panel->Document().OwnerDocument()->FileName(), XmlPath("P3"));
    EXPECT_EQ(panel->Extension().OwnerDocument()->FileName(), ExtPath("P3"));
}

TEST_F(TovraPanelTest, RenameWithoutExtensionWritesNoneLater)
{
    auto panel = Open<TTovraPanel>("P1", NewXml());
    ASSERT_TRUE(panel->Rename("P1", "P3"));
    EXPECT_TRUE(panel->Extension().IsNull());
    // Neither the rename nor a later save may create an extension file for a panel that was loaded
    // without one, under the new name or the old.
    EXPECT_TRUE(panel->Save());
    EXPECT_FALSE(QFile::exists(ExtPath("P3")));
    EXPECT_FALSE(QFile::exists(ExtPath("P1")));
}

TEST_F(TovraPanelTest, SaveAsWritesBothDocumentsBesideTheCopy)
{
    Write(ExtPath("P1"), ExtXml());
    auto panel = Open<TTovraPanel>("P1", NewXml());
    // The own files hold what opening completed (the extension's zones) once the user saves.
    ASSERT_TRUE(panel->SaveAsked());
    const QString copy = Dir.filePath("Copy.XML");
    ASSERT_TRUE(panel->SaveAs(copy));
    EXPECT_TRUE(QFile::exists(copy));
    EXPECT_TRUE(QFile::exists(Dir.filePath("Copy.EXT")));
    // SaveAs writes a copy and leaves the panel bound to its own file, so a later Save still goes
    // to P1 and not to the copy.
    EXPECT_EQ(panel->Document().OwnerDocument()->FileName(), XmlPath("P1"));
    // A copy under another extension leaves the panel's own extension file alone.
    panel->Extension().Zones().item(0).SetZoneName("Changed");
    // This path does not end in .XML and so has no matching extension path. The changed zone name
    // stays in memory, and the file on disk still says Zone 1.
    ASSERT_TRUE(panel->SaveAs(Files->PanelActualPath("P1")));
    EXPECT_EQ(ITovraPanelExtension::LoadTovraPanelExtension(ExtPath("P1")).Zones().item(0).ZoneName(), "Zone 1");
    // A panel that never loaded a document has nothing to write, so both ways of saving return
    // false.
    TTovraPanel empty;
    EXPECT_FALSE(empty.SaveAs(copy));
    EXPECT_FALSE(empty.Save());
}

TEST_F(TovraPanelTest, NACZoneChangeAsksForActivationThenAccepts)
{
    auto panel = Open<TTovraPanel>("P1", NewXml());
    std::vector<TPanelType> asked;
    // The hook is static and shared by all panels. The rollback restores it when the test ends,
    // since the lambda refers to local variables that must not be used after that.
    QScopedValueRollback<std::function<void(TTovraPanel &)>> scope(TTovraPanel::ActivatePanel(),
                                                                  [&](TTovraPanel &p) { asked.push_back(p.GetModel()); });
    EXPECT_TRUE(panel->TovraNACZoneAt(1).OnValidate(nullptr, "NAC_Name"));
    // Comparing with a list of one proves that activation is asked for exactly once, for the panel
    // whose zone was changed.
    EXPECT_EQ(asked, std::vector<TPanelType>{panel->GetModel()});
}

TEST_F(TovraPanelTest, ModelsFixTheirCapacities)
{
    struct Case
    {
        TPanelType Model;
        int Addresses;
        int NACZones;
        int Zones;
        bool LoopsShown;
    };
    // Every file below is built from the same default document, so the differing capacities can
    // only come from the model given to CreateTovraPanel. The models with 16 zones are also those
    // that hide the loop count.
    const Case cases[] = {
        {TPanelType::TarnD, 64, 2, 16, false}, {TPanelType::TarnE, 127, 4, 32, true},
        {TPanelType::RuvoA, 64, 2, 16, false}, {TPanelType::RuvoB, 250, 4, 32, true},
        {TPanelType::LornA, 64, 2, 16, false}, {TPanelType::LornB, 250, 4, 32, true},
        {TPanelType::GavyA, 64, 2, 16, false}, {TPanelType::GavyB, 127, 4, 32, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.Model));
        // Each model gets a file name of its own, made from its enum value, so no case reads what
        // an earlier one saved.
        const QString name = QStringLiteral("M%1").arg(int(c.Model));
        Write(XmlPath(name), NewXml(name));
        auto panel = CreateTovraPanel(c.Model);
        ASSERT_TRUE(panel);
        ASSERT_TRUE(panel->LoadFromFile(XmlPath(name)));
        panel->CreateProperties();
        EXPECT_EQ(panel->AddressesPerLoop(), c.Addresses);
        EXPECT_EQ(panel->NACZoneCount(), c.NACZones);
        EXPECT_EQ(panel->ZoneCount(), c.Zones);
        // Correlation groups do not depend on the model: each case has 200, at positions 0 to 199.
        EXPECT_EQ(panel->MaxCorrelationIndex(), 199);
        EXPECT_EQ(panel->Panel().IsHidden("Number_of_Loops"), !c.LoopsShown);
        // The file is brought to the model's capacities by a save the user asks for, not by opening.
        EXPECT_EQ(ITovraPanel::LoadTovraPanel(XmlPath(name)).Zones().Count(), 0);
        ASSERT_TRUE(panel->SaveAsked());
        const auto saved = ITovraPanel::LoadTovraPanel(XmlPath(name));
        EXPECT_EQ(saved.NACZones().Count(), c.NACZones);
        EXPECT_EQ(saved.Zones().Count(), c.Zones);
    }
    // A type that is not one of these models gives an empty pointer and no exception, so the
    // result must be tested before use.
    EXPECT_FALSE(CreateTovraPanel(TPanelType::KelmA));
}

TEST_F(TovraPanelTest, ValidateFlagLeavesZonesAndGroupsAlone)
{
    auto panel = Open<TTovraPanel>("P1", NewXml());
    // The flag is passed on to the panel settings, NAC zones and events. Zones and correlation
    // groups keep validating, so switching it off does not silence the whole panel.
    panel->SetValidateOnChange(false);
    EXPECT_FALSE(panel->Panel().ValidateOnChange());
    EXPECT_FALSE(panel->TovraNACZoneAt(2).ValidateOnChange());
    EXPECT_FALSE(panel->EventAt(1).ValidateOnChange());
    EXPECT_TRUE(panel->ZoneAt(1).ValidateOnChange());
    EXPECT_TRUE(panel->CorrelationAt(0).ValidateOnChange());
}

TEST(TovraConversionTest, IPAccountLists)
{
    // Account 1 is the highest of eight bits and account 8 the lowest, so account n is worth 1
    // shifted left by 8 - n. For 1,3 that gives 128 + 32 = 160.
    EXPECT_EQ(StrToIPAccountBits("1,3"), 160);
    EXPECT_EQ(StrToIPAccountBits("None"), 0);
    // Empty text and None both mean no account, but zero is always written back as None, so an
    // empty entry does not survive a round trip.
    EXPECT_EQ(StrToIPAccountBits(""), 0);
    EXPECT_EQ(IPAccountBitsToStr(0), "None");
    EXPECT_EQ(IPAccountBitsToStr(255), "1,2,3,4,5,6,7,8");
    EXPECT_EQ(IPAccountBitsToStr(1), "8");
    // Numbers above 8 and parts that are not numbers throw, even after a valid part, so a bad list
    // is never stored in part.
    EXPECT_THROW(StrToIPAccountBits("9"), Exception);
    EXPECT_THROW(StrToIPAccountBits("1,x"), Exception);
}

TEST_F(TovraPanelTest, ZoneHandlers)
{
    auto panel = Open<TTovraPanel>("P1", NewXml());
    // The starting text differs from the expected one, so the check proves that the handler really
    // writes a value.
    QString text = "x";
    panel->ZoneGetValue(1, "Zone", text);
    EXPECT_EQ(text, "0");
    // False means the handler did not accept the property. Zone and Byte_Pool cannot be changed
    // this way.
    EXPECT_FALSE(panel->ZoneChanged(1, "Zone", "5"));
    EXPECT_FALSE(panel->ZoneChanged(1, "Byte_Pool", "5"));
    // Enum values carry the prefix sz in the property text but not in the XML: it is removed when
    // stored and added when read. Zone 2 is list position 1.
    panel->ZoneAt(2).SetPropText("Zone_Type", "szWaterFlow");
    EXPECT_EQ(panel->Document().Zones().item(1).ZoneType(), "WaterFlow");
    EXPECT_EQ(panel->ZoneAt(2).GetPropText("Zone_Type"), "szWaterFlow");
    panel->ZoneAt(2).SetPropText("User_Key_Function", "3");
    EXPECT_EQ(panel->Document().Zones().item(1).UserKeyFunction(), "3");
    panel->ZoneAt(1).SetPropText("ZoneName", "Lobby");
    EXPECT_EQ(panel->Document().Zones().item(0).ZoneName(), "Lobby");
    // The panel has 16 zones, so number 40 must throw and not reach past the list.
    EXPECT_THROW(panel->ZoneChanged(40, "Coder1", "1"), std::exception);
}

TEST_F(TovraPanelTest, ZoneNameGoesToTheExtensionWhenThereIsOne)
{
    Write(ExtPath("P1"), ExtXml());
    auto panel = Open<TTovraPanel>("P1", NewXml());
    panel->ZoneAt(1).SetPropText("ZoneName", "Lobby");
    EXPECT_EQ(panel->Extension().Zones().item(0).ZoneName(), "Lobby");
    // With an extension present the zone name is stored there alone, and the main document keeps
    // its old one. Correlation names, tested below, are written to both.
    EXPECT_EQ(panel->Document().Zones().item(0).ZoneName(), "Zone 1");
    EXPECT_EQ(panel->ZoneAt(1).GetPropText("ZoneName"), "Lobby");
    panel->CorrelationAt(4).SetPropText("Correlation_Name", "Stairs");
    EXPECT_EQ(panel->Extension().Correlations().item(4).Description(), "Stairs");
    EXPECT_EQ(panel->Document().Correlations().item(4).Description(), "Stairs");
}

TEST_F(TovraPanelTest, CorrelationNameReadsEmptyWithoutExtension)
{
    auto panel = Open<TTovraPanel>("P1", NewXml());
    panel->CorrelationAt(0).SetPropText("Correlation_Name", "Stairs");
    EXPECT_EQ(panel->Document().Correlations().item(0).Description(), "Stairs");
    QString text = "x";
    panel->CorrelationGetValue(1, "Correlation_Name", text);
    // Writing works without an extension because the main document takes the name. Reading looks
    // to the extension only: the handler leaves the text as it was, and the property then reads as
    // empty.
    EXPECT_EQ(text, "x");
    EXPECT_EQ(panel->CorrelationAt(0).GetPropText("Correlation_Name"), "");
}

TEST_F(TovraPanelTest, NotificationRowsAndUserKeys)
{
    auto panel = Open<TTovraPanel>("P1", NewXml());
    // Zones and notification rows both count from one, so zone 3 and row 2 are list positions 2
    // and 1 in the XML.
    TPropNotification &row = panel->ZoneAt(3).GetNotification(2);
    row.SetPropText("Telco_Account", "atAccount_1_2");
    row.SetPropText("IP_Account", "1,3");
    const auto stored = panel->Document().Zones().item(2).Events().item(1);
    EXPECT_EQ(stored.Account(), "Account_1_2");
    // The list 1,3 is stored as the decimal mask 160 and turned back into a list when read. The at
    // prefix of the account is dropped in the XML.
    EXPECT_EQ(stored.IPAccount(), "160");
    EXPECT_EQ(row.GetPropText("IP_Account"), "1,3");
    EXPECT_FALSE(panel->ZoneNotificationChanged(row, "ID", "1"));

    EXPECT_EQ(panel->UserKeyCount(), 2);
    panel->UserKeyAt(1).SetPropText("User_Key_Function", "ufUnlatch");
    EXPECT_EQ(panel->Document().UserKeys().item(1).UserKeyFunction(), "Unlatch");
    EXPECT_EQ(panel->UserKeyAt(1).GetPropText("User_Key_Function"), "ufUnlatch");
    EXPECT_FALSE(panel->UserKeyChanged(1, "Id", "7"));
    // User keys count from zero, so with two keys only 0 and 1 are valid and both neighbours
    // throw.
    EXPECT_THROW(panel->UserKeyAt(2), Exception);
    EXPECT_THROW(panel->UserKeyAt(-1), Exception);
}

TEST_F(TovraPanelTest, RecountCountsEachInputMask)
{
    auto panel = Open<TTovraPanel>("P1", NewXml());
    // Masks are hexadecimal with the lowest bit for position 0. 4 is binary 100 and names position
    // 2; 8 is binary 1000 and names position 3. Position 2 is used by one zone and one system
    // event, so its count is 2.
    panel->Document().Zones().item(0).SetCorrelationIN1("4");
    panel->Document().SystemEvents().item(0).SetCorrelationIN2("4");
    panel->Document().Zones().item(1).SetCorrelationIN1("8");
    // The same zone names position 3 in both of its masks. Uses are counted per mask, so this
    // gives 2 although just one zone is involved.
    panel->Document().Zones().item(1).SetCorrelationIN2("8");
    // The text is taken after the edits, so the last check shows that counting alone changes
    // nothing in the document.
    const QByteArray before = panel->Document().OwnerDocument()->SaveToText();
    panel->RecountCorrelationInputs();
    EXPECT_EQ(panel->CorrelationAt(2).UsageCount(), 2);
    EXPECT_EQ(panel->CorrelationAt(3).UsageCount(), 2);
    int others = 0;
    for (int i = 0; i <= panel->MaxCorrelationIndex(); ++i)
        others += (i == 2 || i == 3) ? 0 : panel->CorrelationAt(i).UsageCount();
    EXPECT_EQ(others, 0);
    EXPECT_EQ(panel->Document().OwnerDocument()->SaveToText(), before);
}

// A mask decoded once answers for every group as the one-group question does.
TEST(HexGroupMask, AnswersAsTheOneGroupQuestion)
{
    // Covers empty and blank text, spaces around a digit, a character that is not hexadecimal, and
    // a mask too long for a 64-bit number.
    for (const char *mask : {"", "  ", "0", "4", " 8 ", "C", "1F", "x2y", "80000000000000000000000000000000000000000000000001"}) {
        const THexGroupMask decoded{QString::fromLatin1(mask)};
        std::vector<int> set;
        // The range starts below zero and runs past the last group at 199, so both forms also have
        // to agree on positions that do not exist.
        for (int group = -1; group <= 210; ++group) {
            EXPECT_EQ(decoded.HasGroup(group), HexMaskHasGroup(QLatin1String(mask), group)) << mask << " " << group;
            if (decoded.HasGroup(group))
                set.push_back(group);
        }
        // The expected list is collected in rising order, so Groups() must return the positions
        // sorted and without repeats.
        EXPECT_EQ(decoded.Groups(), set) << mask;
    }
    // C is binary 1100, which sets positions 2 and 3 and leaves 0 and 1 clear.
    EXPECT_TRUE(THexGroupMask(QStringLiteral("C")).HasGroup(3));
    EXPECT_FALSE(THexGroupMask(QStringLiteral("C")).HasGroup(1));
    // A mask beyond the largest bit array is refused at once.
    EXPECT_THROW(THexGroupMask(QString(200000, QLatin1Char('F'))), std::exception);
}

TEST_F(TovraPanelTest, PanelSettingsTable)
{
    auto panel = Open<TTovraPanel>("P1", NewXml());
    // This is a handle on the panel's own document, not a copy, so changes made through the
    // handlers can be checked through it and the other way round.
    const auto root = panel->Document();
    root.SetACFailDelay("3_Hours");
    QString delay;
    panel->PanelGetValue(nullptr, "AC_Fail_Delay", delay);
    EXPECT_EQ(delay, "sa3_Hours");
    EXPECT_TRUE(panel->PanelChanged(nullptr, "AC_Fail_Delay", "sa1_hour"));
    EXPECT_EQ(root.ACFailDelay(), "1_hour");
    EXPECT_TRUE(panel->PanelChanged(nullptr, "In_Suite_Auto_Signal_Silence_Timer", "isss5"));
    EXPECT_EQ(root.GetText("InSuiteAutoSignalSilenceTimer"), "5");
    root.SetIP("192.168.1.20");
    EXPECT_TRUE(panel->PanelChanged(nullptr, "IP3", "10"));
    // Each IP part is edited alone: the third number becomes 10 and the other three are kept.
    EXPECT_EQ(root.IP(), "192.168.10.20");
    QString text;
    panel->PanelGetValue(nullptr, "IP4", text);
    EXPECT_EQ(text, "20");
    EXPECT_TRUE(panel->PanelChanged(nullptr, "Password", "1234"));
    // The document must not hold the password as typed, while the property gives the plain text
    // back.
    EXPECT_NE(root.GetText("Password"), "1234");
    EXPECT_EQ(panel->Panel().GetPropText("Password"), "1234");
    // Stored text that cannot be decoded reads as empty. The handler clears the old x, so the raw
    // content is not shown as a password.
    root.SetText("Password", "not cipher");
    text = "x";
    panel->PanelGetValue(nullptr, "Password", text);
    EXPECT_EQ(text, "");
    EXPECT_FALSE(panel->PanelChanged(nullptr, "Marketplace", "US"));
}

TEST_F(TovraPanelTest, LoopRangesStayInTheObjects)
{
    // Parsed from the default text without going through a panel, so it shows the ranges as they
    // were before any object was built.
    const auto original = LoadDocumentFromText<ITovraPanel::IXMLTovraPanel>(NewXml(), "TovraPanel");
    auto panel = Open<TTovraPanel>("P1", NewXml());
    EXPECT_EQ(panel->LoopAt(1).Fast_Group_Range(), TLoopFastGroupRange::grNone);
    EXPECT_EQ(panel->LoopAt(2).Fast_Group_Range(), TLoopFastGroupRange::gr1To25);
    // The second loop's object has a range of its own, but opening the panel must not carry such
    // values into the file.
    const auto saved = ITovraPanel::LoadTovraPanel(XmlPath("P1"));
    for (int n = 0; n < 2; ++n)
        EXPECT_EQ(saved.Devices().Loops().Nodes(n).GetText("FastGroupRange"),
                  original.Devices().Loops().Nodes(n).GetText("FastGroupRange"));
}

TEST_F(TovraPanelTest, RefreshRateFollowsTheConnection)
{
    auto panel = Open<TTovraPanel>("P1", NewXml());
    panel->Panel().SetConnection_Type(TConnectionType::ctTcpIp);
    panel->TCPIP().SetRefresh_Rate(5);
    // The three connections get different rates, so taking the wrong one would show. The result is
    // the chosen rate times 1000: 5 gives 5000 and 9 gives 9000.
    panel->Modem().SetRefresh_Rate(7);
    panel->ComPort().SetRefresh_Rate(9);
    EXPECT_EQ(panel->RefreshRate(), 5000);
    panel->Panel().SetConnection_Type(TConnectionType::ctComPort);
    EXPECT_EQ(panel->RefreshRate(), 9000);
    // The setting is an enum that starts at zero, so the number of loops is its value plus one.
    EXPECT_EQ(panel->LoopCount(), int(panel->Panel().Number_of_Loops()) + 1);
}

TEST_F(TovraPanelTest, ContactAndBanner)
{
    auto panel = Open<TTovraPanel>("P1", NewXml());
    panel->Contact().SetPropText("City", "Lyon");
    EXPECT_EQ(panel->Document().Contact().City(), "Lyon");
    panel->Banner().SetPropText("Line_2", "Hello");
    EXPECT_EQ(panel->Document().BannerLine2(), "Hello");
    // Written straight into the document, past the banner object, which therefore has to read the
    // current text and not one it kept earlier.
    panel->Document().SetText("BannerLine1", "First");
    EXPECT_EQ(panel->Banner().GetPropText("Line_1"), "First");
    EXPECT_FALSE(panel->BannerChanged(3, "Line_3", "x"));
}

} // namespace
} // namespace qorv::test
