// The undo history on its own: what one gesture's step costs, and how much
// memory ten thousand steps take.
#include "calculator_rules.h"
#include "history.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <vector>

namespace {

// States a player passes through: Melee raised a hundredth at a time.
std::vector<CalculatorState> states(int count)
{
    std::vector<CalculatorState> out;
    CalculatorState state;
    for (int k = 0; k < count; ++k) {
        state.positions[0] = static_cast<std::int16_t>(k % 15000 + 1);
        state.record = record_for(state.positions);
        state.str_gain = state.record.mvaruber_lvl * skill_rules[0].strength_share;
        out.push_back(state);
    }
    return out;
}

// One gesture closed into a step: the state taken twice, compared, stored.
void history_step(benchmark::State& bench)
{
    const auto path = states(1001);
    History history;
    std::size_t k = 0;
    for (auto _ : bench) {
        history.begin(path[k], Gesture::SliderMove);
        benchmark::DoNotOptimize(history.end(path[k + 1]));
        k = k + 1 == 1000 ? 0 : k + 1;
    }
}
BENCHMARK(history_step);

// Memory held by a full history of 10,000 steps, as the allocator counts it.
void memory_of_ten_thousand_steps(benchmark::State& bench)
{
    const auto path = states(10001);
    for (auto _ : bench) {
        const std::size_t before = mallinfo2().uordblks;
        auto history = std::make_unique<History>(10000);
        for (std::size_t k = 0; k < 10000; ++k) {
            history->begin(path[k], Gesture::SliderMove);
            history->end(path[k + 1]);
        }
        const std::size_t after = mallinfo2().uordblks;
        bench.counters["bytes"] = static_cast<double>(after - before);
        bench.counters["bytes_per_step"] = static_cast<double>(after - before) / 10000.0;
        bench.counters["steps"] = static_cast<double>(history->size());
    }
}
BENCHMARK(memory_of_ten_thousand_steps)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
