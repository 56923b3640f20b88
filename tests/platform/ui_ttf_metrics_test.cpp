// Text measured with the TrueType fonts installed from Debian's font packages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "platform/ui/Fonts.h"
#include "platform/ui/StubFontMetrics.h"
#include "platform/ui/Text.h"
#include "platform/ui/TtfFontMetrics.h"
#include "tests/support/EngineFixture.h"

namespace {

// Swaps the process-wide metrics around each test. Measure takes no metrics argument, so its
// layouts use whatever SetMetrics installed last.
class UiTtfMetrics : public testsupport::EngineFixture {
protected:
    // SetMetrics hands back the metrics it replaces. They are kept for TearDown, or tests that run
    // later in this process would measure with the TrueType fonts.
    void SetUp() override { previous_ = ui::Fonts::SetMetrics(ttf_); }
    void TearDown() override { ui::Fonts::SetMetrics(previous_); }

    // The box is far wider than the short texts measured here and overflow is allowed, so
    // preferredWidth is that of one unwrapped line. The size of 32 is the factor in the expected
    // values.
    static ui::TextLayout Measure(const std::string& text, const std::string& font = ui::kDefaultFontName) {
        ui::Text label;
        label.text = text;
        ui::TextGenerationSettings settings;
        settings.fontName = font;
        settings.fontSize = 32;
        settings.horizontalOverflow = ui::HorizontalWrapMode::Overflow;
        return label.LayoutIn({2000, 200}, settings);
    }

    std::shared_ptr<ui::TtfFontMetrics> ttf_ = std::make_shared<ui::TtfFontMetrics>();

private:
    std::shared_ptr<ui::FontMetrics> previous_;
};

TEST_F(UiTtfMetrics, ResolvesLogicalNamesToDebianFontFiles) {
    EXPECT_EQ(ttf_->FindFontFile("DejaVuSans", ui::FontStyle::Normal).filename(), "DejaVuSans.ttf");
    EXPECT_EQ(ttf_->FindFontFile("DejaVuSans", ui::FontStyle::Bold).filename(), "DejaVuSans-Bold.ttf");
    EXPECT_EQ(ttf_->FindFontFile("NotoNaskhArabic", ui::FontStyle::Normal).filename(), "NotoNaskhArabic-Regular.ttf");
    // An unknown name gives an empty path, which is how a caller tells that the font is missing.
    EXPECT_TRUE(ttf_->FindFontFile("NoSuchFace", ui::FontStyle::Normal).empty());
}

TEST_F(UiTtfMetrics, WiderGlyphsGiveAWiderPreferredWidth) {
    const float narrow = Measure("iiii").preferredWidth;
    const float wide = Measure("WWWW").preferredWidth;
    EXPECT_GT(narrow, 0);
    EXPECT_GT(wide, narrow * 2);
    // Not the fixed-width stub: that would give both 4 × 0.6 × 32.
    EXPECT_NE(narrow, 4 * ui::StubFontMetrics::kAdvancePerSize * 32);
    EXPECT_FALSE(log.Contains("Fonts:"));
}

TEST_F(UiTtfMetrics, BestFitShrinksALongText) {
    ui::Text label;
    ui::TextGenerationSettings settings;
    settings.resizeTextForBestFit = true;
    settings.resizeTextMinSize = 10;
    settings.resizeTextMaxSize = 60;
    label.text = "Quiz";
    // Both layouts share the box and the size range, so a difference in the chosen size comes from
    // the text alone.
    const ui::TextLayout shortText = label.LayoutIn({400, 120}, settings);
    label.text = "Which river flows through the most countries on its way to the sea?";
    const ui::TextLayout longText = label.LayoutIn({400, 120}, settings);

    EXPECT_EQ(shortText.fontSizeUsedForBestFit, 60);
    EXPECT_LT(longText.fontSizeUsedForBestFit, 60);
    // Strictly above the minimum, so the search stopped at a size that fits and not at its lower
    // limit.
    EXPECT_GT(longText.fontSizeUsedForBestFit, 10);
    EXPECT_LE(longText.preferredHeight, 120);
    EXPECT_GT(longText.lines.size(), 1u);
}

TEST_F(UiTtfMetrics, MissingFontLogsOnceAndMeasuresWithTheStub) {
    const ui::TextLayout first = Measure("ab", "NoSuchFace");
    const ui::TextLayout second = Measure("cd", "NoSuchFace");
    EXPECT_EQ(log.Count("no font file for NoSuchFace"), 1);
    // Two characters at the stub's fixed advance: 2 × 0.6 × 32 = 38.4.
    EXPECT_FLOAT_EQ(first.preferredWidth, 2 * ui::StubFontMetrics::kAdvancePerSize * 32);
    EXPECT_FLOAT_EQ(second.lines[0].height, ui::StubFontMetrics::kLineHeightPerSize * 32);
}

TEST_F(UiTtfMetrics, FontFolderFromTheEnvironmentIsSearchedFirst) {
    // The process ID keeps test runs at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("ui_fonts_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", folder / "HouseFace.ttf",
                               std::filesystem::copy_options::overwrite_existing);
    ::setenv("QUIZ_FONT_DIR", folder.c_str(), 1);
    // The folders are returned as a list here, so the variable can be cleared before the ASSERT,
    // which would leave the test early on failure.
    const auto folders = ui::TtfFontMetrics::DefaultFontFolders();
    ::unsetenv("QUIZ_FONT_DIR");

    ASSERT_FALSE(folders.empty());
    EXPECT_EQ(folders.front(), folder);
    ui::TtfFontMetrics metrics(folders);
    const ui::Font house{"HouseFace", ui::FontStyle::Normal, 32};
    const ui::Font dejaVu{"DejaVuSans", ui::FontStyle::Normal, 32};
    // HouseFace is a copy of DejaVuSans under a name found in the new folder alone. Equal advances
    // show that the copy was loaded, and that the standard folders are still searched after it.
    EXPECT_EQ(metrics.Advance(house, 'W'), metrics.Advance(dejaVu, 'W'));
    EXPECT_FALSE(log.Contains("Fonts:"));
    std::filesystem::remove_all(folder);
}

}  // namespace
