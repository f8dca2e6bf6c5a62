#pragma once

#include <optional>

// An sRGB colour, 8 bits a channel, as every platform's colour API gives it.
struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;

    friend bool operator==(const Rgb &, const Rgb &) = default;
};

inline constexpr Rgb white{255, 255, 255};
inline constexpr Rgb black{0, 0, 0};

// The WCAG 2 contrast ratio of two colours, from 1 (the same) to 21 (black
// on white).
double contrastRatio(Rgb a, Rgb b);

// Text that contrasts with its background at least this much stays readable
// (WCAG 2, level AA, body text).
inline constexpr double minimumContrast = 4.5;

// The colours the window and its labels are painted in, and whether the
// picture is drawn behind them.
struct FormColours {
    Rgb window;
    Rgb labelText;
    bool picture = true;
};

// What a front end knows of the desktop's scheme beyond its text colour:
// the window colour, and whether the desktop said that it asks for high
// contrast (Windows does; Qt 6.4 has no such hint).
struct DesktopScheme {
    Rgb window;
    bool highContrastAsked = false;
};

// A high-contrast scheme sets the window and its text black and white (or
// the reverse). No ordinary light or dark scheme sets them that far apart
// (Fusion's light palette is 18:1, Windows' own dialog colours 19:1), so a
// scheme at least this far apart is taken as asking for high contrast.
inline constexpr double highContrastRatio = 20;

// Under high contrast, asked for or recognised as above, the window and
// labels take the desktop's own window and text colours and the picture is
// left out, so that the whole window has one polarity with its fields.
// Otherwise the window takes the active title bar's text colour where the
// platform keeps one, white elsewhere; the labels keep the system's text
// colour. Where that text would not stand out from the window (a dark
// scheme whose light text meets a white window), both fall back to the
// form's design colours, black on white, rather than leave the labels
// unreadable.
FormColours formColours(std::optional<Rgb> captionText, Rgb systemText,
                        std::optional<DesktopScheme> scheme = std::nullopt);

// The colour of the disabled result field's text. It keeps the system's grey
// text, the form's disabled look, while that stays readable on the field's
// background as drawn; otherwise the nearest grey that is: darker on a light
// field, lighter on a dark one. The result is the one thing the window
// produces, so it must be read in any scheme.
Rgb resultTextColour(Rgb greyText, Rgb fieldBackground);
