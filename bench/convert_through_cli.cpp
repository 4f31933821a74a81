// SPDX-License-Identifier: GPL-3.0-or-later
// Fifty 32 Mbit SFPro images converted to MGD by one kestrova-cli run, and five hundred 4 Mbit
// ones, each beside one `cp` of the same files, both whole processes timed in the same
// iteration, in turn, the disk idle before each. The median of the iterations' ratios is
// printed as a counter, with the lowest and highest. For scale, the same bytes read and written
// in blocks of the conversion's size by a bare loop in this process, beside the same `cp`: into
// one file per image, and into the four pieces of 8 Mbit that the conversion writes. And what
// writing each job's outputs beside the targets, renamed into place when whole, costs beside
// writing into the targets directly.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "support/workspace.h"

namespace {

namespace fs = std::filesystem;
constexpr std::size_t ROM_SIZE = 32 * 0x20000;
constexpr int IMAGES = 50;

// The images of a run, in a workspace of their own.
struct Workspace : bench::Workspace {
    std::string sources;
    std::vector<std::string> names;
    // Images named prefix and a number from first on; the names must stay apart where the
    // program shortens them for its targets. The workspace's name is too long for a DOS name,
    // as a user's folder often is.
    Workspace(std::size_t rom_size, int images, const char* prefix, int first)
        : bench::Workspace("kc" + std::to_string(::getpid()) + "-") {
        fs::create_directories(path / "src");
        const std::vector<char> rom = bench::test_rom(rom_size, 11);
        for (int i = 0; i < images; ++i) {
            const std::string name =
                "src/" + std::string(prefix) + std::to_string(first + i) + ".smc";
            write_sfpro(name, rom);
            sources += " " + name;
            names.push_back(name);
        }
        // The sources reach the disk now, not while whichever command runs first is timed.
        ::sync();
    }
};

Workspace& workspace() {
    static Workspace instance(ROM_SIZE, IMAGES, "sfgm", 10);
    return instance;
}

Workspace& small_images() {
    static Workspace instance(4 * 0x20000, 500, "sf", 100);
    return instance;
}

// Seconds that a shell command takes in the workspace, its output directory emptied before and
// the outputs of the command before written to the disk, so that no run pays for another's.
double timed(const Workspace& w, const char* out_dir, const std::string& command) {
    w.fresh(out_dir);
    ::sync();
    return w.shell_seconds(command);
}

double timed(const char* out_dir, const std::string& command) {
    return timed(workspace(), out_dir, command);
}

// The conversion of every image of w beside `cp` of them, in turn, which first alternating.
void beside_cp(benchmark::State& state, const Workspace& w) {
    const std::string convert =
        std::string("'") + KESTROVA_CLI_BINARY + "' convert -q -o out" + w.sources;
    const std::string copy = "cp" + w.sources + " copies";
    std::vector<double> ratios;
    double copying = 0;
    for (auto _ : state) {
        const bool cp_first = ratios.size() % 2 == 1;
        const double cp_before = cp_first ? timed(w, "copies", copy) : 0.0;
        const double seconds = timed(w, "out", convert);
        const double cp_seconds = cp_first ? cp_before : timed(w, "copies", copy);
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

void FiftyImagesSfproToMgd(benchmark::State& state) {
    beside_cp(state, workspace());
}

void FiveHundredSmallImagesSfproToMgd(benchmark::State& state) {
    beside_cp(state, small_images());
}

// Seconds of processor time (user and system) that the children of this process have used.
double children_cpu_seconds() {
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The same fifty conversions written beside the targets and renamed into place when each job
// has succeeded (the default), beside the same run written straight into the targets
// (--in-place), and with every output flushed to the device (--fsync): all three in each
// iteration, in turn (the first two in either order by turns), so that a busy machine weighs on
// each alike. The time is the default's; the cost is the median of the iterations' ratios, which
// a burst of load on one run moves least, in elapsed time and in the processor time the runs
// used.
void FiftyImagesWholeOrAbsentBesideInPlace(benchmark::State& state) {
    const std::string program = std::string("'") + KESTROVA_CLI_BINARY + "' convert -q -o out";
    const std::string& sources = workspace().sources;
    std::vector<double> ratios;
    std::vector<double> cpu_ratios;
    double in_place = 0;
    double flushed = 0;
    // One run into an empty directory, starting with nothing of the one before waiting to be
    // written: its seconds, and the processor time it used in cpu.
    const auto run = [&](const std::string& options, double* cpu) {
        workspace().fresh("out");
        ::sync();
        const double cpu_start = children_cpu_seconds();
        const double seconds = timed("out", program + options + sources);
        *cpu = children_cpu_seconds() - cpu_start;
        return seconds;
    };
    bool staged_first = false;
    for (auto _ : state) {
        // Every other iteration the staged run goes first, so that neither side is always the
        // one that follows the run before.
        double cpu_direct = 0;
        double cpu_staged = 0;
        double direct = 0;
        double seconds = 0;
        if (staged_first) {
            seconds = run("", &cpu_staged);
            direct = run(" --in-place", &cpu_direct);
        } else {
            direct = run(" --in-place", &cpu_direct);
            seconds = run("", &cpu_staged);
        }
        staged_first = !staged_first;
        double cpu_synced = 0;
        const double synced = run(" --fsync", &cpu_synced);
        if (direct <= 0 || seconds < 0 || synced < 0 || cpu_direct <= 0) {
            state.SkipWithError("a command failed");
            return;
        }
        state.SetIterationTime(seconds);
        ratios.push_back(seconds / direct);
        cpu_ratios.push_back(cpu_staged / cpu_direct);
        in_place += direct;
        flushed += synced;
    }
    std::sort(ratios.begin(), ratios.end());
    std::sort(cpu_ratios.begin(), cpu_ratios.end());
    const auto runs = static_cast<double>(state.iterations());
    state.counters["in_place_ms"] = in_place * 1000.0 / runs;
    state.counters["fsync_ms"] = flushed * 1000.0 / runs;
    state.counters["cost_pct"] = (ratios[ratios.size() / 2] - 1.0) * 100.0;
    state.counters["cpu_cost_pct"] = (cpu_ratios[cpu_ratios.size() / 2] - 1.0) * 100.0;
    // The spread of the iterations' ratios: their first and third quartiles.
    state.counters["cost_q1_pct"] = (ratios[ratios.size() / 4] - 1.0) * 100.0;
    state.counters["cost_q3_pct"] = (ratios[ratios.size() * 3 / 4] - 1.0) * 100.0;
}

// Each source's data behind its 512-byte header, read in 65000-byte blocks and written into
// pieces files of equal size, a block cut where a piece ends.
bool read_write_loop(int pieces) {
    const Workspace& w = workspace();
    const auto piece_size = static_cast<ssize_t>(ROM_SIZE) / pieces;
    std::vector<char> block(65000);
    for (const std::string& name : w.names) {
        const int in = ::open((w.path / name).c_str(), O_RDONLY);
        bool ok = in >= 0 && ::lseek(in, 512, SEEK_SET) == 512;
        int out = -1;
        ssize_t room = 0; // what the open piece still takes
        int piece = 0;
        ssize_t got = 0;
        while (ok && (got = ::read(in, block.data(), block.size())) > 0) {
            for (ssize_t at = 0; ok && at < got;) {
                if (room == 0) {
                    if (out >= 0) {
                        ::close(out);
                    }
                    const std::string piece_name =
                        fs::path(name).filename().string() + "." + std::to_string(piece++);
                    out = ::open((w.path / "loop" / piece_name).c_str(),
                                 O_WRONLY | O_CREAT | O_TRUNC, 0644);
                    ok = out >= 0;
                    room = piece_size;
                }
                const ssize_t part = std::min(room, got - at);
                ok = ok && ::write(out, block.data() + at, static_cast<size_t>(part)) == part;
                at += part;
                room -= part;
            }
        }
        ok = ok && got == 0 && piece == pieces && room == 0;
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

void bare_loop(benchmark::State& state, int pieces) {
    const std::string copy = "cp" + workspace().sources + " copies";
    double looping = 0;
    double copying = 0;
    for (auto _ : state) {
        workspace().fresh("loop");
        ::sync();
        const auto start = std::chrono::steady_clock::now();
        const bool ok = read_write_loop(pieces);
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

BENCHMARK(FiftyImagesSfproToMgd)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(FiveHundredSmallImagesSfproToMgd)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);
BENCHMARK(FiftyImagesWholeOrAbsentBesideInPlace)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(31);
void FiftyImagesBareReadWriteLoop(benchmark::State& state) {
    bare_loop(state, 1);
}

void FiftyImagesBareReadWriteLoopIntoFourPieces(benchmark::State& state) {
    bare_loop(state, 4);
}

BENCHMARK(FiftyImagesBareReadWriteLoop)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(FiftyImagesBareReadWriteLoopIntoFourPieces)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace

BENCHMARK_MAIN();
