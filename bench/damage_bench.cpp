#include "calculation/damage.h"

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <string_view>

namespace {

constexpr DamageInputs tableRow{5.5, 2, 3, 0.06, 2, 1.25};

void BM_computeDamageRange(benchmark::State &state)
{
    DamageInputs inputs = tableRow;
    for (auto _ : state) {
        benchmark::DoNotOptimize(inputs);
        benchmark::DoNotOptimize(computeDamageRange(inputs));
    }
}
BENCHMARK(BM_computeDamageRange);

// The least any implementation must do: the same arithmetic, five shortest
// conversions to text and five back, with no rounding, checks or strings.
double roundTrip(double value)
{
    std::array<char, 32> buffer;
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
    double back = 0;
    std::from_chars(buffer.data(), end, back);
    return back;
}

void BM_floor(benchmark::State &state)
{
    DamageInputs in = tableRow;
    for (auto _ : state) {
        benchmark::DoNotOptimize(in);
        const double minRaw = roundTrip(in.baseDamage + in.diceCount);
        const double maxRaw = roundTrip(minRaw + (in.diceFaces - 1));
        const double reduction = roundTrip((in.armor * in.armorFactor) / (1 + in.armorFactor * in.armor));
        const double keep = 1 - reduction;
        const double minFinal = roundTrip(minRaw * keep * in.typePercent);
        const double maxFinal = roundTrip(maxRaw * keep * in.typePercent);
        benchmark::DoNotOptimize(minFinal);
        benchmark::DoNotOptimize(maxFinal);
    }
}
BENCHMARK(BM_floor);

}  // namespace
