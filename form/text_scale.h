#pragma once

#include <algorithm>
#include <cmath>

// The form is laid out for a 9-point interface font (12 pixels at 96 DPI),
// the desktop's default. A player who asks the desktop for bigger text gets
// the whole window grown by the same ratio, as a dialog template grows with
// its font: every place and size, the window's size and the form's own label
// font, so nothing is cut. Smaller text keeps the form as designed.
inline constexpr double designFontPoints = 9;

// How much the form grows for the desktop's interface font, in points.
inline double textScale(double fontPoints)
{
    return std::isfinite(fontPoints) ? std::max(1.0, fontPoints / designFontPoints) : 1.0;
}

// A rectangle of the form at a scale. Edges are scaled, not sizes, so that
// controls that meet in the design still meet.
struct ScaledRect {
    int left, top, width, height;
};

inline int scaledCoordinate(int coordinate, double scale)
{
    return static_cast<int>(std::lround(coordinate * scale));
}

inline ScaledRect scaledRect(int left, int top, int width, int height, double scale)
{
    const int x = scaledCoordinate(left, scale);
    const int y = scaledCoordinate(top, scale);
    return {x, y, scaledCoordinate(left + width, scale) - x, scaledCoordinate(top + height, scale) - y};
}
