/*
 * Tests the translator that pairs an English list with the list of one other language, chosen by
 * the Windows locale number. Texts are paired by position, so an index in one list is the
 * translation of the same index in the other. Lists are loaded in the constructor, while the
 * direction of a translation is decided at each call. A missing language file means a start in
 * English, whereas a missing English list or a malformed file throws.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "foundation/Exception.h"
#include "foundation/ResStrings.h"

#include "LangSources.h"

using qorv::TResStrings;
using qorv::test::LangFolder;
using qorv::test::LangSources;

namespace {

// Building the translator is enough to provoke a load error, so the object is never used. An empty
// result means nothing was thrown; an exception of another type is not caught here and fails the
// test.
QString ErrorOf(const TResStrings::TSources &sources)
{
    try {
        TResStrings t(sources);
    } catch (const qorv::Exception &e) {
        return e.Message();
    }
    return QString();
}

} // namespace

TEST(ResStrings, EnglishLocaleOpensNoFileAndKeepsEveryText)
{
    QTemporaryDir empty; // no list anywhere: any attempt to load would throw
    auto sources = LangSources(1033, "B", empty.path());
    sources.EnglishList = empty.filePath("none.txt");
    TResStrings t(sources);
    EXPECT_EQ(t.Language(), TResStrings::lgEnglish);
    EXPECT_FALSE(t.HasLists());
    for (const char *text : {"Ground Fault", "Battery Low", "anything"})
        EXPECT_EQ(t.TranslateToLanguage(text), text);
}

TEST(ResStrings, LocaleGroupsChooseTheLanguageFile)
{
    // The whole number decides, not just its primary language bits: 1046 and 2070 both have 22 in
    // their low ten bits, yet only 1046 loads Portuguese. Likewise 4106 and 2058 share 10, and
    // only 4106 loads Spanish.
    const struct { quint32 id; TResStrings::TLanguage language; const char *batteryLow; } cases[] = {
        {3084, TResStrings::lgFrench, "Batterie faible"},
        {1036, TResStrings::lgFrench, "Batterie faible"},
        {4106, TResStrings::lgSpanish, "Batería baja"},
        {3082, TResStrings::lgSpanish, "Batería baja"},
        {1046, TResStrings::lgPortuguese, "Bateria fraca"},
        {2070, TResStrings::lgEnglish, "Battery Low"}, // Portugal: not translated
        {2058, TResStrings::lgEnglish, "Battery Low"}, // Mexico: not in the Spanish group
        {1033, TResStrings::lgEnglish, "Battery Low"},
        {0, TResStrings::lgEnglish, "Battery Low"},
    };
    for (const auto &c : cases) {
        TResStrings t(LangSources(c.id));
        EXPECT_EQ(t.Language(), c.language) << c.id;
        EXPECT_EQ(t.TranslateToLanguage("Battery Low"), QString::fromUtf8(c.batteryLow)) << c.id;
    }
}

TEST(ResStrings, LookupIgnoresCaseAndTakesTheLastOccurrence)
{
    TResStrings t(LangSources(3084));
    // The answer has the letter case of the list, not of the caller.
    EXPECT_EQ(t.TranslateToLanguage("GROUND FAULT"), QStringLiteral("Défaut de terre"));
    EXPECT_EQ(t.TranslateToLanguage("ground fault"), QStringLiteral("Défaut de terre"));
    // Ignoring case must work beyond ASCII too, here for É and é.
    EXPECT_EQ(t.LookupReverse(QStringLiteral("DÉFAUT DE TERRE")), "Ground Fault");
    // List entries hold tabs, backslashes and line ends as escapes; lookups use the real
    // characters on both sides.
    EXPECT_EQ(t.LookupForward("Tab\there\\back\r\nend"), QStringLiteral("Tab\tici\\barre\r\nfin"));
    // A text that is not found comes back unchanged, in both directions.
    EXPECT_EQ(t.LookupForward("Not in the list"), "Not in the list");
    EXPECT_EQ(t.LookupReverse("Pas dans la liste"), "Pas dans la liste");
}

TEST(ResStrings, EmptyTranslatedEntryShiftsLaterTexts)
{
    // Empty entries are dropped when a list is parsed, and pairing goes by position. One empty
    // translation therefore moves the later ones up by one, so "Battery Low" gets the text that
    // belongs to "Ground Fault".
    TResStrings t(LangSources(3084, "Shift"));
    EXPECT_EQ(t.TranslateToLanguage("Ground Fault"), QStringLiteral("Défaut imprimante"));
    EXPECT_EQ(t.TranslateToLanguage("Battery Low"), QStringLiteral("Défaut de terre"));
    // Past the end of the shorter language list: unchanged.
    EXPECT_EQ(t.TranslateToLanguage("Printer Fault"), "Printer Fault");
}

TEST(ResStrings, DirectionFollowsTheLocaleAtTheTimeOfTheCall)
{
    quint32 locale = 3084;
    auto sources = LangSources(0);
    // The locale number is replaced by a callable that reads the local variable, so the test can
    // change the locale after the lists are loaded.
    sources.LocaleId = [&locale] { return locale; };
    TResStrings t(sources);
    EXPECT_EQ(t.TranslateToLanguage("Battery Low"), "Batterie faible");
    locale = 1033;
    // The French list stays loaded, but an English locale now turns the lookup round, from French
    // to English. "Battery Low" is not a French text, so it passes through unchanged.
    EXPECT_EQ(t.TranslateToLanguage("Batterie faible"), "Battery Low");
    EXPECT_EQ(t.TranslateToLanguage("Battery Low"), "Battery Low");
}

TEST(ResStrings, MissingLanguageFileStartsInEnglish)
{
    // French, Spanish and Brazilian Portuguese without their language file: no translation loaded.
    QTemporaryDir empty;
    for (const quint32 id : {3084u, 4106u, 1046u}) {
        TResStrings t(LangSources(id, "B", empty.path()));
        EXPECT_EQ(t.Language(), TResStrings::lgEnglish) << id;
        EXPECT_FALSE(t.HasLists()) << id;
        EXPECT_EQ(t.TranslateToLanguage("Battery Low"), "Battery Low") << id;
    }
    // Here the folder is the usual one and only the base name has no file.
    TResStrings other(LangSources(4106, "Nope"));
    EXPECT_EQ(other.Language(), TResStrings::lgEnglish);
}

TEST(ResStrings, UnreadableFileNamesItsFullPath)
{
    // A language file that is there but cannot be read (here a folder of that name).
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("B.FRC"));
    EXPECT_EQ(ErrorOf(LangSources(3084, "B", dir.path())),
              "Cannot load library " + QDir(dir.path()).absoluteFilePath("B.FRC"));
    // The English list is built in: without it no language can be loaded.
    auto noEnglish = LangSources(3084);
    // The French file is present this time, so the error can only come from the English list. With
    // an English locale the same gap goes unnoticed, because no list is opened.
    noEnglish.EnglishList = dir.filePath("gone.txt");
    EXPECT_EQ(ErrorOf(noEnglish), "Cannot load library " + dir.filePath("gone.txt"));
}

TEST(ResStrings, FileThatIsNotAListIsRefused)
{
    // In the UTF-8 case, 0xC3 announces a second byte that "(" cannot be. The binary case passes
    // its length of 8 because it contains zero bytes, at which a plain C string would end.
    const QByteArray cases[] = {
        QByteArray(),                                  // empty file
        QByteArray("QORV-STRI"),                       // truncated header
        QByteArray("Ground Fault\nBattery Low\n"),     // no header
        QByteArray("QORV-STRINGS 1\nbad \\x escape\n"), // unknown escape
        QByteArray("QORV-STRINGS 1\ntrailing \\"),     // escape cut off
        QByteArray("QORV-STRINGS 1\n\xc3(\n"),         // not UTF-8
        QByteArray("MZ\x90\x00\x03\x00\x00\x00", 8),   // some binary
    };
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).absoluteFilePath("B.FRC");
    for (const QByteArray &bytes : cases) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        // Every malformed content gives this one message, which differs from the "Cannot load
        // library" of a file that cannot be opened.
        EXPECT_EQ(ErrorOf(LangSources(3084, "B", dir.path())), "EnumResourceNames failed for " + path)
            << bytes.toHex().constData();
    }
}

TEST(ResStrings, HeaderOnlyListIsEmptyNotAnError)
{
    EXPECT_TRUE(qorv::ParseStringList("QORV-STRINGS 1\n", "x").isEmpty());
    // A header ending in CR LF is accepted, the blank line yields no entry, and the last line
    // counts without a line end.
    EXPECT_EQ(qorv::ParseStringList("QORV-STRINGS 1\r\na\r\n\r\nb", "x"), QStringList({"a", "b"}));
}

TEST(ResStrings, BuiltInCatalogueIsAValidList)
{
    // The ":/" prefix names a Qt resource, so the list must be compiled into the test program.
    QFile f(":/data/lang/DisplayTexts.txt");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList texts = qorv::ParseStringList(f.readAll(), f.fileName());
    EXPECT_TRUE(texts.contains("Ground Fault"));
    EXPECT_TRUE(texts.contains("Administrator"));
}

TEST(ResStrings, QtLocalesMapToWindowsIdentifiers)
{
    // A locale outside the table maps to 0, which the translator treats as English.
    const struct { QLocale locale; quint32 id; } cases[] = {
        {QLocale(QLocale::French, QLocale::Canada), 3084},
        {QLocale(QLocale::French, QLocale::France), 1036},
        {QLocale(QLocale::Spanish, QLocale::Guatemala), 4106},
        {QLocale(QLocale::Spanish, QLocale::Spain), 3082},
        {QLocale(QLocale::Portuguese, QLocale::Brazil), 1046},
        {QLocale(QLocale::Portuguese, QLocale::Portugal), 2070},
        {QLocale(QLocale::English, QLocale::UnitedStates), 1033},
        {QLocale(QLocale::German, QLocale::Germany), 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(qorv::LocaleIdentifier(c.locale), c.id) << c.locale.name().toStdString();
}
