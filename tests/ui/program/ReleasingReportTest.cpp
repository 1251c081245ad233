// Reports > Panel > Releasing Report in the assembled program: offered for the addressable panel
// (in the editions that have it), never for a conventional one; the activity log records a report
// only when one was shown.
#include <gtest/gtest.h>

#include "ThreePanelProgram.h"
#include "projects/IActivities.h"

namespace qorv {
namespace {

using namespace test;

class ReleasingReport : public TThreePanelProgram
{
protected:
    ReleasingReport() = default;
    explicit ReleasingReport(THarnessSetup Setup) : TThreePanelProgram(std::move(Setup)) {}

    bool Offered()
    {
        QAction *item = FindMenuItem(Window(), QStringLiteral("mnuReportREL"));
        return item && item->isVisible() && item->isEnabled();
    }
    // The actions of the activity log, newest first.
    QStringList Activities()
    {
        const IActivities::IXMLActivities log = Window().Context().Project()->ActivityLog().Root();
        QStringList actions;
        for (int i = 0; i < log.Count(); ++i)
            actions << log.item(i).Action();
        return actions;
    }
    QStringList ReleasingEntries() { return Activities().filter(QStringLiteral("REL Report")); }
};

TEST_F(ReleasingReport, OfferedForTheAddressablePanelOnly)
{
    // Each way a panel becomes current: selected in the tree, or right-clicked there.
    for (int round = 0; round < 2; ++round) {
        for (const char *panel : {"PANEL1", "PANEL2", "PANEL3", "PANEL1", "PANEL3"}) {
            SCOPED_TRACE(std::string(panel) + (round ? " right-clicked" : " selected"));
            const QModelIndex node = PanelNode(QLatin1String(panel));
            if (round == 0) {
                View().SelectNode(node);
            } else {
                QTreeView &tree = *View().Tree();
                tree.scrollTo(node);
                QTest::mouseClick(tree.viewport(), Qt::RightButton, {}, tree.visualRect(node).center());
                if (auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget()))
                    popup->close();
            }
            ASSERT_EQ(SelectedCaption(), QLatin1String(panel));
            EXPECT_EQ(Offered(), QLatin1String(panel) == QLatin1String("PANEL1"));
        }
    }
}

TEST_F(ReleasingReport, LoggedOnlyWhenAReportWasShown)
{
    View().SelectNode(PanelNode(QStringLiteral("PANEL1")));
    // No releasing module: the panel says so, and no report is logged.
    Choose(QStringLiteral("mnuReportREL"));
    EXPECT_EQ(ShownTexts(), QStringList{QStringLiteral("No Rel Devices")});
    EXPECT_EQ(ReleasingEntries(), QStringList());

    Harness.Prompter.Prompts.clear();
    TTovraPanel *panel = View().Panels().CurrentTovraPanel();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->Devices().CreateDevice({1, 10, 1, true, Ord(TDeviceModel::Wexo_M43)}));
    QString shown;
    OnModalOf<ReportPreviewDialog>([&shown](ReportPreviewDialog *Preview) {
        shown = ReportPreviewText(Preview);
        Preview->close();
    });
    Choose(QStringLiteral("mnuReportREL"));
    EXPECT_TRUE(shown.contains(QStringLiteral("Releasing Report"))) << shown.toStdString();
    EXPECT_TRUE(ShownTexts().isEmpty()) << ShownTexts().join('|').toStdString();
    EXPECT_EQ(ReleasingEntries(), QStringList{QStringLiteral("REL Report:  Harbour\\PANEL1")});
}

class ReleasingReportInEdition3 : public ReleasingReport
{
protected:
    ReleasingReportInEdition3() : ReleasingReport(THarnessSetup{3, {}, {}, nullptr, {}}) {}
};

TEST_F(ReleasingReportInEdition3, NotOfferedEvenForTheAddressablePanel)
{
    for (const char *panel : {"PANEL1", "PANEL2", "PANEL1"}) {
        SCOPED_TRACE(panel);
        View().SelectNode(PanelNode(QLatin1String(panel)));
        EXPECT_FALSE(Offered());
    }
}

} // namespace
} // namespace qorv
