// The inspector window: selection, rows, keys, commits, marks and the help area.
#include "InspectorTestProps.h"

#include "foundation/IPrompter.h"
#include "foundation/controls/LomisALed.h"
#include "properties/helppane/FormWebHelp.h"
#include "properties/inspector/CoderFrame.h"
#include "properties/inspector/FormDaylightSaving.h"
#include "properties/inspector/FormObjectInspector.h"
#include "properties/inspector/InspectorModel.h"
#include "properties/inspector/PropTextEditors.h"

#include <QAccessible>
#include <QClipboard>
#include <QTextBrowser>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

namespace qorv::test {
namespace {

// Holds two samples of one class and an inspector that is not yet shown or filled, so each test
// chooses its own selection. The inspector is declared last and is therefore destroyed first,
// while the samples it may still be inspecting exist. Tests that inspect a local object have to
// take it out themselves, because locals die before the fixture does.
class InspectorTest : public ::testing::Test
{
protected:
    TNoticeRecorder Notices;
    TPropSample A{QStringLiteral("Sample_1")};
    TPropSample B{QStringLiteral("Sample_2")};
    TFormObjectInspector Inspector;

    // Finds a row by its property name, since row numbers shift when properties are hidden. It
    // gives -1 when no row has the name, which the tests also use to show that a row is gone.
    int RowOf(const QString &name) const
    {
        for (int row = 0; row < Inspector.Model()->rowCount(); ++row)
            if (Inspector.Model()->PropertyName(row) == name)
                return row;
        return -1;
    }
    // Asks the model instead of the grid, so a value can be checked without the window being
    // shown. The role selects between the text, the check state and the text for assistive tools.
    QVariant Cell(const QString &name, int role = Qt::DisplayRole) const
    {
        return Inspector.Model()->data(Inspector.Model()->index(RowOf(name), TInspectorModel::ValueColumn), role);
    }
    // Gives the names in row order, so comparing two of these lists checks the order as well as
    // the content.
    QStringList Rows() const
    {
        QStringList rows;
        for (int row = 0; row < Inspector.Model()->rowCount(); ++row)
            rows.append(Inspector.Model()->PropertyName(row));
        return rows;
    }
};

TEST_F(InspectorTest, SelectionTakesOnlyOtherObjectsOfTheSameClass)
{
    Inspector.Inspect(&A);
    const QStringList rows = Rows();
    EXPECT_EQ(rows.size(), A.GetPropertyCount());
    // The header shows the underscore of Sample_1 as a space.
    EXPECT_EQ(Inspector.HeaderList()->currentText(), "Sample 1");

    TPropOther other(QStringLiteral("Other"));
    TPropSample sameName(QStringLiteral("Sample_1"));
    EXPECT_FALSE(Inspector.AddToSelection(&other));
    // This object has the right class and is not A itself, yet it is refused because its name
    // equals that of an object already selected.
    EXPECT_FALSE(Inspector.AddToSelection(&sameName));
    EXPECT_EQ(Rows(), rows);
    EXPECT_EQ(Inspector.Selection().size(), 1);

    // A second object lacking a row hides it; the next Inspect shows it again.
    B.HideProperty("Banner");
    EXPECT_TRUE(Inspector.AddToSelection(&B));
    EXPECT_EQ(Inspector.Selection().size(), 2);
    EXPECT_EQ(RowOf("Banner"), -1);
    // Only rows that all selected objects can show remain, so hiding Banner in B alone takes one
    // row from the shared list.
    EXPECT_EQ(Rows().size(), rows.size() - 1);
    EXPECT_EQ(Inspector.HeaderList()->count(), 2);
    Inspector.Inspect(&A);
    EXPECT_EQ(Rows(), rows);
    // The row was missing from the list only; A's own hidden state was never touched by selecting
    // B.
    EXPECT_FALSE(A.IsHidden("Banner"));

    Inspector.AllowMixedClasses = true;
    EXPECT_TRUE(Inspector.AddToSelection(&other));
    // With mixed classes allowed the same rule leaves just the property that both classes have.
    EXPECT_EQ(Rows(), QStringList{"Title"});
    // Besides checking the empty state, this takes out the local object, which is destroyed before
    // the fixture's inspector.
    Inspector.Inspect(nullptr);
    EXPECT_EQ(Inspector.Model()->rowCount(), 0);
    EXPECT_TRUE(Inspector.Selection().isEmpty());
}

// The date and time editors cost dozens of time-zone look-ups each: the program's start makes an
// inspector, and neither is made before a date or time row is edited. The one made late moves
// between rows like the others.
TEST_F(InspectorTest, DateAndTimeEditorsAreMadeWhenTheirRowIsFirstEdited)
{
    ASSERT_TRUE(ShowActive(Inspector));
    Inspector.Inspect(&A);
    Inspector.SetNavigation();
    // An editor for another kind of row is opened first, to show that opening just any editor does
    // not create the date and time ones.
    Inspector.SelectRow(0);
    EXPECT_FALSE(Inspector.HasDateTimeEditors());

    Inspector.SelectRow(RowOf("Install_Date"));
    // This has to stop the test on failure, because the lines below use the picker.
    ASSERT_TRUE(Inspector.HasDateTimeEditors());
    ASSERT_EQ(Inspector.OpenEditor(), Inspector.DatePicker());
    EXPECT_TRUE(Inspector.DatePicker()->isVisible());
    // The key goes to whichever widget has the focus, as that may be a part inside the picker and
    // not the picker itself.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(Inspector.CurrentRow(), RowOf("Install_Date") + 1);
    EXPECT_FALSE(Inspector.DatePicker()->isVisible());

    Inspector.SelectRow(RowOf("Test_Time"));
    EXPECT_EQ(Inspector.OpenEditor(), Inspector.TimePicker());
}

TEST_F(InspectorTest, KeysMoveBetweenRowsAndOpenTheirEditors)
{
    ASSERT_TRUE(ShowActive(Inspector));
    Inspector.Inspect(&A);
    Inspector.SetNavigation();
    Inspector.SelectRow(0);
    ASSERT_EQ(Inspector.OpenEditor(), Inspector.TextEditor());
    EXPECT_EQ(QApplication::focusWidget(), Inspector.TextEditor());

    // There is no row above the first, so the key only beeps and the current row stays.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(Notices.Beeps, 1);
    EXPECT_EQ(Inspector.CurrentRow(), 0);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(Inspector.CurrentRow(), 1);
    EXPECT_EQ(Inspector.OpenEditor(), Inspector.IntegerEditor());
    EXPECT_EQ(QApplication::focusWidget(), Inspector.IntegerEditor());

    // A read-only row closes the open editor and gets none.
    Inspector.SelectRow(RowOf("Version"));
    EXPECT_EQ(Inspector.OpenEditor(), nullptr);
    EXPECT_FALSE(Inspector.IntegerEditor()->isVisible());

    const int last = Inspector.Model()->rowCount() - 1;
    // The last row may open an editor that takes the focus. Moving the focus to the grid makes the
    // next Down a key of the grid itself.
    Inspector.SelectRow(last);
    Inspector.Grid()->setFocus();
    QTest::keyClick(Inspector.Grid(), Qt::Key_Down);
    // Beeps adds up over the whole test: one from Up on the first row and one from Down on the
    // last.
    EXPECT_EQ(Notices.Beeps, 2);
    EXPECT_EQ(Inspector.CurrentRow(), last);

    // Return walks through the open frame's fields.
    Inspector.SelectRow(RowOf("Coder1"));
    ASSERT_EQ(Inspector.OpenEditor(), Inspector.CoderFrame());
    EXPECT_EQ(QApplication::focusWidget(), Inspector.CoderFrame()->Field(1));
    // Return goes round the four boxes and never changes the row; Down, sent after the loop, is
    // what leaves the frame.
    for (int next : {2, 3, 4, 1}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), Inspector.CoderFrame()->Field(next));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(Inspector.CurrentRow(), RowOf("Coder1") + 1);
    EXPECT_TRUE(Notices.Messages.isEmpty());
}

TEST_F(InspectorTest, TheKeysKeepTheFocusInTheRowsAndReachEveryEditor)
{
    ASSERT_TRUE(ShowActive(Inspector));
    Inspector.Inspect(&A);
    Inspector.SetNavigation();
    // The open editors sit inside the grid, so the focus counts as being in the rows when it is on
    // the grid or on any widget below it. No focus at all gives false.
    const auto focusIn = [&] {
        QWidget *focus = QApplication::focusWidget();
        return focus && (focus == Inspector.Grid() || Inspector.Grid()->isAncestorOf(focus));
    };
    // Down from an editor onto a read-only row, and on: the focus stays in the rows.
    Inspector.SelectRow(RowOf("Version") - 1);
    // The key below must come from an open editor, or the move would prove nothing about where the
    // focus goes when that editor closes.
    ASSERT_TRUE(Inspector.OpenEditor());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(Inspector.CurrentRow(), RowOf("Version"));
    EXPECT_EQ(QApplication::focusWidget(), Inspector.Grid());

    // Home and End go to the first and last row.
    QTest::keyClick(Inspector.Grid(), Qt::Key_End);
    EXPECT_EQ(Inspector.CurrentRow(), Inspector.Model()->rowCount() - 1);
    EXPECT_TRUE(focusIn());
    // Sent to the focus widget because the last row may have opened an editor. In a line edit,
    // plain Home moves the text cursor, so Ctrl is held to reach the first row.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(Inspector.CurrentRow(), 0);
    EXPECT_TRUE(focusIn());

    // On the rows (as after Tab into them), F2 and typing edit the current value.
    Inspector.SelectRow(RowOf("Banner"));
    Inspector.Grid()->setFocus();
    QTest::keyClick(Inspector.Grid(), Qt::Key_F2);
    EXPECT_EQ(QApplication::focusWidget(), Inspector.TextEditor());
    Inspector.Grid()->setFocus();
    // Press and release are sent separately because the press moves the focus: it starts on the
    // grid, and the release belongs to the editor that has just opened.
    QTest::keyPress(Inspector.Grid(), Qt::Key_A, {});
    EXPECT_EQ(QApplication::focusWidget(), Inspector.TextEditor());
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_A, {});
    QTest::keyClicks(QApplication::focusWidget(), "b");
    // The letter that opened the editor is kept and not selected, so "a" followed by "b" gives
    // "ab" and not "b".
    EXPECT_EQ(A.Banner(), "ab");
    // Ctrl+Return presses the row's button, from the value and from the rows.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
    // The button centres the text by putting spaces in front of it, seven for these two letters,
    // and adds none behind.
    EXPECT_EQ(A.Banner(), "       ab");
    // The value is changed while another row is current, so that coming back to Banner opens the
    // editor on the new text "cd".
    Inspector.SelectRow(RowOf("Count"));
    A.SetBanner(QStringLiteral("cd"));
    Inspector.SelectRow(RowOf("Banner"));
    Inspector.Grid()->setFocus();
    QTest::keyClick(Inspector.Grid(), Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(A.Banner(), "       cd");
    // Space on a check box row crosses it.
    Inspector.SelectRow(RowOf("Enabled"));
    Inspector.Grid()->setFocus();
    // The start value is read and not assumed, so the test needs only that Space changes it.
    const TNoYes before = A.Enabled();
    QTest::keyClick(Inspector.Grid(), Qt::Key_Space);
    EXPECT_NE(A.Enabled(), before);
    EXPECT_TRUE(Notices.Messages.isEmpty());
}

TEST_F(InspectorTest, EveryPartSaysWhatItIs)
{
    ASSERT_TRUE(ShowActive(Inspector));
    Inspector.Inspect(&A);
    EXPECT_FALSE(Inspector.Grid()->accessibleName().isEmpty());
    EXPECT_FALSE(Inspector.HeaderList()->accessibleName().isEmpty());
    TInspectorModel &rows = *Inspector.Model();
    EXPECT_EQ(rows.headerData(TInspectorModel::CaptionColumn, Qt::Horizontal).toString(), "Property");
    EXPECT_EQ(rows.headerData(TInspectorModel::ValueColumn, Qt::Horizontal).toString(), "Value");
    const QString count = rows.headerData(RowOf("Count"), Qt::Vertical).toString();
    // The row header holds the property's caption without the spaces around it, and the later
    // checks build their expected texts from it.
    EXPECT_EQ(count, A.GetPropCaption("Count").trimmed());
    // A move between rows names the row with its value.
    A.SetCount(7);
    EXPECT_EQ(Cell("Count", Qt::AccessibleTextRole).toString(), count + ": 7");
    EXPECT_TRUE(Cell("Enabled", Qt::AccessibleTextRole).toString().endsWith("checked"));
    A.SetPassword(QStringLiteral("s3cret"));
    // The row's spoken text would otherwise include the value, as it does for Count, and give the
    // password away.
    EXPECT_FALSE(Cell("Password", Qt::AccessibleTextRole).toString().contains("s3cret"));
    // A check box row's value cell is a check box to assistive tools, checked or not as it is drawn.
    QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(Inspector.Grid());
    ASSERT_TRUE(grid && grid->tableInterface());
    // Both states are tried, and the cell is asked for again after each change so that its answer
    // is a current one.
    for (const TNoYes enabled : {TNoYes::Yes, TNoYes::No}) {
        A.SetEnabled(enabled);
        QAccessibleInterface *box = grid->tableInterface()->cellAt(RowOf("Enabled"), TInspectorModel::ValueColumn);
        ASSERT_TRUE(box);
        EXPECT_TRUE(box->state().checkable);
        // The accessible state keeps its flags as one-bit fields, so the flag is turned into a
        // bool before it is compared.
        EXPECT_EQ(bool(box->state().checked), enabled == TNoYes::Yes);
    }
    QAccessibleInterface *number = grid->tableInterface()->cellAt(RowOf("Count"), TInspectorModel::ValueColumn);
    ASSERT_TRUE(number);
    EXPECT_FALSE(number->state().checkable);
    // Each editor by its row's caption; each box of an address by the caption too.
    Inspector.SelectRow(RowOf("Count"));
    EXPECT_EQ(Inspector.OpenEditor()->accessibleName(), count);
    Inspector.SelectRow(RowOf("IP1"));
    ASSERT_EQ(Inspector.OpenEditor(), Inspector.IPFrame());
    const QString ip = A.GetPropCaption("IP1").trimmed();
    EXPECT_EQ(Inspector.IPFrame()->Field(2)->accessibleName(), ip + ", box 2 of 4");
    for (QToolButton *button : Inspector.findChildren<QToolButton *>()) {
        // Buttons that are hidden or cannot take the focus are skipped. isVisibleTo asks about the
        // button's own visibility within the inspector.
        if (button->isVisibleTo(&Inspector) && button->focusPolicy() != Qt::NoFocus) {
            EXPECT_FALSE(button->accessibleName().isEmpty()) << button->objectName().toStdString();
        }
    }

    // A password field tells assistive tools nothing of its characters: no text to read and no
    // text interface, whose change events would carry them.
    Inspector.SelectRow(RowOf("Password"));
    auto *secret = qobject_cast<TPropBaseEditor *>(Inspector.OpenEditor());
    ASSERT_TRUE(secret);
    // Characters are typed first, so that there is something the accessible interface could give
    // away.
    QTest::keyClicks(secret, "abc");
    QAccessibleInterface *field = QAccessible::queryAccessibleInterface(secret);
    ASSERT_TRUE(field);
    EXPECT_EQ(field->role(), QAccessible::EditableText);
    EXPECT_TRUE(field->state().passwordEdit);
    EXPECT_EQ(field->textInterface(), nullptr);
    EXPECT_FALSE(field->text(QAccessible::Value).contains("abc"));
    EXPECT_EQ(field->text(QAccessible::Name), A.GetPropCaption("Password").trimmed());
    // The same editor on a row of plain text reads as text again.
    Inspector.SelectRow(RowOf("Banner"));
    // Plain text and password rows share one editor widget. Its accessible interface has to follow
    // the row, so it is asked for again here instead of using the earlier pointer.
    ASSERT_EQ(Inspector.OpenEditor(), secret);
    field = QAccessible::queryAccessibleInterface(secret);
    ASSERT_TRUE(field);
    EXPECT_NE(field->textInterface(), nullptr);
}

TEST_F(InspectorTest, ValueTexts)
{
    A.SetCoder1(3);
    A.SetCoder2(0);
    // The values 3-0-2-0 would be refused by the coder frame, but they are set directly on the
    // object, and the row shows them as they stand.
    A.SetCoder3(2);
    A.SetPassword("secret");
    A.SetInstall_Date("N/A");
    A.SetEnabled(TNoYes::Yes);
    Inspector.Inspect(&A);
    // Pairs a row with the text expected in its value cell. Properties edited together, such as
    // the four coder numbers, show as one text in the row of the first. Password has six letters
    // but shows four bullets, so the cell does not give away its length. Enabled has no text
    // because its state comes from the check state role.
    const struct
    {
        const char *row;
        // Held as UTF-8 because of the bullets, which is why the comparison below converts it with
        // fromUtf8.
        const char *text;
    } cases[] = {
        {"Coder1", "3-0-2-0"},
        {"IP1", "192.168.1.20"},
        {"SubNetMask1", "255.255.255.0"},
        {"Daylight_Saving_Time", "(Daylight Saving)"},
        {"Notes", "(Memo)"},
        {"Install_Date", "N/A"},
        {"Event_Notification", "Device "},
        {"Password", "\u2022\u2022\u2022\u2022"},
        {"Enabled", ""},
        {"Zone_Type", "szAlarm"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Cell(c.row).toString(), QString::fromUtf8(c.text)) << c.row;
    // Neither a date nor "N/A", so the cell shows an error text. The object is changed after
    // Inspect, and the model reads the new value without a refresh.
    A.SetInstall_Date("abc");
    EXPECT_EQ(Cell("Install_Date").toString(), "Conversion Error");
    EXPECT_EQ(Cell("Enabled", Qt::CheckStateRole), QVariant(Qt::Checked));
    // An invalid QVariant, unlike Unchecked, tells the view to draw no check box at all.
    EXPECT_EQ(Cell("Title", Qt::CheckStateRole), QVariant());
    EXPECT_EQ(Inspector.Model()->data(Inspector.Model()->index(RowOf("Zone_Type"), 0), Qt::DisplayRole), "Zone Type");
}

TEST_F(InspectorTest, CheckBoxAndCentringButtonWrite)
{
    ASSERT_TRUE(ShowActive(Inspector));
    Inspector.Inspect(&A);
    ASSERT_TRUE(Inspector.AddToSelection(&B));
    // One click writes the same new value to both selected objects; the second click, below, turns
    // it back.
    Inspector.ClickValueCell(RowOf("Enabled"));
    EXPECT_EQ(A.Enabled(), TNoYes::Yes);
    EXPECT_EQ(B.Enabled(), TNoYes::Yes);
    Inspector.ClickValueCell(RowOf("Enabled"));
    EXPECT_EQ(A.Enabled(), TNoYes::No);

    Inspector.SelectRow(RowOf("Banner"));
    ASSERT_EQ(Inspector.OpenEditor(), Inspector.TextEditor());
    EXPECT_EQ(Inspector.InvokeButton()->text(), "C");
    QTest::keyClicks(Inspector.TextEditor(), "ab");
    // The button works on the text just typed, although the editor has not been left in between.
    Inspector.InvokeButton()->click();
    EXPECT_EQ(A.Banner(), "       ab");
}

TEST_F(InspectorTest, ListChangesWhileReadingResetOnceLater)
{
    Inspector.Inspect(&A);
    const int rows = Inspector.Model()->rowCount();
    A.HideProperty("Banner");
    A.HideProperty("Title");
    // The model keeps its old rows while the caller is still running, so row numbers taken before
    // a change stay usable until control returns to the event loop.
    EXPECT_EQ(Inspector.Model()->rowCount(), rows);
    int resets = 0;
    // Connected after both changes and before the events run, so the reset made by Inspect is not
    // counted and the delayed one is.
    QObject::connect(Inspector.Model(), &TInspectorModel::RowsReset, [&] { ++resets; });
    QCoreApplication::processEvents();
    EXPECT_EQ(Inspector.Model()->rowCount(), rows - 2);
    EXPECT_EQ(resets, 1);
}

TEST_F(InspectorTest, CommitEditorsStopsAtTheFirstRefusal)
{
    // A refuses a serial number found in this list, which gives the test an editor whose commit
    // fails.
    A.SerialsInUse = {"1111111111"};
    B.SetCount(5);
    Inspector.show();
    // The refused pass must come first: it expects the starting values 5 and 1234567890, and the
    // accepted pass overwrites both.
    for (bool serialFails : {true, false}) {
        SCOPED_TRACE(serialFails);
        // The editors are attached by hand and to different objects, because selecting a row opens
        // only one and the test needs two open together.
        Inspector.SerialEditor()->Attach(&A, "Serial_Number");
        Inspector.SerialEditor()->setText(serialFails ? "1111111111" : "2222222222");
        Inspector.IntegerEditor()->Attach(&B, "Count");
        Inspector.IntegerEditor()->setText("42");
        Inspector.SerialEditor()->show();
        Inspector.IntegerEditor()->show();
        // The result is true in both passes, even when the serial number is refused, so only the
        // properties below tell what was taken.
        EXPECT_TRUE(Inspector.CommitEditors());
        // The serial editor is committed before the integer editor. When it refuses, 42 never
        // reaches Count and the 5 stays.
        EXPECT_EQ(B.Count(), serialFails ? 5 : 42);
        EXPECT_EQ(A.Serial_Number(), serialFails ? "1234567890" : "2222222222");
    }
}

TEST_F(InspectorTest, MarkedControlsAreRestoredByTheNextInspect)
{
    QWidget panel;
    auto *led = new TLomisALed(&panel);
    // Gray is set so that the restored border can be told from the red mark.
    led->SetBorderColor(Qt::gray);
    const QColor before = panel.palette().color(QPalette::Window);
    Inspector.Inspect(&A);
    // Marking a control reaches its children too: the panel gets a red background and the LED
    // inside it a red border.
    Inspector.MarkControl(&panel);
    EXPECT_EQ(panel.palette().color(QPalette::Window), QColor(Qt::red));
    EXPECT_EQ(led->BorderColor(), QColor(Qt::red));
    // Inspecting another object is enough to remove the marks; both colours go back to what they
    // were before, not to some default.
    Inspector.Inspect(&B);
    EXPECT_EQ(panel.palette().color(QPalette::Window), before);
    EXPECT_EQ(led->BorderColor(), QColor(Qt::gray));
}

TEST_F(InspectorTest, HelpFollowsTheRowAndTheStatusBarOnlyWithHelpLinks)
{
    Inspector.Inspect(&A);
    Inspector.SelectRow(RowOf("Count"));
    EXPECT_EQ(Inspector.HelpPane()->Topic(), A.GetHelpUrl("Count"));
    // The window is never shown, so isVisible would be false in either case; isVisibleTo tells
    // whether the bar would appear along with the window.
    EXPECT_FALSE(Inspector.StatusBar()->isVisibleTo(&Inspector));

    TFormObjectInspector withLinks(true);
    withLinks.Inspect(&A);
    withLinks.SelectRow(1);
    EXPECT_TRUE(withLinks.StatusBar()->isVisibleTo(&withLinks));
    // Row 1 and property 1 are the same here because no property is hidden.
    EXPECT_EQ(withLinks.StatusBar()->text(), A.GetHelpUrl(A.GetPropertyName(1)));
    // A click on the status bar copies the address it shows to the clipboard.
    QTest::mouseClick(withLinks.StatusBar(), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), A.GetHelpUrl(A.GetPropertyName(1)));
}

TEST_F(InspectorTest, HostCallbacksAreCalledWhenSet)
{
    ASSERT_TRUE(ShowActive(Inspector));
    int focusAsked = 0;
    QStringList renames;
    // The host answers through the reference and not through a return value; the counter shows
    // that selecting one row asks once.
    Inspector.OnCanFocus = [&](bool &canFocus) {
        ++focusAsked;
        canFocus = true;
    };
    // Returning false refuses the rename, so the object must keep its old name. Both names are
    // recorded to show what the host was given.
    Inspector.OnRename = [&](QString &oldName, QString &newName) {
        renames.append(oldName + "->" + newName);
        return false;
    };
    TCollectingPrompter told;
    // From here on the inspector tells its messages to this prompter, so the check below reads
    // told.Told and not Notices.Messages.
    Inspector.SetPrompter(told);
    A.SetItem_Name("Old");
    Inspector.Inspect(&A);

    Inspector.SelectRow(RowOf("Count"));
    EXPECT_EQ(focusAsked, 1);
    QTest::keyClick(Inspector.IntegerEditor(), Qt::Key_0);
    // Typing 0 brings no message by itself. The range of 1 to 99 is checked when the focus leaves
    // the editor for the grid.
    Inspector.Grid()->setFocus();
    EXPECT_EQ(told.Told, QStringList{"Count must be from 1 to 99"});

    Inspector.SelectRow(RowOf("Item_Name"));
    ASSERT_EQ(Inspector.OpenEditor(), Inspector.NameEditor());
    // The editor opens with its text selected, so the typed name replaces "Old" and the host is
    // asked about "New", not "OldNew".
    QTest::keyClicks(Inspector.NameEditor(), "New");
    Inspector.Grid()->setFocus();
    EXPECT_EQ(renames, QStringList{"Old->New"});
    EXPECT_EQ(A.Item_Name(), "Old");

    int docked = 0;
    Inspector.OnHelpDock = [&](TFormWebHelp *, int &) { ++docked; };
    TFormWebHelp elsewhere;
    // Places the pane 500 pixels beyond the inspector's right and bottom edges, too far away to
    // dock.
    elsewhere.move(Inspector.frameGeometry().right() + 500, Inspector.frameGeometry().bottom() + 500);
    // Starts as true so that the false expected below can only have been written by HelpHover.
    bool isDocked = true;
    Inspector.HelpHover(&elsewhere, isDocked);
    EXPECT_FALSE(isDocked);
    EXPECT_EQ(docked, 1);
}

// Answers with fixed ports: 3000 for the panel and 4000 plus the number for an account, so account
// 1 has 4001, the port the test also gives its own account.
class FakePanel : public IInspectorPanel
{
public:
    int PanelTcpIpPort() override { return 3000; }
    int IPAccountTcpIpPort(int Number) override { return 4000 + Number; }
};

TEST_F(InspectorTest, PortCheckOfIPAccounts)
{
    ASSERT_TRUE(ShowActive(Inspector));
    FakePanel panel;
    Inspector.Panel = &panel;
    TPropTovraIPAccount account(1, 4001);
    Inspector.Inspect(&account);
    Inspector.SelectRow(RowOf("TCP_IP_Port"));
    ASSERT_EQ(Inspector.OpenEditor(), Inspector.IntegerEditor());
    // Selecting the old port makes the typed digits replace 4001 instead of extending it.
    Inspector.IntegerEditor()->selectAll();
    QTest::keyClicks(Inspector.IntegerEditor(), "3000");
    // The conflict can only be judged on the complete number, so it is told when the editor is
    // left, and the port then goes back to 4001.
    Inspector.Grid()->setFocus();
    EXPECT_EQ(Notices.Messages, QStringList{"Port conflicts with Panel's port - should be unique"});
    EXPECT_EQ(account.TCP_IP_Port(), 4001);
    // Hosts take an object out of the inspector before they free it.
    Inspector.Inspect(nullptr);
}

} // namespace
} // namespace qorv::test

namespace qorv::test {
namespace {

TEST_F(InspectorTest, LeavingTheWindowCommitsTheOpenEditor)
{
    ASSERT_TRUE(ShowActive(Inspector));
    A.SetCount(5);
    Inspector.Inspect(&A);
    Inspector.SelectRow(RowOf("Count"));
    ASSERT_EQ(QApplication::focusWidget(), Inspector.IntegerEditor());
    QTest::keyClick(Inspector.IntegerEditor(), Qt::Key_0);
    // The 0 is in the object at once although it is out of range; the check waits until the editor
    // is left.
    EXPECT_EQ(A.Count(), 0);
    QWidget other;
    ASSERT_TRUE(ShowActive(other));
    // Activating another window counts as leaving the editor: the 0 is refused and the 5 it had
    // when opened returns.
    EXPECT_EQ(A.Count(), 5);
}

TEST_F(InspectorTest, DaylightSavingButtonEditsTheWholeSelection)
{
    ASSERT_TRUE(ShowActive(Inspector));
    Inspector.Inspect(&A);
    ASSERT_TRUE(Inspector.AddToSelection(&B));
    Inspector.SelectRow(RowOf("Daylight_Saving_Time"));
    ASSERT_EQ(Inspector.OpenEditor(), Inspector.TextEditor());
    EXPECT_EQ(Inspector.TextEditor()->text(), "(Daylight Saving)");
    EXPECT_TRUE(Inspector.TextEditor()->isReadOnly());
    EXPECT_EQ(Inspector.InvokeButton()->text(), "...");
    // The handler is set up before the click, since a modal dialog keeps click() from returning
    // until it is closed. It enters the new hour and closes the dialog with OK.
    OnModal<TFormDaylightSaving>([](TFormDaylightSaving *dialog) {
        dialog->edDSTEndHour->setText("4");
        dialog->BitBtnOk->click();
    });
    Inspector.InvokeButton()->click();
    // The dialog is opened once, and its result is written to each selected object.
    EXPECT_EQ(A.DST_End_Hour(), 4);
    EXPECT_EQ(B.DST_End_Hour(), 4);
    // The next text row is writable again.
    Inspector.SelectRow(RowOf("Title"));
    EXPECT_FALSE(Inspector.TextEditor()->isReadOnly());
}

TEST_F(InspectorTest, HeaderAndRefresh)
{
    ASSERT_TRUE(ShowActive(Inspector));
    Inspector.Inspect(&A);
    Inspector.SetInspectorPanelVisible(false);
    EXPECT_FALSE(Inspector.HeaderPanel()->isVisible());
    Inspector.SetInspectorPanelVisible(true);
    EXPECT_TRUE(Inspector.HeaderPanel()->isVisible());
    Inspector.HideHeader();
    EXPECT_FALSE(Inspector.HeaderPanel()->isVisible());
    // Asked relative to its panel, this shows that HideHeader hides the list itself as well, and
    // not merely the panel around it.
    EXPECT_FALSE(Inspector.HeaderList()->isVisibleTo(Inspector.HeaderPanel()));

    Inspector.SelectRow(3);
    A.SetTitle("changed by the owner");
    Inspector.Refresh();
    // Refresh reads the values again but keeps the current row, so a change made by the owner does
    // not move the user.
    EXPECT_EQ(Inspector.CurrentRow(), 3);
    EXPECT_EQ(Cell("Title").toString(), "changed by the owner");
}

TEST(WebHelp, AsksItsHostAfterEnoughMouseMoves)
{
    TFormWebHelp pane;
    pane.resize(200, 100);
    pane.show();
    int hovers = 0;
    pane.OnHover = [&](TFormWebHelp *, bool &) { ++hovers; };
    // Kept outside the lambda so that points go on from one call to the next: step 59 is at (69,
    // 10) and step 60 at (10, 11). The 117 moves of this test stay well within the 200 by 100
    // pane.
    int step = 0;
    const auto move = [&](int times) {
        // Every move goes to a new point: a move to where the mouse already is is no move.
        for (int i = 0; i < times; ++i, ++step)
            QTest::mouseMove(pane.Browser()->viewport(), QPoint(10 + step % 60, 10 + step / 60));
    };
    EXPECT_EQ(pane.HoverThreshold(), 15);
    // The count has to exceed the threshold: fifteen moves report nothing and the sixteenth does.
    move(15);
    EXPECT_EQ(hovers, 0);
    move(1);
    EXPECT_EQ(hovers, 1);
    pane.SetDocked(false);
    EXPECT_EQ(pane.HoverThreshold(), 100);
    // The moves before the first report no longer count, and an undocked pane waits longer: a
    // hundred moves are silent and the next one reports.
    move(100);
    EXPECT_EQ(hovers, 1);
    move(1);
    EXPECT_EQ(hovers, 2);
    // After a report the count starts again at the docked threshold.
    EXPECT_EQ(pane.HoverThreshold(), 15);
}

} // namespace
} // namespace qorv::test
