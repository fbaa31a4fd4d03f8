// Plan codes and plan file texts: what Copy, Paste and Open cost, without a window.
#include "plan_code.h"
#include "plan_file_text.h"

#include <benchmark/benchmark.h>

namespace {

// A plan well into a game: every skill high, two locked.
CalculatorState late_plan()
{
    CalculatorState state;
    state.positions = {12345, 9876, 14000, 15000};
    state.lock_order = {2, 0, 1, 0};
    state.record = record_for(state.positions);
    const double uber_level = state.record.mvaruber_lvl;
    state.str_gain = uber_level * 0.3;
    state.dex_gain = uber_level * 0.3;
    state.int_gain = uber_level - state.str_gain - state.dex_gain;
    return state;
}

void encode(benchmark::State& state)
{
    const CalculatorState plan = late_plan();
    for (auto _ : state) benchmark::DoNotOptimize(plan::encode(plan));
}
BENCHMARK(encode);

void decode_code(benchmark::State& state)
{
    const std::string code = plan::encode(late_plan());
    for (auto _ : state) benchmark::DoNotOptimize(plan::decode(code));
}
BENCHMARK(decode_code);

// The slowest a file can be: as large as is read, all of it looked through, the code last.
void read_largest_file_text(benchmark::State& state)
{
    const std::string code = plan::encode(late_plan());
    std::string text(plan::largest_file - code.size(), 'x');
    for (std::size_t at = 79; at < text.size(); at += 80) text[at] = '\n';
    text += code;
    for (auto _ : state) benchmark::DoNotOptimize(plan::read_file_text(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(read_largest_file_text);

}  // namespace

BENCHMARK_MAIN();
