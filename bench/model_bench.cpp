// The experience record and number to text on their own, without a window.
#include "cls_experience.h"
#include "display_text.h"

#include <benchmark/benchmark.h>

namespace {

void lvl_to_xp(benchmark::State& state)
{
    const cls_experience record;
    double level = 75.25;
    for (auto _ : state) {
        benchmark::DoNotOptimize(level);
        benchmark::DoNotOptimize(record.lvl_to_xp(level));
    }
}
BENCHMARK(lvl_to_xp);

// xp_to_lvl is private; an experience set runs it. Experience at the top of
// the table makes the scan walk all 151 entries.
void xp_to_lvl_worst_case(benchmark::State& state)
{
    cls_experience record;
    double experience = 2639446640557650;
    for (auto _ : state) {
        benchmark::DoNotOptimize(experience);
        record.melee_xp(experience);
        benchmark::DoNotOptimize(record.melee_lvl());
    }
}
BENCHMARK(xp_to_lvl_worst_case);

// What one recalculation asks of the record: a level set, uber_lvl, uber_xp.
void record_cycle(benchmark::State& state)
{
    cls_experience record;
    int position = 0;
    for (auto _ : state) {
        record.melee_lvl((position++ % 15001) / 100.0);
        benchmark::DoNotOptimize(record.uber_lvl());
        benchmark::DoNotOptimize(record.uber_xp());
    }
}
BENCHMARK(record_cycle);

void number_to_text(benchmark::State& state)
{
    const double numbers[] = {0, 10.01, 999881969185866, 2639446640557650, 1.1207};
    std::size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(display_text::number_to_text(numbers[k++ % 5], "."));
    }
}
BENCHMARK(number_to_text);

}  // namespace
