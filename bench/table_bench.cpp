// A roster of a million rows through the table, beside the floor: the same
// rows calculated from doubles already in memory (the five steps and the
// health's figures), with no reading or writing of text. The goal is at
// most 2 times the floor.
#include "calculation/damage.h"
#include "calculation/explanation.h"
#include "table/damage_table.h"

#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::size_t rowCount = 1'000'000;

// Rows a designer's roster could hold: varied values of every column, the
// seventh a health.
std::vector<std::array<double, 7>> rosterValues()
{
    std::mt19937_64 random(2026);
    const auto pick = [&](std::initializer_list<double> values) {
        return values.begin()[std::uniform_int_distribution<std::size_t>(0, values.size() - 1)(random)];
    };
    std::vector<std::array<double, 7>> rows(rowCount);
    for (auto &r : rows) {
        r = {static_cast<double>(std::uniform_int_distribution<int>(1, 200)(random)),
             pick({1, 2, 3}), pick({1, 4, 6, 8, 12}), pick({0.06, 0.05, 0.1}),
             static_cast<double>(std::uniform_int_distribution<int>(-5, 30)(random)), pick({0.5, 0.75, 1.00, 1.25, 1.5}),
             static_cast<double>(std::uniform_int_distribution<int>(50, 5000)(random))};
    }
    return rows;
}

const std::vector<std::array<double, 7>> &roster()
{
    static const auto rows = rosterValues();
    return rows;
}

std::string rosterText()
{
    std::string text = "基础伤害,伤害股子数量,伤害股子面数,护甲减少伤害因子,护甲值,伤害类型百分比,目标生命值\n";
    for (const auto &r : roster()) {
        for (std::size_t c = 0; c < r.size(); ++c) {
            if (c)
                text += ',';
            std::string cell = std::to_string(r[c]);
            cell.erase(cell.find_last_not_of('0') + 1);
            if (cell.back() == '.')
                cell.pop_back();
            text += cell;
        }
        text += '\n';
    }
    return text;
}

void BM_table(benchmark::State &state)
{
    const std::string in = rosterText();
    std::string out;
    out.reserve(in.size() * 3);
    for (auto _ : state) {
        out.clear();
        benchmark::DoNotOptimize(damage_table::calculateTable(in, out));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * rowCount));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * in.size()));
}
BENCHMARK(BM_table)->Name("table, 1,000,000 rows of text")->Unit(benchmark::kMillisecond);

void BM_floor(benchmark::State &state)
{
    const auto &rows = roster();
    DamageSteps steps;
    for (auto _ : state) {
        for (const auto &r : rows) {
            const DamageInputs inputs{r[0], r[1], r[2], r[3], r[4], r[5]};
            fillDamageSteps(inputs, steps);
            benchmark::DoNotOptimize(steps);
            benchmark::DoNotOptimize(healthFigures(steps, r[6]));
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * rowCount));
}
BENCHMARK(BM_floor)->Name("floor: the same rows from doubles in memory")->Unit(benchmark::kMillisecond);

}  // namespace
