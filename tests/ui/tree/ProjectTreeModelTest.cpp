// The project tree's item model: the same nodes as the plain tree, with the nodes below each panel
// shared per model, and what the program sets on a node kept on that node alone.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QColor>

#include "ProjectFixture.h"
#include "projects/PropStorageItem.h"
#include "ui/tree/ProjectTreeModel.h"

namespace qorv {
namespace {

class ProjectTreeModel : public test::ProjectFixture
{
protected:
    // A project of every shape the tree knows: a named region with a conventional and an addressable
    // panel, a site of an unnamed region, and a panel whose type names no model.
    void SetUp() override
    {
        test::ProjectFixture::SetUp();
        ASSERT_TRUE(Project.InsertRegion(0, QStringLiteral("R1")));
        ASSERT_TRUE(Project.InsertPanelInNewSite(0, 0, TPanelType::KelmA, QStringLiteral("PANEL1")));
        ASSERT_TRUE(Project.InsertPanel(0, 0, TPanelType::RuvoA, QStringLiteral("PANEL2"), 1));
        ASSERT_TRUE(Project.InsertSiteInNewRegion(1, QStringLiteral("S2")));
        ASSERT_TRUE(Project.InsertPanel(1, 0, TPanelType::BromC, QStringLiteral("PANEL3"), 0));
        ASSERT_TRUE(Project.InsertPanel(1, 0, TPanelType::KelmA, QStringLiteral("PANEL4"), 1));
        ASSERT_TRUE(Project.InsertPanel(1, 0, TPanelType::KelmA, QStringLiteral("PANEL5"), 2));
        Project.Document().item(1).item(0).item(2).SetPanelType(QStringLiteral("NoSuchModel"));
        Model.Reset(BuildProjectNodes(Project, QStringLiteral("P"), false));
    }

    // Node and everything below it as the plain tree has it.
    void ExpectSame(const TTreeNode &Node, const QModelIndex &Index)
    {
        SCOPED_TRACE(Node.Caption.toStdString());
        EXPECT_EQ(Index.data().toString(), Node.Caption);
        EXPECT_EQ(NodeCode(Index), Node.Code);
        EXPECT_EQ(NodeKind(Index), Node.Kind);
        EXPECT_EQ(NodeItem(Index) != nullptr, Node.Item != nullptr);
        ASSERT_EQ(Model.rowCount(Index), int(Node.Children.size()));
        for (int row = 0; row < int(Node.Children.size()); ++row) {
            const QModelIndex child = Model.index(row, 0, Index);
            EXPECT_EQ(child.parent(), Index);
            ExpectSame(Node.Children[size_t(row)], child);
        }
    }

    TProjectTreeModel Model;
};

TEST_F(ProjectTreeModel, ShowsTheNodesOfThePlainTreeAndCountsThem)
{
    QAbstractItemModelTester tester(&Model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const TTreeNode whole = BuildProjectNodes(Project, QStringLiteral("P"));
    ExpectSame(whole, Model.index(0, 0));
    const std::function<size_t(const TTreeNode &)> count = [&](const TTreeNode &Node) {
        size_t n = 1;
        for (const TTreeNode &child : Node.Children)
            n += count(child);
        return n;
    };
    EXPECT_EQ(Model.NodeCount(), count(whole));
    EXPECT_EQ(Model.CountNodes(BuildProjectNodes(Project, QStringLiteral("P"), false)), count(whole));
    // A node of a panel's part knows its panel's store position.
    const QModelIndex panel3 = Model.FindPanel(QStringLiteral("PANEL3"));
    ASSERT_TRUE(panel3.isValid());
    const QModelIndex idc = FindByCode(panel3, 821);
    ASSERT_TRUE(idc.isValid());
    EXPECT_EQ(PanelNodeOf(idc), panel3);
    EXPECT_EQ(NodeIndexes(idc), (TNodeIndexes{1, 0, 0}));
    EXPECT_EQ(Model.FindNodes(QStringLiteral("IDC 2")).size(), 3); // PANEL1, PANEL3, PANEL4
    EXPECT_FALSE(Model.FindPanel(QStringLiteral("NONE")).isValid());
}

TEST_F(ProjectTreeModel, WhatIsSetOnANodeStaysOnThatNodeUntilTheTreeIsBuiltAgain)
{
    const QModelIndex panel1 = Model.FindPanel(QStringLiteral("PANEL1"));
    const QModelIndex panel4 = Model.FindPanel(QStringLiteral("PANEL4"));
    const QModelIndex restore1 = FindByCode(panel1, 3434);
    const QModelIndex restore4 = FindByCode(panel4, 3434);
    ASSERT_TRUE(restore1.isValid() && restore4.isValid());
    EXPECT_TRUE(Model.setData(restore1, QString()));
    EXPECT_TRUE(Model.setData(panel1, QStringLiteral("RENAMED")));
    EXPECT_TRUE(Model.setData(panel4, QColor(Qt::gray), Qt::ForegroundRole));
    EXPECT_TRUE(Model.setData(panel4, QStringLiteral("tip"), Qt::ToolTipRole));
    EXPECT_EQ(restore1.data().toString(), QString());
    EXPECT_EQ(restore4.data().toString(), QStringLiteral("Restore"));
    EXPECT_EQ(panel1.data().toString(), QStringLiteral("RENAMED"));
    EXPECT_EQ(Model.FindPanel(QStringLiteral("RENAMED")), panel1);
    EXPECT_EQ(panel4.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::gray));
    EXPECT_FALSE(panel1.data(Qt::ForegroundRole).isValid());
    EXPECT_TRUE(Model.setData(panel4, QVariant(), Qt::ForegroundRole));
    EXPECT_FALSE(panel4.data(Qt::ForegroundRole).isValid());
    EXPECT_EQ(panel4.data(Qt::ToolTipRole).toString(), QStringLiteral("tip"));
    // The codes, kinds and store positions are the project's, not the program's to change.
    EXPECT_FALSE(Model.setData(panel4, 5, NodeCodeRole));

    Model.Reset(BuildProjectNodes(Project, QStringLiteral("P"), false));
    EXPECT_EQ(FindByCode(Model.FindPanel(QStringLiteral("PANEL1")), 3434).data().toString(), QStringLiteral("Restore"));
    EXPECT_FALSE(Model.FindPanel(QStringLiteral("PANEL4")).data(Qt::ToolTipRole).isValid());
    Model.Clear();
    EXPECT_EQ(Model.rowCount(), 0);
    EXPECT_EQ(Model.NodeCount(), 0U);
}

} // namespace
} // namespace qorv
