#include "form/colours.h"

#include <algorithm>

namespace {

// x^2.4 for x in (0, 1], as x² times the fifth root of x², the root by
// Newton's steps from 1. The page downloads this instead of the C library's
// pow and its tables; the result is the same to the last bit or two, far
// below anything a contrast threshold can tell.
double power2point4(double x)
{
    const double square = x * x;
    double root = 1;
    for (int step = 0; step < 64; ++step)
        root -= (root - square / (root * root * root * root)) / 5;
    return square * root;
}

double linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : power2point4((c + 0.055) / 1.055);
}

double relativeLuminance(Rgb c)
{
    return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
}

}  // namespace

double contrastRatio(Rgb a, Rgb b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

FormColours formColours(std::optional<Rgb> captionText, Rgb systemText, std::optional<DesktopScheme> scheme)
{
    if (scheme && (scheme->highContrastAsked || contrastRatio(scheme->window, systemText) >= highContrastRatio))
        return {scheme->window, systemText, false};
    const Rgb window = captionText.value_or(white);
    if (contrastRatio(window, systemText) >= minimumContrast)
        return {window, systemText};
    return {white, black};
}

Rgb resultTextColour(Rgb greyText, Rgb fieldBackground)
{
    if (contrastRatio(greyText, fieldBackground) >= minimumContrast)
        return greyText;
    // Greys readable on a light field are those darker than some shade, on a
    // dark field those lighter; the failing grey lies beyond that shade, so
    // the first readable one met from that side is the nearest.
    const bool lightField = contrastRatio(black, fieldBackground) >= contrastRatio(white, fieldBackground);
    for (int step = 0; step <= 255; ++step) {
        const int level = lightField ? 255 - step : step;
        if (const Rgb grey{level, level, level}; contrastRatio(grey, fieldBackground) >= minimumContrast)
            return grey;
    }
    // Unreachable: black or white reaches 4.5:1 against any colour.
    return lightField ? black : white;
}
