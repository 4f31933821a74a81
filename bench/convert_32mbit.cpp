// SPDX-License-Identifier: GPL-3.0-or-later
// Converting a 32 Mbit image each way in-process, beside copying the same bytes in the same
// process the way `cp` does (std::filesystem::copy_file). Prints the ratio of each conversion
// to its copy at the end. bench/convert_through_script.cpp compares whole processes instead.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/conversions.h"
#include "hosts/script/script_host.h"
#include "resources/ids.h"

namespace {

// Times four operations on generated images in one temporary directory: two dialog-driven
// conversions and a plain file copy of each source. The conversions run through the script host,
// with the function and source name handed to the dialog procedure in globals, so they cannot
// overlap. Each iteration deletes its outputs with the clock paused. The reporter collects the
// times as benchmarks finish, and main prints the two ratios after the run. The size is 32 *
// 131072 = 4194304 bytes, without any header.
constexpr std::size_t image_size = 32 * 0x20000;

// The images live for the whole run and are removed at its end.
struct Workspace {
    std::filesystem::path path;

    Workspace() {
        std::string templ =
            (std::filesystem::temp_directory_path() / "kestrova-bench-XXXXXX").string();
        // mkdtemp replaces the X's inside the string itself, so templ must be a modifiable buffer
        // and holds the real directory name only after this call.
        if (mkdtemp(templ.data()) == nullptr) {
            std::abort();
        }
        path = std::filesystem::canonical(templ);
        std::vector<char> rom(image_size);
        uint32_t state = 1;
        for (char& byte : rom) {
            // A fixed seed gives the same image on every run. The top byte of the 32-bit state is
            // used: from state 1 the first step gives 1015568748, whose top byte is 60.
            state = state * 1664525u + 1013904223u;
            byte = static_cast<char>(state >> 24);
        }
        // Both files carry the same data; this one has 512 zero bytes in front. The streams close
        // when the constructor ends, before workspace() hands the object out.
        std::ofstream sfpro(path / "game.smc", std::ios::binary);
        sfpro.write(std::string(512, '\0').data(), 512);
        sfpro.write(rom.data(), static_cast<std::streamsize>(rom.size()));
        std::ofstream mgd(path / "game.078", std::ios::binary);
        mgd.write(rom.data(), static_cast<std::streamsize>(rom.size()));
    }
    ~Workspace() {
        // The error_code overload keeps a failed cleanup from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    void remove(const std::vector<const char*>& names) const {
        for (const char* name : names) {
            std::filesystem::remove(path / name);
        }
    }
};

Workspace& workspace() {
    static Workspace instance;
    return instance;
}

// The dialog procedure's fixed signature has no room for these two, so convert() sets them before
// opening the dialog.
void (*g_conversion)(HWND, const char*, const std::string&) = nullptr;
const char* g_source = nullptr;

BOOL BENCH_DIALOG(HWND dialog, UINT message, WPARAM, LPARAM) {
    // All the work happens during initialisation and the dialog then ends itself, so no scripted
    // input is needed.
    if (message == WM_INITDIALOG) {
        g_conversion(dialog, g_source, "");
        EndDialog(dialog, 0);
        return TRUE;
    }
    return FALSE;
}

// One conversion on the Convert dialog's template, run by the script host.
void convert(void (*conversion)(HWND, const char*, const std::string&), const char* source) {
    g_conversion = conversion;
    g_source = source;
    ScriptOptions options;
    options.start_dir = workspace().path.string();
    const ScriptResult result = script_run(
        "", [] { return DialogBox(1, DLG_CONVERT, 0, BENCH_DIALOG); }, options);
    // A "box " in the transcript counts as a failed conversion: the transcript goes to stderr and
    // the run stops rather than report a meaningless time.
    if (result.transcript.find("box ") != std::string::npos) {
        std::fprintf(stderr, "%s", result.transcript.c_str());
        std::abort();
    }
}

void copy_in_process(const char* source, const char* target) {
    std::error_code error;
    // Without copy options, copy_file fails if the target exists, so callers must remove the copy
    // between iterations.
    if (!std::filesystem::copy_file(workspace().path / source, workspace().path / target, error)) {
        std::abort();
    }
}

void BM_SfproToMgd(benchmark::State& state) {
    for (auto _ : state) {
        convert(convert_sfpro_to_mgd, "game.smc");
        state.PauseTiming();
        workspace().remove({"gameA.078", "gameB.078", "gameC.078", "gameD.078"});
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * image_size));
}

void BM_MgdToSfpro(benchmark::State& state) {
    for (auto _ : state) {
        convert(convert_mgd_to_sfpro, "game.078");
        state.PauseTiming();
        workspace().remove({"game.1", "game.2", "game.3"});
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * image_size));
}

void BM_CopySfproImage(benchmark::State& state) {
    for (auto _ : state) {
        copy_in_process("game.smc", "copy.smc");
        state.PauseTiming();
        workspace().remove({"copy.smc"});
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * image_size));
}

void BM_CopyMgdImage(benchmark::State& state) {
    for (auto _ : state) {
        copy_in_process("game.078", "copy.078");
        state.PauseTiming();
        workspace().remove({"copy.078"});
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * image_size));
}

// All four share one unit because the ratios divide times already scaled to it.
BENCHMARK(BM_SfproToMgd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopySfproImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MgdToSfpro)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyMgdImage)->Unit(benchmark::kMillisecond);

// The console report, keeping each benchmark's real time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // With repetitions, the mean stands for the benchmark.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "mean") {
                continue;
            }
            // A later run of the same name overwrites the earlier value, so a mean reported after
            // its repetitions replaces them.
            times_[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void print_ratio(const char* conversion, const char* copy) const {
        const auto converted = times_.find(conversion);
        const auto copied = times_.find(copy);
        // Prints nothing when a command-line filter left out either benchmark. Times of 12 and 8
        // would print 1.50.
        if (converted != times_.end() && copied != times_.end() && copied->second > 0) {
            std::printf("%s / %s: %.2f\n", conversion, copy, converted->second / copied->second);
        }
    }

  private:
    std::map<std::string, double> times_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print_ratio("BM_SfproToMgd", "BM_CopySfproImage");
    reporter.print_ratio("BM_MgdToSfpro", "BM_CopyMgdImage");
    benchmark::Shutdown();
    return 0;
}
