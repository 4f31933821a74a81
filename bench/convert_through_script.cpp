// SPDX-License-Identifier: GPL-3.0-or-later
// A whole conversion of a 32 Mbit image each way as a user runs it (kestrova-script started,
// File, Convert, the file selected, Convert pressed), beside `cp` of the same bytes started the
// same way, in turn, the disk idle before each. The median of the iterations' ratios is printed
// as a counter of each conversion, with their quartiles, the lowest and the highest. Single
// runs spread from about 0.9 to 1.7 x, so it takes about a hundred iterations for the median
// to stay within a hundredth or so from one run of the benchmark to the next.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/workspace.h"

namespace {

namespace fs = std::filesystem;
constexpr std::size_t ROM_SIZE = 32 * 0x20000;

// The two images and the scripts that convert them, in a workspace of their own.
struct Workspace : bench::Workspace {
    Workspace() : bench::Workspace("kb") {
        const std::vector<char> rom = bench::test_rom(ROM_SIZE, 7);
        write_sfpro("sfgame.smc", rom);
        write_file("sfrom.078", std::string_view(rom.data(), rom.size()));
        write_file("to-mgd.txt", "menu 1050\nselect 108 sfgame.smc\nclick 101\n");
        write_file("to-sfpro.txt", "menu 1050\nselect 108 sfrom.078\nclick 101\n");
    }
    void clean_outputs() const {
        for (const char* name : {"sfgameA.078", "sfgameB.078", "sfgameC.078", "sfgameD.078",
                                 "sfrom.1", "sfrom.2", "sfrom.3", "copy"}) {
            fs::remove(path / name);
        }
    }
};

Workspace& workspace() {
    static Workspace instance;
    return instance;
}

// Seconds that a shell command takes, outputs removed and written to the disk before it starts.
double timed(const std::string& command) {
    workspace().clean_outputs();
    ::sync();
    return workspace().shell_seconds(command);
}

void run(benchmark::State& state, const char* script, const char* source) {
    const std::string convert =
        std::string("'") + KESTROVA_SCRIPT_BINARY + "' --drive d=. " + script + " > /dev/null";
    const std::string copy = std::string("cp ") + source + " copy > /dev/null";
    std::vector<double> ratios;
    double copying = 0;
    for (auto _ : state) {
        const bool cp_first = ratios.size() % 2 == 1;
        const double cp_before = cp_first ? timed(copy) : 0.0;
        const double seconds = timed(convert);
        const double cp_seconds = cp_first ? cp_before : timed(copy);
        if (seconds < 0 || cp_seconds <= 0) {
            state.SkipWithError("a command failed");
            return;
        }
        state.SetIterationTime(seconds);
        ratios.push_back(seconds / cp_seconds);
        copying += cp_seconds;
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["cp_ms"] = copying * 1000.0 / static_cast<double>(state.iterations());
    state.counters["ratio_to_cp"] = ratios[ratios.size() / 2];
    state.counters["ratio_q1"] = ratios[ratios.size() / 4];
    state.counters["ratio_q3"] = ratios[ratios.size() * 3 / 4];
    state.counters["ratio_min"] = ratios.front();
    state.counters["ratio_max"] = ratios.back();
}

void SfproToMgdThroughScript(benchmark::State& state) {
    run(state, "to-mgd.txt", "sfgame.smc");
}
void MgdToSfproThroughScript(benchmark::State& state) {
    run(state, "to-sfpro.txt", "sfrom.078");
}

BENCHMARK(SfproToMgdThroughScript)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(101);
BENCHMARK(MgdToSfproThroughScript)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(101);

} // namespace

BENCHMARK_MAIN();
