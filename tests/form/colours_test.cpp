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
    std::optional<DesktopScheme> scheme = std::nullopt;
};

void PrintTo(const ColourCase &c, std::ostream *os) { *os << c.name; }

class FormColoursTest : public testing::TestWithParam<ColourCase> {};

TEST_P(FormColoursTest, PicksReadableColours)
{
    const ColourCase &c = GetParam();
    const FormColours colours = formColours(c.captionText, c.systemText, c.scheme);
    EXPECT_EQ(colours.window, c.expected.window);
    EXPECT_EQ(colours.labelText, c.expected.labelText);
    EXPECT_EQ(colours.picture, c.expected.picture);
    EXPECT_GE(contrastRatio(colours.window, colours.labelText), minimumContrast);
}

constexpr Rgb lightGrey{0xdd, 0xdd, 0xdd};
constexpr Rgb navy{0x00, 0x00, 0x80};
constexpr Rgb darkCaption{0x20, 0x20, 0x20};
constexpr Rgb fusionWindow{0xef, 0xef, 0xef};
constexpr Rgb dialogFace{0xf0, 0xf0, 0xf0};
constexpr Rgb darkWindow{0x35, 0x35, 0x35};
constexpr Rgb hcYellow{0xff, 0xff, 0x00};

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
        ColourCase{"BlackCaptionBlackText", black, black, {white, black}},
        // Ordinary schemes with the window colour known: the picture stays.
        ColourCase{"FusionLight", std::nullopt, black, {white, black}, DesktopScheme{fusionWindow}},
        ColourCase{"WindowsDialogColours", black, black, {white, black}, DesktopScheme{dialogFace}},
        ColourCase{"DarkScheme", std::nullopt, white, {white, black}, DesktopScheme{darkWindow}},
        // High contrast, recognised by its colours or said by the desktop:
        // the desktop's own colours throughout, no picture.
        ColourCase{"HighContrastBlack", std::nullopt, white, {black, white, false}, DesktopScheme{black}},
        ColourCase{"HighContrastWhite", black, black, {white, black, false}, DesktopScheme{white}},
        ColourCase{"HighContrastBlackOnWindows", black, white, {black, white, false}, DesktopScheme{black, true}},
        ColourCase{"HighContrastSaidWithYellowText", black, hcYellow, {black, hcYellow, false}, DesktopScheme{black, true}},
        // A scheme that says so but is not black and white is still honoured.
        ColourCase{"HighContrastSaidOnDarkBlue", black, white, {navy, white, false}, DesktopScheme{navy, true}}),
    [](const auto &info) { return std::string(info.param.name); });

struct ResultCase {
    const char *name;
    Rgb greyText;
    Rgb field;
    Rgb expected;
};

void PrintTo(const ResultCase &c, std::ostream *os) { *os << c.name; }

class ResultTextColourTest : public testing::TestWithParam<ResultCase> {};

TEST_P(ResultTextColourTest, ReadableAndNearestToTheSystemGrey)
{
    const ResultCase &c = GetParam();
    const Rgb colour = resultTextColour(c.greyText, c.field);
    EXPECT_EQ(colour, c.expected);
    EXPECT_GE(contrastRatio(colour, c.field), minimumContrast);
    if (colour != c.greyText) {
        // One shade nearer the field would no longer be readable.
        const int away = colour.red < c.field.red ? 1 : -1;
        const int nearer = colour.red + away;
        EXPECT_LT(contrastRatio({nearer, nearer, nearer}, c.field), minimumContrast);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ResultTextColourTest,
    testing::Values(
        // Windows' classic grey text on a white field reads at 5.3:1.
        ResultCase{"ReadableSystemGreyKept", {0x6d, 0x6d, 0x6d}, white, {0x6d, 0x6d, 0x6d}},
        // A tinted grey text that reads well is not turned grey.
        ResultCase{"ReadableTintKept", {0x20, 0x40, 0x80}, white, {0x20, 0x40, 0x80}},
        // Qt's Fusion palette: #BEBEBE on #EFEFEF (1.6:1) turns darker.
        ResultCase{"LightFieldDarker", {0xbe, 0xbe, 0xbe}, {0xef, 0xef, 0xef}, {0x6c, 0x6c, 0x6c}},
        // Wine's grey text on its button face (2.2:1).
        ResultCase{"WineButtonFace", {0xa0, 0xa0, 0xa0}, {0xf0, 0xf0, 0xf0}, {0x6d, 0x6d, 0x6d}},
        // A dark scheme: #808080 on #3D3D3D (2.75:1) turns lighter.
        ResultCase{"DarkFieldLighter", {0x80, 0x80, 0x80}, {0x3d, 0x3d, 0x3d}, {0xa7, 0xa7, 0xa7}},
        // Grey text lighter than a light field, or darker than a dark one,
        // still ends on the readable side.
        ResultCase{"TextLighterThanLightField", white, {0xee, 0xee, 0xee}, {0x6c, 0x6c, 0x6c}},
        ResultCase{"TextDarkerThanDarkField", black, {0x30, 0x30, 0x30}, {0x97, 0x97, 0x97}},
        // Middle grey: only near-black reaches the mark.
        ResultCase{"MiddleGreyField", {0x70, 0x70, 0x70}, {0x77, 0x77, 0x77}, {0x06, 0x06, 0x06}}),
    [](const auto &info) { return std::string(info.param.name); });
