// SPDX-License-Identifier: GPL-3.0-or-later
// A whole conversion of a 32 Mbit image each way as a user runs it (kestrova-script started,
// File, Convert, the file selected, Convert pressed), beside `cp` of the same bytes started the
// same way. The ratio is printed as a counter of each conversion.
#include <benchmark/benchmark.h>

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
        path = fs::temp_directory_path() / ("kb" + std::to_string(std::rand() % 1000000));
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

// Seconds that a shell command takes, outputs removed before it starts.
double timed(const std::string& command) {
    workspace().clean_outputs();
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
    double converting = 0;
    double copying = 0;
    for (auto _ : state) {
        const double seconds = timed(convert);
        if (seconds < 0) {
            state.SkipWithError("kestrova-script failed");
            return;
        }
        state.SetIterationTime(seconds);
        converting += seconds;
        copying += timed(copy);
    }
    state.counters["cp_ms"] = copying * 1000.0 / static_cast<double>(state.iterations());
    state.counters["ratio_to_cp"] = copying > 0 ? converting / copying : 0.0;
}

void SfproToMgdThroughScript(benchmark::State& state) {
    run(state, "to-mgd.txt", "sfgame.smc");
}
void MgdToSfproThroughScript(benchmark::State& state) {
    run(state, "to-sfpro.txt", "sfrom.078");
}

BENCHMARK(SfproToMgdThroughScript)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(MgdToSfproThroughScript)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

BENCHMARK_MAIN();
