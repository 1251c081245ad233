// A button's own key presses it at once: what the button starts has started when the key event has
// been delivered, with no timer left to run. A key that two buttons share only moves the focus, as
// Qt has it. The tests' main installs the rule, as the program's main does.
#include "foundation/controls/ButtonShortcutRule.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace qorv {
namespace {

class ButtonShortcutRule : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&Dialog);
        layout->addWidget(Field);
        layout->addWidget(Open);
        layout->addWidget(Other);
        layout->addWidget(Check);
        QObject::connect(Open, &QPushButton::clicked, [this] { Pressed << QStringLiteral("Open"); });
        QObject::connect(Other, &QPushButton::clicked, [this] { Pressed << QStringLiteral("Other"); });
        Dialog.show();
        Dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Dialog));
        Field->setFocus();
    }

    QDialog Dialog;
    QLineEdit *Field = new QLineEdit(&Dialog);
    QPushButton *Open = new QPushButton(QStringLiteral("&Open Project"), &Dialog);
    QPushButton *Other = new QPushButton(QStringLiteral("&New Project"), &Dialog);
    QCheckBox *Check = new QCheckBox(QStringLiteral("&Keep"), &Dialog);
    QStringList Pressed;
};

TEST_F(ButtonShortcutRule, TheMnemonicPressesTheButtonAtOnce)
{
    QTest::keyClick(Field, Qt::Key_O, Qt::AltModifier);
    // Nothing has run the event loop: Qt's own answer would still wait on its timer.
    EXPECT_EQ(Pressed, QStringList{QStringLiteral("Open")});
    EXPECT_FALSE(Open->isDown());
    QTest::keyClick(Field, Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(Pressed, (QStringList{QStringLiteral("Open"), QStringLiteral("Other")}));
}

TEST_F(ButtonShortcutRule, ASetShortcutAndACheckBoxToo)
{
    Other->setShortcut(QKeySequence(Qt::Key_F6));
    QTest::keyClick(Field, Qt::Key_F6);
    EXPECT_EQ(Pressed, QStringList{QStringLiteral("Other")});
    QTest::keyClick(Field, Qt::Key_K, Qt::AltModifier);
    EXPECT_TRUE(Check->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), Check);
}

TEST_F(ButtonShortcutRule, AKeyTwoButtonsShareOnlyMovesTheFocus)
{
    Other->setText(QStringLiteral("&Other"));
    QTest::keyClick(Field, Qt::Key_O, Qt::AltModifier);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Pressed.isEmpty());
    EXPECT_TRUE(QApplication::focusWidget() == Open || QApplication::focusWidget() == Other);
}

TEST_F(ButtonShortcutRule, ADisabledButtonStaysUnpressed)
{
    Open->setEnabled(false);
    QTest::keyClick(Field, Qt::Key_O, Qt::AltModifier);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Pressed.isEmpty());
}

} // namespace
} // namespace qorv
