#pragma once

// What every benchmark program does around its runs: the number of runs (--runs=N), the two
// sides run in turns, and the summary lines collected while they ran, printed at the end.

#include "BenchStats.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

struct BenchRun {
    const char* name;
    void (*function)(benchmark::State&);
};

// Registers each run with `runs` iterations (--runs=N sets it), runs them, then prints the
// summary under `heading`; main's exit code.
inline int runBenchmarks(int argc, char** argv, int& runs, const std::vector<std::string>& summary,
                         std::initializer_list<BenchRun> benches,
                         const char* heading = "Each iteration above is one run of each side. Medians and mins:")
{
    benchmark::Initialize(&argc, argv);
    runs = intArgument(argc, argv, "runs", runs);
    for (const BenchRun& b : benches)
        benchmark::RegisterBenchmark(b.name, b.function)->Iterations(runs)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\n%s\n", heading);
    for (const std::string& line : summary)
        std::printf("%s\n", line.c_str());
    return 0;
}

// One run of each side, the side that goes first changing from one call to the next, so that
// neither always finds the caches the other left.
inline void inTurns(int& turn, const std::function<void()>& a, const std::function<void()>& b)
{
    if (turn++ % 2) {
        b();
        a();
    } else {
        a();
        b();
    }
}
