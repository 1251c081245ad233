/*
 * Checks editing the notification rows of several zones, correlations or events through one grid.
 * Selecting items makes TMultiSelectModel load rows into the fixture's TNotificationTableModel: a
 * single zone shows its own rows, several show merged copies with the differing columns marked.
 * Cell edits change those copies, and Apply writes them to the selected items, leaving out a
 * column that is still marked. Selecting a marked cell clears the mark, so the order of select,
 * edit and Apply decides what is written.
 */
#include "NotificationColumns.h"
#include "TovraPanelFixture.h"

#include "projects/ProjectUser.h"
#include "properties/PropNotification.h"
#include "ui/MultiSelectModel.h"
#include "ui/NotificationTableModel.h"

namespace qorv::test {

inline namespace multi_select_model_test {

class MultiSelectModelTest : public TovraPanelFixture
{
protected:
    // gtest calls just the most derived SetUp, so the base's has to be called here, and before the
    // panel is opened.
    void SetUp() override
    {
        TovraPanelFixture::SetUp();
        Panel = OpenModel(TPanelType::RuvoA);
    }
    // Without a user the model gets Editor, who may apply; a null User therefore does not test a
    // missing user.
    std::unique_ptr<TMultiSelectModel> Model(int Kind, const IProjectUser *User = nullptr)
    {
        return std::make_unique<TMultiSelectModel>(*Panel, Kind, Grid, User ? User : &Editor);
    }
    // The list position of the event with that ID.
    static int EventItem(const TMultiSelectModel &Model, int ID)
    {
        for (std::size_t i = 0; i < Model.Items().size(); ++i)
            if (Model.Items()[i].ID == QString::number(ID))
                return int(i);
        // ADD_FAILURE records the failure without leaving the test, so a value still has to be
        // returned.
        ADD_FAILURE() << "event " << ID << " not listed";
        return -1;
    }
    QStringList ShownEvents() const
    {
        // Follows the grid's row order, which the event tests compare as well as the texts.
        QStringList events;
        for (TPropNotification *row : Grid.FirstLoadedList())
            events.append(row->Event());
        return events;
    }

    TProjectUserStandIn Editor{TAuthority::Editor};
    TProjectUserStandIn Operator{TAuthority::Operator};
    std::unique_ptr<TTovraPanel> Panel;
    // Declared last on purpose: it is built after Editor, whose address it takes, and destroyed
    // before Panel, whose rows it may point to.
    TNotificationTableModel Grid{&Editor};
};

} // namespace

TEST_F(MultiSelectModelTest, CaptionsAndLists)
{
    auto zones = Model(TMultiSelectModel::mkZones);
    EXPECT_EQ(zones->Caption(), "Multi-select Event Notification: Zones");
    ASSERT_EQ(int(zones->Items().size()), Panel->ZoneCount());
    // List positions count from 0 and zones from 1, so position 2 is zone 3 with ID "003".
    EXPECT_EQ(zones->Items()[2].ID, "003");
    EXPECT_EQ(zones->Items()[2].Description, Panel->ZoneAt(3).ZoneName());

    auto groups = Model(TMultiSelectModel::mkCorrelations);
    EXPECT_EQ(groups->Caption(), "Multi-select Event Notification: Correlations");
    ASSERT_EQ(groups->Items().size(), 199u);
    EXPECT_EQ(groups->Items().front().ID, "001");
    EXPECT_EQ(groups->Items().back().ID, "199");
    // Position 4 is compared with CorrelationAt(4), the same number, unlike ZoneAt above, which is
    // one higher than the position.
    EXPECT_EQ(groups->Items()[4].Description, Panel->CorrelationAt(4).Correlation_Name());

    auto events = Model(TMultiSelectModel::mkEvents);
    EXPECT_EQ(events->Caption(), "Multi-select Event Notification: Events");
    const auto &first = events->Items().front();
    EXPECT_EQ(first.ID, "1001");
    EXPECT_EQ(first.Description, "Loop 1 Initializing");
    // EventIndex is the number EventAt takes; it is not the ID, here 1 against "1001".
    EXPECT_EQ(first.EventIndex, 1);
    EXPECT_EQ(first.Rows.size(), Panel->EventAt(1).GetNotificationCount());
}

TEST_F(MultiSelectModelTest, EventsOfMissingLoopsAndCircuitsAreNotListed)
{
    struct Case
    {
        TPanelType Model;
        const char *Loops;
        bool Loop2, Circuits34;
    };
    const Case cases[] = {
        {TPanelType::RuvoA, "nl1", false, false},
        {TPanelType::RuvoB, "nl1", false, true},
        {TPanelType::RuvoB, "nl2", true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(EnumName(c.Model).toStdString() + " " + c.Loops);
        // Each case uses the name "M" again, so the file of the case before must go, or its loop
        // setting could carry over.
        QFile::remove(XmlPath("M"));
        auto panel = OpenModel(c.Model, "M");
        // Set before the model is built, since the list of events depends on it.
        panel->Panel().SetPropText("Number_of_Loops", c.Loops);
        TMultiSelectModel model(*panel, TMultiSelectModel::mkEvents, Grid, &Editor);
        bool loop2 = false, circuits34 = false;
        for (const auto &item : model.Items()) {
            const int id = item.ID.toInt();
            loop2 |= id >= 2001 && id <= 2999;
            circuits34 |= id == 7003 || id == 7004;
        }
        EXPECT_EQ(loop2, c.Loop2);
        EXPECT_EQ(circuits34, c.Circuits34);
        // Ties the list to the panel: circuits 3 and 4 are missing exactly where the panel has two
        // NAC zones.
        EXPECT_EQ(panel->NACZoneCount() == 2, !c.Circuits34);
    }
}

TEST_F(MultiSelectModelTest, MergeMarksTheColumnsThatDiffer)
{
    // The two events differ by a trailing space, so the result shows which argument each value
    // came from: Merge(b, a) takes the event from b and the CID from a. That the events differ is
    // not marked.
    TPropNotification a, b;
    a.SetEvent("Active");
    b.SetEvent("Active ");
    a.SetCID("110");
    b.SetCID("111");
    a.SetPrinter(TNoYes::Yes);
    b.SetPrinter(TNoYes::Yes);
    // The printers are equal, so a mark on the merged printer can come from this one alone.
    a.SetWarning(PrinterColumn, true);
    const auto merged = TMultiSelectModel::Merge(b, a);
    EXPECT_EQ(merged->Event(), "Active ");
    EXPECT_EQ(merged->CID(), "110");
    EXPECT_TRUE(merged->GetWarning(PrinterColumn)); // equal: A's mark
    EXPECT_FALSE(merged->GetWarning(AccountColumn));
    EXPECT_FALSE(merged->GetWarning(IPColumn));
    EXPECT_TRUE(merged->GetWarning(CIDColumn)); // differ
}

TEST_F(MultiSelectModelTest, ZonesDifferingInCidKeepTheirCidUntilTheCellIsSelected)
{
    TPropNotification &three = Panel->ZoneAt(3).GetNotification(1);
    TPropNotification &five = Panel->ZoneAt(5).GetNotification(1);
    // Copied now, because Apply writes to the zones later and the first Apply must leave both CIDs
    // as they were.
    const QString cid = three.CID();
    // Picks a CID that differs from zone 3's whatever the default is.
    five.SetCID(cid == "571" ? "572" : "571");
    const QString otherCid = five.CID();
    auto model = Model(TMultiSelectModel::mkZones);
    // Positions 2 and 4 are zones 3 and 5.
    model->SelectItem(2, true);
    EXPECT_EQ(Grid.FirstLoadedList().front(), &three); // one zone: its own rows
    model->SelectItem(4, true);
    ASSERT_EQ(Grid.rowCount(), Panel->ZoneAt(3).GetNotificationCount());
    // The cell shows the CID of zone 3, the first selected zone in the list, and is marked because
    // zone 5 has another.
    EXPECT_EQ(Grid.data(Grid.index(0, CIDColumn), Qt::DisplayRole).toString(), cid);
    EXPECT_TRUE(Grid.data(Grid.index(0, CIDColumn), TNotificationTableModel::WarningRole).toBool());
    for (int column : {PrinterColumn, AccountColumn, IPColumn})
        EXPECT_FALSE(Grid.data(Grid.index(0, column), TNotificationTableModel::WarningRole).toBool());
    EXPECT_FALSE(Grid.data(Grid.index(1, CIDColumn), TNotificationTableModel::WarningRole).toBool());

    ASSERT_TRUE(Grid.setData(Grid.index(0, PrinterColumn), "No"));
    ASSERT_TRUE(Grid.setData(Grid.index(0, AccountColumn), "atAccount_2"));
    ASSERT_TRUE(Grid.setData(Grid.index(0, IPColumn), "1,3"));
    EXPECT_EQ(three.Printer(), TNoYes::Yes); // a copy is edited until Apply
    model->Apply();
    for (TPropNotification *row : {&three, &five}) {
        EXPECT_EQ(row->Printer(), TNoYes::No);
        EXPECT_EQ(row->Telco_Account(), TTovraAccountType::atAccount_2);
        EXPECT_EQ(row->IP_Account(), "1,3");
    }
    // The CID cell is still marked, so Apply wrote the other three columns and skipped this one.
    EXPECT_EQ(three.CID(), cid);
    EXPECT_EQ(five.CID(), otherCid);

    // Selecting the cell clears its mark, which takes the shown CID as meant for both zones. The
    // next Apply copies zone 3's CID to zone 5.
    Grid.SelectCell(Grid.index(0, CIDColumn));
    model->Apply();
    EXPECT_EQ(five.CID(), cid);
}

TEST_F(MultiSelectModelTest, NothingSelectedShowsNothingAndAppliesNothing)
{
    auto model = Model(TMultiSelectModel::mkZones);
    EXPECT_EQ(Grid.rowCount(), 0);
    // With no selection there are no rows to write from, and Apply has to cope with that.
    model->Apply();
    EXPECT_EQ(model->SelectedCount(), 0);
    model->SelectItem(1, true);
    model->SelectItem(1, false);
    EXPECT_EQ(model->SelectedCount(), 0);
}

TEST_F(MultiSelectModelTest, DeselectingAGroupLeavesTheGrid)
{
    auto model = Model(TMultiSelectModel::mkCorrelations);
    for (int item : {0, 1, 2})
        model->SelectItem(item, true);
    // The list holds row pointers, so the comparison below proves that the same row stays loaded,
    // not merely an equal one. Events behave differently: deselecting one rebuilds the grid.
    const auto shown = Grid.FirstLoadedList();
    ASSERT_EQ(shown.size(), 1);
    model->SelectItem(1, false);
    EXPECT_EQ(Grid.FirstLoadedList(), shown);
}

TEST_F(MultiSelectModelTest, DeselectingAnEventRebuildsFromTheOthers)
{
    auto model = Model(TMultiSelectModel::mkEvents);
    // "Program Mode": Trouble 627; "Ground Fault": Disable, Trouble 310; "System Startup": Active.
    const int programMode = EventItem(*model, 3002), groundFault = EventItem(*model, 3015),
              startup = EventItem(*model, 3001);
    model->SelectItem(programMode, true);
    model->SelectItem(groundFault, true);
    // The rows that disagree first (marked), then the others.
    EXPECT_EQ(ShownEvents(), QStringList({"Trouble", "Disable"}));
    // Both events have a "Trouble" row, with CIDs 627 and 310. Program Mode comes first in the
    // list, so 627 is shown and the cell is marked.
    EXPECT_EQ(Grid.FirstLoadedList()[0]->CID(), "627");
    EXPECT_TRUE(Grid.FirstLoadedList()[0]->GetWarning(CIDColumn));
    EXPECT_FALSE(Grid.FirstLoadedList()[0]->GetWarning(PrinterColumn));
    // The merges run over the selected events in list order, where "System Startup" comes first.
    model->SelectItem(startup, true);
    EXPECT_EQ(ShownEvents(), QStringList({"Trouble", "Active", "Disable"}));
    EXPECT_TRUE(Grid.FirstLoadedList()[0]->GetWarning(CIDColumn));

    // Without Ground Fault no second "Trouble" row disagrees, so the mark goes, the row loses its
    // place at the front and "Disable" disappears.
    model->SelectItem(groundFault, false);
    EXPECT_EQ(ShownEvents(), QStringList({"Active", "Trouble"}));
    EXPECT_FALSE(Grid.FirstLoadedList()[1]->GetWarning(CIDColumn));

    // Apply reaches the events still selected only.
    ASSERT_TRUE(Grid.setData(Grid.index(0, PrinterColumn), "No"));
    model->Apply();
    // Row 0 is now "Active", which belongs to System Startup, so the edit has to arrive at that
    // event.
    const int startupEvent = model->Items()[std::size_t(startup)].EventIndex;
    EXPECT_EQ(Panel->EventAt(startupEvent).GetNotification(1).Printer(), TNoYes::No);
}

TEST_F(MultiSelectModelTest, AnOperatorAppliesNothing)
{
    // Comparing the whole document as text catches a write to any property, not just to the
    // printer.
    const QByteArray before = Panel->Document().OwnerDocument()->SaveToText();
    auto model = Model(TMultiSelectModel::mkZones, &Operator);
    EXPECT_FALSE(model->MayApply());
    // Two zones are selected so that the grid shows merged copies. With one zone it would show the
    // zone's own rows, and the direct SetPrinter below would change the zone without Apply.
    model->SelectItem(0, true);
    model->SelectItem(1, true);
    // Even a shown row changed behind the grid's back does not reach the zones.
    Grid.FirstLoadedList().front()->SetPrinter(TNoYes::No);
    model->Apply();
    EXPECT_EQ(Panel->Document().OwnerDocument()->SaveToText(), before);
}

} // namespace qorv::test
