// The event-notification grid and the multi-select window on screen (offscreen).
#include "ModalDriver.h"
#include "NotificationColumns.h"
#include "TestFiles.h"
#include "TovraPanelFixture.h"

#include "projects/ProjectUser.h"
#include "projects/Users.h"
#include "properties/inspector/PropEnumEditor.h"
#include "properties/inspector/PropFrameIPAccount.h"
#include "properties/inspector/PropTextEditors.h"
#include "ui/MultiSelectModel.h"
#include "ui/windows/FormEvNotificationMultiSelect.h"
#include "ui/windows/FormEventNotification.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

namespace qorv::test {

// Being inline, its names stay visible in the enclosing namespace after it closes, which the tests
// below rely on to name the fixture and helpers unqualified.
inline namespace event_notification_window_test {

// Notifications count from 1 and grid rows from 0, so grid row 0 shows GetNotification(1). The
// list holds pointers into Source, which must outlive any window that loads it.
TFormEventNotification::TRows RowsOf(const TPropTovraNotifications &Source)
{
    TFormEventNotification::TRows rows;
    for (int i = 1; i <= Source.GetNotificationCount(); ++i)
        rows.append(&Source.GetNotification(i));
    return rows;
}

// Waits, with a deadline, until Done holds.
bool WaitFor(const std::function<bool()> &Done)
{
    QDeadlineTimer deadline(5000);
    while (!Done() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asked once more after the loop, so a condition that comes true during the last round of
    // events still counts as met even if the deadline has passed.
    return Done();
}

class EventNotificationWindowTest : public TovraPanelFixture
{
protected:
    void SetUp() override
    {
        TovraPanelFixture::SetUp();
        Panel = OpenModel(TPanelType::RuvoA);
    }

    QRect Cell(TFormEventNotification &Window, int Row, int Column) const
    {
        // The rectangle is in viewport coordinates, so clicks and grabs that use it must go to the
        // viewport, not to the grid or the window.
        return Window.Grid()->visualRect(Window.Model().index(Row, Column));
    }
    void Click(TFormEventNotification &Window, int Row, int Column) const
    {
        QTest::mouseClick(Window.Grid()->viewport(), Qt::LeftButton, {}, Cell(Window, Row, Column).center());
    }
    // The colour of the cell's right-hand end, where no text is drawn.
    QColor CellColour(TFormEventNotification &Window, int Row, int Column) const
    {
        const QRect cell = Cell(Window, Row, Column);
        const QImage image = Window.Grid()->viewport()->grab().toImage();
        return image.pixelColor(cell.right() - 3, cell.center().y());
    }
    template <class E>
    E *OpenEditor(TFormEventNotification &Window) const
    {
        // Looks through all descendants of the viewport and skips hidden ones, since an editor
        // that was closed may still exist as a child. Null means that no editor of this type is
        // open.
        for (E *editor : Window.Grid()->viewport()->findChildren<E *>())
            if (editor->isVisible())
                return editor;
        return nullptr;
    }
    // Loads the rows first and then waits for exposure, because clicks and pixel checks need a
    // window that is laid out and drawn. A failed ASSERT leaves only this helper, not the calling
    // test.
    void Show(TFormEventNotification &Window, const TFormEventNotification::TRows &Rows)
    {
        Window.LoadEventNotifications(Rows);
        Window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
    }

    TProjectUserStandIn Editor{TAuthority::Editor};
    TProjectUserStandIn Operator{TAuthority::Operator};
    // The windows in the tests are locals and go before this member does, so the row pointers they
    // took from the panel stay valid for as long as they live.
    std::unique_ptr<TTovraPanel> Panel;
};

} // namespace

TEST_F(EventNotificationWindowTest, TitleColumnsAndHeights)
{
    TFormEventNotification window(&Editor);
    EXPECT_EQ(window.windowTitle(), "Event Notification");
    EXPECT_FALSE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    // This height does not last: loading eight rows brings the window to 315, whatever was set
    // before.
    window.resize(400, 172);
    TPropNotification rows[8];
    TFormEventNotification::TRows list;
    for (TPropNotification &row : rows)
        list.append(&row);
    Show(window, list);
    EXPECT_EQ(window.Model().rowCount(), 8);
    EXPECT_EQ(window.height(), 315);
    EXPECT_EQ(window.Grid()->horizontalHeader()->sectionSize(0), 84);
    EXPECT_EQ(window.Grid()->horizontalHeader()->sectionSize(CIDColumn), 77);
    EXPECT_EQ(window.Grid()->rowHeight(0), 20);
}

TEST_F(EventNotificationWindowTest, KeptInsideItsParentAfterAMove)
{
    QWidget parent;
    parent.resize(600, 400);
    TFormEventNotification window(&Editor, &parent);
    window.resize(300, 100);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    // A window of 300 by 100 in a parent of 600 by 400 can have its corner at most at (300, 300).
    // So (-20, 350) becomes (0, 300), and (500, -4) below becomes (300, 0): each axis is limited
    // separately.
    window.move(-20, 350);
    EXPECT_EQ(window.pos(), QPoint(0, 300));
    window.move(500, -4);
    EXPECT_EQ(window.pos(), QPoint(300, 0));
}

TEST_F(EventNotificationWindowTest, WarningCellIsPaleYellowUntilSelected)
{
    TFormEventNotification window(&Editor);
    // Notification 2 is grid row 1. Row 0 has no warning and serves as the comparison.
    Panel->ZoneAt(1).GetNotification(2).SetWarning(CIDColumn, true);
    Show(window, RowsOf(Panel->ZoneAt(1)));
    EXPECT_EQ(CellColour(window, 1, CIDColumn), QColor(0xFF, 0xFF, 0x55));
    EXPECT_NE(CellColour(window, 0, CIDColumn), QColor(0xFF, 0xFF, 0x55));

    // Selecting the cell both clears the warning in the panel's notification and opens the editor.
    // The colour is read again only after the editor has closed, since it would otherwise cover
    // the cell.
    Click(window, 1, CIDColumn);
    EXPECT_FALSE(Panel->ZoneAt(1).GetNotification(2).GetWarning(CIDColumn));
    EXPECT_NE(OpenEditor<TPropCIDEditor>(window), nullptr);
    Click(window, 3, EventColumn);
    ASSERT_TRUE(WaitFor([&] { return !OpenEditor<TPropCIDEditor>(window); }));
    EXPECT_NE(CellColour(window, 1, CIDColumn), QColor(0xFF, 0xFF, 0x55));
}

TEST_F(EventNotificationWindowTest, EventIsNeverEdited)
{
    TFormEventNotification window(&Editor);
    Show(window, RowsOf(Panel->ZoneAt(1)));
    Click(window, 0, EventColumn);
    // A single click and a double click are both tried, as either could start editing.
    QTest::mouseDClick(window.Grid()->viewport(), Qt::LeftButton, {}, Cell(window, 0, EventColumn).center());
    EXPECT_FALSE(window.Grid()->IsEditing());
    EXPECT_EQ(OpenEditor<TPropStringEditor>(window), nullptr);
}

TEST_F(EventNotificationWindowTest, ReadOnlyIPAccountOpensItsFrameOnceSelected)
{
    TFormEventNotification window(&Editor);
    TPropNotification &row = Panel->ZoneAt(1).GetNotification(1);
    // Read-only is set by property name and does not stop the frame from opening or from writing
    // the row. The flag is checked again at the end, so the edit must not clear it either.
    row.SetReadOnly("IP_Account");
    Show(window, RowsOf(Panel->ZoneAt(1)));

    Click(window, 0, IPColumn);
    TPropFrameIPAccounts *frame = OpenEditor<TPropFrameIPAccounts>(window);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->width(), 239);
    // The frame is taller than the cell it opens over, so it is not confined to the cell's
    // rectangle as a plain editor would be.
    EXPECT_GT(frame->height(), Cell(window, 0, IPColumn).height());
    // The frame writes the row: account 2 off.
    const QString before = row.IP_Account();
    QTest::mouseClick(frame->Button(2), Qt::LeftButton);
    EXPECT_NE(row.IP_Account(), before);
    // The value is a comma-separated list, so it is split before looking for "2"; a plain text
    // search would also match a longer number containing that digit.
    EXPECT_FALSE(row.IP_Account().split(',').contains("2"));
    QTest::mouseClick(frame->DoneButton(), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return !OpenEditor<TPropFrameIPAccounts>(window); }));
    EXPECT_TRUE(row.IsReadOnly("IP_Account"));
    EXPECT_EQ(window.Model().data(window.Model().index(0, IPColumn), Qt::DisplayRole).toString(), row.IP_Account());

    // Forces a paint with the cell still selected. The frame must stay closed: only a new
    // selection opens it, not the drawing of a selected cell.
    window.Grid()->viewport()->repaint();
    QApplication::processEvents();
    EXPECT_EQ(OpenEditor<TPropFrameIPAccounts>(window), nullptr);
    // Selecting it again opens it again.
    Click(window, 0, IPColumn);
    EXPECT_NE(OpenEditor<TPropFrameIPAccounts>(window), nullptr);
}

TEST_F(EventNotificationWindowTest, AnOperatorGetsADisabledGrid)
{
    TFormEventNotification window(&Operator);
    Show(window, RowsOf(Panel->ZoneAt(1)));
    EXPECT_FALSE(window.Grid()->isEnabled());
}

TEST_F(EventNotificationWindowTest, PrinterOfASystemEventReachesThePanelFile)
{
    // Log on as an Editor.
    const QString usersXml = Dir.filePath("Users.XML");
    WriteTextFileIfMissing(usersXml, DefaultUsersXml());
    TUsers users;
    ASSERT_TRUE(users.LoadFromFile(usersXml));
    users.Reload();
    ASSERT_TRUE(users.AddUser(TAuthority::Editor));
    // The new user is the last in the list, so its index is UserCount() - 1. Name and password
    // must be written before Logon can match them.
    users.WriteUserValue(users.UserCount() - 1, "User_Name", "Ann");
    users.WriteUserValue(users.UserCount() - 1, "Password", "pass");
    ASSERT_TRUE(users.Logon("Ann", "pass"));

    // The RuvoA panel PANEL1; its Events page shows the first event's rows.
    auto panel = OpenModel(TPanelType::RuvoA, "PANEL1");
    QWidget main;
    main.resize(900, 700);
    // The window takes the address of the logged-on user, so users, declared earlier, has to
    // outlive it.
    TFormEventNotification window(&users.LoggedOnUser(), &main);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    const auto rows = RowsOf(panel->EventAt(1));
    ShowEventNotifications(window, rows, panel->Releasing(), "System_Event", true, QRect(0, 0, 900, 680), 680);
    EXPECT_EQ(window.FirstLoadedList(), rows);
    EXPECT_EQ(window.Model().HelpTopicPrefix(), "System_Event");
    // QRect::bottom() is the last row inside the rectangle, top + height - 1, hence the + 1: the
    // window ends exactly at the 680 passed as the last argument.
    EXPECT_EQ(window.geometry().bottom() + 1, 680);
    EXPECT_EQ(window.x(), 0);
    // Precondition of what follows: if the printer were "No" from the start, the saved "No" would
    // prove nothing.
    ASSERT_EQ(rows.front()->Printer(), TNoYes::Yes);

    Click(window, 0, PrinterColumn);
    auto *list = OpenEditor<TPropEnumEditor>(window);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->currentText(), "Yes");
    QTest::keyClick(list, Qt::Key_Up); // moves nowhere in the grid
    EXPECT_EQ(list->currentText(), "Yes");
    QTest::keyClick(list, Qt::Key_N);
    EXPECT_EQ(list->currentText(), "No");
    // Selecting another cell ends the edit and writes "No" to the row, so this has to happen
    // before Save().
    Click(window, 1, EventColumn);
    EXPECT_EQ(window.Model().data(window.Model().index(0, PrinterColumn), Qt::DisplayRole).toString(), "No");

    panel->Save(); // Project > Save saves the open panel's document
    const QByteArray saved = ReadBytes(XmlPath("PANEL1"));
    // The trailing space keeps longer tag names from matching. From there the first "<Event " is
    // the first row of the first system event, and the text up to its ">" holds that row's
    // attributes.
    const int event = saved.indexOf("<SystemEvent ");
    ASSERT_GE(event, 0);
    const int row = saved.indexOf("<Event ", event);
    const QByteArray rowText = saved.mid(row, saved.indexOf('>', row) - row);
    EXPECT_TRUE(rowText.contains("Printer=\"No\"")) << rowText.toStdString();
    // Reads the panel back from its file, so the value is shown to survive loading as well as
    // saving.
    EXPECT_EQ(Reopen(TPanelType::RuvoA, "PANEL1")->EventAt(1).GetNotification(1).Printer(), TNoYes::No);
}

// ---- Multi-select ----

TEST_F(EventNotificationWindowTest, MultiSelectWindowForEachKind)
{
    struct Case
    {
        int Kind;
        const char *Caption;
    };
    const Case cases[] = {{0, "Multi-select Event Notification: Events"},
                          {1, "Multi-select Event Notification: Correlations"},
                          {2, "Multi-select Event Notification: Zones"}};
    for (const Case &c : cases) {
        // Nothing is selected after construction, whatever the kind, so the grid starts without
        // rows.
        TFormEvNotificationMultiSelect window(*Panel, c.Kind, &Editor);
        EXPECT_EQ(window.windowTitle(), c.Caption);
        EXPECT_EQ(window.Relations()->headerItem()->text(0), "ID");
        EXPECT_EQ(window.Relations()->headerItem()->text(1), "Description");
        EXPECT_EQ(window.CloseButton()->text(), "&Close");
        EXPECT_EQ(window.ApplyButton()->text(), "&Apply");
        EXPECT_TRUE(window.ApplyButton()->isDefault());
        EXPECT_EQ(window.Notifications()->Model().rowCount(), 0);
    }
}

TEST_F(EventNotificationWindowTest, MultiSelectIndexAndResults)
{
    // Index -1: an empty grid; the title bar's close applies nothing and gives 2.
    int shown = -1;
    // The handler has to be in place before the call below, which returns only once the modal
    // window has closed.
    OnModalOf<TFormEvNotificationMultiSelect>([&shown](TFormEvNotificationMultiSelect *window) {
        shown = window->Notifications()->Model().rowCount();
        window->close();
    });
    EXPECT_EQ(ShowEvNotificationMultiSelect(*Panel, 2, -1, &Editor), 2);
    EXPECT_EQ(shown, 0);

    // Index 2: zone 3 shown; its rows are edited directly; Close gives 1.
    OnModalOf<TFormEvNotificationMultiSelect>([&shown](TFormEvNotificationMultiSelect *window) {
        // List index 2 is ZoneAt(3), as zones count from 1. If that entry is not selected, shown
        // becomes -1, which no row count can equal, so the last check fails.
        shown = window->Model().IsSelected(2) ? window->Notifications()->Model().rowCount() : -1;
        QTest::mouseClick(window->CloseButton(), Qt::LeftButton);
    });
    EXPECT_EQ(ShowEvNotificationMultiSelect(*Panel, 2, 2, &Editor), 1);
    EXPECT_EQ(shown, Panel->ZoneAt(3).GetNotificationCount());
}

TEST_F(EventNotificationWindowTest, MultiSelectCloseAppliesTheMergedRows)
{
    // Gives zone 5 a CID unlike zone 3's, so that the merged row has a conflict in that column.
    // The warning checked below marks it.
    Panel->ZoneAt(5).GetNotification(1).SetCID("571");
    TFormEvNotificationMultiSelect window(*Panel, 2, &Editor);
    window.show();
    window.SelectIndex(2);
    auto *list = window.Relations();
    // Item 4 is zone 5. It joins zone 3, selected through SelectIndex(2), and the count of 2
    // confirms that the first selection was kept.
    list->topLevelItem(4)->setSelected(true);
    EXPECT_EQ(window.Model().SelectedCount(), 2);
    TNotificationTableModel &grid = window.Notifications()->Model();
    EXPECT_TRUE(grid.data(grid.index(0, CIDColumn), TNotificationTableModel::WarningRole).toBool());
    // Only the printer is edited in the merged row. Close writes that value to zone 5 but leaves
    // its CID at "571", so a conflicting column nobody touched is not overwritten.
    ASSERT_TRUE(grid.setData(grid.index(0, PrinterColumn), "No"));
    QTest::mouseClick(window.CloseButton(), Qt::LeftButton);
    EXPECT_EQ(window.result(), 1);
    EXPECT_EQ(Panel->ZoneAt(5).GetNotification(1).Printer(), TNoYes::No);
    EXPECT_EQ(Panel->ZoneAt(5).GetNotification(1).CID(), "571");
}

TEST_F(EventNotificationWindowTest, MultiSelectForAnOperatorChangesNothing)
{
    // The whole document is kept as text, so a change anywhere in it would show, not only one in
    // the selected zones.
    const QByteArray before = Panel->Document().OwnerDocument()->SaveToText();
    TFormEvNotificationMultiSelect window(*Panel, 2, &Operator);
    window.show();
    EXPECT_FALSE(window.ApplyButton()->isEnabled());
    EXPECT_FALSE(window.Notifications()->isEnabled());
    window.SelectIndex(0);
    window.Relations()->topLevelItem(1)->setSelected(true);
    TNotificationTableModel &grid = window.Notifications()->Model();
    EXPECT_FALSE(grid.setData(grid.index(0, PrinterColumn), "No"));
    // Writes to the loaded row directly, past the model that has just refused the edit. The
    // document must still be unchanged after Close, so closing applies nothing for an operator
    // even when the merged rows differ.
    grid.FirstLoadedList().front()->SetPrinter(TNoYes::No);
    QTest::mouseClick(window.CloseButton(), Qt::LeftButton);
    EXPECT_EQ(Panel->Document().OwnerDocument()->SaveToText(), before);
}

} // namespace qorv::test
