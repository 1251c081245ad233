/*
 * Checks the grid model that shows notification rows and edits them in place. Each loaded list
 * holds pointers to one source's rows; the first list after a clear decides the rows and columns
 * shown, and an edit goes to the same row of the other loaded list too. Selecting a cell clears
 * its mark, requests its help page and tells whether an editor opens. The user given to the model
 * decides whether edits get through.
 */
#include "NotificationColumns.h"
#include "TovraPanelFixture.h"

#include "projects/ProjectUser.h"
#include "properties/HelpUrl.h"
#include "properties/PropNotification.h"
#include "ui/NotificationTableModel.h"

namespace qorv::test {

inline namespace notification_table_model_test {

// In column order: the position here is the column number that the model's indexes use.
const QStringList Columns = {"Event", "Printer", "Telco_Account", "IP_Account", "CID"};

// Notifications count from 1 and grid rows from 0, so grid row 2 is notification 3. The list
// points into Source, which must outlive a model that has loaded it.
TNotificationTableModel::TRows RowsOf(const TPropTovraNotifications &Source)
{
    TNotificationTableModel::TRows rows;
    for (int i = 1; i <= Source.GetNotificationCount(); ++i)
        rows.append(&Source.GetNotification(i));
    return rows;
}

class NotificationTableModelTest : public TovraPanelFixture
{
protected:
    TProjectUserStandIn Editor{TAuthority::Editor};
    TProjectUserStandIn Operator{TAuthority::Operator};
};

} // namespace

TEST_F(NotificationTableModelTest, AnEditWritesTheSameRowOfEveryLoadedSource)
{
    auto first = OpenModel(TPanelType::RuvoA, "P1");
    auto second = OpenModel(TPanelType::RuvoA, "P2");
    TNotificationTableModel model(&Editor);
    model.LoadEventNotifications(RowsOf(first->ZoneAt(1)));
    model.LoadEventNotifications(RowsOf(second->ZoneAt(1)));
    ASSERT_EQ(model.rowCount(), first->ZoneAt(1).GetNotificationCount());
    ASSERT_EQ(model.columnCount(), Columns.size());
    for (int c = 0; c < Columns.size(); ++c)
        EXPECT_EQ(model.PropertyName(c), Columns[c]);
    EXPECT_EQ(model.headerData(AccountColumn, Qt::Horizontal, Qt::DisplayRole).toString(), "Telco Account");
    // One row from each of the two loaded lists.
    EXPECT_EQ(model.CurrentRows(2).size(), 2);

    // Makes sure that the edit below is a real change.
    ASSERT_EQ(first->ZoneAt(1).GetNotification(3).Printer(), TNoYes::Yes);
    EXPECT_TRUE(model.setData(model.index(2, PrinterColumn), "No"));
    EXPECT_EQ(model.data(model.index(2, PrinterColumn), Qt::DisplayRole).toString(), "No");
    // Both panels are saved and read back from their files, so the check covers what was stored
    // and not just the objects in memory.
    first->Save();
    second->Save();
    for (const char *name : {"P1", "P2"}) {
        SCOPED_TRACE(name);
        auto saved = Reopen(TPanelType::RuvoA, name);
        EXPECT_EQ(saved->ZoneAt(1).GetNotification(3).Printer(), TNoYes::No);
        // The row above and the same row of the next zone must be untouched.
        EXPECT_EQ(saved->ZoneAt(1).GetNotification(2).Printer(), TNoYes::Yes);
        EXPECT_EQ(saved->ZoneAt(2).GetNotification(3).Printer(), TNoYes::Yes);
    }
}

TEST_F(NotificationTableModelTest, AFirstListAfterAClearRebuildsTheColumns)
{
    auto panel = OpenModel(TPanelType::RuvoA);
    TNotificationTableModel model(&Editor);
    model.LoadEventNotifications(RowsOf(panel->ZoneAt(1)));
    model.ClearEventNotifications();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_TRUE(model.FirstLoadedList().isEmpty());
    // The clear drops the lists themselves, so the next one counts as the first again.
    EXPECT_EQ(model.LoadedListCount(), 0);

    TPropNotification row;
    // A hidden property gets no column, which leaves four of the five.
    row.HideProperty("CID");
    model.LoadEventNotifications({&row});
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.columnCount(), 4);
    EXPECT_EQ(model.FirstLoadedList(), TNotificationTableModel::TRows{&row});
    // Only the first list after a clear gives the columns.
    model.LoadEventNotifications(RowsOf(panel->ZoneAt(2)));
    EXPECT_EQ(model.columnCount(), 4);
    // The second list has zone 2's rows, but the grid still shows the single row of the first.
    EXPECT_EQ(model.rowCount(), 1);
}

TEST_F(NotificationTableModelTest, CellTextsAndEditors)
{
    TPropNotification row;
    row.SetEvent("Pre Alarm");
    row.SetTelco_Account(TTovraAccountType::atAccount_1_2);
    row.SetIP_Account("1,3");
    // The Coder1 cell shows the four coder values joined by dashes. Coder3 is left unset and
    // appears as 0, giving "1-2-0-4".
    row.SetCoder1(1);
    row.SetCoder2(2);
    row.SetCoder4(4);
    EXPECT_EQ(NotificationCellText(row, "Telco_Account"), "Account 1 & 2");
    EXPECT_EQ(NotificationCellText(row, "IP_Account"), "1,3");
    EXPECT_EQ(NotificationCellText(row, "Coder1"), "1-2-0-4");
    EXPECT_EQ(NotificationCellText(row, "Event"), "Pre Alarm");

    struct Case
    {
        const char *Name;
        int Kind; // registered first when not -1
        TNotificationEditor Editor;
    };
    // Without a registered kind the property's name picks the editor. A registered kind wins over
    // the name: Event goes from String to Hex with kind 4, and adding 128 changes nothing. Kinds 1
    // and 99 open no editor.
    const Case cases[] = {
        {"Printer", -1, TNotificationEditor::Enumeration}, {"Telco_Account", -1, TNotificationEditor::Enumeration},
        {"IP_Account", -1, TNotificationEditor::IPAccounts}, {"CID", -1, TNotificationEditor::ContactID},
        {"Coder1", -1, TNotificationEditor::Coder},          {"Coder2", -1, TNotificationEditor::Integer},
        {"Event", -1, TNotificationEditor::String},           {"Event", 4, TNotificationEditor::Hex},
        {"Event", 4 + 128, TNotificationEditor::Hex},         {"Event", 11, TNotificationEditor::HexWithZ},
        {"Event", 1, TNotificationEditor::None},              {"Event", 99, TNotificationEditor::None},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.Name) + " " + std::to_string(c.Kind));
        // A new row for each case, so that a kind registered for one does not reach the next.
        TPropNotification probe;
        if (c.Kind >= 0)
            probe.SetEditorKind(c.Name, quint8(c.Kind));
        EXPECT_EQ(NotificationEditorFor(probe, c.Name), c.Editor);
    }
}

TEST_F(NotificationTableModelTest, HelpAddressOfTheEventAndOfTheOtherColumns)
{
    TPropNotification row;
    row.SetEvent("Pre Alarm");
    TNotificationTableModel model(&Editor);
    model.LoadEventNotifications({&row});
    model.SetHelpTopicPrefix("System_Event");
    QStringList shown;
    QObject::connect(&model, &TNotificationTableModel::HelpRequested,
                     [&shown](const QString &Address) { shown.append(Address); });

    // The event's page depends on its text: the topic prefix, then "Pre Alarm" with the space
    // turned into an underscore. The other columns have one page per property, whatever the cell
    // holds.
    const QString event = "its:" + TovraFiles->EmbeddedHelpPrefix() + "Tovra/System_EventPre_Alarm.HTM";
    EXPECT_EQ(model.HelpAddress(model.index(0, EventColumn)), event);
    EXPECT_EQ(model.HelpAddress(model.index(0, AccountColumn)), row.GetHelpUrl("Telco_Account"));
    EXPECT_EQ(row.GetHelpUrl("Telco_Account"), EmbeddedHelpUrl("Tovra\\Event_Telco_Account"));

    // Selecting a cell is what emits HelpRequested, even for the Event cell, which cannot be
    // edited.
    model.SelectCell(model.index(0, EventColumn));
    model.SelectCell(model.index(0, CIDColumn));
    EXPECT_EQ(shown, QStringList({event, row.GetHelpUrl("CID")}));
}

TEST_F(NotificationTableModelTest, SelectingACellClearsItsMarkAndTellsWhetherAnEditorOpens)
{
    TPropNotification row;
    // Marks are numbered like the columns, 1 to 4. Column 0, the event, is left unmarked.
    for (int mark = 1; mark <= 4; ++mark)
        row.SetWarning(mark, true);
    TNotificationTableModel model(&Editor);
    model.LoadEventNotifications({&row});
    EXPECT_TRUE(model.data(model.index(0, CIDColumn), TNotificationTableModel::WarningRole).toBool());
    EXPECT_FALSE(model.data(model.index(0, EventColumn), TNotificationTableModel::WarningRole).toBool());

    EXPECT_TRUE(model.SelectCell(model.index(0, CIDColumn)));
    // The mark is cleared in the row itself, not just in the view. A later Apply of a
    // multi-selection relies on that to include the column.
    EXPECT_FALSE(row.GetWarning(4));
    EXPECT_FALSE(model.data(model.index(0, CIDColumn), TNotificationTableModel::WarningRole).toBool());
    EXPECT_TRUE(row.GetWarning(1));

    // Event is read-only: never edited.
    EXPECT_FALSE(model.SelectCell(model.index(0, EventColumn)));
    EXPECT_FALSE(model.flags(model.index(0, EventColumn)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.setData(model.index(0, EventColumn), "Other"));

    // A read-only IP_Account opens its frame all the same, and is read-only again after it.
    row.SetReadOnly("IP_Account");
    EXPECT_FALSE(model.flags(model.index(0, IPColumn)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model.SelectCell(model.index(0, IPColumn)));
    EXPECT_FALSE(row.IsReadOnly("IP_Account"));
    EXPECT_TRUE(model.flags(model.index(0, IPColumn)) & Qt::ItemIsEditable);
    // Selecting the cell lifted the read-only state so that the frame could write. This call puts
    // it back, so whoever closes the frame has to make it.
    model.IPAccountsClosed(0);
    EXPECT_TRUE(row.IsReadOnly("IP_Account"));
    EXPECT_FALSE(model.flags(model.index(0, IPColumn)) & Qt::ItemIsEditable);

    // Outside the rows nothing happens.
    EXPECT_FALSE(model.SelectCell(model.index(5, CIDColumn)));
    EXPECT_FALSE(model.SelectCell(QModelIndex()));
}

TEST_F(NotificationTableModelTest, OnlyEditorsAndStrongerMayWrite)
{
    struct Case
    {
        std::optional<TAuthority> Level;
        bool May;
    };
    const Case cases[] = {{TAuthority::Administrator, true}, {TAuthority::Owner, true}, {TAuthority::Editor, true},
                          {TAuthority::Operator, false},     {TAuthority::Visitor, false}, {std::nullopt, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Level ? int(*c.Level) : -1);
        // An optional, so that the last case can pass a null user, which may not edit either.
        std::optional<TProjectUserStandIn> user;
        if (c.Level)
            user.emplace(*c.Level);
        EXPECT_EQ(MayEditNotifications(user ? &*user : nullptr), c.May);
    }
}

TEST_F(NotificationTableModelTest, AnOperatorChangesNothingThroughTheModel)
{
    auto panel = OpenModel(TPanelType::RuvoA);
    // Taken before SetReadOnly below; the final comparison therefore also shows that the read-only
    // state is not part of the saved text.
    const QByteArray before = panel->Document().OwnerDocument()->SaveToText();
    TNotificationTableModel model(&Operator);
    model.LoadEventNotifications(RowsOf(panel->ZoneAt(1)));
    panel->ZoneAt(1).GetNotification(1).SetReadOnly("IP_Account");
    EXPECT_FALSE(model.setData(model.index(0, PrinterColumn), "No"));
    EXPECT_FALSE(model.flags(model.index(0, PrinterColumn)) & Qt::ItemIsEditable);
    // Empty even though a list is loaded: an operator gets no rows to write to.
    EXPECT_TRUE(model.CurrentRows(0).isEmpty());
    EXPECT_FALSE(model.SelectCell(model.index(0, PrinterColumn)));
    // For an editor this selection would lift the read-only state. The right to edit has to be
    // checked first, or the row would be left writable.
    EXPECT_FALSE(model.SelectCell(model.index(0, IPColumn)));
    EXPECT_TRUE(panel->ZoneAt(1).GetNotification(1).IsReadOnly("IP_Account"));
    EXPECT_EQ(panel->Document().OwnerDocument()->SaveToText(), before);
}

} // namespace qorv::test
