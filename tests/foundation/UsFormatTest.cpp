/*
 * Checks the conversions between doubles, day counts, dates and their texts. The fixture makes
 * German the default locale before each of its tests, so a conversion that took up the decimal
 * comma would fail. A day count is a double whose whole part counts days from 30 December 1899 and
 * whose fraction is the time of day; it is stored as text through FloatToStrUS. A number text that
 * cannot be used gives an error text, while a bad US date throws. The last test works without the
 * fixture and sets several locales itself.
 */
#include <gtest/gtest.h>

#include "foundation/Exception.h"
#include "foundation/UsFormat.h"
#include "QStringPrinter.h"

#include <QLocale>

#include <cmath>
#include <limits>

using namespace qorv;

// US texts must not follow the user's locale: run them under one with a decimal comma.
class UsFormat : public ::testing::Test
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    // The default locale belongs to the whole process, so German would otherwise leak into the
    // tests that run later.
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

TEST_F(UsFormat, FloatToStrUS)
{
    struct Case
    {
        double value;
        const char *text;
    };
    // At most 15 significant digits come out: 1234567890123456 has 16, so it is rounded to
    // 1.23456789012346 and takes an exponent, while the 15-digit value is written in full. On the
    // small side 0.0001 stays plain and 0.00001 becomes 1E-5.
    const Case cases[] = {
        {1.5, "1.5"},
        {0, "0"},
        {-2.25, "-2.25"},
        {100, "100"},
        {1234567.125, "1234567.125"},
        {41334.75, "41334.75"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1.23456789012346E15"},
        {1e20, "1E20"},
        {0.0001, "0.0001"},
        {0.00001, "1E-5"},
        {-1.5e-7, "-1.5E-7"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FloatToStrUS(c.value), c.text) << c.text;
    EXPECT_EQ(FloatToStrUS(std::numeric_limits<double>::quiet_NaN()), "Conversion Error");
    EXPECT_EQ(FloatToStrUS(std::numeric_limits<double>::infinity()), "Conversion Error");
}

TEST_F(UsFormat, DayCounts)
{
    const QDateTime noonFirstMarch(QDate(2013, 3, 1), QTime(12, 0));
    EXPECT_EQ(DateTimeToDayCount(noonFirstMarch), 41334.5);
    EXPECT_EQ(DayCountToDateTime(41334.5), noonFirstMarch);
    // The fraction of a negative count still runs forward from midnight: -1 is 29 December 1899
    // and .25 is 06:00 on that day, not six hours before it.
    EXPECT_EQ(DateTimeToDayCount(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -1.25);
    EXPECT_EQ(DayCountToDateTime(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    // The time is rounded, not cut: this lies less than a microsecond before the end of day 0, so
    // it carries over to midnight of 31 December.
    EXPECT_EQ(DayCountToDateTime(0.99999999999), QDateTime(QDate(1899, 12, 31), QTime(0, 0)));
    EXPECT_FALSE(DayCountToDateTime(1e12).isValid());
    // Stored texts written now read back as the same second.
    const QDateTime now = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
    EXPECT_EQ(DayCountToDateTime(FloatToStrUS(DateTimeToDayCount(now)).toDouble()), now);
}

TEST_F(UsFormat, DayCountTextsAsDates)
{
    // German orders the fields day, month, year with dots; the order stays and the dots become
    // slashes.
    EXPECT_EQ(LocalDateFormat(), "dd/MM/yy");
    EXPECT_EQ(FloatDateTextToDateText(QStringLiteral("41334.5")), "01/03/13");
    EXPECT_EQ(FloatDateTextToDateTimeText(QStringLiteral("41334.5"),
                                          QStringLiteral("yyyy/MM/dd HH:mm:ss")),
              "2013/03/01 12:00:00");
    // Blanks around the number are accepted, and without a format the text is the local date, a
    // space and the time.
    EXPECT_EQ(FloatDateTextToDateTimeText(QStringLiteral(" 41334.5 ")).left(9), "01/03/13 ");
    EXPECT_TRUE(FloatDateTextToDateTimeText(QStringLiteral("41334.5")).contains("12:00:00"));
    // A comma is refused both as decimal sign and as thousands separator. 1e300 does parse as a
    // number, but no date lies that far out.
    for (const char *bad : {"41334,5", "1,000", "abc", "", "nan", "1e300"}) {
        EXPECT_EQ(FloatDateTextToDateTimeText(QString::fromLatin1(bad)), "Conversion Error") << bad;
        EXPECT_EQ(FloatDateTextToDateText(QString::fromLatin1(bad)), "Conversion Error") << bad;
    }
    // This one text is passed through as it is instead of counting as an error.
    EXPECT_EQ(FloatDateTextToDateText(QStringLiteral("N/A")), "N/A");
    EXPECT_EQ(FloatDateTextToDateTimeText(QStringLiteral("N/A")), "N/A");
}

TEST_F(UsFormat, UsDateTexts)
{
    // The input is month first and the output follows the locale, here day first: 3/1/2013 is 1
    // March.
    EXPECT_EQ(UsDateTextToDateText(QStringLiteral("3/1/2013")), "01/03/13");
    EXPECT_EQ(UsDateTextToDateText(QStringLiteral("12/31/2012")), "31/12/12");
    EXPECT_EQ(UsDateTextToDateText(QStringLiteral("02/29/12")), "29/02/12");
    for (const char *bad : {"13/1/2013", "2/30/2013", "1.3.2013", "abc", "", "3/1/2013x"})
        EXPECT_THROW(UsDateTextToDateText(QString::fromLatin1(bad)), Exception) << bad;
}

TEST(LocalDates, SeparatorIsAlwaysSlash)
{
    for (QLocale::Language language : {QLocale::English, QLocale::German, QLocale::Hungarian,
                                       QLocale::Chinese, QLocale::Dutch}) {
        QLocale::setDefault(QLocale(language));
        const QString format = LocalDateFormat();
        EXPECT_TRUE(format.contains(QLatin1Char('/'))) << format.toStdString();
        // Dots, dashes or blanks left over from a locale's own pattern would fail here.
        for (QChar c : format)
            EXPECT_TRUE(c == QLatin1Char('/') || c == 'd' || c == 'M' || c == 'y') << format.toStdString();
    }
    QLocale::setDefault(QLocale::system());
}
