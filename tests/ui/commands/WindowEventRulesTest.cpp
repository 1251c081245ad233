// The main window's small event rules: help pane heights, names typed into the inspector, panel
// documents in any letter case, and the nodes an expansion selects.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "ui/commands/WindowEventRules.h"

namespace qorv {
namespace {

TEST(WindowEventRules, HelpPaneHeights)
{
    // An odd and an even height both give 250, so the half is rounded down: 501 / 2 = 250.
    EXPECT_EQ(MaximizedHelpHeight(501), 250);
    EXPECT_EQ(MaximizedHelpHeight(500), 250);
    EXPECT_EQ(MinimizedHelpHeight(17), 17);
}

TEST(WindowEventRules, NamesThatWouldBecomePathsAreRefused)
{
    // Refused are the empty name, the two dot names, both slash styles and control characters,
    // with DEL (0x7f) among them.
    for (const char *bad : {"", ".", "..", "a/b", "a\\b", "a\tb", "a\nb", "\x7f"})
        EXPECT_FALSE(InspectorNameAcceptable(QString::fromLatin1(bad))) << bad;
    // A dot or a space inside a longer name is fine; only the bare dot names are refused.
    for (const char *good : {"PANEL1", "a.b", "Panel 2", "x-y"})
        EXPECT_TRUE(InspectorNameAcceptable(QString::fromLatin1(good))) << good;
}

TEST(WindowEventRules, PanelDocumentsMatchInAnyLetterCase)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    QFile file(folder + "Panel1.xml");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The file on disk is Panel1.xml, so neither spelling asked for matches it exactly, and an
    // exact lookup would fail on a case-sensitive file system.
    EXPECT_TRUE(PanelDocumentExists(folder, "PANEL1"));
    EXPECT_TRUE(PanelDocumentExists(folder, "panel1"));
    EXPECT_FALSE(PanelDocumentExists(folder, "PANEL2"));
    EXPECT_FALSE(PanelDocumentExists(folder, "../Panel1"));
    EXPECT_FALSE(PanelDocumentExists(QString(), "PANEL1"));
}

TEST(WindowEventRules, OnlyLoopNodesFollowAnExpansion)
{
    EXPECT_TRUE(ExpansionSelectsNode(991));
    EXPECT_TRUE(ExpansionSelectsNode(992));
    // 99 shares its leading digits with 991 and 992 and still selects nothing, nor does a missing
    // node.
    EXPECT_FALSE(ExpansionSelectsNode(99));
    EXPECT_FALSE(ExpansionSelectsNode(std::nullopt));
}

} // namespace
} // namespace qorv
