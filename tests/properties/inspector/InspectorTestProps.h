/*
 * Supplies published test objects and the helpers that let a test watch what happens to them. A
 * list macro names the properties of a class, QORV_PUBLISHED brings them into that class, and the
 * constructor then fills the F-prefixed fields and sets editor rules by property name.
 * RecordChanges hangs on one object's OnChange, while TNoticeRecorder takes over the hooks behind
 * NoticeHooks() until it is destroyed. ShowActive and OnModal deal with windows: OnModal has to be
 * called before the dialog opens, because its step runs from the event loop.
 */
#pragma once
// Small property classes for the inspector tests: one row of every editor kind, the nine
// daylight-saving values, and an IP account for the port check.
#include "foundation/IPrompter.h"
#include "properties/PropBase.h"
#include "properties/PropertyType.h"
#include "properties/inspector/Notice.h"

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace qorv::test {

// An entry gives type and name: P(int, Coder1) stands behind the FCoder1 field that the
// constructor sets. The names are also the strings passed to HideProperty and the editor setters,
// so a rename here must be carried through to those literals, which the compiler does not check.
#define QORV_PROPERTIES_TPropSample(P, C, R)                         \
    P(QString, Title)                                                 \
    P(int, Count)                                                     \
    P(TTovraZoneType, Zone_Type)                                      \
    P(TEventNotification, Event_Notification)                         \
    P(QString, Notes)                                                 \
    P(QString, Install_Date)                                          \
    P(QString, Test_Time)                                             \
    P(int, Coder1)                                                    \
    P(int, Coder2)                                                    \
    P(int, Coder3)                                                    \
    P(int, Coder4)                                                    \
    P(int, IP1)                                                       \
    P(int, IP2)                                                       \
    P(int, IP3)                                                       \
    P(int, IP4)                                                       \
    P(int, SubNetMask1)                                               \
    P(int, SubNetMask2)                                               \
    P(int, SubNetMask3)                                               \
    P(int, SubNetMask4)                                               \
    P(QString, Account_ID)                                            \
    P(QString, Digit)                                                 \
    P(QString, Serial_Number)                                         \
    P(QString, Item_Name)                                             \
    P(QString, Phone_Number)                                          \
    P(QString, Banner)                                                \
    P(TNoYes, Enabled)                                                \
    P(QString, Password)                                              \
    P(QString, Version)                                               \
    P(TNoYes, Daylight_Saving_Time)                                   \
    P(int, DST_ADjustment)                                            \
    P(TMonth, DST_Start_Month)                                        \
    P(TMonth, DST_End_Month)                                          \
    P(TDSTWeek, DST_Start_Week)                                       \
    P(TDSTWeek, DST_End_Week)                                         \
    P(TWeekDay, DST_Start_Weekday)                                    \
    P(TWeekDay, DST_End_Weekday)                                      \
    P(int, DST_Start_Hour)                                            \
    P(int, DST_End_Hour)

class TPropSample : public TPropBase
{
    QORV_PUBLISHED(TPropSample, TPropBase)
public:
    // The class descriptor is a parameter so that a derived class can hand its own to TPropBase
    // instead of this one.
    explicit TPropSample(const QString &name = QStringLiteral("Sample_1"), const TPropClass &cls = Class())
        : TPropBase(cls)
    {
        SetName(name);
        FCoder1 = 3;
        FIP1 = 192, FIP2 = 168, FIP3 = 1, FIP4 = 20;
        FSubNetMask1 = 255, FSubNetMask2 = 255, FSubNetMask3 = 255, FSubNetMask4 = 0;
        FEvent_Notification = TEventNotification::enDevice;
        FAccount_ID = QStringLiteral("FFFF");
        FSerial_Number = QStringLiteral("1234567890");
        FDST_ADjustment = 60;
        FDST_Start_Month = TMonth::March;
        FDST_End_Month = TMonth::November;
        FDST_Start_Week = TDSTWeek::Second;
        FDST_End_Week = TDSTWeek::First;
        FDST_Start_Hour = 2;
        FDST_End_Hour = 2;
        // Of the 38 listed properties these 18 are hidden, which leaves 20. Parts 2 to 4 of a
        // group stay out so that the group is represented by its first part, and the nine
        // daylight-saving values are represented by Daylight_Saving_Time.
        for (const char *hidden : {"Coder2", "Coder3", "Coder4", "IP2", "IP3", "IP4", "SubNetMask2", "SubNetMask3",
                                   "SubNetMask4", "DST_ADjustment", "DST_Start_Month", "DST_End_Month",
                                   "DST_Start_Week", "DST_End_Week", "DST_Start_Weekday", "DST_End_Weekday",
                                   "DST_Start_Hour", "DST_End_Hour"})
            HideProperty(QString::fromLatin1(hidden));
        // No kind number is used twice in this constructor. Title, Count, Zone_Type and
        // Event_Notification are given none here.
        SetEditorKind("Notes", 1);
        SetEditorKind("Install_Date", 5);
        SetEditorKind("Test_Time", 6);
        SetEditorKind("Coder1", 7);
        SetEditorKind("IP1", 8);
        SetEditorKind("SubNetMask1", 9);
        SetEditorKind("Account_ID", 4);
        SetMaxLength("Account_ID", 4);
        SetEditorKind("Digit", 11);
        SetEditorKind("Serial_Number", 17);
        // Equal upper and lower limits demand exactly ten characters, which the initial 1234567890
        // meets.
        SetMaxLength("Serial_Number", 10);
        SetMinLength("Serial_Number", 10);
        // This text belongs with IsValueInUse below, which decides whether a serial number is a
        // duplicate.
        SetErrorText("Serial_Number", 3, "Duplicate Serial Number");
        SetEditorKind("Item_Name", 16);
        SetEditorKind("Phone_Number", 2);
        SetEditorKind("Banner", 13);
        SetMaxLength("Banner", 16);
        SetEditorKind("Enabled", 15);
        SetSecret("Password");
        SetReadOnly("Version");
        SetEditorKind("Daylight_Saving_Time", 14);
        SetMinValue("Count", 1);
        SetMaxValue("Count", 99);
        SetErrorText("Count", 1, "Count must be from 1 to 99");
        SetMaxValue("DST_ADjustment", 255);
        // This caption ends in a space, which an exact comparison of the text has to include.
        SetEnumCaption("Event_Notification", "enDevice", "Device ");
        SetEnumCaption("Event_Notification", "enZone", "Zone");
        SetEnumCaption("Event_Notification", "enZoneDevice", "Zone/Device");
    }

    // Serial numbers that other objects hold.
    QStringList SerialsInUse;
    bool IsValueInUse(const QString &Name, const QString &Value) override
    {
        // The property name is matched without regard to case, the value exactly. With 1234567890
        // in SerialsInUse, that text is in use for Serial_Number but not for Title; an empty list
        // makes nothing a duplicate.
        return Name.compare(QLatin1String("Serial_Number"), Qt::CaseInsensitive) == 0 && SerialsInUse.contains(Value);
    }
};

// Another class, for the selection rules.
#define QORV_PROPERTIES_TPropOther(P, C, R) P(QString, Title)

// Lists just Title, which TPropSample lists too, so objects of different classes can be selected
// together with a property name in common.
class TPropOther : public TPropBase
{
    QORV_PUBLISHED(TPropOther, TPropBase)
public:
    explicit TPropOther(const QString &name, const TPropClass &cls = Class()) : TPropBase(cls) { SetName(name); }
};

// An IP account as the port check sees it.
#define QORV_PROPERTIES_TPropTovraIPAccount(P, C, R) \
    P(int, Account_Index)                            \
    P(int, TCP_IP_Port)

class TPropTovraIPAccount : public TPropBase
{
    QORV_PUBLISHED(TPropTovraIPAccount, TPropBase)
public:
    explicit TPropTovraIPAccount(int index, int port, const TPropClass &cls = Class()) : TPropBase(cls)
    {
        FAccount_Index = index;
        FTCP_IP_Port = port;
        // Index 3 gives the name IP_Account_3.
        SetName(QStringLiteral("IP_Account_%1").arg(index));
    }
};

// Records what the owner is told: "Name=Value" in order.
inline void RecordChanges(TPropBase &object, QStringList &changes)
{
    // The handler keeps a reference to the list, so the list must live as long as the handler can
    // be called. It replaces an earlier OnChange and answers true every time; a call with Count
    // and 5 appends "Count=5".
    object.OnChange = [&changes](TPropBase *, const QString &name, const QString &text) {
        changes.append(name + QLatin1Char('=') + text);
        return true;
    };
}

// Beeps and messages recorded instead of sounded and shown.
class TNoticeRecorder
{
public:
    int Beeps = 0;
    TCollectingPrompter Told;
    // Another name for the list inside Told. Told must be declared first, since members are
    // initialized in order of declaration.
    QStringList &Messages = Told.Told;

    TNoticeRecorder()
    {
        // The hooks now point into this object, so it must stay where it is until the destructor
        // has run.
        NoticeHooks().Beep = [this] { ++Beeps; };
        NoticeHooks().Prompter = &Told;
    }
    // Puts default hooks back rather than those found at construction, so use one recorder at a
    // time: the end of an inner one would also cut off an outer one.
    ~TNoticeRecorder() { NoticeHooks() = TNoticeHooks{}; }
};

// Shows a top-level widget and waits until it is the active window.
inline ::testing::AssertionResult ShowActive(QWidget &widget)
{
    widget.show();
    widget.activateWindow();
    QApplication::setActiveWindow(&widget);
    // Waits up to 5000 milliseconds but goes on as soon as the window is active. The result is
    // meant for ASSERT_TRUE, which then prints the message.
    if (!QTest::qWaitForWindowActive(&widget, 5000))
        return ::testing::AssertionFailure() << "the window did not become active";
    return ::testing::AssertionSuccess();
}

// Runs Step on the modal dialog of type D once it is open.
template <class D>
void OnModal(std::function<void(D *)> Step)
{
    // A zero timer fires once events are processed again, which for a modal dialog is inside its
    // own exec() loop. Step is copied in because OnModal has returned by then.
    QTimer::singleShot(0, [Step] {
        auto *dialog = qobject_cast<D *>(QApplication::activeModalWidget());
        // No modal widget, or one that is not a D, gives null here. The assertion leaves just this
        // lambda, so the failure is recorded and Step is not run.
        ASSERT_NE(dialog, nullptr);
        Step(dialog);
    });
}

} // namespace qorv::test
