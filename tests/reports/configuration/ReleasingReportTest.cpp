// The releasing report over a small panel document.
#include "reports/configuration/ReleasingReport.h"

#include "ScopedLanguage.h"
#include "documents/XmlDocument.h"
#include "reportengine/DataSetReader.h"

#include <gtest/gtest.h>

namespace qorv {

namespace {

// StartAddress is fixed at 10, so modules made here belong to one releasing block and Address
// alone sets their place in it. Out is a hexadecimal mask of correlation groups: "40" is bit 6,
// group 7.
QByteArray RelModule(int Address, const char *Type, const char *Out = "0", const char *Model = "Wexo_M43")
{
    return QStringLiteral("<Module Address=\"%1\" StartAddress=\"10\" Model=\"%2\" DeviceType=\"%3\" CorrelationIN1=\"0\" "
                          "CorrelationOUT=\"%4\" MessageLine1=\"Line_A\" MessageLine2=\"B\"/>")
        .arg(Address)
        .arg(QLatin1String(Model), QLatin1String(Type), QLatin1String(Out))
        .toLatin1();
}

// Loop 1 holds an ordinary module that also drives group 7, so a report that failed to tell it
// from a releasing module would show extra rows. Event 3003 names group 7 in its second input
// mask, which gives that group the reset text "Restore".
TDataSet ReleasingPanel(const QByteArray &Loop2Modules)
{
    const QByteArray xml =
        "<TovraPanel PanelName=\"P1\"><Devices><Loops><Loop Num=\"1\"><Modules>" + RelModule(3, "Monitor", "40", "Wexo_M09")
        + "</Modules></Loop><Loop Num=\"2\"><Modules>" + Loop2Modules
        + "</Modules></Loop></Loops></Devices><Correlations><Correlation Number=\"6\" ActivationCount=\"1\" Delay=\"0\"/>"
          "<Correlation Number=\"7\" ActivationCount=\"2\" Delay=\"5\"/><Correlation Number=\"200\"/></Correlations>"
          "<SystemEvents><SystemEvent ID=\"3003\" CorrelationIN1=\"0\" CorrelationIN2=\"40\"/></SystemEvents></TovraPanel>";
    return ReadTovraPanelDataSet(XmlDocument::LoadFromText(xml));
}

// Reads just the first line of the row, so the item must be a row with at least one line.
QStringList Texts(const TReportItem &Item)
{
    QStringList texts;
    for (const auto &cell : Item.Row.Lines.at(0))
        texts.append(cell.Text);
    return texts;
}

// The role comes from the offset to the start address: 10 is offset 0, "Abort", 12 is offset 2,
// "Release1", and 15 is offset 5, "Prerelease2". The six modules fill the offsets 0 to 5 once
// each.
TEST(ReleasingReport, OneModuleOnLoopTwo)
{
    const TDataSet data = ReleasingPanel(RelModule(10, "Monitor", "40") + RelModule(11, "Pull_Station") + RelModule(12, "Supervised_Output")
                                + RelModule(13, "None") + RelModule(14, "Supervised_Output") + RelModule(15, "None"));
    ASSERT_TRUE(HasRelModules(data));
    const TReportDoc doc = BuildReleasingReport(data, "Project X");
    EXPECT_FALSE(doc.Page.Landscape);
    EXPECT_EQ(doc.Frame.Title, "Releasing Report");
    EXPECT_EQ(doc.Frame.Lines, (std::vector<std::pair<QString, QString>>{{"Project:", "Project X"}, {"Panel:", "P1"}}));
    std::vector<QStringList> rows;
    for (const TReportItem &item : doc.Items())
        if (item.Kind == TItemKind::ikRow)
            rows.push_back(Texts(item));
    ASSERT_GE(rows.size(), 4u);
    EXPECT_EQ(rows[0], (QStringList{"Loop:", "2"}));
    // The range runs over the six places of the block, from 10 to 10 + 5.
    EXPECT_EQ(rows[1], (QStringList{"Loop", "2", "Address Range:", "10", "-", "15"}));
    EXPECT_EQ(rows[2], (QStringList{"Abort", "Address:", "10", "Device Type:", "Monitor"}));
    EXPECT_EQ(rows[3], (QStringList{"Corr. Group", "Count", "Delay", "Reset", "Messages"}));
    // Only the module at 10 has an output mask. Count 2 and delay 5 come from correlation 7, and
    // the underscore of "Line_A" prints as a blank.
    EXPECT_EQ(rows[4], (QStringList{"7", "2", "5", "Restore", "Line A", "B"}));
    QStringList roles;
    for (const QStringList &row : rows)
        if (row.value(1) == "Address:")
            roles.append(row[0]);
    // Six roles in address order show that modules of type "None" still get their row.
    EXPECT_EQ(roles, (QStringList{"Abort", "Manual", "Release1", "Release2", "Prerelease1", "Prerelease2"}));
    int headers = 0;
    for (const QStringList &row : rows)
        headers += row.value(2) == "Address Range:";
    // A single block header means that the six modules share one block and that loop 1 adds none.
    EXPECT_EQ(headers, 1);
}

TEST(ReleasingReport, BlanksTheUnderscoresBeforeTranslating)
{
    // Only the blanked form is the display text; the raw form has a translation of its own here so
    // that translating first would show.
    const test::TScopedLanguage french(1036, {{"Supervised Output", "Sortie supervisée"},
                                              {"Supervised_Output", "raw device type"},
                                              {"Line A", "Ligne A"},
                                              {"Line_A", "raw message line"},
                                              {"Restore", "Rétablir"}});
    // Only the module at 12 drives a group, so a single group row is expected below.
    const TDataSet data = ReleasingPanel(RelModule(10, "Monitor") + RelModule(11, "Pull_Station") +
                                         RelModule(12, "Supervised_Output", "40"));
    const TReportDoc doc = BuildReleasingReport(data, "Project X");
    QStringList deviceTypes, groupRows;
    for (const TReportItem &item : doc.Items()) {
        if (item.Kind != TItemKind::ikRow)
            continue;
        const QStringList texts = Texts(item);
        if (texts.value(3) == "Device Type:")
            deviceTypes << texts.value(4);
        if (texts.value(0) == "7")
            groupRows << texts.join('|');
    }
    // "Monitor" and "Pull Station" have no entry in the table and print as they are, the latter
    // with its underscore blanked all the same.
    EXPECT_EQ(deviceTypes, (QStringList{"Monitor", "Pull Station", QStringLiteral("Sortie supervisée")}));
    EXPECT_EQ(groupRows, (QStringList{QStringLiteral("7|2|5|Rétablir|Ligne A|B")}));
}

TEST(ReleasingReport, NoReleasingModule)
{
    // With loop 2 empty, the ordinary module on loop 1 must not count as a releasing one.
    EXPECT_FALSE(HasRelModules(ReleasingPanel("")));
    // The caption depends on the type as well as the offset: offset 3 is "Release2" for type
    // "None", but a monitor there has no role.
    EXPECT_EQ(RelRoleCaption(3, "Monitor"), "");
    EXPECT_EQ(RelRoleCaption(5, "None"), "Prerelease2");
}

} // namespace

} // namespace qorv
