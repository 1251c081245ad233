// Return in a dialog presses only the button the dialog names: a window of command buttons has no
// default button, not even after one of them had the focus; OK and the message boxes keep theirs.
// The tests' main installs the rule, as the program's main does.
#include "foundation/controls/DefaultButtonRule.h"

#include "ModalDriver.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace qorv {
namespace {

// A dialog with a field and push buttons; counts the presses of each button by its text.
class TButtonDialog
{
public:
    explicit TButtonDialog(const QStringList &Buttons)
    {
        auto *layout = new QVBoxLayout(&Dialog);
        layout->addWidget(Field);
        for (const QString &text : Buttons) {
            auto *button = new QPushButton(text, &Dialog);
            layout->addWidget(button);
            QObject::connect(button, &QPushButton::clicked, [this, text] { Pressed << text; });
        }
    }
    QPushButton *Button(const QString &Text) const
    {
        for (QPushButton *button : Dialog.findChildren<QPushButton *>())
            if (button->text() == Text)
                return button;
        return nullptr;
    }
    bool Show()
    {
        Dialog.show();
        Dialog.activateWindow();
        return QTest::qWaitForWindowActive(&Dialog);
    }

    QDialog Dialog;
    QLineEdit *Field = new QLineEdit(&Dialog);
    QStringList Pressed;
};

TEST(DefaultButtonRule, AWindowOfCommandsHasNoDefaultButton)
{
    TButtonDialog window({"Delete", "Add"});
    ASSERT_TRUE(window.Show());
    window.Field->setFocus();
    QTest::keyClick(window.Field, Qt::Key_Return);
    QTest::keyClick(window.Field, Qt::Key_Enter);
    // A button that once had the focus does not become the default either.
    window.Button("Add")->setFocus();
    window.Field->setFocus();
    QTest::keyClick(window.Field, Qt::Key_Return);
    EXPECT_TRUE(window.Pressed.isEmpty()) << window.Pressed.join('|').toStdString();
    EXPECT_TRUE(window.Dialog.isVisible());
    for (QPushButton *button : window.Dialog.findChildren<QPushButton *>())
        EXPECT_FALSE(button->isDefault()) << button->text().toStdString();
}

TEST(DefaultButtonRule, TheNamedDefaultButtonKeepsReturn)
{
    TButtonDialog window({"OK", "Cancel"});
    window.Button("OK")->setDefault(true);
    ASSERT_TRUE(window.Show());
    window.Field->setFocus();
    QTest::keyClick(window.Field, Qt::Key_Return);
    EXPECT_EQ(window.Pressed, QStringList{"OK"});
    // The button that has the focus takes Return.
    window.Button("Cancel")->setFocus();
    QTest::keyClick(window.Button("Cancel"), Qt::Key_Return);
    EXPECT_EQ(window.Pressed, QStringList({"OK", "Cancel"}));
}

TEST(DefaultButtonRule, AButtonBoxKeepsItsOk)
{
    TButtonDialog window({"Browse..."});
    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &window.Dialog);
    window.Dialog.layout()->addWidget(box);
    int accepted = 0;
    QObject::connect(box, &QDialogButtonBox::accepted, [&accepted] { ++accepted; });
    ASSERT_TRUE(window.Show());
    window.Field->setFocus();
    QTest::keyClick(window.Field, Qt::Key_Return);
    EXPECT_EQ(accepted, 1);
    EXPECT_TRUE(window.Pressed.isEmpty());
}

TEST(DefaultButtonRule, AMessageBoxAnswersReturnWithItsDefault)
{
    test::OnModal([](QWidget *Box) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(Box));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(QMessageBox::question(nullptr, "Delete", "Sure?", QMessageBox::Yes | QMessageBox::No), QMessageBox::Yes);
}

} // namespace
} // namespace qorv
