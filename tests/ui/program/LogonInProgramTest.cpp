// The program's logon window under a user's keys: a wrong password answered with Return shows
// "Invalid Password" in a box that has the keyboard, so that Return closes it and the user tries again;
// the box and the logon window shown again stand where they belong, and the one shown again starts
// as the first did.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "../windows/MainWindowHarness.h"
#include "BossAtTheLogon.h"
#include "KeyboardUser.h"
#include "ModalDriver.h"
#include "projects/Users.h"
#include "projects/windows/FormLogon.h"

namespace qorv {
namespace {

using test::BossAtTheLogon;
using test::TypeLogon;

TEST(LogonInProgram, TheInvalidPasswordBoxTakesTheKeyboard)
{
    QStringList seen;
    bool boxHadTheKeyboard = false;
    const auto logOn = [&seen](const QString &Password, const std::function<void()> &Next) {
        test::OnModalOf<TFormLogonBase>([&seen, Password, Next](TFormLogonBase *Logon) {
            seen << QStringLiteral("logon");
            EXPECT_TRUE(test::WaitUntilActive(*Logon));
            TypeLogon(*Logon, Password, Next);
        });
    };
    logOn(QStringLiteral("wrong"), [&] {
        test::OnModalOf<QMessageBox>([&](QMessageBox *Box) {
            seen << Box->text();
            boxHadTheKeyboard = test::WaitUntilActive(*Box) && Box->isAncestorOf(QApplication::focusWidget());
            logOn(QStringLiteral("secret"), {});
            // The key goes where the keyboard is: a box without it would stay open.
            test::PressOnFocus(Qt::Key_Return);
        });
    });
    test::TMainWindowHarness harness(BossAtTheLogon());
    EXPECT_EQ(seen, QStringList({"logon", "Invalid Password", "logon"}));
    EXPECT_TRUE(boxHadTheKeyboard);
    EXPECT_TRUE(harness.Active);
}

// The refusal's box stands centred on the logon window, and the logon window shown again after it
// centred on the screen, as the first time. Each is placed by the program itself, so that a window
// manager does not put it elsewhere.
TEST(LogonInProgram, TheRefusalAndTheNextLogonAreCentred)
{
    const auto centred = [](const QWidget &Window, const QRect &Owner) {
        return (Window.frameGeometry().center() - Owner.center()).manhattanLength() <= 2;
    };
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QList<bool> logonsCentred, logonsPlaced;
    bool boxCentred = false, boxPlaced = false;
    const auto logOn = [&](const QString &Password, const std::function<void(TFormLogonBase &)> &Next) {
        test::OnModalOf<TFormLogonBase>([&, Password, Next](TFormLogonBase *Logon) {
            EXPECT_TRUE(test::WaitUntilActive(*Logon));
            logonsCentred << centred(*Logon, screen);
            logonsPlaced << Logon->testAttribute(Qt::WA_Moved);
            Logon->meUserID->setText(QStringLiteral("boss"));
            Logon->mePassword->setText(Password);
            if (Next)
                Next(*Logon);
            QTest::mouseClick(Logon->btnOK, Qt::LeftButton);
        });
    };
    logOn(QStringLiteral("wrong"), [&](TFormLogonBase &Logon) {
        test::OnModalOf<QMessageBox>([&, Owner = &Logon](QMessageBox *Box) {
            EXPECT_EQ(Box->text(), "Invalid Password");
            boxCentred = centred(*Box, Owner->frameGeometry());
            boxPlaced = Box->testAttribute(Qt::WA_Moved);
            logOn(QStringLiteral("secret"), {});
            Box->accept();
        });
    });
    test::TMainWindowHarness harness(BossAtTheLogon());
    EXPECT_TRUE(harness.Active);
    EXPECT_EQ(logonsCentred, QList<bool>({true, true}));
    EXPECT_EQ(logonsPlaced, QList<bool>({true, true}));
    EXPECT_TRUE(boxCentred);
    EXPECT_TRUE(boxPlaced);
}

// The logon window shown again after a refusal starts as the first did: the name and the masked
// password the previous attempt typed are not offered to the next one.
TEST(LogonInProgram, TheLogonShownAgainStartsAsTheFirst)
{
    QList<QStringList> fields;
    const auto logOn = [&](const QString &Password, const std::function<void()> &Next) {
        test::OnModalOf<TFormLogonBase>([&fields, Password, Next](TFormLogonBase *Logon) {
            EXPECT_TRUE(test::WaitUntilActive(*Logon));
            fields << QStringList{Logon->meUserID->text(), Logon->mePassword->text()};
            TypeLogon(*Logon, Password, Next);
        });
    };
    logOn(QStringLiteral("wrong"), [&] {
        test::OnModalOf<QMessageBox>([&](QMessageBox *Box) {
            logOn(QStringLiteral("secret"), {});
            Box->accept();
        });
    });
    test::TMainWindowHarness harness(BossAtTheLogon());
    EXPECT_TRUE(harness.Active);
    ASSERT_EQ(fields.size(), 2);
    ASSERT_NE(fields.at(0).at(0), "boss");
    EXPECT_EQ(fields.at(1), (QStringList{fields.at(0).at(0), QString()}));
}

} // namespace
} // namespace qorv
