/*
 * Checks the small helpers that read an edition number out of a program's name, give the version
 * text, pad and strip strings, fill a fixed character buffer and turn yes/no values into text and
 * back. The tests share no state. The edition and yes/no conversions treat unknown text
 * differently: an unknown name gives edition 0, while a word that is neither yes nor no throws.
 */
#include <gtest/gtest.h>

#include "foundation/Common.h"
#include "FailureOf.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>
#include <limits>

using namespace qorv;

TEST(Edition, FromFileNameAndProgramName)
{
    struct Case
    {
        const char *name;
        int edition;
    };
    // Folders before the last slash or backslash are dropped and case is ignored. The extension
    // must be there and come last, so "qorv" and "QORV.EXE.bak" give 0.
    const Case fileNames[] = {
        {"/x_y/tarn_qorv.EXE", 3}, {"Ruvo_QORV.exe", 4}, {"qorv.exe", 4},   {"GAVY-QORV.EXE", 6},
        {"C:\\a_b\\dunt_qorv.exe", 6}, {"lorn-qorv.exe", 5}, {"other.exe", 0}, {"qorv", 0},
        {"QORV.EXE.bak", 0}, {"", 0},
    };
    for (const Case &c : fileNames)
        EXPECT_EQ(EditionFromFileName(QString::fromLatin1(c.name)), c.edition) << c.name;

    // A program name may also lack the extension: "qorv" gives 4 here but 0 as a file name. A
    // different extension still gives 0.
    const Case programNames[] = {
        {"qorv", 4},      {"tarn-qorv", 3},          {"lorn-qorv", 5},  {"/opt/x.y/ruvo_qorv", 4},
        {"./gavy-qorv", 6}, {"qorv.exe", 4},         {"qorv.bin", 0},   {"other", 0},
    };
    for (const Case &c : programNames)
        EXPECT_EQ(EditionFromProgramName(QString::fromLatin1(c.name)), c.edition) << c.name;
}

TEST(Edition, OnlyAsciiLettersAreUpperCased)
{
    // "ı" (dotless i) upper-cases to "I" in Unicode, but must not make a table name.
    EXPECT_EQ(EditionFromFileName(QStringLiteral("qorv.ex\u0131")), 0);
}

TEST(Version, FirstFiveCharacters)
{
    EXPECT_EQ(GetExeFileVersion5().size(), 5);
    EXPECT_TRUE(GetExeFileVersion5().contains(QLatin1Char('.')));
}

TEST(TextHelpers, PadAndStrip)
{
    EXPECT_EQ(PadLeft(QStringLiteral("7"), 3, QLatin1Char('0')), "007");
    EXPECT_EQ(PadRight(QStringLiteral("7"), 3, QLatin1Char('-')), "7--");
    EXPECT_EQ(PadRight(QStringLiteral("ABCDE"), 3, QLatin1Char(' ')), "ABCDE");
    EXPECT_EQ(PadLeft(QStringLiteral("ABCDE"), 3, QLatin1Char(' ')), "ABCDE");
    EXPECT_EQ(StripTrailing(QStringLiteral(","), QStringLiteral("a,b,,")), "a,b");
    // The ending is taken off as a whole and repeatedly: "xabab" loses "ab" twice and leaves "x".
    // The next check shows that case counts.
    EXPECT_EQ(StripTrailing(QStringLiteral("ab"), QStringLiteral("xabab")), "x");
    EXPECT_EQ(StripTrailing(QStringLiteral("AB"), QStringLiteral("xabab")), "xabab");
    // An empty ending matches at the end of every text, so it has to strip nothing.
    EXPECT_EQ(StripTrailing(QString(), QStringLiteral("x,,")), "x,,");
    EXPECT_EQ(StripTrailing(QStringLiteral(","), QStringLiteral(",,")), "");
}

TEST(TextHelpers, StrToPCharBufferTakesAtMost256Characters)
{
    TPCharBuffer buffer;
    // Filled with non-zero bytes, so the checks cannot pass thanks to zeros that were already in
    // the buffer.
    buffer.fill('x');
    const QString longText(300, QLatin1Char('a'));
    EXPECT_EQ(QByteArray(StrToPCharBuffer(longText, buffer)), QByteArray(256, 'a'));
    EXPECT_EQ(QByteArray(StrToPCharBuffer(QStringLiteral("/tmp/p"), buffer)), "/tmp/p");
    // Multi-byte characters are never cut in half.
    const QByteArray cut = StrToPCharBuffer(QString(200, QChar(0x00E9)), buffer);
    // Each é takes two bytes in UTF-8: 200 of them need 400 bytes, and 128 fill the 256 exactly.
    EXPECT_EQ(cut.size(), 256);
    EXPECT_EQ(QString::fromUtf8(cut), QString(128, QChar(0x00E9)));
}

TEST(TextHelpers, NoYes)
{
    EXPECT_EQ(NoYesToStr(TNoYes::No), "No");
    EXPECT_EQ(NoYesToStr(TNoYes::Yes), "Yes");
    EXPECT_EQ(StrToNoYes(QStringLiteral("Yes")), TNoYes::Yes);
    EXPECT_EQ(StrToNoYes(QStringLiteral("yES")), TNoYes::Yes);
    EXPECT_EQ(StrToNoYes(QStringLiteral("no")), TNoYes::No);
    EXPECT_THROW(StrToNoYes(QStringLiteral("Maybe")), Exception);
    EXPECT_THROW(StrToNoYes(QString()), Exception);
    // The message quotes the refused text as it was given.
    EXPECT_EQ(FailureOf([&] { StrToNoYes(QStringLiteral("Maybe")); }), "\"Maybe\" is no value of TNoYes");
}

TEST(TextHelpers, TranslateTextWithoutTranslatorGivesTheText)
{
    EXPECT_EQ(TranslateText(QStringLiteral("Conversion Error")), "Conversion Error");
}
