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

// The colours the window and its labels are painted in.
struct FormColours {
    Rgb window;
    Rgb labelText;
};

// The window takes the active title bar's text colour where the platform
// keeps one, white elsewhere; the labels keep the system's text colour. Where
// that text would not stand out from the window (a dark scheme whose light
// text meets a white window), both fall back to the form's design colours,
// black on white, rather than leave the labels unreadable.
FormColours formColours(std::optional<Rgb> captionText, Rgb systemText);

// The colour of the disabled result field's text. It keeps the system's grey
// text, the form's disabled look, while that stays readable on the field's
// background as drawn; otherwise the nearest grey that is: darker on a light
// field, lighter on a dark one. The result is the one thing the window
// produces, so it must be read in any scheme.
Rgb resultTextColour(Rgb greyText, Rgb fieldBackground);
