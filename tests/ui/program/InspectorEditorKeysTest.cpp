// The object inspector of the assembled program under a user's keys: a key release that lands on an
// editor writes only what was typed there, the memo's stand-in text never reaches the objects, and
// Return, Escape and Tab change the field they are pressed in and nothing else.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "KeyboardUser.h"
#include "ProgramFixture.h"
#include "properties/PropBase.h"
#include "properties/inspector/PropTextEditors.h"

namespace qorv {
namespace {

class InspectorEditorKeys : public test::TProgramFixture
{
protected:
    void SetUp() override
    {
        test::TProgramFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        OpenNewProject(QStringLiteral("Harbour"));
        ASSERT_FALSE(HasFatalFailure());
        // The project's own record: its address rows, then the Comment memo.
        View().SelectNode(Root());
        Project = Inspector().CurrentObject();
        ASSERT_TRUE(Project);
        CommentRow = test::InspectorRow(Inspector(), QStringLiteral("Comment"));
        ASSERT_GT(CommentRow, 0);
        Project->SetPropText(QStringLiteral("Comment"), Note);
        for (const QString &name : {QStringLiteral("City"), QStringLiteral("Phone")})
            Project->SetPropText(name, QStringLiteral("old ") + name);
        Window().activateWindow();
        ASSERT_TRUE(test::WaitUntilActive(Window())) << (QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className() : "none");
    }

    TFormObjectInspector &Inspector() { return *Window().Inspector(); }
    QString Text(const QString &Name) { return Project->GetPropText(Name); }

    const QString Note = QStringLiteral("Key box at the north door&#13;&#10;");
    TPropBase *Project = nullptr;
    int CommentRow = -1;
};

TEST_F(InspectorEditorKeys, NoKeyWritesTheMemosStandInText)
{
    // Down from the row above opens the memo editor; the key's release lands on it.
    Inspector().SelectRow(CommentRow - 1);
    QWidget *above = QApplication::focusWidget();
    ASSERT_TRUE(above);
    QTest::keyPress(above, Qt::Key_Down);
    ASSERT_EQ(Inspector().OpenEditor(), Inspector().MemoEditor());
    ASSERT_EQ(QApplication::focusWidget(), Inspector().MemoEditor());
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(Text(QStringLiteral("Comment")), Note);

    for (const Qt::Key key : {Qt::Key_Shift, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Space, Qt::Key_A}) {
        test::PressOnFocus(key);
        EXPECT_EQ(Text(QStringLiteral("Comment")), Note) << key;
        EXPECT_EQ(Inspector().MemoEditor()->text(), "(Memo)") << key;
    }
    // Leaving the row and the window commit nothing either.
    QTest::keyClick(Inspector().MemoEditor(), Qt::Key_Up);
    EXPECT_TRUE(Inspector().CommitEditors());
    EXPECT_EQ(Text(QStringLiteral("Comment")), Note);
}

TEST_F(InspectorEditorKeys, ReturnEscapeAndTabChangeTheirFieldOnly)
{
    test::ClickInspectorValue(Inspector(), QStringLiteral("City"));
    test::TypeOnFocus(QStringLiteral("Dover"));
    test::PressOnFocus(Qt::Key_Return);
    EXPECT_EQ(Text(QStringLiteral("City")), "Dover");
    EXPECT_EQ(Inspector().OpenEditor(), Inspector().TextEditor()) << "Return stays in the field";

    test::TypeOnFocus(QStringLiteral(" Port"));
    test::PressOnFocus(Qt::Key_Escape);
    EXPECT_EQ(Text(QStringLiteral("City")), "Dover");

    test::TypeOnFocus(QStringLiteral("X"));
    test::PressOnFocus(Qt::Key_Tab);
    EXPECT_EQ(Text(QStringLiteral("City")), "DoverX");

    // A release of Down that brings the focus into a field writes nothing there.
    const int phone = test::InspectorRow(Inspector(), QStringLiteral("Phone"));
    Inspector().SelectRow(phone - 1);
    ASSERT_TRUE(QApplication::focusWidget());
    QTest::keyPress(QApplication::focusWidget(), Qt::Key_Down);
    ASSERT_EQ(Inspector().CurrentRow(), phone);
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Shift);
    EXPECT_EQ(Text(QStringLiteral("Phone")), "old Phone");
    EXPECT_EQ(Text(QStringLiteral("Comment")), Note);
    EXPECT_TRUE(ShownTexts().isEmpty()) << ShownTexts().join('|').toStdString();
}

} // namespace
} // namespace qorv
