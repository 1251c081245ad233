// The editors of the assembled program under a user's keys: Escape in an editor of several parts
// (an address, a coder pattern, the IP accounts of a notification) takes back the whole value as it
// was when the editor was entered, every selected object getting back its own; after a value was
// refused, a key that edits nothing writes nothing; a read-only editor keeps its stand-in text;
// digits typed into the time picker make the time.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "../windows/ProjectWindowFixture.h"
#include "KeyboardUser.h"
#include "LoopDeviceWindow.h"
#include "ModalDriver.h"
#include "panels/PropDevice.h"
#include "panels/TovraPanel.h"
#include "properties/PropNotification.h"
#include "properties/inspector/CoderFrame.h"
#include "properties/inspector/EditorRules.h"
#include "properties/inspector/IPFrame.h"
#include "properties/inspector/PropFrameIPAccount.h"
#include "properties/inspector/PropTextEditors.h"
#include "ui/NotificationTableModel.h"
#include "ui/loopdevices/windows/FormConfig.h"
#include "ui/program/ProgramAssembly.h"
#include "ui/windows/FormEventNotification.h"

namespace qorv {
namespace {

class WholeValueEditors : public test::TProjectWindowFixture
{
protected:
    void SetUp() override
    {
        OpenProject({{TPanelType::RuvoA, QStringLiteral("PANEL1")}, {TPanelType::BromB, QStringLiteral("PANEL2")}});
        ASSERT_FALSE(HasFatalFailure());
        Assembly = std::make_unique<TProgramAssembly>(Window());
    }
    void TearDown() override { Assembly.reset(); }

    // Selects the panel's node (or the node with Code under it); the main window is the one the
    // keyboard works in (loading a panel shows its notice and takes that away).
    void SelectPanel(const QString &Panel, std::optional<int> Code = std::nullopt)
    {
        Select(Panel, Code);
        QApplication::setActiveWindow(&Window());
        ASSERT_TRUE(test::WaitUntilActive(Window()));
    }
    QString Value(const QString &Name) { return Inspector().CurrentObject()->GetPropText(Name); }
    QStringList Values(const QStringList &Names)
    {
        QStringList values;
        for (const QString &name : Names)
            values << Value(name);
        return values;
    }

    // Opens the loop device window from PANEL1's Devices page and runs Work in it.
    void InLoopDeviceWindow(const std::function<void(TFormConfig &Window)> &Work)
    {
        ASSERT_NO_FATAL_FAILURE(SelectPanel(QStringLiteral("PANEL1"), 99));
        EXPECT_TRUE(test::InLoopDeviceWindow(*Control<QAbstractButton>(QStringLiteral("fcBtnTovraDevicesConfigure")),
                                             [&](TFormConfig &Window) {
                                                 EXPECT_TRUE(test::WaitUntilActive(Window));
                                                 Work(Window);
                                             }));
    }
    TPropDevice *DeviceAt(int Address) { return View().Panels().CurrentTovraPanel()->Devices().DeviceByAddress(1, Address); }
    // In the loop device window, devices 3 and 6 given their values by Give, then both selected.
    void WithTwoDevices(const std::function<void(TPropDevice &First, TPropDevice &Second)> &Give,
                        const std::function<void(TFormConfig &Window)> &Work)
    {
        InLoopDeviceWindow([&](TFormConfig &Window) {
            ASSERT_TRUE(Window.DropModel(2, int(TDeviceModel::Wexo_M01)));
            ASSERT_TRUE(Window.DropModel(5, int(TDeviceModel::Wexo_M01)));
            Give(*DeviceAt(3), *DeviceAt(6));
            test::ClickDeviceRow(Window, 2);
            test::ClickDeviceRow(Window, 5, Qt::ControlModifier);
            ASSERT_EQ(Window.Inspector()->Selection().size(), 2);
            Work(Window);
        });
    }
    // Devices 3 and 6 given First and Second as their Name, both selected.
    void WithTwoDeviceTexts(const QString &Name, const QString &First, const QString &Second,
                            const std::function<void(TFormObjectInspector &Inspector)> &Work)
    {
        WithTwoDevices(
            [&](TPropDevice &A, TPropDevice &B) {
                A.SetPropText(Name, First);
                B.SetPropText(Name, Second);
            },
            [&](TFormConfig &Window) { Work(*Window.Inspector()); });
    }
    void ExpectDeviceTexts(const QString &Name, const QString &First, const QString &Second)
    {
        EXPECT_EQ(DeviceAt(3)->GetPropText(Name), First);
        EXPECT_EQ(DeviceAt(6)->GetPropText(Name), Second);
    }

    std::unique_ptr<TProgramAssembly> Assembly;
};

TEST_F(WholeValueEditors, EscapeTakesBackTheWholeAddress)
{
    const struct {
        const char *Group;
        QStringList Before;
        const char *Typed;
    } cases[] = {
        {"IP", {"10", "1", "1", "5"}, "10.2.2.9"},
        {"Gateway", {"0", "0", "0", "0"}, "1.2.3"},
    };
    ASSERT_NO_FATAL_FAILURE(SelectPanel(QStringLiteral("PANEL1")));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Group);
        QStringList names;
        for (int part = 1; part <= 4; ++part)
            names << QLatin1String(c.Group) + QString::number(part);
        for (int part = 0; part < 4; ++part)
            Inspector().CurrentObject()->SetPropText(names[part], c.Before[part]);
        test::ClickInspectorValue(Inspector(), names.first());
        TPropFrameIP *frame = Inspector().IPFrame();
        ASSERT_EQ(Inspector().OpenEditor(), frame);
        ASSERT_EQ(QApplication::focusWidget(), frame->Field(1));
        test::TypeOnFocus(QLatin1String(c.Typed));
        ASSERT_NE(Values(names), c.Before);
        test::PressOnFocus(Qt::Key_Escape);
        EXPECT_EQ(Values(names), c.Before);
        EXPECT_EQ(frame->Octets(), c.Before);
        // Leaving the row afterwards keeps it so.
        View().Tree()->setFocus();
        EXPECT_EQ(Values(names), c.Before);
    }
    EXPECT_TRUE(Harness.Prompter.Texts().isEmpty()) << Harness.Prompter.Texts().join('|').toStdString();
}

TEST_F(WholeValueEditors, EscapeTakesBackTheWholeCoderPattern)
{
    const QStringList names{"Coder1", "Coder2", "Coder3", "Coder4"};
    ASSERT_NO_FATAL_FAILURE(SelectPanel(QStringLiteral("PANEL2"), 720));
    ASSERT_TRUE(Inspector().CurrentObject());
    const QStringList before{"3", "2", "0", "0"};
    for (int part = 0; part < 4; ++part)
        Inspector().CurrentObject()->SetPropText(names[part], before[part]);
    test::ClickInspectorValue(Inspector(), names.first());
    TPropFrameCoder *frame = Inspector().CoderFrame();
    ASSERT_EQ(Inspector().OpenEditor(), frame);
    // Return goes on to the next box, taking the number typed.
    for (const char *typed : {"5", "4"}) {
        static_cast<QLineEdit *>(QApplication::focusWidget())->selectAll();
        test::TypeOnFocus(QLatin1String(typed));
        test::PressOnFocus(Qt::Key_Return);
    }
    ASSERT_EQ(Values(names), QStringList({"5", "4", "0", "0"}));
    test::PressOnFocus(Qt::Key_Escape);
    EXPECT_EQ(Values(names), before);
    for (int part = 1; part <= 4; ++part)
        EXPECT_EQ(frame->Field(part)->text(), before[part - 1]) << part;
    EXPECT_TRUE(Harness.Prompter.Texts().isEmpty()) << Harness.Prompter.Texts().join('|').toStdString();
}

TEST_F(WholeValueEditors, EscapeInTheDaylightSavingRowKeepsItsText)
{
    ASSERT_NO_FATAL_FAILURE(SelectPanel(QStringLiteral("PANEL1")));
    // The row is there while the panel keeps daylight saving.
    ASSERT_TRUE(View().Panels().CurrentTovraPanel());
    View().Panels().CurrentTovraPanel()->Panel().SetDaylight_Saving_Time(TNoYes::Yes);
    QCoreApplication::processEvents();
    test::ClickInspectorValue(Inspector(), QStringLiteral("DST"));
    ASSERT_EQ(Inspector().OpenEditor(), Inspector().TextEditor());
    EXPECT_EQ(Inspector().TextEditor()->text(), "(Daylight Saving)");
    const QString stored = Value(QStringLiteral("DST"));
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Shift, Qt::Key_Escape}) {
        test::PressOnFocus(key);
        EXPECT_EQ(Inspector().TextEditor()->text(), "(Daylight Saving)") << key;
        EXPECT_EQ(Value(QStringLiteral("DST")), stored) << key;
    }
}

// The time picker under the keys: Ctrl+A and digits make a whole new time; so do digits after a
// click on the open editor, past the end of its text or on its first section.
TEST_F(WholeValueEditors, DigitsTypedIntoTheTimePickerMakeTheTime)
{
    ASSERT_NO_FATAL_FAILURE(SelectPanel(QStringLiteral("PANEL1")));
    test::ClickInspectorValue(Inspector(), QStringLiteral("Day_Start"));
    test::PressOnFocus(Qt::Key_A, Qt::ControlModifier);
    test::TypeOnFocus(QStringLiteral("1230"));
    test::PressOnFocus(Qt::Key_Return);
    EXPECT_EQ(Value(QStringLiteral("Day_Start")), "12:30");

    test::ClickInspectorValue(Inspector(), QStringLiteral("Night_Start"));
    auto *text = Inspector().OpenEditor()->findChild<QLineEdit *>();
    ASSERT_TRUE(text);
    const struct {
        const char *Where;
        QPoint At;
        const char *Typed;
        const char *Stored;
    } clicks[] = {
        {"past the end", QPoint(text->width() - 3, text->height() / 2), "2245", "22:45"},
        {"on the first digit", QPoint(2, text->height() / 2), "0715", "07:15"},
    };
    for (const auto &click : clicks) {
        SCOPED_TRACE(click.Where);
        QTest::mouseClick(text, Qt::LeftButton, {}, click.At);
        test::TypeOnFocus(QLatin1String(click.Typed));
        test::PressOnFocus(Qt::Key_Return);
        EXPECT_EQ(Value(QStringLiteral("Night_Start")), QLatin1String(click.Stored));
    }
    EXPECT_TRUE(Harness.Prompter.Texts().isEmpty()) << Harness.Prompter.Texts().join('|').toStdString();
}

// Two devices of the loop device window selected: a serial number of the wrong length is refused
// and each device gets its own back; keys that edit nothing then write nothing into either.
TEST_F(WholeValueEditors, AKeyThatEditsNothingAfterARefusalWritesNothing)
{
    const QString name = QStringLiteral("Serial_Number");
    const QString first = QStringLiteral("1111111111"), second = QStringLiteral("2222222222");
    WithTwoDeviceTexts(name, first, second, [&](TFormObjectInspector &Inspector) {
        test::ClickInspectorValue(Inspector, name);
        test::TypeOnFocus(QStringLiteral("12"));
        test::PressOnFocus(Qt::Key_Return);
        ExpectDeviceTexts(name, first, second);
        for (const Qt::Key key : {Qt::Key_Shift, Qt::Key_Left, Qt::Key_End}) {
            SCOPED_TRACE(key);
            test::PressOnFocus(key);
            ExpectDeviceTexts(name, first, second);
        }
    });
}

// Two devices selected: passing through their first message line without typing leaves each its
// own text, after Return and after Tab.
TEST_F(WholeValueEditors, PassingThroughAFieldOfSeveralObjectsWritesNothing)
{
    const QString name = QStringLiteral("Message_Line_1");
    WithTwoDeviceTexts(name, QStringLiteral("LOBBY"), QStringLiteral("STAIRS"), [&](TFormObjectInspector &Inspector) {
        test::ClickInspectorValue(Inspector, name);
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
            SCOPED_TRACE(key);
            test::PressOnFocus(key);
            ExpectDeviceTexts(name, QStringLiteral("LOBBY"), QStringLiteral("STAIRS"));
        }
    });
}

// The IP accounts of a notification row of two devices: opening the frame and Escape give each
// device its own accounts back, whatever was pressed in between.
TEST_F(WholeValueEditors, EscapeTakesBackEachDevicesIPAccounts)
{
    const auto give = [](TPropDevice &First, TPropDevice &Second) {
        First.GetNotification(1).SetPropText(QStringLiteral("IP_Account"), QStringLiteral("1,3"));
        Second.GetNotification(1).SetPropText(QStringLiteral("IP_Account"), QStringLiteral("5"));
    };
    WithTwoDevices(give, [&](TFormConfig &Window) {
        TFormEventNotification &notifications = *Window.Notifications();
        TNotificationTableModel &model = notifications.Model();
        int column = -1;
        for (int c = 0; c < model.columnCount(); ++c)
            if (model.PropertyName(c) == QLatin1String("IP_Account"))
                column = c;
        ASSERT_GE(column, 0);
        QTableView &grid = *notifications.Grid();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(model.index(0, column)).center());
        TPropFrameIPAccounts *frame = grid.viewport()->findChild<TPropFrameIPAccounts *>();
        ASSERT_TRUE(frame);
        ASSERT_TRUE(frame->isVisible());
        frame->Button(2)->click();
        frame->TextField()->setFocus();
        test::PressOnFocus(Qt::Key_Escape);
        EXPECT_EQ(DeviceAt(3)->GetNotification(1).GetPropText(QStringLiteral("IP_Account")), "1,3");
        EXPECT_EQ(DeviceAt(6)->GetNotification(1).GetPropText(QStringLiteral("IP_Account")), "5");
    });
}

} // namespace
} // namespace qorv
