// The correlations document: the panel's masks inverted into member lists per group, written whole
// to the panel's .COR file and read back pruned.
#include "ConfigurationFixture.h"

#include "documents/ICorrelations.h"
#include "panels/PropModule.h"
#include "reports/configuration/CorrelationMasks.h"

namespace qorv::test {

namespace {

// The group's member block of that type in the pruned dataset; null when pruned away.
const TDataSet *Block(const TDataSet &Groups, const QString &Number, const QString &Type)
{
    // Returns the group's whole Members dataset, not the matching row, so a caller that wants the
    // row must look it up with BlockRow. Groups has to stay alive while the pointer is in use.
    for (int g = 0; g < Groups.RowCount(); ++g) {
        if (Groups.Value(g, "Number") != Number)
            continue;
        const TDataSet &members = Groups.Nested(g, "Members");
        for (int m = 0; m < members.RowCount(); ++m)
            if (members.Value(m, "MemberType") == Type)
                return &members;
    }
    return nullptr;
}

// Gives -1 when no row has the type. ListValues calls it only after Block has found that type, so
// the -1 never reaches Nested.
int BlockRow(const TDataSet &Members, const QString &Type)
{
    for (int m = 0; m < Members.RowCount(); ++m)
        if (Members.Value(m, "MemberType") == Type)
            return m;
    return -1;
}

// The values of one field of a list in a group's member block.
QStringList ListValues(const TDataSet &Groups, const QString &Number, const QString &Type, const char *List,
                       const char *Field)
{
    const TDataSet *members = Block(Groups, Number, Type);
    // A pruned block reads as an empty list, so a comparison fails with a readable message instead
    // of following a null pointer.
    if (!members)
        return {};
    const TDataSet &list = members->Nested(BlockRow(*members, Type), QLatin1String(List));
    QStringList values;
    for (int r = 0; r < list.RowCount(); ++r)
        values.append(list.Value(r, QLatin1String(Field)));
    return values;
}

// Each hexadecimal digit covers four groups, lowest bit first, so bit n stands for group n + 1.
// "11" has bits 0 and 4 set and gives groups 1 and 5.
TEST(CorrelationMasks, GroupsOfAMask)
{
    EXPECT_EQ(MaskGroups("0", true), std::vector<int>{});
    EXPECT_EQ(MaskGroups("", true), std::vector<int>{});
    EXPECT_EQ(MaskGroups("11", true), (std::vector<int>{1, 5}));
    // Fifty zeros after the 1 move it up by 200 bits, to bit 200. The second argument decides
    // whether such a group past 200 is listed or dropped.
    const QString beyond = "1" + QString(50, '0'); // group 201
    EXPECT_EQ(MaskGroups(beyond, false), std::vector<int>{201});
    EXPECT_EQ(MaskGroups(beyond, true), std::vector<int>{});
    // A hit in either mask is enough for membership.
    EXPECT_TRUE(IsCorrelationMember("0", Group5, 5));
    EXPECT_FALSE(IsCorrelationMember("0", "0", 5));
    // Fifty F digits set all of bits 0 to 199, so group 200's bit is on. It still doesn't count as
    // a member, in line with the document, which never holds that group.
    EXPECT_FALSE(IsCorrelationMember(QString(50, 'F'), "0", 200));
}

// Adds nothing to the fixture; it gives these tests a suite name of their own, as TEST_F takes the
// suite's name from the class.
class CorrelationsDocumentTest : public ConfigurationFixture
{
};

TEST_F(CorrelationsDocumentTest, NoMembershipsWritesEveryGroupButTheLastAndPrunesThemAll)
{
    // The file and the returned dataset differ on purpose: the file holds every written group with
    // empty Input and Output blocks, while the dataset keeps only groups that have members.
    const TCorrelationsBuild build = Correlations();
    EXPECT_EQ(build.Correlations.RowCount(), 0);
    EXPECT_TRUE(build.Skipped.isEmpty());
    const auto root = ICorrelations::LoadCorrelations(Files().Document);
    ASSERT_EQ(root.Count(), 199); // group 200 is never written
    // Looks at the first and the last group written. Positions count from 0 and numbers from 1, so
    // position 198 is group 199.
    for (int g : {0, 198}) {
        const auto group = root.item(g);
        EXPECT_EQ(group.Number(), QString::number(g + 1));
        ASSERT_EQ(group.Count(), 2);
        EXPECT_EQ(group.item(0).MemberType(), "Input");
        EXPECT_EQ(group.item(1).MemberType(), "Output");
        EXPECT_TRUE(group.item(0).ChildElements().empty());
    }
    EXPECT_TRUE(QFile::exists(Files().Transform));
}

TEST_F(CorrelationsDocumentTest, ActivationCountIsCappedByTheCountedInputs)
{
    // Both groups ask for three activations. Group 5 gets two inputs, a detector and a zone, so
    // its count drops to 2. Group 6 gets only an output, and with no inputs counted its 3 stays.
    Group(5).SetText("ActivationCount", "3");
    Group(6).SetText("ActivationCount", "3");
    Set(Create(1, 1, TDeviceModel::Wexo_M01), "Correlation_IN1", "CorrelationIN1", Group5);
    Zone(2).SetText("CorrelationIN1", Group5);
    // Hexadecimal 20 is bit 5, which is group 6.
    Set(Create(1, 2, TDeviceModel::Wexo_M01), "Correlation_OUT", "CorrelationOUT", "20"); // group 6, output only
    const TCorrelationsBuild build = Correlations();
    const auto root = ICorrelations::LoadCorrelations(Files().Document);
    EXPECT_EQ(root.item(4).ActivationCount(), "2");
    EXPECT_EQ(root.item(5).ActivationCount(), "3");
    // A group with outputs only keeps its "Output" block, with inputs only its "Input" block.
    EXPECT_FALSE(Block(build.Correlations, "6", "Input"));
    EXPECT_TRUE(Block(build.Correlations, "6", "Output"));
    EXPECT_TRUE(Block(build.Correlations, "5", "Input"));
    EXPECT_FALSE(Block(build.Correlations, "5", "Output"));
    EXPECT_EQ(build.Correlations.RowCount(), 2);
}

TEST_F(CorrelationsDocumentTest, MultiSensorDetectorsAreListedPerSensorElement)
{
    // Both sensor elements are in group 5, so this one detector must give two rows there. Its
    // output mask concerns the device as a whole and gives one row in group 7.
    TPropDevice *both = Create(1, 5, TDeviceModel::Wexo2_M82);
    Set(both, "Correlation_IN1", "CorrelationIN1", Group5);
    Set(both, "Correlation_IN2", "CorrelationIN2", Group5);
    Set(both, "Correlation_OUT", "CorrelationOUT", Group7);
    // Only the second element has a mask, so group 7 lists M82-CO alone and no row for the first
    // element.
    TPropDevice *second = Create(1, 6, TDeviceModel::Wexo2_M82);
    Set(second, "Correlation_IN2", "CorrelationIN2", Group7);
    // The same model at the same address on loop 2 gets its own names.
    TPropDevice *other = Create(2, 5, TDeviceModel::Wexo2_M82);
    Set(other, "Correlation_IN1", "CorrelationIN1", Group5);
    Set(other, "Correlation_IN2", "CorrelationIN2", Group5);
    const TDataSet groups = Correlations().Correlations;

    // Rows come device by device, loop 1 before loop 2, with the first sensor element ahead of the
    // second.
    EXPECT_EQ(ListValues(groups, "5", "Input", "Detector", "Model"),
              (QStringList{"M82-SMK/HEAT ", "M82-CO", "M82-SMK/HEAT ", "M82-CO"}));
    EXPECT_EQ(ListValues(groups, "5", "Input", "Detector", "Loop"), (QStringList{"1", "1", "2", "2"}));
    EXPECT_EQ(ListValues(groups, "7", "Input", "Detector", "Model"), QStringList{"M82-CO"});
    // As an output the detector is listed under its full model name, not the name of a sensor
    // element.
    EXPECT_EQ(ListValues(groups, "7", "Output", "Detector", "Model"), QStringList{"Wexo2_M82"});
    EXPECT_EQ(ListValues(groups, "7", "Output", "Detector", "Address"), QStringList{"5"});
    // The type is printed as the caption the device object gives, so the expectation is taken from
    // that object rather than spelled out.
    EXPECT_EQ(ListValues(groups, "5", "Input", "Detector", "DeviceType").value(0),
              both->GetEnumCaption("Device_Type", both->GetValueText("Device_Type")));
}

TEST_F(CorrelationsDocumentTest, ModulesSecondInputAndSystemEvents)
{
    TPropDevice *module = Create(1, 30, TDeviceModel::Wexo_M09);
    ASSERT_TRUE(module->IsModule());
    // A module's second input mask is set to group 7 in the element, but it must not count: group
    // 7 is expected to have no Input block.
    Element(module).SetText("CorrelationIN2", Group7);
    Element(module).SetText("CorrelationIN1", Group5);
    const XmlElement reset = SystemEvent("3003");
    // Both masks name the same group, and the event must still be listed there only once.
    reset.SetText("CorrelationIN1", Group5);
    reset.SetText("CorrelationIN2", Group5);
    Panel->Document().NACZones().Nodes(0).SetText("CorrelationOUT", Group5);
    const TDataSet groups = Correlations().Correlations;
    EXPECT_FALSE(Block(groups, "7", "Input"));
    EXPECT_EQ(ListValues(groups, "5", "Input", "Module", "Address"), QStringList{"30"});
    EXPECT_EQ(ListValues(groups, "5", "Input", "SystemEvent", "ID"), QStringList{"3003"});
    EXPECT_EQ(ListValues(groups, "5", "Output", "NACZone", "Number"), QStringList{"01"});
}

TEST_F(CorrelationsDocumentTest, AGroupBeyondThoseWrittenIsSkippedAndTheOldFileReplaced)
{
    // Leaves a file with group 999 in place first, so that reading 20 groups starting from number
    // 1 proves it was replaced rather than added to.
    QFile old(Files().Document);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("<?xml version=\"1.0\"?>\r\n<Correlations><Correlation Number=\"999\"><Members/></Correlation>"
              "</Correlations>\r\n");
    old.close();
    Group(21).SetText("Number", "200"); // the build stops there: 20 groups written
    // 2 is bit 1 of its digit, and 37 zeros add 148, so this is bit 149 and group 150. That lies
    // past the 20 groups written in this setup.
    const QString group150 = "2" + QString(37, '0');
    Zone(1).SetText("CorrelationIN1", group150);
    Zone(2).SetText("CorrelationIN1", Group5);
    const TCorrelationsBuild build = Correlations();
    // A mask naming an unwritten group is reported and passed over. Zone 2's membership, checked
    // next, shows that the build goes on after it.
    EXPECT_EQ(build.Skipped, QStringList{"Zone 1 names correlation 150, beyond the 20 written; skipped"});
    EXPECT_EQ(ListValues(build.Correlations, "5", "Input", "Zone", "Number"), QStringList{"2"});
    const auto root = ICorrelations::LoadCorrelations(Files().Document);
    ASSERT_EQ(root.Count(), 20);
    EXPECT_EQ(root.item(0).Number(), "1");

    // The report still shows.
    const TReportDoc doc = BuildConfigurationReport(Panel.get(), PanelData(), build.Correlations, "Project X");
    EXPECT_TRUE(doc.dump().contains("Zone"));
}

// The report shows the panel as its file holds it. Saved, the panel's own document is that file's
// content and is read as it stands, unparsed, giving the report the file gives; an edit not saved
// yet, or a file another wrote since, sends the report to the file.
TEST_F(CorrelationsDocumentTest, TheReportOfThePanelsFileReadsItsSavedDocumentUnparsed)
{
    // The report writes the correlations beside the panel's file, in this project.
    const QScopedValueRollback<TTovraFiles *> files(TovraFiles, PanelFixture::Files.get());
    // The mask and the message are set in both the object and its element, then saved, so the
    // panel, its document and the file agree at the start.
    TPropDevice *device = Create(1, 1, TDeviceModel::Wexo_M01);
    Set(device, "Correlation_IN1", "CorrelationIN1", Group5);
    Set(device, "Message_Line_1", "MessageLine1", "as saved");
    ASSERT_TRUE(Panel->Save()) << Panel->GetLastErrorText().toStdString();
    const QString file = XmlPath("P1");
    // Returns the dump and, through Parses, how many documents were parsed meanwhile. The counter
    // only grows and is shared, so the difference is what counts.
    const auto report = [&](int &Parses) {
        const int before = XmlDocument::ParseCount();
        const QString dump = BuildConfigurationReport(static_cast<TPanelBase *>(Panel.get()), file, "Project X").dump();
        Parses = XmlDocument::ParseCount() - before;
        return dump;
    };
    // Builds the reference the long way: it parses the file and passes the data in itself. Equal
    // dumps show that skipping the parse doesn't change the report.
    const auto fromFile = [&] {
        const TDataSet data = ReadTovraPanelDataSet(XmlDocument::LoadFromFile(file));
        const TCorrelationsBuild groups = BuildCorrelations(*Panel, data, CorrelationFilesOf("P1"));
        return BuildConfigurationReport(Panel.get(), data, groups.Correlations, "Project X").dump();
    };
    // held is the parse count when the saved document is reused. It is measured, not assumed to be
    // 0, and reading the panel's file must cost exactly one more.
    int held = 0, parsed = 0;
    const QString saved = report(held);
    EXPECT_TRUE(saved.contains("as saved")) << saved.toStdString();
    EXPECT_EQ(saved, fromFile());

    // Only the element changes, so the document is ahead of the file. The report must turn to the
    // file and print the old text, the same as before the edit.
    Element(device).SetText("MessageLine1", "not saved");
    const QString edited = report(parsed);
    EXPECT_EQ(parsed, held + 1);
    EXPECT_EQ(edited, saved);
    EXPECT_FALSE(edited.contains("not saved"));

    // Saving brings document and file together again, so the new text shows and the extra parse
    // goes away.
    ASSERT_TRUE(Panel->Save());
    EXPECT_TRUE(report(held).contains("not saved"));
    EXPECT_EQ(held, parsed - 1);
    // Changes the file behind the panel's back. The panel has no unsaved edit, so only a check of
    // the file itself can show that its document is out of date.
    QByteArray other = XmlDocument::LoadFromFile(file)->SaveToText();
    other.replace("not saved", "written by another");
    Write(file, other);
    EXPECT_TRUE(report(parsed).contains("written by another"));
    EXPECT_EQ(parsed, held + 1);
}

// The report writes the file beside its other work; it is on disk, whole, when the report is made,
// and a file that cannot be written still stops the report.
TEST_F(CorrelationsDocumentTest, TheReportLeavesItsFileOnDiskOrFailsWithIt)
{
    // The base class has to be named because ConfigurationFixture's own Files() hides the member.
    // The global pointer gets its former value back when the test ends, before the fixture is torn
    // down.
    const QScopedValueRollback<TTovraFiles *> files(TovraFiles, PanelFixture::Files.get());
    TPropDevice *device = Create(1, 1, TDeviceModel::Wexo_M01);
    Set(device, "Correlation_IN1", "CorrelationIN1", Group5);
    ASSERT_TRUE(Panel->Save()) << Panel->GetLastErrorText().toStdString();
    const QString file = XmlPath("P1");
    const QString written = CorrelationFilesOf("P1").Document;
    // The report itself is dropped; the call is made for the file it writes.
    BuildConfigurationReport(static_cast<TPanelBase *>(Panel.get()), file, "Project X");
    QFile made(written);
    ASSERT_TRUE(made.open(QIODevice::ReadOnly));
    const QByteArray bytes = made.readAll();
    made.close();
    EXPECT_EQ(ICorrelations::LoadCorrelations(written).Count(), 199);
    // Builds the same file again directly, to compare it byte for byte with the one the report
    // made. The earlier handle is closed by now, since on Windows an open one can keep a file from
    // being replaced.
    BuildCorrelations(*Panel, ReadTovraPanelDataSet(XmlDocument::LoadFromFile(file)), CorrelationFilesOf("P1"));
    ASSERT_TRUE(made.open(QIODevice::ReadOnly));
    EXPECT_EQ(made.readAll(), bytes);
    made.close();

    ASSERT_TRUE(QFile::remove(written));
    // Creates a folder at the file's own path, with another folder inside it, so the path can't be
    // opened as a file for writing. The report must throw rather than return without its file.
    ASSERT_TRUE(QDir().mkpath(written + "/blocked"));
    EXPECT_THROW(BuildConfigurationReport(static_cast<TPanelBase *>(Panel.get()), file, "Project X"), Exception);
}

TEST_F(CorrelationsDocumentTest, LoadCorrelationsFailsOnAMissingOrBrokenFile)
{
    EXPECT_THROW(ICorrelations::LoadCorrelations(Dir.filePath("none.COR")), Exception);
    QFile broken(Dir.filePath("broken.COR"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("<Correlations><Correlation");
    // Closing writes out what QFile still buffers; otherwise the loader might meet an empty file
    // instead of the cut-off XML.
    broken.close();
    EXPECT_THROW(ICorrelations::LoadCorrelations(broken.fileName()), Exception);
}

} // namespace

} // namespace qorv::test
