#pragma once

// The chart of damage against armor as every front end draws it, decided
// here once: the plot box in the caller's own pixels, the ticks of both axes
// with their labels, the two lines as runs of points between gaps, the
// current armor's mark with its label, and the widths of the strokes. A
// front end measures its text, asks, and draws what it is told.

#include "calculation/explanation.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ChartPixel {
    double x = 0, y = 0;
};

struct ChartTick {
    double at = 0;      // pixels along its axis
    std::string label;  // the value, written as the explanation writes numbers
};

// What the caller's text and pixels are like.
struct ChartMetrics {
    double width = 0, height = 0;  // the chart's whole area
    double lineHeight = 0;         // one line of its text
    double unit = 1;               // one pixel of the design (96 DPI) in the caller's pixels
    std::function<double(std::string_view)> textWidth;  // a UTF-8 text's advance
};

struct ChartFrame {
    double left = 0, top = 0, right = 0, bottom = 0;  // the plot box
    std::vector<ChartTick> xTicks, yTicks;
    // Each line as runs of points; a failed armor breaks its line.
    std::vector<std::vector<ChartPixel>> highest, lowest;
    double axisWidth = 1;  // the axes, the tick marks and the current armor's mark
    double lineWidth = 2;  // both lines; the lowest is dashed
    double dash = 6, gap = 3;
    // Where damage is 0, where that lies inside the plot (not at its foot,
    // where the x axis is): a line across marks it.
    std::optional<double> zero;
    double marker = 0;  // the current armor
    std::string markerLabel;
    double markerLabelLeft = 0;  // where its label starts, on the title row
    // Texts are placed by their line's top: the y title and the mark's label
    // on the top row (at 0), the x ticks' labels centred on their ticks and
    // the x title centred under the plot on the two rows below it; the y
    // ticks' labels end 6 design pixels left of the axis, centred on their
    // ticks.
    std::string xTitle, yTitle;
    double xLabelsTop = 0, xTitleTop = 0;
};

// The values of "nice" ticks (1, 2 or 5 times a power of ten apart) from
// `low` to `high`, at most `most` of them, each with its exact label.
std::vector<std::pair<double, std::string>> axisTicks(double low, double high, int most);

// The chart of `points` (as the explanation computes them) with the armor
// `current` marked and labelled `currentLabel`, in the caller's `metrics`.
ChartFrame chartFrame(const std::vector<ChartPoint> &points, double current, std::string_view currentLabel,
                      const ChartMetrics &metrics);
