/*
 * Drives the zone, correlation and user key windows through their widgets and handlers, and checks
 * that the display and the panel agree. The windows read the relation to open from the settings
 * when prepared and write it back when accepted. Selections in the lists pass through the windows
 * to their models, which change the panel's masks, with number n stored as bit n-1. Tests that ask
 * whether a child widget is visible show the window first, because Qt reports children of a hidden
 * window as not visible.
 */
#include "../RelationFixture.h"
#include "ModalDriver.h"
#include "ScopedSettings.h"

#include "panels/TovraPanel.h"
#include "ui/relations/windows/FormCorrelation.h"
#include "ui/relations/windows/FormUserKeys.h"
#include "ui/relations/windows/FormZone.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

using namespace qorv;
using namespace qorv::test;

namespace {

class RelationWindowsTest : public RelationFixture
{
protected:
    // Settings store for the duration of a test; the windows read and write the last selected
    // relations through it.
    TScopedSettings Settings;

    // Selects the items of the window's list that stand for the model rows.
    static void SelectRows(TFormBaseRelation &Form, TRelationList Which, const QList<int> &Rows)
    {
        QTreeWidget *list = Form.List(Which);
        list->clearSelection();
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = list->topLevelItem(i);
            // The item carries its model row in its data, so the match does not depend on the
            // order in which the list is shown. Items whose row is not in Rows are deselected.
            item->setSelected(Rows.contains(item->data(0, Qt::UserRole + 1).toInt()));
        }
    }
    static QColor Base(QWidget *List) { return List->palette().color(QPalette::Base); }
};

TEST_F(RelationWindowsTest, NameEditorTakesOnlyItsCharactersAndRefusesBlanks)
{
    struct Case
    {
        bool Zones;
        QString Refusal;
    };
    // The same steps run on both windows, which differ only in the text of the refusal.
    for (const Case &c : {Case{true, "Invalid Zone Name"}, Case{false, "Invalid Correlation Name"}}) {
        std::unique_ptr<TFormBaseRelation> form;
        if (c.Zones)
            form = std::make_unique<TFormZone>(Panel(), &Editor);
        else
            form = std::make_unique<TFormCorrelation>(Panel(), &Editor);
        form->PrepareEditor();
        form->show();
        form->SelectRelation(2);
        form->BeginRename();
        QLineEdit *editor = form->NameEditor();
        ASSERT_TRUE(editor->isVisible());
        editor->clear();
        // Typed key by key so that the editor's filter sees every character: '-' and '/' are
        // dropped, while the space, '#', '*' and ',' are kept.
        QTest::keyClicks(editor, "ab-c/d #*,9");
        EXPECT_EQ(editor->text(), "abcd #*,9");
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_FALSE(editor->isVisible());
        EXPECT_EQ(form->Bar()->topLevelItem(0)->text(1), "abcd #*,9");

        form->BeginRename();
        editor->clear();
        // Of 45 typed characters only 40 are taken.
        QTest::keyClicks(editor, QString(45, u'x'));
        EXPECT_EQ(editor->text().size(), 40);
        // Blanks are permitted characters, so the filter lets them through; it is Return that
        // refuses them, and the bar keeps the earlier name.
        editor->setText("   ");
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_EQ(Prompts.Texts().last(), c.Refusal);
        EXPECT_EQ(form->Bar()->topLevelItem(0)->text(1), "abcd #*,9");
        form->close();
    }
}

TEST_F(RelationWindowsTest, LastRelationIsRestoredAndStored)
{
    struct Case
    {
        int Zone, Correlation, Key;
        int ExpectedZone, ExpectedCorrelation, ExpectedKey;
    };
    // Zones run from 1 to 32, correlations from 1 to 199 and keys from 1 to 2. Stored numbers
    // outside, such as zone 40, correlation 0 or 500 and key 7, fall back to 1, while the upper
    // limits 32 and 199 are still accepted.
    for (const Case &c : {Case{40, 0, 2, 1, 1, 2}, Case{7, 500, 7, 7, 1, 1}, Case{32, 199, 1, 32, 199, 1}}) {
        Settings.Store().WriteLastSelZone(c.Zone);
        Settings.Store().WriteLastSelCorr(c.Correlation);
        Settings.Store().WriteLastSelUserKey(c.Key);
        TFormZone zones(Panel(), &Editor);
        zones.PrepareEditor();
        EXPECT_EQ(zones.Model().CurrentRelation(), c.ExpectedZone);
        TFormCorrelation correlations(Panel(), &Editor);
        correlations.PrepareEditor();
        EXPECT_EQ(correlations.Model().CurrentRelation(), c.ExpectedCorrelation);
        TFormUserKeys keys(Panel(), &Editor);
        keys.PrepareEditor();
        EXPECT_EQ(keys.Model().CurrentRelation(), c.ExpectedKey);
        // The buttons must follow the key that was restored, not the number stored: a stored 7
        // checks button 1.
        EXPECT_EQ(keys.KeyButton(2)->isChecked(), c.ExpectedKey == 2);
        EXPECT_EQ(keys.KeyButton(1)->isChecked(), c.ExpectedKey == 1);
    }
    TFormZone zones(Panel(), &Editor);
    zones.PrepareEditor();
    zones.SelectRelation(5);
    // Accepting writes the selection to the settings, here zone 5, and below key 2.
    zones.accept();
    EXPECT_EQ(Settings.Store().ReadLastSelZone(), 5);
    TFormUserKeys keys(Panel(), &Editor);
    keys.PrepareEditor();
    keys.KeyClicked(2);
    keys.accept();
    EXPECT_EQ(Settings.Store().ReadLastSelUserKey(), 2);
}

TEST_F(RelationWindowsTest, MemberListsAreDisabledAndSilverWithoutRelation)
{
    TFormCorrelation form(Panel(), &Editor);
    form.PrepareEditor();
    // Relation 0 stands for no selection, so there is nothing the member lists could belong to.
    form.SelectRelation(0);
    EXPECT_FALSE(form.List(TRelationList::DestInputs)->isEnabled());
    EXPECT_EQ(Base(form.List(TRelationList::DestInputs)), QColor(192, 192, 192));
    form.SelectRelation(3);
    EXPECT_TRUE(form.List(TRelationList::DestOutputs)->isEnabled());
    EXPECT_EQ(Base(form.List(TRelationList::DestOutputs)), QColor(Qt::white));
}

TEST_F(RelationWindowsTest, ReversedRelationListChoosesFromTheTop)
{
    TFormZone form(Panel(), &Editor);
    form.PrepareEditor();
    form.show();
    form.ShowRelationList(true);
    EXPECT_TRUE(form.RelationList()->isVisible());
    // Emits the header's signal twice in place of two mouse clicks: the first sorts ascending, the
    // second turns the order round.
    form.RelationList()->header()->sectionClicked(0); // ascending
    form.RelationList()->header()->sectionClicked(0); // descending
    form.SelectRelationRow(0);
    // Row 0 now shows the highest zone, 032. Taking the row number as the zone number less one
    // would wrongly give zone 1, so the choice has to go through the item shown.
    EXPECT_EQ(form.Model().CurrentRelation(), Panel().ZoneCount());
    EXPECT_EQ(form.RelationList()->topLevelItem(0)->text(0), "032");
}

TEST_F(RelationWindowsTest, DropsAndDoubleClicksAddToTheCurrentRelation)
{
    TPropDevice &smoke = Device(1, 1, TDeviceModel::Wexo_M01);
    TPropDevice &module = Device(1, 2, TDeviceModel::Wexo_M11);
    TFormZone form(Panel(), &Editor);
    form.PrepareEditor();
    form.SelectRelation(6);
    EXPECT_TRUE(form.AcceptsDrag(form.List(TRelationList::SourceInputs), TRelationList::DestInputs));
    // An output source may not be dragged onto the input members; the two sides are kept apart.
    EXPECT_FALSE(form.AcceptsDrag(form.List(TRelationList::SourceOutputs), TRelationList::DestInputs));
    SelectRows(form, TRelationList::SourceInputs, RowsOf(form.Model(), TRelationList::SourceInputs, smoke));
    form.DropFrom(TRelationList::SourceInputs);
    SelectRows(form, TRelationList::SourceInputs, RowsOf(form.Model(), TRelationList::SourceInputs, module));
    form.DoubleClicked(TRelationList::SourceInputs);
    // Zone 6 is bit 5, so both the drop and the double click store 32.
    EXPECT_EQ(smoke.Zone(), 32);
    EXPECT_EQ(module.Zone(), 32);
    EXPECT_EQ(form.List(TRelationList::DestInputs)->topLevelItemCount(), 2);
    form.List(TRelationList::DestInputs)->topLevelItem(0)->setSelected(true);
    // The Delete key on the members takes the selected one out; on the source list it takes nothing.
    QTest::keyClick(form.List(TRelationList::SourceInputs), Qt::Key_Delete);
    EXPECT_EQ(form.List(TRelationList::DestInputs)->topLevelItemCount(), 2);
    QTest::keyClick(form.List(TRelationList::DestInputs), Qt::Key_Delete);
    // Removing the first member, the smoke detector, clears its zone and leaves the module as the
    // only row.
    EXPECT_EQ(smoke.Zone(), 0);
    EXPECT_EQ(form.List(TRelationList::DestInputs)->topLevelItemCount(), 1);
}

TEST_F(RelationWindowsTest, OperatorBrowsesButChangesNothing)
{
    TPropDevice &smoke = Device(1, 1, TDeviceModel::Wexo_M01);
    smoke.SetCorrelation_IN1(QStringLiteral("1"));
    TFormCorrelation form(Panel(), &Operator);
    form.PrepareEditor();
    // Going to correlation 2 and back makes the window fill the lists again, which shows that
    // browsing still works for an Operator.
    form.SelectRelation(2);
    form.SelectRelation(1);
    EXPECT_EQ(form.List(TRelationList::DestInputs)->topLevelItemCount(), 1);
    EXPECT_FALSE(form.AcceptsDrag(form.List(TRelationList::SourceInputs), TRelationList::DestInputs));
    EXPECT_FALSE(form.AddButton(true)->isEnabled());
    EXPECT_FALSE(form.RemoveButton(true)->isEnabled());
    EXPECT_FALSE(form.MultiSelectButton()->isEnabled());
    EXPECT_TRUE(form.ActivationCount()->isReadOnly());
    SelectRows(form, TRelationList::SourceInputs, RowsOf(form.Model(), TRelationList::SourceInputs, smoke));
    // The handlers are called directly, past the disabled buttons, so the refusal cannot rest on
    // the controls alone. A removal that got through would clear the detector's mask.
    form.DropFrom(TRelationList::SourceInputs);
    form.DoubleClicked(TRelationList::SourceInputs);
    form.AddSelectedItems(TRelationList::SourceInputs);
    form.List(TRelationList::DestInputs)->topLevelItem(0)->setSelected(true);
    form.DeletePressed(TRelationList::DestInputs);
    EXPECT_EQ(smoke.Correlation_IN1(), "1");
    form.BeginRename();
    EXPECT_FALSE(form.NameEditor()->isVisible());
}

TEST_F(RelationWindowsTest, CorrelationControlsFollowTheModel)
{
    TPropDevice &smoke = Device(1, 1, TDeviceModel::Wexo_M01);
    TFormCorrelation form(Panel(), &Editor);
    form.PrepareEditor();
    form.show();
    form.SelectRelation(1);
    // The reset choices belong to the Event_Reset member and stay hidden until it has been added.
    EXPECT_FALSE(form.ResetOption()->isVisible());
    SelectRows(form, TRelationList::SourceInputs,
               RowsOf(form.Model(), TRelationList::SourceInputs, smoke)
                   + QList<int>{RowNamed(form.Model(), TRelationList::SourceInputs, "Event_Reset")});
    form.AddSelectedItems(TRelationList::SourceInputs);
    EXPECT_TRUE(form.ResetOption()->isVisible());
    EXPECT_TRUE(form.ResetChoice(TResetOption::Activate)->isChecked());
    // The maximum follows the members that count: the detector and the reset event make 2. Set to
    // Restore, the event no longer counts, which leaves 1.
    EXPECT_EQ(form.ActivationCount()->maximum(), 2);
    form.ResetChoice(TResetOption::Restore)->click();
    EXPECT_EQ(form.ActivationCount()->maximum(), 1);
    // Restore keeps the event's membership in Correlation_IN2, where "1" is correlation 1.
    EXPECT_EQ(Panel().EventAt(23).Correlation_IN2(), "1");
    form.Delay()->setValue(45);
    EXPECT_EQ(Panel().CorrelationAt(0).Delay(), 45);
    form.ShowRelationList(true);
    // The open relation list hides the settings; closing it must bring back the reset choices,
    // since the event is still a member.
    EXPECT_FALSE(form.ResetOption()->isVisible());
    EXPECT_FALSE(form.Delay()->isVisible());
    form.ShowRelationList(false);
    EXPECT_TRUE(form.ResetOption()->isVisible());
}

TEST_F(RelationWindowsTest, UserKeyFunctionAndOptions)
{
    TFormUserKeys form(Panel(), &Editor);
    form.PrepareEditor();
    form.show();
    // This window has no use for the relation bar, as its two key buttons choose the relation.
    EXPECT_FALSE(form.Bar()->isVisible());
    // No function has been chosen yet, so the whole panel around the source list is disabled.
    EXPECT_FALSE(form.List(TRelationList::SourceInputs)->parentWidget()->isEnabled());
    form.Function()->setCurrentIndex(2);
    // Setting the index in code does not send the signal Qt reserves for a choice by the user, so
    // the handler is called by hand to stand for one.
    form.FunctionChosen(2); // Disable
    EXPECT_TRUE(form.List(TRelationList::SourceInputs)->parentWidget()->isEnabled());
    // Model row 3 is correlation 4, shown as "004" and stored as bit 3, which is mask "8".
    SelectRows(form, TRelationList::SourceInputs, {3});
    form.AddButton(true)->click();
    QTreeWidget *items = form.List(TRelationList::DestInputs);
    ASSERT_EQ(items->topLevelItemCount(), 1);
    EXPECT_EQ(items->topLevelItem(0)->text(0), "004");
    EXPECT_EQ(items->topLevelItem(0)->text(2), "Members");
    // The option selector appears for the current item, so merely selecting the row would not be
    // enough.
    items->setCurrentItem(items->topLevelItem(0));
    EXPECT_TRUE(form.OptionSelector()->isVisible());
    form.OptionSelector()->setCurrentIndex(1);
    form.OptionChosen("Group");
    // Choosing Group moves the bit from the device mask to the group mask, and the row's text
    // follows.
    EXPECT_EQ(Panel().UserKeyAt(0).Correlation_Groups(), "8");
    EXPECT_EQ(Panel().UserKeyAt(0).Correlation_Devices(), "0");
    EXPECT_EQ(items->topLevelItem(0)->text(2), "Group");
}

} // namespace
