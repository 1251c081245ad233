// The Add Panel models by item tag and edition, and the model a template was saved from.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "QStringPrinter.h"
#include "TestFiles.h"
#include "documents/DefaultTovraPanel.h"
#include "projects/ProjectTemplates.h"
#include "properties/Conversions.h"
#include "ui/commands/ProjectCommands.h"

namespace qorv {
namespace {

using test::ReadBytes;
using test::WriteBytes;

QString ModelName(int Tag, quint8 Edition)
{
    const std::optional<TPanelType> model = AddPanelModel(Tag, Edition);
    return model ? PanelTypeToStr(*model) : QStringLiteral("-");
}

TEST(AddPanelModel, TagsByEdition)
{
    // One row per tag, one column per edition 0 to 6.
    const struct
    {
        int Tag;
        const char *Models[7];
    } rows[] = {
        {3, {"KelmA", "KelmA", "KelmA", "KelmA", "KelmA", "KelmA", "KelmA"}},
        {5, {"KelmC", "KelmC", "KelmC", "KelmC", "KelmC", "KelmC", "KelmC"}},
        {6, {"DuntA", "BromA", "TarnA", "TarnA", "BromA", "BromA", "DuntA"}},
        {7, {"DuntB", "BromB", "TarnB", "TarnB", "BromB", "BromB", "DuntB"}},
        {8, {"DuntC", "BromC", "TarnC", "TarnC", "BromC", "BromC", "DuntC"}},
        {9, {"-", "-", "-", "TarnD", "RuvoA", "LornA", "GavyA"}},
        {10, {"-", "-", "-", "TarnE", "RuvoB", "LornB", "GavyB"}},
        {2, {"-", "-", "-", "-", "-", "-", "-"}},
        {11, {"-", "-", "-", "-", "-", "-", "-"}},
    };
    for (const auto &row : rows)
        for (quint8 edition = 0; edition < 7; ++edition)
            EXPECT_EQ(ModelName(row.Tag, edition), QLatin1String(row.Models[edition]))
                << "tag " << row.Tag << " edition " << int(edition);
    EXPECT_EQ(ModelName(9, 7), "-");
}

TEST(TemplateModel, ReadsTheRootAttributeWhereverItStands)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/");
    // Our own template files: the model on the root's line.
    WriteBytes(folder + "Own.XML", ITovraPanel::BuildDefaultTovraPanelXml("P1", "LornB"));
    EXPECT_EQ(TemplateModel(folder, "Own"), "LornB");
    // Another writer's order, quoting and line breaks.
    WriteBytes(folder + "Moved.XML",
               "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Panel\r\n  Version=\"4\"\r\n  Model='KelmB'><x/></Panel>");
    EXPECT_EQ(TemplateModel(folder, "Moved"), "KelmB");
    // Not a document, no Model, a name that is no file name.
    WriteBytes(folder + "Broken.XML", "<Panel Model=\"KelmA\"");
    EXPECT_EQ(TemplateModel(folder, "Broken"), "");
    WriteBytes(folder + "None.XML", "<Panel/>");
    EXPECT_EQ(TemplateModel(folder, "None"), "");
    EXPECT_EQ(TemplateModel(folder, "../Own"), "");
    EXPECT_EQ(TemplateModel(folder, ""), "");
}

} // namespace
} // namespace qorv
