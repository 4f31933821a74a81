// SPDX-License-Identifier: GPL-3.0-or-later
// The slowest of 100 whole runs beside their median: kestrova-cli converting one 32 Mbit SFPro
// image to MGD, kestrova-script doing the same through the Convert dialog, and, as the
// machine's own spread for such a run, `cp` of the same file. The three are started in turn,
// each run into an empty output directory, so that a busy moment of the machine weighs on
// each alike, after one untimed run of each. Counters: the median, the slowest and their
// ratio, and whether that ratio is within 2 x; a round of 100 is repeated, since one round
// says little about a tail, and the mean of the within-2-x counters is the share of rounds
// that met it, for the three alike.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "support/workspace.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
constexpr std::size_t ROM_SIZE = 32 * 0x20000;
constexpr int RUNS = 100;
constexpr int ROUNDS = 5;

// The image and the script that converts it, in a workspace of their own.
struct Workspace : bench::Workspace {
    Workspace() : bench::Workspace("kt") {
        write_sfpro("sfgame.smc", bench::test_rom(ROM_SIZE, 5));
        write_file("to-mgd.txt", "menu 1050\nselect 108 sfgame.smc\nclick 101\n");
        ::sync();
    }
};

Workspace& workspace() {
    static Workspace instance;
    return instance;
}

// Milliseconds from starting the program to its end, in the directory, standard output to
// /dev/null; -1 when it could not start or failed.
double run_ms(const fs::path& dir, const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    const int error = ::posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (error != 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return -1.0;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

struct Spread {
    std::vector<double> ms;
    double median() const { return ms[ms.size() / 2]; }
    double slowest() const { return ms.back(); }
};

void report(benchmark::State& state, const char* name, Spread& spread) {
    std::sort(spread.ms.begin(), spread.ms.end());
    const std::string prefix = name;
    state.counters[prefix + "_median_ms"] = spread.median();
    state.counters[prefix + "_slowest_ms"] = spread.slowest();
    state.counters[prefix + "_slowest_x"] = spread.slowest() / spread.median();
    state.counters[prefix + "_within_2x"] = spread.slowest() <= 2.0 * spread.median() ? 1.0 : 0.0;
}

void SlowestOfAHundredWholeRunsBesideTheMedian(benchmark::State& state) {
    const Workspace& w = workspace();
    const std::vector<std::string> cli = {KESTROVA_CLI_BINARY, "convert", "-q", "-o", "out",
                                          "sfgame.smc"};
    const std::vector<std::string> script = {KESTROVA_SCRIPT_BINARY, "--drive", "d=.",
                                             "../to-mgd.txt"};
    const std::vector<std::string> copy = {"/bin/cp", "sfgame.smc", "out/copy"};
    // The script host writes its outputs beside its source: a directory of their own.
    const fs::path dir = w.fresh("script");
    fs::copy_file(w.path / "sfgame.smc", dir / "sfgame.smc");
    // Each of the three once, untimed: the first start of a program after other work has taken
    // the page cache reads it from the disk (with cold caches 2 to 4.4 x the median, `cp`
    // alike), and that is its first start, not the spread of its runs.
    w.fresh("out");
    const bool started = run_ms(w.path, cli) >= 0 && run_ms(dir, script) >= 0;
    w.fresh("out");
    if (!started || run_ms(w.path, copy) < 0) {
        state.SkipWithError("a run failed");
        return;
    }
    for (auto _ : state) {
        Spread cli_runs;
        Spread script_runs;
        Spread cp_runs;
        for (int i = 0; i < RUNS; ++i) {
            w.fresh("out");
            const double c = run_ms(w.path, cli);
            for (const char* piece : {"sfgameA.078", "sfgameB.078", "sfgameC.078", "sfgameD.078"})
                fs::remove(dir / piece);
            const double s = run_ms(dir, script);
            w.fresh("out");
            const double p = run_ms(w.path, copy);
            if (c < 0 || s < 0 || p < 0) {
                state.SkipWithError("a run failed");
                return;
            }
            cli_runs.ms.push_back(c);
            script_runs.ms.push_back(s);
            cp_runs.ms.push_back(p);
        }
        report(state, "cli", cli_runs);
        report(state, "script", script_runs);
        report(state, "cp", cp_runs);
        state.SetIterationTime(cli_runs.slowest() / 1000.0);
    }
}

BENCHMARK(SlowestOfAHundredWholeRunsBesideTheMedian)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(ROUNDS);

} // namespace

BENCHMARK_MAIN();
