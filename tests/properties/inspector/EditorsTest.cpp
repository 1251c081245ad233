// The in-place editors over real widgets: typing, exit checks, restoring every selected object.
#include "InspectorTestProps.h"

#include "properties/inspector/FormMemo.h"
#include "properties/inspector/PropDateTimePicker.h"
#include "properties/inspector/PropEnumEditor.h"
#include "properties/inspector/PropMaskEditor.h"
#include "properties/inspector/PropTextEditors.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace qorv::test {
namespace {

// A window holding one editor (and a second field to move the focus to).
template <class E>
class EditorWindow
{
public:
    // Declared first because the two fields below are built as its children. The window deletes
    // them, so the raw pointers are valid only as long as it lives.
    QWidget Window;
    E *Editor = new E(&Window);
    QLineEdit *Other = new QLineEdit(&Window);

    EditorWindow()
    {
        auto *layout = new QVBoxLayout(&Window);
        layout->addWidget(Editor);
        layout->addWidget(Other);
    }
};

// Two sample objects, so that a test can show one editor writing into several at once. The editor
// displays the first object of the list. The editor windows are locals of the tests and are
// destroyed before the objects they are attached to.
class EditorsTest : public ::testing::Test
{
protected:
    TNoticeRecorder Notices;
    TPropSample A{QStringLiteral("Sample_1")};
    TPropSample B{QStringLiteral("Sample_2")};
    QList<TPropBase *> Both{&A, &B};
};

TEST_F(EditorsTest, IntegerEditorWritesKeyByKeyAndRefusesLetters)
{
    EditorWindow<TPropIntegerEditor> w;
    ASSERT_TRUE(ShowActive(w.Window));
    w.Editor->AttachList(Both, "Count");
    w.Editor->setFocus();
    // Each key is written at once, without waiting for the exit: both objects hold 1 after the
    // first key and 12 after the second.
    QTest::keyClick(w.Editor, Qt::Key_1);
    EXPECT_EQ(A.Count(), 1);
    EXPECT_EQ(B.Count(), 1);
    QTest::keyClick(w.Editor, Qt::Key_2);
    EXPECT_EQ(A.Count(), 12);
    EXPECT_EQ(Notices.Beeps, 0);
    // The refused letter costs one beep and changes neither the text nor the objects.
    QTest::keyClick(w.Editor, Qt::Key_A);
    EXPECT_EQ(Notices.Beeps, 1);
    EXPECT_EQ(w.Editor->text(), "12");
    EXPECT_EQ(B.Count(), 12);
}

TEST_F(EditorsTest, SecretEditorRefusesCharactersTheCipherCannotTake)
{
    EditorWindow<TPropStringEditor> w;
    ASSERT_TRUE(ShowActive(w.Window));
    w.Editor->Attach(&A, "Password");
    w.Editor->setFocus();
    QTest::keyClicks(w.Editor, QStringLiteral("ab"));
    EXPECT_EQ(A.Password(), "ab");
    // QTest maps Latin-1 keys only: characters beyond it are sent as the key events a keyboard gives.
    const auto typeChar = [&w](QChar c) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w.Editor, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w.Editor, &release);
    };
    // 0x20AC is refused and leaves text and value alone, while 0xE9 below is taken, so the limit
    // is not plain ASCII.
    typeChar(QChar(0x20AC));
    EXPECT_EQ(Notices.Beeps, 1);
    EXPECT_EQ(w.Editor->text(), "ab");
    EXPECT_EQ(A.Password(), "ab");
    typeChar(QChar(0xE9));
    EXPECT_EQ(A.Password(), QStringLiteral("ab\u00e9"));
    // A paste goes around the keys: as after any refused edit, the value from before the edit comes back.
    w.Editor->ApplyValue(QStringLiteral("x\u20ACy"));
    EXPECT_EQ(Notices.Beeps, 2);
    // The value falls back to empty, not to the three characters typed before: those keys belong
    // to the same edit, which began with an empty password.
    EXPECT_EQ(A.Password(), "");
    EXPECT_EQ(w.Editor->text(), "");
}

TEST_F(EditorsTest, IntegerBelowMinimumRestoresEveryObject)
{
    A.SetCount(5);
    B.SetCount(7);
    // The refused value has to be taken back whether or not anyone listens for the error. The
    // callback adds only the text; without it no message appears elsewhere.
    for (bool withCallback : {true, false}) {
        SCOPED_TRACE(withCallback);
        EditorWindow<TPropIntegerEditor> w;
        ASSERT_TRUE(ShowActive(w.Window));
        QStringList shown;
        if (withCallback)
            w.Editor->OnError = [&](QWidget *, const QString &text) { shown.append(text); };
        w.Editor->AttachList(Both, "Count");
        w.Editor->setFocus();
        // The 0 reaches the objects although the minimum is 1, because the range is checked only
        // on leaving. The editor therefore has to remember one old value per object: 5 and 7 come
        // back separately, not the first one twice.
        QTest::keyClick(w.Editor, Qt::Key_0);
        EXPECT_EQ(A.Count(), 0);
        // Leaving the editor runs its checks.
        w.Other->setFocus();
        EXPECT_EQ(A.Count(), 5);
        EXPECT_EQ(B.Count(), 7);
        EXPECT_EQ(w.Editor->text(), "5");
        EXPECT_EQ(shown, withCallback ? QStringList{"Count must be from 1 to 99"} : QStringList{});
        EXPECT_TRUE(Notices.Messages.isEmpty());
    }
}

TEST_F(EditorsTest, IntegerPortConflictsShowTheirMessages)
{
    EditorWindow<TPropIntegerEditor> w;
    A.SetCount(5);
    w.Editor->Attach(&A, "Count");
    for (int result : {1, 2}) {
        // The result picks the message: 1 for the panel's port, 2 for the port of an IP account.
        w.Editor->OnConflict = [result](TPropIntegerEditor *) { return result; };
        // 9 lies within 1 to 99, so only the conflict can refuse it. The refusal puts 5 back,
        // which gives the second round the same start.
        w.Editor->setText("9");
        EXPECT_FALSE(w.Editor->ExitAction());
        EXPECT_EQ(A.Count(), 5);
    }
    EXPECT_EQ(Notices.Messages, QStringList({"Port conflicts with Panel's port - should be unique",
                                             "Port conflicts with one of IP account's port - should be unique"}));
}

TEST_F(EditorsTest, HexEditorKeepsOnlyTheFullLengthAndTakesZWhenAllowed)
{
    EditorWindow<TPropHexEditor> w;
    ASSERT_TRUE(ShowActive(w.Window));
    w.Editor->Attach(&A, "Account_ID");
    w.Editor->setFocus();
    // Two of the four characters are stored while typing, but the exit check asks for the full
    // length and brings back FFFF.
    QTest::keyClicks(w.Editor, "12");
    EXPECT_EQ(A.Account_ID(), "12");
    EXPECT_FALSE(w.Editor->ExitAction());
    EXPECT_EQ(A.Account_ID(), "FFFF");

    // With Z allowed, both typed letters are accepted and turned to upper case.
    w.Editor->SetAllowZ(true);
    w.Editor->Attach(&A, "Digit");
    w.Editor->setFocus();
    QTest::keyClicks(w.Editor, "zb");
    EXPECT_EQ(w.Editor->text(), "ZB");
    w.Editor->SetAllowZ(false);
    // Withdrawing the permission stops new Z keys only: the one already in the text stays, and
    // this key gives the test's single beep.
    QTest::keyClick(w.Editor, Qt::Key_Z);
    EXPECT_EQ(w.Editor->text(), "ZB");
    EXPECT_EQ(Notices.Beeps, 1);
}

TEST_F(EditorsTest, SerialEditorAcceptsNoSerialButNoOtherSerialInUse)
{
    EditorWindow<TPropSerialNumberEditor> w;
    QStringList shown;
    w.Editor->OnError = [&](QWidget *, const QString &text) { shown.append(text); };
    // The ten zeros are listed as in use on purpose: they mean no serial number, so they pass
    // where the ten ones are refused as a duplicate.
    A.SerialsInUse = {"0000000000", "1111111111"};
    w.Editor->Attach(&A, "Serial_Number");
    w.Editor->setText("0000000000");
    EXPECT_TRUE(w.Editor->ExitAction());
    EXPECT_EQ(A.Serial_Number(), "0000000000");

    // Attaching again makes the value just accepted the one a refusal goes back to.
    w.Editor->Attach(&A, "Serial_Number");
    w.Editor->setText("1111111111");
    EXPECT_FALSE(w.Editor->ExitAction());
    EXPECT_EQ(A.Serial_Number(), "0000000000");
    EXPECT_EQ(shown, QStringList{"Duplicate Serial Number"});

    // Refused for its length, being shorter than a serial number; the stored value comes back as
    // it did for the duplicate.
    w.Editor->setText("123");
    EXPECT_FALSE(w.Editor->ExitAction());
    EXPECT_EQ(A.Serial_Number(), "0000000000");
}

TEST_F(EditorsTest, NameEditorRefusesPunctuationAndRestoresARefusedRename)
{
    A.SetItem_Name("Old");
    B.SetItem_Name("Old");
    EditorWindow<TPropNameEditor> w;
    ASSERT_TRUE(ShowActive(w.Window));
    QStringList renames;
    // The callback captures this by reference, so one handler can refuse the first rename and
    // accept the second.
    bool accept = false;
    w.Editor->OnRename = [&](QString &oldName, QString &newName) {
        renames.append(oldName + "->" + newName);
        return accept;
    };
    w.Editor->AttachList(Both, "Item_Name");
    w.Editor->setFocus();
    // The dot is dropped and the space becomes an underscore, so five keys leave "ab_c", already
    // written into both objects before the rename is decided.
    QTest::keyClicks(w.Editor, "a.b c");
    EXPECT_EQ(w.Editor->text(), "ab_c");
    EXPECT_EQ(B.Item_Name(), "ab_c");
    // The handler's refusal fails the exit and restores the name in every object, not just the
    // first.
    EXPECT_FALSE(w.Editor->ExitAction());
    EXPECT_EQ(A.Item_Name(), "Old");
    EXPECT_EQ(B.Item_Name(), "Old");

    accept = true;
    w.Editor->setFocus();
    w.Editor->selectAll();
    QTest::keyClicks(w.Editor, "New");
    EXPECT_TRUE(w.Editor->ExitAction());
    EXPECT_EQ(A.Item_Name(), "New");
    // Both renames start from "Old": the refused "ab_c" was rolled back and never serves as an old
    // name.
    EXPECT_EQ(renames, QStringList({"Old->ab_c", "Old->New"}));
}

TEST_F(EditorsTest, KeysThatTypeNothingWriteNothing)
{
    A.SetBanner("North");
    B.SetBanner("South");
    EditorWindow<TPropStringEditor> text;
    ASSERT_TRUE(ShowActive(text.Window));
    text.Editor->AttachList(Both, "Banner");
    text.Editor->setFocus();
    // A Down that brought the focus here, Shift, Escape: the first object's text reaches no other.
    QTest::keyRelease(text.Editor, Qt::Key_Down);
    QTest::keyClick(text.Editor, Qt::Key_Shift);
    QTest::keyClick(text.Editor, Qt::Key_Escape);
    EXPECT_EQ(B.Banner(), "South");

    // Escape takes back what was typed: each object gets its own text again.
    text.Editor->end(false);
    // Typed at the end of "North", so the shared text is "Northern" and B's "South" is overwritten
    // until Escape.
    QTest::keyClicks(text.Editor, "ern");
    EXPECT_EQ(B.Banner(), "Northern");
    QTest::keyClick(text.Editor, Qt::Key_Escape);
    EXPECT_EQ(A.Banner(), "North");
    EXPECT_EQ(B.Banner(), "South");

    // The mask's empty text is no value: a release writes nothing into an empty phone number.
    A.SetPhone_Number("");
    EditorWindow<TPropPhoneEditor> phone;
    ASSERT_TRUE(ShowActive(phone.Window));
    phone.Editor->Attach(&A, "Phone_Number");
    phone.Editor->setFocus();
    QTest::keyRelease(phone.Editor, Qt::Key_Down);
    QTest::keyClick(phone.Editor, Qt::Key_Shift);
    EXPECT_EQ(A.Phone_Number(), "");
}

TEST_F(EditorsTest, EscapeInThePhoneEditorGivesEachObjectItsOwnNumber)
{
    A.SetPhone_Number("(555)111-2222");
    B.SetPhone_Number("(555)333-4444");
    EditorWindow<TPropPhoneEditor> phone;
    ASSERT_TRUE(ShowActive(phone.Window));
    phone.Editor->AttachList({&A, &B}, "Phone_Number");
    phone.Editor->setFocus();
    // Puts the cursor at the start, so that the three keys change digits at the front of the
    // number.
    phone.Editor->home(false);
    QTest::keyClicks(phone.Editor, "999");
    // These two must hold before Escape is pressed. If the typing had not reached both objects,
    // finding the old numbers afterwards would prove nothing.
    ASSERT_EQ(B.Phone_Number(), A.Phone_Number());
    ASSERT_NE(A.Phone_Number(), "(555)111-2222");
    QTest::keyClick(phone.Editor, Qt::Key_Escape);
    EXPECT_EQ(A.Phone_Number(), "(555)111-2222");
    EXPECT_EQ(B.Phone_Number(), "(555)333-4444");
    EXPECT_EQ(phone.Editor->text(), "(555)111-2222");
}

TEST_F(EditorsTest, ReturnCommitsTheFieldAndGoesNoFurther)
{
    A.SetCount(5);
    EditorWindow<TPropIntegerEditor> w;
    ASSERT_TRUE(ShowActive(w.Window));
    QStringList shown;
    w.Editor->OnError = [&](QWidget *, const QString &text) { shown.append(text); };
    w.Editor->Attach(&A, "Count");
    w.Editor->setFocus();
    QTest::keyClicks(w.Editor, "0");
    // Built by hand because the test needs the event afterwards: its accepted flag tells whether
    // Return stopped at the editor or would be passed to the parent.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(w.Editor, &enter);
    EXPECT_TRUE(enter.isAccepted()) << "Return would go on to the window";
    // Return runs the same checks as leaving the field, so 0 is reported and 5 is put back.
    EXPECT_EQ(shown, QStringList{"Count must be from 1 to 99"});
    EXPECT_EQ(A.Count(), 5);

    // What Return committed is what Escape goes back to.
    QTest::keyClicks(w.Editor, "\b42");
    // Commits 42, typed after a backspace removed the restored 5.
    QTest::keyClick(w.Editor, Qt::Key_Return);
    EXPECT_EQ(A.Count(), 42);
    // 427 is above the maximum of 99 but is stored until a check runs. Escape then returns to the
    // committed 42, not to the 5 the editor was attached with.
    QTest::keyClicks(w.Editor, "7");
    EXPECT_EQ(A.Count(), 427);
    QTest::keyClick(w.Editor, Qt::Key_Escape);
    EXPECT_EQ(A.Count(), 42);
    EXPECT_EQ(w.Editor->text(), "42");

    // A read-only editor commits nothing.
    EditorWindow<TPropMemoEditor> memo;
    A.SetNotes("kept");
    memo.Editor->Attach(&A, "Notes");
    // The editor's own text is a placeholder, so writing it on commit would replace the real
    // notes.
    EXPECT_TRUE(memo.Editor->Commit());
    EXPECT_EQ(A.Notes(), "kept");
}

TEST_F(EditorsTest, MemoKeepsItsLines)
{
    EditorWindow<TPropMemoEditor> w;
    w.Editor->AttachList(Both, "Notes");
    EXPECT_EQ(w.Editor->text(), "(Memo)");
    // Registered before EditMemo, which does not return until the dialog is closed; the handler is
    // what closes it.
    OnModal<TFormMemo>([](TFormMemo *memo) {
        EXPECT_EQ(memo->windowTitle(), "Notes");
        memo->Memo()->setPlainText("a\nb");
        memo->accept();
    });
    w.Editor->EditMemo();
    EXPECT_EQ(A.Notes(), "a&#13;&#10;b&#13;&#10;");
    EXPECT_EQ(B.Notes(), "a&#13;&#10;b&#13;&#10;");

    QString shown;
    OnModal<TFormMemo>([&shown](TFormMemo *memo) {
        shown = memo->Memo()->toPlainText();
        // Changed before the reject, so the unchanged notes below show that cancelling discards
        // the edit.
        memo->Memo()->setPlainText("changed");
        memo->reject();
    });
    w.Editor->EditMemo();
    // The break stored after the last line does not come back as an extra empty line.
    EXPECT_EQ(shown, "a\nb");
    EXPECT_EQ(A.Notes(), "a&#13;&#10;b&#13;&#10;");
}

TEST_F(EditorsTest, TimePickerStoresHoursAndMinutes)
{
    EditorWindow<TPropTimePicker> w;
    A.SetTest_Time("13:45");
    w.Editor->Attach(&A, "Test_Time");
    EXPECT_EQ(w.Editor->time(), QTime(13, 45));
    // Setting the time writes it at once, with hours and minutes padded to two digits.
    w.Editor->setTime(QTime(7, 5));
    EXPECT_EQ(A.Test_Time(), "07:05");
}

TEST_F(EditorsTest, EnumerationListLeavesOutExcludedValuesAndWritesEveryObject)
{
    EditorWindow<TPropEnumEditor> w;
    // Only A excludes the value, yet it is missing from the list that serves both objects.
    A.ExcludeEnumValue("Zone_Type", "szWaterFlow");
    w.Editor->AttachList(Both, "Zone_Type");
    QStringList items;
    for (int i = 0; i < w.Editor->count(); ++i)
        items.append(w.Editor->itemText(i));
    EXPECT_EQ(items, QStringList({"szAlarm", "szMonitor", "szSupervisory"}));

    A.SetEnumSorted("Event_Notification", true);
    w.Editor->AttachList(Both, "Event_Notification");
    items.clear();
    for (int i = 0; i < w.Editor->count(); ++i)
        items.append(w.Editor->itemText(i));
    // The caption keeps its trailing blank, and the rows are in text order.
    EXPECT_EQ(items, QStringList({"Device ", "Zone", "Zone/Device"}));
    EXPECT_EQ(w.Editor->currentText(), "Device ");

    // In a sorted list the row index need not be the enumeration's ordinal, so the row is found by
    // its text and the editor has to map it back to enZone.
    const int zone = w.Editor->findText("Zone");
    w.Editor->setCurrentIndex(zone);
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the test
    // emits it itself.
    emit w.Editor->activated(zone);
    EXPECT_EQ(A.Event_Notification(), TEventNotification::enZone);
    EXPECT_EQ(B.Event_Notification(), TEventNotification::enZone);
    EXPECT_EQ(w.Editor->currentText(), "Zone");
}

} // namespace
} // namespace qorv::test
