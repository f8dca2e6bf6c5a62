// One calculation beside the least any implementation must do, each over
// both ways of converting numbers: the program's own (fast_float reads,
// Dragonbox writes) and the C++ library's from_chars and to_chars.
#include "calculation/damage_impl.h"
#include "tests/calculation/library_conversions.h"

#include <benchmark/benchmark.h>
#include <dragonbox/dragonbox_to_chars.h>
#include <fast_float/fast_float.h>

#include <array>
#include <charconv>
#include <string_view>

namespace {

constexpr DamageInputs tableRow{5.5, 2, 3, 0.06, 2, 1.25};

// The values the table row stores, each once.
constexpr std::array<double, 5> storedValues{7.5, 9.5, 0.10714285714285714, 8.371875, 10.604375};
constexpr std::array<std::string_view, 5> storedTexts{"7.500", "9.500", "0.107", "8.372", "10.604"};

template <typename Conversions>
void BM_computeDamageRange(benchmark::State &state)
{
    DamageInputs inputs = tableRow;
    for (auto _ : state) {
        benchmark::DoNotOptimize(inputs);
        benchmark::DoNotOptimize(computeDamageRange<Conversions>(inputs));
    }
}
BENCHMARK(BM_computeDamageRange<DecimalConversions>)->Name("calculation/fast_float+Dragonbox");
BENCHMARK(BM_computeDamageRange<LibraryConversions>)->Name("calculation/std");

// The least any implementation must do: the same arithmetic, five shortest
// conversions to text and five back, with no rounding, checks or strings,
// through each side's own fastest text conversions.
struct LibraryRoundTrip {
    static double through(double value)
    {
        std::array<char, 32> buffer;
        const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
        double back = 0;
        std::from_chars(buffer.data(), end, back);
        return back;
    }
};

struct ProgramRoundTrip {
    static double through(double value)
    {
        std::array<char, jkj::dragonbox::max_output_string_length<jkj::dragonbox::ieee754_binary64> + 1> buffer;
        const char *const end = jkj::dragonbox::to_chars_n(value, buffer.data());
        double back = 0;
        fast_float::from_chars(buffer.data(), end, back);
        return back;
    }
};

template <typename RoundTrip>
void BM_floor(benchmark::State &state)
{
    DamageInputs in = tableRow;
    for (auto _ : state) {
        benchmark::DoNotOptimize(in);
        const double minRaw = RoundTrip::through(in.baseDamage + in.diceCount);
        const double maxRaw = RoundTrip::through(minRaw + (in.diceFaces - 1));
        const double reduction = RoundTrip::through((in.armor * in.armorFactor) / (1 + in.armorFactor * in.armor));
        const double keep = 1 - reduction;
        const double minFinal = RoundTrip::through(minRaw * keep * in.typePercent);
        const double maxFinal = RoundTrip::through(maxRaw * keep * in.typePercent);
        benchmark::DoNotOptimize(minFinal);
        benchmark::DoNotOptimize(maxFinal);
    }
}
BENCHMARK(BM_floor<ProgramRoundTrip>)->Name("floor/fast_float+Dragonbox");
BENCHMARK(BM_floor<LibraryRoundTrip>)->Name("floor/std");

// Each conversion on its own, over the five values one calculation stores.
template <typename Conversions>
void BM_shortest(benchmark::State &state)
{
    std::array<double, 5> values = storedValues;
    for (auto _ : state) {
        benchmark::DoNotOptimize(values);
        for (double value : values)
            benchmark::DoNotOptimize(Conversions::shortest(value));
    }
}
BENCHMARK(BM_shortest<DecimalConversions>)->Name("five shortest/fast_float+Dragonbox");
BENCHMARK(BM_shortest<LibraryConversions>)->Name("five shortest/std");

template <typename Conversions>
void BM_parse(benchmark::State &state)
{
    for (auto _ : state) {
        for (std::string_view text : storedTexts) {
            benchmark::DoNotOptimize(text);
            double value = 0;
            Conversions::parse(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
            benchmark::DoNotOptimize(value);
        }
    }
}
BENCHMARK(BM_parse<DecimalConversions>)->Name("five reads/fast_float+Dragonbox");
BENCHMARK(BM_parse<LibraryConversions>)->Name("five reads/std");

}  // namespace
