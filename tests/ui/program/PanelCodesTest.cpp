// The pass codes and access codes of a panel in the inspector of the assembled program, under a
// user's keys: a code of the wrong length (too long included: it is never cut) or with anything but
// digits is refused with its text and the code the panel had just before stays; a code shows in clear while it is typed and masked
// everywhere else. Other values a panel cannot take say why too: a port outside its range, a
// character the panel cannot show.
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QKeyEvent>
#include <QTest>

#include "KeyboardUser.h"
#include "ThreePanelProgram.h"
#include "properties/inspector/InspectorCells.h"
#include "properties/inspector/InspectorModel.h"
#include "ui/windows/replicas/ReplicaPageControl.h"
#include "ui/windows/replicas/ReplicaRegistry.h"

namespace qorv {
namespace {

using namespace test;

// The three panels, in the window the keyboard works in.
class PanelCodes : public TThreePanelProgram
{
protected:
    void SetUp() override
    {
        TThreePanelProgram::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        Window().activateWindow();
        ASSERT_TRUE(WaitUntilActive(Window()));
        ASSERT_TRUE(ShownTexts().isEmpty()) << ShownTexts().join('|').toStdString();
    }

    TFormObjectInspector &Inspector() { return *Window().Inspector(); }
    // The settings of Panel in the inspector (the node with Code under the panel), in the window the
    // user works in again once the panel's loading notice has gone.
    TPropBase *ShowSettings(const char *Panel, int Code)
    {
        SelectCode(Code, PanelNode(QLatin1String(Panel)));
        Window().activateWindow();
        EXPECT_TRUE(WaitUntilActive(Window()));
        return Inspector().CurrentObject();
    }
    // What the inspector's cell shows for the row of Name.
    QString Cell(const QString &Name)
    {
        const int row = InspectorRow(Inspector(), Name);
        return Inspector().Model()->index(row, TInspectorModel::ValueColumn).data().toString();
    }
    QLineEdit *Editor() { return qobject_cast<QLineEdit *>(Inspector().OpenEditor()); }
};

struct TCodeCase
{
    const char *Panel;
    int Code;
    const char *Row;
    const char *Good;
    const char *Wrong;
    const char *Refusal;
};

const TCodeCase CodeCases[] = {
    {"PANEL2", 3, "Passcode", "7654321", "12", "Access code must be 7 digits long"},
    {"PANEL2", 3, "Passcode", "7654321", "123456", "Access code must be 7 digits long"},
    {"PANEL3", 6, "Passcode", "9182", "12", "Access code must be 4 digits long"},
    {"PANEL3", 6, "Passcode", "9182", "", "Access code must be 4 digits long"},
    {"PANEL1", 9, "Password", "9182", "123", "Password must be 4 digits long"},
    {"PANEL1", 9, "Level_1_Password", "9182", "123", "Password must be 4 digits long"},
    {"PANEL1", 9, "Level_2_Password", "9182", "123", "Password must be 4 digits long"},
    {"PANEL1", 9, "Annunciator_Password", "9182", "123", "Password must be 4 digits long"},
    // A keypad enters digits only: letters and blanks of the right length are refused as well.
    {"PANEL2", 3, "Passcode", "7654321", "12AB5CD", "Access code must be 7 digits long"},
    {"PANEL2", 3, "Passcode", "7654321", "ZZZZZZZ", "Access code must be 7 digits long"},
    {"PANEL3", 6, "Passcode", "9182", "12 4", "Access code must be 4 digits long"},
    {"PANEL1", 9, "Password", "9182", "12AB", "Password must be 4 digits long"},
    {"PANEL1", 9, "Level_1_Password", "9182", "DEAD", "Password must be 4 digits long"},
    {"PANEL1", 9, "Level_2_Password", "9182", "0C00", "Password must be 4 digits long"},
    // Nor is a code typed too long cut to the length the panel takes: it is refused with that length.
    {"PANEL3", 6, "Passcode", "9182", "12345", "Access code must be 4 digits long"},
    {"PANEL2", 3, "Passcode", "7654321", "12345678", "Access code must be 7 digits long"},
    {"PANEL1", 9, "Password", "9182", "91823", "Password must be 4 digits long"},
    {"PANEL1", 9, "Level_1_Password", "9182", "123456", "Password must be 4 digits long"},
    {"PANEL1", 9, "Level_2_Password", "9182", "12345", "Password must be 4 digits long"},
    {"PANEL1", 9, "Annunciator_Password", "9182", "12345", "Password must be 4 digits long"},
};

TEST_F(PanelCodes, ACodeOfTheWrongLengthIsRefusedWithItsTextAndTheCodeJustBeforeStays)
{
    for (const TCodeCase &c : CodeCases) {
        SCOPED_TRACE(std::string(c.Panel) + '.' + c.Row + " \"" + c.Wrong + '"');
        const QString row = QLatin1String(c.Row);
        TPropBase *settings = ShowSettings(c.Panel, c.Code);
        ASSERT_TRUE(settings);
        ASSERT_NO_FATAL_FAILURE(ClickInspectorValue(Inspector(), row));
        // A code of the right length is taken and becomes the one a refusal goes back to.
        TypeOnFocus(QLatin1String(c.Good));
        PressOnFocus(Qt::Key_Return);
        ASSERT_EQ(settings->GetPropText(row), QLatin1String(c.Good));
        ASSERT_TRUE(ShownTexts().isEmpty()) << ShownTexts().join('|').toStdString();

        Editor()->selectAll();
        TypeOnFocus(QLatin1String(c.Wrong));
        if (!*c.Wrong)
            PressOnFocus(Qt::Key_Backspace);
        PressOnFocus(Qt::Key_Return);
        EXPECT_EQ(settings->GetPropText(row), QLatin1String(c.Good));
        EXPECT_EQ(Editor()->text(), QLatin1String(c.Good));
        EXPECT_EQ(ShownTexts(), QStringList{QLatin1String(c.Refusal)});
        Harness.Prompter.Prompts.clear();

        // Leaving the field takes nothing else.
        PressOnFocus(Qt::Key_Up);
        EXPECT_EQ(settings->GetPropText(row), QLatin1String(c.Good));
        EXPECT_TRUE(ShownTexts().isEmpty()) << ShownTexts().join('|').toStdString();
    }
}

TEST_F(PanelCodes, AFirstFamilyCodeOfMoreThanSevenDigitsIsRefusedNotCut)
{
    TPropBase *settings = ShowSettings("PANEL2", 3);
    ASSERT_TRUE(settings);
    const QString before = settings->GetPropText(QStringLiteral("Passcode"));
    ASSERT_NO_FATAL_FAILURE(ClickInspectorValue(Inspector(), QStringLiteral("Passcode")));
    TypeOnFocus(QStringLiteral("1234567890123"));
    EXPECT_EQ(Editor()->text(), "1234567890123");
    PressOnFocus(Qt::Key_Return);
    EXPECT_EQ(settings->GetPropText(QStringLiteral("Passcode")), before);
    EXPECT_EQ(ShownTexts(), QStringList{"Access code must be 7 digits long"});
}

TEST_F(PanelCodes, ACodeShowsWhileItIsTypedAndIsMaskedOtherwise)
{
    const QString masked = QString::fromUtf16(SecretCellText);
    for (const TCodeCase &c : CodeCases) {
        SCOPED_TRACE(std::string(c.Panel) + '.' + c.Row);
        const QString row = QLatin1String(c.Row);
        TPropBase *settings = ShowSettings(c.Panel, c.Code);
        ASSERT_TRUE(settings);
        EXPECT_EQ(Cell(row), masked);
        ASSERT_NO_FATAL_FAILURE(ClickInspectorValue(Inspector(), row));
        EXPECT_EQ(Editor()->displayText(), settings->GetPropText(row));
        TypeOnFocus(QLatin1String(c.Good));
        EXPECT_EQ(Editor()->displayText(), QLatin1String(c.Good));
        PressOnFocus(Qt::Key_Return);
        EXPECT_EQ(Editor()->displayText(), QLatin1String(c.Good)) << "still in the field";

        // Tab takes the focus out of the field: what stays on the screen is masked.
        QLineEdit *editor = Editor();
        PressOnFocus(Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), editor);
        ASSERT_TRUE(editor->isVisible());
        EXPECT_NE(editor->displayText(), QLatin1String(c.Good));
        // A click on the field (it lies over the cell) goes back into it.
        QTest::mouseClick(editor, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), editor);
        EXPECT_EQ(editor->displayText(), QLatin1String(c.Good)) << "back in the field";
        PressOnFocus(Qt::Key_Up);
        EXPECT_EQ(Cell(row), masked);
        EXPECT_EQ(settings->GetPropText(row), QLatin1String(c.Good));
    }
}

TEST_F(PanelCodes, APortOutsideItsRangeSaysWhy)
{
    ASSERT_NO_FATAL_FAILURE(SelectCode(9, PanelNode(QStringLiteral("PANEL1"))));
    ASSERT_TRUE(View().Replicas().Tovra()->ShowSheet(QStringLiteral("tsTovraCommunication")));
    View().Replicas().Find<QGroupBox>(QStringLiteral("rgTovraConnectionMethod"))->findChild<QButtonGroup *>()->button(2)->click();
    Window().activateWindow();
    ASSERT_TRUE(WaitUntilActive(Window()));
    TPropBase *tcpip = Inspector().CurrentObject();
    ASSERT_TRUE(tcpip);
    const QString port = QStringLiteral("TCP_IP_Port");
    ASSERT_NO_FATAL_FAILURE(ClickInspectorValue(Inspector(), port));
    TypeOnFocus(QStringLiteral("4000"));
    PressOnFocus(Qt::Key_Return);
    ASSERT_EQ(tcpip->GetPropText(port), "4000");
    for (const char *refused : {"80", "99999"}) {
        SCOPED_TRACE(refused);
        Editor()->selectAll();
        TypeOnFocus(QLatin1String(refused));
        PressOnFocus(Qt::Key_Return);
        EXPECT_EQ(tcpip->GetPropText(port), "4000");
        EXPECT_EQ(ShownTexts(), QStringList{"Port value must be between 1025 and 65535"});
        Harness.Prompter.Prompts.clear();
    }
}

// The key events a keyboard gives for a character (QTest maps Latin-1 keys only).
void TypeCharacterOnFocus(QChar C)
{
    QWidget *focus = QApplication::focusWidget();
    ASSERT_TRUE(focus);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(C));
    QCoreApplication::sendEvent(focus, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(C));
    QCoreApplication::sendEvent(focus, &release);
}

TEST_F(PanelCodes, ACharacterThePanelCannotShowIsRefusedWithTheReason)
{
    const QString snowman(QChar(0x2603));
    // The LCD lines of the addressable and of the first-family panel.
    for (const auto &[panel, code] : {std::pair{"PANEL1", 91}, std::pair{"PANEL2", 31}}) {
        SCOPED_TRACE(panel);
        TPropBase *banner = ShowSettings(panel, code);
        ASSERT_TRUE(banner);
        ASSERT_NO_FATAL_FAILURE(ClickInspectorValue(Inspector(), QStringLiteral("Line_1")));
        // QTest types ASCII only: the other characters come as the keyboard sends them.
        TypeOnFocus(QStringLiteral("Z"));
        ASSERT_NO_FATAL_FAILURE(TypeCharacterOnFocus(QChar(0x00fc)));
        TypeOnFocus(QStringLiteral("rich "));
        ASSERT_NO_FATAL_FAILURE(TypeCharacterOnFocus(snowman.at(0)));
        PressOnFocus(Qt::Key_Return);
        const QString line = banner->GetPropText(QStringLiteral("Line_1"));
        EXPECT_TRUE(line.contains(QStringLiteral("Z\u00fcrich"))) << line.toStdString();
        EXPECT_FALSE(line.contains(snowman));
        EXPECT_EQ(ShownTexts(), QStringList{QLatin1Char('"') + snowman +
                                            "\" cannot be taken: a panel shows, and the files and the user store hold, "
                                            "only characters of ISO-8859-1 (Latin-1)"});
        Harness.Prompter.Prompts.clear();
    }
}

} // namespace
} // namespace qorv
