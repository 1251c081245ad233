// The daylight-saving dialog and its converter.
#include "InspectorTestProps.h"

#include "properties/inspector/ConvDaylightSaving.h"
#include "properties/inspector/FormDaylightSaving.h"
#include "foundation/Exception.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace qorv::test {
namespace {

// Drives the daylight-saving dialog over two sample objects and checks what it shows, what it
// refuses and what it writes back; the last test calls the converter directly. The fixture gives A
// its values first and starts recording afterwards, so ChangesA and ChangesB begin empty and hold
// "name=value" entries in the order of writing. The dialog fills its fields from the first object,
// and OK writes the shown values into every object it was given. Messages and beeps are collected
// in Notices instead of being waited on.
class DaylightSavingTest : public ::testing::Test
{
protected:
    TNoticeRecorder Notices;
    TPropSample A{QStringLiteral("Panel_1")};
    TPropSample B{QStringLiteral("Panel_2")};
    QStringList ChangesA, ChangesB;

    void SetUp() override
    {
        A.SetDST_Start_Hour(5);
        A.SetDST_End_Hour(6);
        A.SetDST_Start_Weekday(TWeekDay::Monday);
        // A caption changes only what the list shows: the month reads "Mar" in the combo box but
        // is written as "March".
        A.SetEnumCaption("DST_Start_Month", "March", "Mar");
        RecordChanges(A, ChangesA);
        RecordChanges(B, ChangesB);
    }
};

TEST_F(DaylightSavingTest, ShowsTheFirstObjectsValues)
{
    TFormDaylightSaving dialog({&A, &B});
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Daylight Saving Time Settings");
    EXPECT_EQ(dialog.edDSTAdjustment->text(), "60");
    EXPECT_EQ(dialog.cbDSTStartMonth->currentText(), "Mar");
    EXPECT_EQ(dialog.cbDSTStartMonth->count(), 12);
    EXPECT_EQ(dialog.cbDSTEndMonth->currentText(), "November");
    EXPECT_EQ(dialog.cbDSTStartWeek->currentText(), "Second");
    EXPECT_EQ(dialog.cbDSTEndWeek->currentText(), "First");
    EXPECT_EQ(dialog.cbDSTStartDay->currentText(), "Monday");
    EXPECT_EQ(dialog.edDSTStartHour->text(), "5");
    EXPECT_EQ(dialog.edDSTEndHour->text(), "6");
}

TEST_F(DaylightSavingTest, OkWritesTheNineValuesIntoEveryObject)
{
    TFormDaylightSaving dialog({&A, &B});
    dialog.show();
    dialog.edDSTAdjustment->setText("30");
    // Days count from Sunday at 0, so index 6 is Saturday.
    dialog.cbDSTEndDay->setCurrentIndex(6);
    dialog.edDSTEndHour->setText("23");
    dialog.BitBtnOk->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // All nine names are written in this order, though only three fields were edited. The order
    // matters to the comparison, as both lists must match it exactly.
    const QStringList expected = {"DST_ADjustment=30",         "DST_Start_Month=March",   "DST_End_Month=November",
                                  "DST_Start_Week=Second",     "DST_End_Week=First",      "DST_Start_Weekday=Monday",
                                  "DST_End_Weekday=Saturday",  "DST_Start_Hour=5",        "DST_End_Hour=23"};
    EXPECT_EQ(ChangesA, expected);
    EXPECT_EQ(ChangesB, expected);
    // B takes Monday from A, because the dialog writes the values it shows and it shows the first
    // object's.
    EXPECT_EQ(B.DST_Start_Weekday(), TWeekDay::Monday);
    EXPECT_TRUE(Notices.Messages.isEmpty());
}

TEST_F(DaylightSavingTest, AdjustmentAboveTheMaximumIsPutBack)
{
    TFormDaylightSaving dialog({&A, &B});
    dialog.show();
    // Setting the text is enough to run this check, with no change of focus: 300 is above 255, so
    // 60 comes back at once.
    dialog.edDSTAdjustment->setText("300");
    EXPECT_EQ(Notices.Messages, QStringList{"Adjustment value must be from 0 to 255"});
    EXPECT_EQ(dialog.edDSTAdjustment->text(), "60");
}

TEST_F(DaylightSavingTest, HourOutOfRangePutsBackBothHourTexts)
{
    TFormDaylightSaving dialog({&A, &B});
    // The window must be active, since the hour check here runs when the focus leaves the field.
    ASSERT_TRUE(ShowActive(dialog));
    dialog.edDSTEndHour->setFocus();
    dialog.edDSTEndHour->selectAll();
    // Both digits are accepted while typing; 24 is refused only as a whole number on leaving.
    QTest::keyClicks(dialog.edDSTEndHour, "24");
    dialog.edDSTStartHour->setFocus();
    EXPECT_EQ(Notices.Messages, QStringList{"Hour must be between 0 and 23"});
    // The texts the fields held when the dialog was shown, before the objects' values came in.
    EXPECT_EQ(dialog.edDSTStartHour->text(), "2");
    EXPECT_EQ(dialog.edDSTEndHour->text(), "2");
}

TEST_F(DaylightSavingTest, LettersAreRefusedWithABeep)
{
    TFormDaylightSaving dialog({&A});
    ASSERT_TRUE(ShowActive(dialog));
    dialog.edDSTAdjustment->setFocus();
    dialog.edDSTAdjustment->selectAll();
    // The x is dropped with one beep and the digits around it stay, which gives 45.
    QTest::keyClicks(dialog.edDSTAdjustment, "4x5");
    EXPECT_EQ(dialog.edDSTAdjustment->text(), "45");
    EXPECT_EQ(Notices.Beeps, 1);
}

TEST_F(DaylightSavingTest, NothingIsWrittenOnCancelOrWhenAValueIsMissing)
{
    {
        TFormDaylightSaving dialog({&A, &B});
        dialog.show();
        dialog.edDSTAdjustment->setText("10");
        dialog.BitBtnCancel->click();
    }
    {
        TFormDaylightSaving dialog({&A, &B});
        dialog.show();
        dialog.edDSTAdjustment->setText("10");
        // One empty hour holds back the whole OK: the dialog stays open, and the valid adjustment
        // of 10 is not written either.
        dialog.edDSTEndHour->clear();
        dialog.BitBtnOk->click();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(Notices.Messages, QStringList{"Hour must be between 0 and 23"});
    }
    EXPECT_TRUE(ChangesA.isEmpty());
    EXPECT_TRUE(ChangesB.isEmpty());
    EXPECT_EQ(A.DST_ADjustment(), 60);
}

// A first object whose owner cannot give its start week.
class TUnreadableWeek : public TPropSample
{
public:
    using TPropSample::TPropSample;
    void Refresh(const QString &Name) override
    {
        // Fails for this one name in any letter case; the other properties are refreshed as usual.
        if (Name.compare(QLatin1String("DST_Start_Week"), Qt::CaseInsensitive) == 0)
            throw Exception(QStringLiteral("The start week cannot be read"));
        TPropSample::Refresh(Name);
    }
};

TEST_F(DaylightSavingTest, OkWritesNothingTheDialogDidNotShow)
{
    TUnreadableWeek first(QStringLiteral("Panel_3"));
    B.SetDST_Start_Week(TDSTWeek::Last);
    // Drops anything recorded while preparing B, so the list holds the dialog's writes only.
    ChangesB.clear();
    TFormDaylightSaving dialog({&first, &B});
    dialog.show();
    EXPECT_EQ(Notices.Messages, QStringList{"The start week cannot be read"});
    dialog.BitBtnOk->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(B.DST_Start_Week(), TDSTWeek::Last);
    // The field that could not be read is left out, so B keeps Last and receives eight writes
    // instead of nine.
    EXPECT_FALSE(ChangesB.join(u'|').contains(QStringLiteral("DST_Start_Week="))) << ChangesB.join(u'|').toStdString();
    // What it showed is written as before.
    EXPECT_EQ(ChangesB.size(), 8);
}

TEST(ConvDaylightSaving, OrdinalsAndNames)
{
    // Ordinals start at 0 and names match in any letter case, so "october" gives 9.
    EXPECT_EQ(TConvDaylightSaving::MonthOrdinal("october"), 9);
    EXPECT_EQ(TConvDaylightSaving::WeekName(4), "Last");
    EXPECT_EQ(TConvDaylightSaving::DayName(6), "Saturday");
    EXPECT_EQ(TConvDaylightSaving::DayOrdinal("Sunday"), 0);
    // An unknown name throws rather than falling back to some ordinal.
    EXPECT_THROW(TConvDaylightSaving::WeekOrdinal("Fifth"), EConvertError);
}

} // namespace
} // namespace qorv::test
