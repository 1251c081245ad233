// The real main window: deferred messages from the inspector reach the user after the edit.
#include <gtest/gtest.h>

#include <QTableView>
#include <QTest>

#include "foundation/Common.h"
#include "properties/PropBase.h"
#include "properties/inspector/FormObjectInspector.h"
#include "properties/inspector/InspectorModel.h"
#include "properties/inspector/PropTextEditors.h"
#include "ui/MainMessageBus.h"
#include "MainWindowHarness.h"

using namespace qorv;

namespace {

// Runs the inspector in a real main window and checks that a message raised by an edit waits until
// the edit is over. The property class supplies a bounded number, and the harness's prompter
// records what is told and when. A last test checks that the harness's edition and folder reach
// the program's globals.
#define QORV_PROPERTIES_TPropCounted(P, C, R) P(int, Count)

// Count accepts 1 to 99 and starts at 5, so a refused edit can be told from an accepted one.
class TPropCounted : public TPropBase
{
    QORV_PUBLISHED(TPropCounted, TPropBase)
public:
    TPropCounted() : TPropBase(Class())
    {
        SetName(QStringLiteral("Zone_1"));
        SetMinValue("Count", 1);
        SetMaxValue("Count", 99);
        SetErrorText("Count", 1, "Count must be from 1 to 99");
        SetCount(5);
    }
};

// Finds a row by its exact property name, so tests need no fixed row numbers; -1 when there is
// none.
int RowOf(TFormObjectInspector *Inspector, const QString &Name)
{
    for (int row = 0; row < Inspector->Model()->rowCount(); ++row)
        if (Inspector->Model()->PropertyName(row) == Name)
            return row;
    return -1;
}

} // namespace

TEST(MainWindow, InspectorMessageShowsAfterTheEditWithTheLatestText)
{
    test::TMainWindowHarness harness;
    ASSERT_TRUE(harness.Active);
    TFormObjectInspector *inspector = harness.Window().Inspector();
    ASSERT_NE(inspector, nullptr);
    TPropCounted zone;
    inspector->Inspect(&zone);
    const int row = RowOf(inspector, "Count");
    ASSERT_GE(row, 0);

    inspector->SelectRow(row);
    // 0 lies below the minimum of 1, so the edit is refused and Count keeps its 5.
    QTest::keyClick(inspector->IntegerEditor(), Qt::Key_0);
    inspector->Grid()->setFocus(); // the edit ends and reports its message
    // Replaces the waiting text before any event runs, so the inspector's own message is not
    // shown.
    harness.Window().Bus().Teller().TellLater("Panel name must be unique");
    EXPECT_TRUE(harness.Prompter.Prompts.isEmpty()); // nothing inside the edit
    EXPECT_EQ(zone.Count(), 5);

    QCoreApplication::processEvents();
    // Two posts, each showing the slot's text when it runs: the latest one, twice.
    EXPECT_EQ(harness.Prompter.Texts().join('|').toStdString(), "Panel name must be unique|Panel name must be unique");
    EXPECT_EQ(harness.Prompter.Prompts[0].Kind, TPromptKind::Information);

    // The window goes on working.
    inspector->SelectRow(row);
    QTest::keyClicks(inspector->IntegerEditor(), "42");
    inspector->Grid()->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(zone.Count(), 42);
    // 42 is within the limits: still the two earlier prompts, no third.
    EXPECT_EQ(harness.Prompter.Prompts.size(), 2);
}

TEST(MainWindow, EditionIsTheOnePassedIn)
{
    test::TMainWindowHarness harness(3);
    EXPECT_EQ(EditionCode, 3);
    EXPECT_EQ(AppFolder, harness.AppFolder());
}
