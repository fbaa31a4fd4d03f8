// Start-up to the first painted frame and peak memory of the calculator
// against a bare Qt window with the same widgets, each started as a fresh
// process (startup_probe), plus what the calculator does while idle.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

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

void startup(benchmark::State& state, const char* mode)
{
    ProbeRun total;
    for (auto _ : state) {
        const ProbeRun run = run_probe(mode);
        state.SetIterationTime(run.first_paint_seconds);
        total.peak_rss_kib = std::max(total.peak_rss_kib, run.peak_rss_kib);
        total.idle_cpu_ms = std::max(total.idle_cpu_ms, run.idle_cpu_ms);
        total.idle_timer_events = std::max(total.idle_timer_events, run.idle_timer_events);
    }
    state.counters["peak_rss_kib"] = total.peak_rss_kib;
    state.counters["idle_cpu_ms"] = total.idle_cpu_ms;
    state.counters["idle_timer_events"] = total.idle_timer_events;
}

BENCHMARK_CAPTURE(startup, bare_qt_window, "bare")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(startup, calculator, "calculator")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
