// One full explanation beside the calculations it runs: one per table row
// and chart point, and nothing else. The goal is at most 1.2 times them.
// Then the explanation with what a player plans by.
#include "calculation/damage.h"
#include "calculation/explanation.h"
#include "calculation/planner.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr DamageInputs row{10, 2, 6, 0.06, 5, 1.00};

void BM_explanation(benchmark::State &state)
{
    DamageInputs inputs = row;
    for (auto _ : state) {
        benchmark::DoNotOptimize(inputs);
        benchmark::DoNotOptimize(explainDamage(inputs));
    }
}
BENCHMARK(BM_explanation)->Name("explanation");

// The same calculations, on the armor values the explanation computes at.
void BM_itsCalculations(benchmark::State &state)
{
    const Explanation explained = explainDamage(row);
    std::vector<double> armors;
    for (const ArmorRow &r : explained.table)
        armors.push_back(r.armor);
    for (const ChartPoint &p : explained.chart)
        armors.push_back(p.armor);
    armors.push_back(row.armor);  // the click's own
    state.counters["calculations"] = static_cast<double>(armors.size());
    DamageSteps steps;
    for (auto _ : state) {
        DamageInputs at = row;
        for (double armor : armors) {
            at.armor = armor;
            benchmark::DoNotOptimize(at);
            fillDamageSteps(at, steps);
            benchmark::DoNotOptimize(steps);
        }
    }
}
BENCHMARK(BM_itsCalculations)->Name("its calculations");

// The explanation with what a player plans by: a health, an interval, three
// attackers, both breakpoints and a comparison with another setup. The goal
// is at most 2 times the explanation alone.
void planned(benchmark::State &state, DamageInputs inputs, double health)
{
    const DamageSteps other = computeDamageSteps({12, 2, 6, 0.06, 5, 1.00});
    for (auto _ : state) {
        benchmark::DoNotOptimize(inputs);
        const Explanation explained = explainDamage(inputs);
        benchmark::DoNotOptimize(explained);
        const RateFigures rates = rateFigures(explained.outcome.steps, health, 1.5, 3);
        benchmark::DoNotOptimize(rates);
        benchmark::DoNotOptimize(nextBreakpoint(inputs, health, BreakpointField::BaseDamage));
        benchmark::DoNotOptimize(nextBreakpoint(inputs, health, BreakpointField::Armor));
        benchmark::DoNotOptimize(fixed3Change(explained.outcome.steps.minFinal, other.minFinal));
        benchmark::DoNotOptimize(fixed3Change(explained.outcome.steps.maxFinal, other.maxFinal));
    }
}
BENCHMARK_CAPTURE(planned, "planned", row, 100.0)->Name("explanation, planned");
// The worst case: no breakpoint within reach on either side, 2,000
// calculations.
BENCHMARK_CAPTURE(planned, "no breakpoint", DamageInputs{1e300, 2, 6, 0.06, 5, 1.00}, 1e305)
    ->Name("explanation, planned, no breakpoint within reach");

}  // namespace
