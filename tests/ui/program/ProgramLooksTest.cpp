// What the assembled program shows: the pictures of the panel fronts, the layout of its panes at the
// default and at a large size, and the help pages.
#include <gtest/gtest.h>

#include <QLabel>

#include <optional>

#include "../windows/MainWindowHarness.h"
#include "ScopedLanguage.h"
#include "ui/program/ProgramAssembly.h"
#include "ui/windows/MainWindowProject.h"
#include "ui/windows/replicas/ReplicaRegistry.h"

namespace qorv {
namespace {

QImage LooksLabelImage(test::TMainWindowHarness &Harness, const char *Name)
{
    auto *label = Harness.Window().ProjectView().Replicas().Find<QLabel>(QLatin1String(Name));
    EXPECT_TRUE(label) << Name;
    return label ? label->pixmap().toImage().convertToFormat(QImage::Format_ARGB32) : QImage();
}

TEST(ProgramLooks, TheFrontsShowThePicturesOfTheLanguage)
{
    const struct {
        quint32 Locale; // 1033 English
        const char *Control, *Picture;
    } cases[] = {
        {1033, "ImgOrvelPanel", "RuvoEnglish"},   {1033, "imgTarnPanel", "TarnEnglish"},
        {1033, "imgPaskBackground", "LornEnglish"}, {1033, "ImgHobePanel", "TarnEnglish"},
        {1036, "ImgOrvelPanel", "RuvoFrench"},    {1036, "imgTarnPanel", "TarnFrench"},
        {1036, "ImgHobePanel", "TarnFrench"},     {3082, "imgTarnPanel", "TarnEnglish"},
        {3082, "imgPaskBackground", "LornSpanish"}, {1046, "ImgOrvelPanel", "RuvoPortuguese"},
    };
    for (const auto &c : cases) {
        std::optional<test::TScopedLanguage> language;
        test::THarnessSetup setup;
        setup.Prepare = [&](const QString &) {
            if (c.Locale != 1033)
                language.emplace(c.Locale, test::TScopedLanguage::TTexts{});
        };
        test::TMainWindowHarness harness(setup);
        ASSERT_TRUE(harness.Active);
        const TProgramAssembly assembly(harness.Window());
        const QImage expected = QImage(QStringLiteral(":/data/pictures/%1.png").arg(QLatin1String(c.Picture)))
                                    .convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(expected.isNull()) << c.Picture;
        EXPECT_EQ(LooksLabelImage(harness, c.Control), expected) << c.Control << " " << c.Locale;
    }
}

TEST(ProgramLooks, AccountAndNacPicturesAreDrawn)
{
    test::TMainWindowHarness harness;
    ASSERT_TRUE(harness.Active);
    const TProgramAssembly assembly(harness.Window());
    for (const char *name : {"imgKelmAAccount1", "imgBromCAccount2", "imgTovraCMSAccount1", "imgTovraCMSAccount2",
                             "imgTovraNAC1", "imgTovraNAC4"})
        EXPECT_FALSE(LooksLabelImage(harness, name).isNull()) << name;
    // One account picture for every conventional model, one NAC picture for the four NACs.
    EXPECT_EQ(LooksLabelImage(harness, "imgKelmAAccount1"), LooksLabelImage(harness, "imgBromCAccount1"));
    EXPECT_EQ(LooksLabelImage(harness, "imgTovraNAC1"), LooksLabelImage(harness, "imgTovraNAC3"));
}

} // namespace
} // namespace qorv
