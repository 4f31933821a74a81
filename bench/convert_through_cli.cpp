// Fifty 32 Mbit SFPro images converted to MGD by one kestrova-cli run, beside one `cp` of the
// same fifty files, both whole processes timed in the same run. The ratio is printed as a
// counter. For scale, the same bytes read and written in blocks of the conversion's size by a
// bare loop in this process, beside the same `cp`.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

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
constexpr int IMAGES = 50;

struct Workspace {
    fs::path path;
    std::string sources;
    std::vector<std::string> names;
    Workspace() {
        path = fs::temp_directory_path() / ("kc" + std::to_string(std::rand() % 1000000));
        fs::create_directories(path / "src");
        std::vector<char> rom(ROM_SIZE);
        uint32_t state = 11;
        for (char& byte : rom) {
            state = state * 1664525u + 1013904223u;
            byte = static_cast<char>(state >> 24);
        }
        for (int i = 0; i < IMAGES; ++i) {
            const std::string name = "src/sfgm" + std::to_string(10 + i) + ".smc";
            std::ofstream sfpro(path / name, std::ios::binary);
            sfpro.write(std::string(512, '\0').data(), 512);
            sfpro.write(rom.data(), static_cast<std::streamsize>(rom.size()));
            sources += " " + name;
            names.push_back(name);
        }
    }
    ~Workspace() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    // An empty directory for the outputs.
    void fresh(const char* dir) const {
        std::error_code ignored;
        fs::remove_all(path / dir, ignored);
        fs::create_directories(path / dir);
    }
};

Workspace& workspace() {
    static Workspace instance;
    return instance;
}

// Seconds that a shell command takes in the workspace, its output directory emptied before.
double timed(const char* out_dir, const std::string& command) {
    workspace().fresh(out_dir);
    const std::string line = "cd '" + workspace().path.string() + "' && " + command;
    const auto start = std::chrono::steady_clock::now();
    if (std::system(line.c_str()) != 0) {
        return -1.0;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void FiftyImagesSfproToMgd(benchmark::State& state) {
    const std::string convert =
        std::string("'") + KESTROVA_CLI_BINARY + "' convert -q -o out" + workspace().sources;
    const std::string copy = "cp" + workspace().sources + " copies";
    double converting = 0;
    double copying = 0;
    for (auto _ : state) {
        const double seconds = timed("out", convert);
        const double cp_seconds = timed("copies", copy);
        if (seconds < 0 || cp_seconds < 0) {
            state.SkipWithError("a command failed");
            return;
        }
        state.SetIterationTime(seconds);
        converting += seconds;
        copying += cp_seconds;
    }
    state.counters["cp_ms"] = copying * 1000.0 / static_cast<double>(state.iterations());
    state.counters["ratio_to_cp"] = copying > 0 ? converting / copying : 0.0;
}

// Each source's data behind its 512-byte header, read and written in 65000-byte blocks.
bool read_write_loop() {
    const Workspace& w = workspace();
    std::vector<char> block(65000);
    for (const std::string& name : w.names) {
        const int in = ::open((w.path / name).c_str(), O_RDONLY);
        const int out = ::open((w.path / "loop" / fs::path(name).filename()).c_str(),
                               O_WRONLY | O_CREAT | O_TRUNC, 0644);
        bool ok = in >= 0 && out >= 0 && ::lseek(in, 512, SEEK_SET) == 512;
        ssize_t got = 0;
        while (ok && (got = ::read(in, block.data(), block.size())) > 0) {
            ok = ::write(out, block.data(), static_cast<size_t>(got)) == got;
        }
        ok = ok && got == 0;
        if (in >= 0) {
            ::close(in);
        }
        if (out >= 0) {
            ::close(out);
        }
        if (!ok) {
            return false;
        }
    }
    return true;
}

void FiftyImagesBareReadWriteLoop(benchmark::State& state) {
    const std::string copy = "cp" + workspace().sources + " copies";
    double looping = 0;
    double copying = 0;
    for (auto _ : state) {
        workspace().fresh("loop");
        const auto start = std::chrono::steady_clock::now();
        const bool ok = read_write_loop();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double cp_seconds = timed("copies", copy);
        if (!ok || cp_seconds < 0) {
            state.SkipWithError("a copy failed");
            return;
        }
        state.SetIterationTime(seconds);
        looping += seconds;
        copying += cp_seconds;
    }
    state.counters["cp_ms"] = copying * 1000.0 / static_cast<double>(state.iterations());
    state.counters["ratio_to_cp"] = copying > 0 ? looping / copying : 0.0;
}

BENCHMARK(FiftyImagesSfproToMgd)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(FiftyImagesBareReadWriteLoop)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace

BENCHMARK_MAIN();
