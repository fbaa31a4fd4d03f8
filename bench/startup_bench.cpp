// Start-up to the first painted frame and peak memory of the calculator
// against a bare Qt window with the same widgets, each started as a fresh
// process (startup_probe), plus what the calculator does while idle.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

struct ProbeRun {
    double first_paint_seconds = 0;
    double peak_rss_kib = 0;
    double idle_cpu_ms = 0;
    double idle_timer_events = 0;
};

ProbeRun run_probe(const char* mode)
{
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) std::abort();
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipe_fds[1], STDOUT_FILENO);
        close(pipe_fds[0]);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        execl(STARTUP_PROBE, STARTUP_PROBE, mode, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipe_fds[1]);
    ProbeRun run;
    FILE* out = fdopen(pipe_fds[0], "r");
    char line[128];
    while (std::fgets(line, sizeof line, out)) {
        if (std::strncmp(line, "painted", 7) == 0)
            run.first_paint_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::sscanf(line, "idle_cpu_ms %lf", &run.idle_cpu_ms);
        std::sscanf(line, "idle_timer_events %lf", &run.idle_timer_events);
    }
    std::fclose(out);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    run.peak_rss_kib = static_cast<double>(usage.ru_maxrss);
    return run;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The calculator and its floor, the bare window, started in alternation (and
// which goes first alternates too), so a machine that grows busier or quieter
// during the run weighs on both alike. The ratios compare the medians of the
// first paint and the highest peak memory of each.
void startup_against_the_floor(benchmark::State& state)
{
    std::vector<double> ours_ms, floor_ms;
    ProbeRun ours_worst, floor_worst;
    bool ours_first = false;
    for (auto _ : state) {
        ours_first = !ours_first;
        ProbeRun ours, floor;
        if (ours_first) {
            ours = run_probe("calculator");
            floor = run_probe("bare");
        } else {
            floor = run_probe("bare");
            ours = run_probe("calculator");
        }
        state.SetIterationTime(ours.first_paint_seconds);
        ours_ms.push_back(ours.first_paint_seconds * 1000);
        floor_ms.push_back(floor.first_paint_seconds * 1000);
        for (auto [run, worst] : {std::pair{&ours, &ours_worst}, std::pair{&floor, &floor_worst}}) {
            worst->peak_rss_kib = std::max(worst->peak_rss_kib, run->peak_rss_kib);
            worst->idle_cpu_ms = std::max(worst->idle_cpu_ms, run->idle_cpu_ms);
            worst->idle_timer_events = std::max(worst->idle_timer_events, run->idle_timer_events);
        }
    }
    state.counters["ours_ms"] = median(ours_ms);
    state.counters["floor_ms"] = median(floor_ms);
    state.counters["time_ratio"] = median(ours_ms) / median(floor_ms);
    state.counters["ours_peak_rss_kib"] = ours_worst.peak_rss_kib;
    state.counters["floor_peak_rss_kib"] = floor_worst.peak_rss_kib;
    state.counters["memory_ratio"] = ours_worst.peak_rss_kib / floor_worst.peak_rss_kib;
    state.counters["ours_idle_cpu_ms"] = ours_worst.idle_cpu_ms;
    state.counters["floor_idle_cpu_ms"] = floor_worst.idle_cpu_ms;
    state.counters["ours_idle_timer_events"] = ours_worst.idle_timer_events;
    state.counters["floor_idle_timer_events"] = floor_worst.idle_timer_events;
}

BENCHMARK(startup_against_the_floor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
