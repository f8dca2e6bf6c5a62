// One full explanation beside the calculations it runs: one per table row
// and chart point, and nothing else. The goal is at most 1.2 times them.
#include "calculation/damage.h"
#include "calculation/explanation.h"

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

}  // namespace
