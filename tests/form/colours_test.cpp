#include "form/colours.h"

#include <gtest/gtest.h>

#include <optional>

TEST(ContrastRatio, KnownPairs)
{
    EXPECT_DOUBLE_EQ(contrastRatio(black, white), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio(white, black), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio(white, white), 1.0);
    // #777777 on white is the classic just-failing grey (4.48:1).
    EXPECT_LT(contrastRatio({0x77, 0x77, 0x77}, white), minimumContrast);
    EXPECT_GE(contrastRatio({0x76, 0x76, 0x76}, white), minimumContrast);
}

struct ColourCase {
    const char *name;
    std::optional<Rgb> captionText;
    Rgb systemText;
    FormColours expected;
};

void PrintTo(const ColourCase &c, std::ostream *os) { *os << c.name; }

class FormColoursTest : public testing::TestWithParam<ColourCase> {};

TEST_P(FormColoursTest, PicksReadableColours)
{
    const ColourCase &c = GetParam();
    const FormColours colours = formColours(c.captionText, c.systemText);
    EXPECT_EQ(colours.window, c.expected.window);
    EXPECT_EQ(colours.labelText, c.expected.labelText);
    EXPECT_GE(contrastRatio(colours.window, colours.labelText), minimumContrast);
}

constexpr Rgb lightGrey{0xdd, 0xdd, 0xdd};
constexpr Rgb navy{0x00, 0x00, 0x80};
constexpr Rgb darkCaption{0x20, 0x20, 0x20};

INSTANTIATE_TEST_SUITE_P(
    Table, FormColoursTest,
    testing::Values(
        ColourCase{"NoCaptionColourLightScheme", std::nullopt, black, {white, black}},
        ColourCase{"NoCaptionColourKeepsDarkBlueText", std::nullopt, navy, {white, navy}},
        ColourCase{"NoCaptionColourDarkScheme", std::nullopt, lightGrey, {white, black}},
        ColourCase{"CaptionColourKept", Rgb{0xff, 0xff, 0xe0}, black, {{0xff, 0xff, 0xe0}, black}},
        // A dark caption colour with light text reads well: both stay.
        ColourCase{"DarkCaptionLightText", darkCaption, lightGrey, {darkCaption, lightGrey}},
        // Wine's black caption text under a black system text.
        ColourCase{"BlackCaptionBlackText", black, black, {white, black}}),
    [](const auto &info) { return std::string(info.param.name); });
