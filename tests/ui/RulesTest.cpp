// The shared windows' rules without a window: About texts, help paths, the number dialog's checks.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "FailureOf.h"
#include "TestFiles.h"
#include "ui/AboutText.h"
#include "ui/HelpPaths.h"
#include "ui/NumberRule.h"
#include "ui/PanelPictures.h"

using namespace qorv;

// Feeds plain strings and numbers to the rule functions and compares what comes back, so no window
// is opened. A rule turns its input down in one of three ways: an error with a fixed text, an
// empty path, or a verdict of false with a corrected text. Only the case-insensitive topic lookup
// needs real files, which it makes in a temporary folder, and the picture test asks the program's
// resources whether each named picture is there.
TEST(AboutText, ShortVersionTable)
{
    const struct { const char *file, *shown; } cases[] = {
        {"3.50.0.0", "Version: 3.5"},     {"3.51.0.0", "Version: 3.51"},
        {"3.51.2.0", "Version: 3.51.02"}, {"3.50.1.0", "Version: 3.50.01"},
        {"12.345.6", "Version: 12.99.06"}, {"5", "Version: 5.0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(VersionText(c.file), c.shown) << c.file;
    // The error quotes only the part that failed to convert, not the whole version.
    EXPECT_EQ(FailureOf([&] { ShortVersion("3.x.0"); }), "\"x\" is not a valid integer value");
}

TEST(AboutText, ProgramNameDropsFolderAndExe)
{
    EXPECT_EQ(ProgramNameText("/opt/qorv/qorv"), "Program Name: qorv");
    // The extension is dropped in either case, while the name keeps its own capitals.
    EXPECT_EQ(ProgramNameText("/opt/qorv/QORV.exe"), "Program Name: QORV");
    EXPECT_EQ(ProgramNameText("tarn-qorv.EXE"), "Program Name: tarn-qorv");
}

TEST(HelpPaths, EmbeddedTopicBothSpellings)
{
    const QString app = "/app/";
    // The ".chm::" spelling names a book file, but the topics lie unpacked: the book's name
    // becomes a folder under help/ and the backslashes become slashes.
    EXPECT_EQ(HelpPaths::EmbeddedTopicFile("its:/app/EN_US_Tovra_QORV_EMBED.chm::\\Embedded_Topics\\Tovra\\Zone.HTM", app),
              "/app/help/EN_US_Tovra_QORV_EMBED/Embedded_Topics/Tovra/Zone.HTM");
    EXPECT_EQ(HelpPaths::EmbeddedTopicFile("its:/app/EN_US_Tovra_QORV_EMBED/Embedded_Topics/Zone.HTM", app),
              "/app/help/EN_US_Tovra_QORV_EMBED/Embedded_Topics/Zone.HTM");
    // An empty result is the refusal, here for an address that is not "its:" at all.
    EXPECT_EQ(HelpPaths::EmbeddedTopicFile("http://example.invalid/x.htm", app), "");
    // Starting with the application folder is not enough: the ".." steps would lead out of it.
    EXPECT_EQ(HelpPaths::EmbeddedTopicFile("its:/app/../../etc/passwd", app), "");
}

TEST(HelpPaths, TopicsAreFoundWhateverTheirCase)
{
    // Matching without regard to case depends on what is on disk, so this test needs a real page.
    QTemporaryDir app;
    const QString folder = app.path() + u'/';
    const QString page = folder + "help/EN_US_Tovra_QORV_EMBED/Embedded_Topics/Kelm_CONV/Peripherals.HTM";
    ASSERT_TRUE(QDir().mkpath(QFileInfo(page).path()));
    test::WriteBytes(page, "<p>Peripherals</p>");
    const QString embedded = "its:" + folder + "EN_US_Tovra_QORV_EMBED.chm::\\Embedded_Topics\\";
    // The result carries the spelling found on disk, not that of the address. Here the file name
    // differs in case; in the next check the folder and the extension do.
    EXPECT_EQ(HelpPaths::EmbeddedTopicFile(embedded + "Kelm_CONV\\PERIPHERALS.HTM", folder), page);
    EXPECT_EQ(HelpPaths::EmbeddedTopicFile(embedded + "kelm_conv\\Peripherals.htm", folder), page);
    // No page in any case: the address's own path, which names no file.
    EXPECT_EQ(HelpPaths::EmbeddedTopicFile(embedded + "Kelm_CONV\\Dialer.HTM", folder),
              folder + "help/EN_US_Tovra_QORV_EMBED/Embedded_Topics/Kelm_CONV/Dialer.HTM");
}

TEST(HelpPaths, FullHelpStaysInsideItsFolder)
{
    const QString app = "/app/";
    // The language prefix goes in front of the book's folder name; an empty prefix leaves plain
    // Tovra_QORV.
    EXPECT_EQ(HelpPaths::FullHelpIndex(app, "FR_CA_"), "/app/help/FR_CA_Tovra_QORV/index.html");
    EXPECT_EQ(HelpPaths::FullHelpTopic(app, "", "Help_topics/x.htm"), "/app/help/Tovra_QORV/Help_topics/x.htm");
    // A ".." that stays inside the book is folded away, so sub\.. vanishes from the path.
    EXPECT_EQ(HelpPaths::FullHelpTopic(app, "", "Help_topics\\sub\\..\\x.htm"), "/app/help/Tovra_QORV/Help_topics/x.htm");
    // One step down and two up ends above the book's folder, so the answer is empty, as it is for
    // an absolute path and for no topic.
    EXPECT_EQ(HelpPaths::FullHelpTopic(app, "", "Help_topics/../../x"), "");
    EXPECT_EQ(HelpPaths::FullHelpTopic(app, "", "/etc/passwd"), "");
    EXPECT_EQ(HelpPaths::FullHelpTopic(app, "", ""), "");
}

TEST(HelpPaths, ContextsFromTheTable)
{
    EXPECT_EQ(HelpPaths::ContextFile("/app/", "", 1), "/app/help/Tovra_QORV/Help_topics/Zone_Editor.htm");
    EXPECT_EQ(HelpPaths::ContextFile("/app/", "", 3), "/app/help/Tovra_QORV/Help_topics/User_Key_Editor.htm");
    // The addressable panel's Communication tab.
    EXPECT_EQ(HelpPaths::ContextFile("/app/", "", 4), "/app/help/Tovra_QORV/Help_topics/Communication.htm");
    // A context number with no topic of its own opens the index page instead of failing.
    EXPECT_EQ(HelpPaths::ContextFile("/app/", "", 99), "/app/help/Tovra_QORV/index.html");
}

TEST(NumberRule, OkClampsOrAccepts)
{
    // A number out of range is not accepted, yet the text is replaced by the nearest limit: 200
    // becomes 127 and 0 becomes 1. Both limits themselves are accepted.
    const struct { const char *text; bool accept; const char *after; } cases[] = {
        {"200", false, "127"}, {"0", false, "1"}, {"127", true, "127"}, {"1", true, "1"}, {"64", true, "64"},
    };
    for (const auto &c : cases) {
        const TNumberCheck check = CheckNumber(c.text, 1, 127);
        EXPECT_EQ(check.Accept, c.accept) << c.text;
        EXPECT_EQ(check.Text, c.after) << c.text;
    }
    // Empty text has no nearest limit, so it raises the conversion error rather than being
    // clamped.
    EXPECT_EQ(FailureOf([&] { CheckNumber("", 1, 127); }), "\"\" is not a valid integer value");
}

TEST(NumberRule, OnlyDigitsBackspaceAndEnter)
{
    // Backspace and Enter count as characters here, so the filter has to let them through by name.
    for (QChar c : QStringLiteral("0123456789\b\r"))
        EXPECT_TRUE(NumberCharAccepted(c)) << int(c.unicode());
    // The minus sign and the point are refused too, which leaves only whole numbers without a sign
    // to type.
    for (QChar c : QStringLiteral("aZ -+.\t"))
        EXPECT_FALSE(NumberCharAccepted(c)) << int(c.unicode());
}

TEST(PanelPictures, TarnHasEnglishForSpanishAndPortuguese)
{
    EXPECT_EQ(PanelPicture(TPanelFront::Tarn, 1), ":/data/pictures/TarnFrench.png");
    EXPECT_EQ(PanelPicture(TPanelFront::Tarn, 2), ":/data/pictures/TarnEnglish.png");
    EXPECT_EQ(PanelPicture(TPanelFront::Tarn, 3), ":/data/pictures/TarnEnglish.png");
    EXPECT_EQ(PanelPicture(TPanelFront::Ruvo, 3), ":/data/pictures/RuvoPortuguese.png");
    EXPECT_EQ(PanelPicture(TPanelFront::Lorn, 2), ":/data/pictures/LornSpanish.png");
    // A language number outside 0 to 3 falls back to English.
    EXPECT_EQ(PanelPicture(TPanelFront::Lorn, 9), ":/data/pictures/LornEnglish.png");
    // Twelve lookups, three fronts by four languages. A path starting with ":/" lies in Qt's
    // resources, so the pictures must be built into the test program as well.
    for (TPanelFront front : {TPanelFront::Tarn, TPanelFront::Ruvo, TPanelFront::Lorn})
        for (int language = 0; language < 4; ++language)
            EXPECT_TRUE(QFile::exists(PanelPicture(front, language))) << PanelPicture(front, language).toStdString();
}
