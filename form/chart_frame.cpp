#include "form/chart_frame.h"

#include "calculation/number_text.h"
#include "form/explanation_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// digits × 10^exponent as the explanation writes a number.
std::string decimalText(std::uint64_t digits, int exponent, bool negative)
{
    if (digits == 0)
        return "0";
    while (digits % 10 == 0) {
        digits /= 10;
        ++exponent;
    }
    return formatDecimal(std::to_string(digits), exponent, negative);
}

// 10^k, by steps of ten (no C library pow in the page's module).
double powerOf10(int k)
{
    double p = 1;
    for (int i = 0; i < k; ++i)
        p *= 10;
    for (int i = 0; i > k; --i)
        p /= 10;
    return p;
}

}  // namespace

std::vector<std::pair<double, std::string>> axisTicks(double low, double high, int most)
{
    most = std::max(most, 2);
    const double span = high - low;
    if (!(span > 0) || !std::isfinite(span))
        return {};
    // The smallest power of ten whose steps put no more than `most` ticks
    // in the range, then the finest of 1, 2 and 5 times the one below it.
    int k = 0;
    while (powerOf10(k) > span / (most - 1) && k > -330)
        --k;
    while (powerOf10(k) < span / (most - 1) && k < 310)
        ++k;
    --k;
    for (;; ++k) {
        for (const std::uint64_t m : {1, 2, 5}) {
            const double step = static_cast<double>(m) * powerOf10(k);
            const double first = std::ceil(low / step - 1e-9), last = std::floor(high / step + 1e-9);
            if (last - first + 1 > most)
                continue;
            std::vector<std::pair<double, std::string>> ticks;
            for (double n = first; n <= last; ++n) {
                const auto whole = static_cast<std::int64_t>(n);
                ticks.emplace_back(n * step, decimalText(static_cast<std::uint64_t>(std::llabs(whole)) * m, k, whole < 0));
            }
            return ticks;
        }
    }
}

ChartFrame chartFrame(const std::vector<ChartPoint> &points, double current, std::string_view currentLabel,
                      const ChartMetrics &metrics)
{
    namespace words = explanation_words;
    ChartFrame f;
    const double u = metrics.unit, line = metrics.lineHeight;
    const auto width = [&](std::string_view text) { return metrics.textWidth(text); };
    f.axisWidth = u;
    f.lineWidth = 2 * u;
    f.dash = 6 * u;
    f.gap = 3 * u;
    f.xTitle = words::tableColumns[0];
    f.yTitle = words::tableColumns[2];
    if (points.empty())
        return f;
    const ChartBox box = chartBox(points);

    // Rows of text: the title row on top, the x labels and the x title
    // under the plot.
    f.top = 1.5 * line;
    f.bottom = metrics.height - 2 * line - 6 * u;
    const double tall = std::max(f.bottom - f.top, line);
    // As many y ticks as have a line and a half between them.
    const auto ys = axisTicks(box.bottom, box.top, std::clamp(static_cast<int>(tall / (1.5 * line)) + 1, 2, 6));
    double labels = 0;
    for (const auto &[value, label] : ys)
        labels = std::max(labels, width(label));
    f.left = labels + 6 * u;

    // As many x ticks as leave room between their labels.
    std::vector<std::pair<double, std::string>> xs;
    for (int most = 6; most >= 2; --most) {
        xs = axisTicks(box.left, box.right, most);
        f.right = metrics.width - std::max(8 * u, width(xs.back().second) / 2);
        if (xs.size() < 2)
            break;
        const double spacing = (xs[1].first - xs[0].first) / (box.right - box.left) * (f.right - f.left);
        double widest = 0;
        for (const auto &[value, label] : xs)
            widest = std::max(widest, width(label));
        if (spacing >= widest + 8 * u)
            break;
    }
    const auto x = [&](double v) { return f.left + (v - box.left) / (box.right - box.left) * (f.right - f.left); };
    const auto y = [&](double v) { return f.bottom - (v - box.bottom) / (box.top - box.bottom) * (f.bottom - f.top); };
    if (box.bottom < 0 && box.top > 0)
        f.zero = y(0);
    for (const auto &[value, label] : xs)
        f.xTicks.push_back({x(value), label});
    for (const auto &[value, label] : ys)
        f.yTicks.push_back({y(value), label});

    // Each line as runs between gaps, cut where it leaves the box and
    // taken up again where it comes back.
    for (auto *line : {&f.highest, &f.lowest}) {
        const auto value = [&](const ChartPoint &p) { return line == &f.highest ? p.highest : p.lowest; };
        std::vector<ChartPixel> run;
        const auto end = [&] {
            if (!run.empty())
                line->push_back(std::move(run));
            run.clear();
        };
        const auto at = [&](const ChartPoint &a, const ChartPoint &b, double t) {
            return ChartPixel{x(a.armor + t * (b.armor - a.armor)), y(value(a) + t * (value(b) - value(a)))};
        };
        const ChartPoint *previous = nullptr;
        for (const ChartPoint &p : points) {
            if (p.gap) {
                end();
                previous = nullptr;
                continue;
            }
            const bool inside = value(p) >= box.bottom && value(p) <= box.top;
            // A step that leaves or enters the box is drawn to its edge; one
            // from outside to outside is not drawn at all: it is the jump
            // across an armor that divides by zero.
            if (previous && inside == run.empty()) {
                // The part of the step inside the box (one end is inside, so
                // the value changes along it).
                const double from = value(*previous), change = value(p) - from;
                const double tBottom = (box.bottom - from) / change, tTop = (box.top - from) / change;
                const double t0 = std::max(0.0, std::min(tBottom, tTop));
                const double t1 = std::min(1.0, std::max(tBottom, tTop));
                if (t0 < t1) {
                    if (run.empty())
                        run.push_back(at(*previous, p, t0));
                    if (!inside)
                        run.push_back(at(*previous, p, t1));
                }
            }
            if (inside)
                run.push_back({x(p.armor), y(value(p))});
            else
                end();
            previous = &p;
        }
        end();
    }

    f.marker = x(current);
    f.markerLabel = currentLabel;
    // On the title row beside the mark, clear of the y title and inside the
    // chart.
    const double labelWidth = width(f.markerLabel);
    f.markerLabelLeft = std::max(std::min(f.marker + 4 * u, metrics.width - labelWidth), width(f.yTitle) + 8 * u);
    f.xLabelsTop = f.bottom + 4 * u;
    f.xTitleTop = f.xLabelsTop + line;
    return f;
}
