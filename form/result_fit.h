#pragma once

#include <algorithm>

// How the result line is drawn in its field. A line wider than the field
// (four-digit damage already is) would lose its end, and a cut line reads as
// another number. So the text is set smaller, a pixel at a time, until the
// whole line fits, down to a size that stays readable; only past that is it
// cut, at that size, and the cut marked with an ellipsis.
struct ResultFit {
    int size = 0;  // text size in pixels
    bool cut = false;

    friend bool operator==(const ResultFit &, const ResultFit &) = default;
};

// The smallest text size the result is drawn at, in pixels at 96 DPI.
inline constexpr int resultFloorSize = 9;

// `widthAt(size)` is the line's width at a text size; `room` the width the
// field has for text; `size` its own text size; `floor` the smallest size,
// scaled as the field is. A field whose own size is below the floor keeps it.
template <typename WidthAt>
ResultFit fitResultLine(WidthAt widthAt, double room, int size, int floor)
{
    floor = std::min(floor, size);
    for (int s = size; s >= floor; --s) {
        if (widthAt(s) <= room)
            return {s, false};
    }
    return {floor, true};
}
