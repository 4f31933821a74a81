// SPDX-License-Identifier: GPL-3.0-or-later
// A whole conversion of a 32 Mbit image each way as a user runs it (kestrova-script started,
// File, Convert, the file selected, Convert pressed), beside `cp` of the same bytes started the
// same way, in turn, the disk idle before each. The median of the iterations' ratios is printed
// as a counter of each conversion, with the lowest and highest.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
constexpr std::size_t ROM_SIZE = 32 * 0x20000;

struct Workspace {
    fs::path path;
    Workspace() {
        path = fs::temp_directory_path() / ("kb" + std::to_string(::getpid()));
        fs::create_directories(path);
        std::vector<char> rom(ROM_SIZE);
        uint32_t state = 7;
        for (char& byte : rom) {
            state = state * 1664525u + 1013904223u;
            byte = static_cast<char>(state >> 24);
        }
        std::ofstream sfpro(path / "sfgame.smc", std::ios::binary);
        sfpro.write(std::string(512, '\0').data(), 512);
        sfpro.write(rom.data(), static_cast<std::streamsize>(rom.size()));
        std::ofstream mgd(path / "sfrom.078", std::ios::binary);
        mgd.write(rom.data(), static_cast<std::streamsize>(rom.size()));
        std::ofstream(path / "to-mgd.txt") << "menu 1050\nselect 108 sfgame.smc\nclick 101\n";
        std::ofstream(path / "to-sfpro.txt") << "menu 1050\nselect 108 sfrom.078\nclick 101\n";
    }
    ~Workspace() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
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
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) {
        return -1.0;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string in_workspace(const std::string& command) {
    return "cd '" + workspace().path.string() + "' && " + command + " > /dev/null";
}

void run(benchmark::State& state, const char* script, const char* source) {
    const std::string convert =
        in_workspace(std::string("'") + KESTROVA_SCRIPT_BINARY + "' --drive d=. " + script);
    const std::string copy = in_workspace(std::string("cp ") + source + " copy");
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
    state.counters["ratio_min"] = ratios.front();
    state.counters["ratio_max"] = ratios.back();
}

void SfproToMgdThroughScript(benchmark::State& state) {
    run(state, "to-mgd.txt", "sfgame.smc");
}
void MgdToSfproThroughScript(benchmark::State& state) {
    run(state, "to-sfpro.txt", "sfrom.078");
}

BENCHMARK(SfproToMgdThroughScript)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK(MgdToSfproThroughScript)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

} // namespace

BENCHMARK_MAIN();
