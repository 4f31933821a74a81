// Listing and opening files by DOS name in a directory of 20,000 files, beside the time that
// `ls -f | sort` takes to list and sort the same directory.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/dos/listing.h"
#include "platform/drives.h"

namespace {

constexpr int file_count = 20000;

// The directory lives for the whole run and is removed at its end.
struct BigDirectory {
    std::filesystem::path path;
    std::vector<std::string> some_names; // 8.3 names and aliases to open
    double ls_sort_ms = 0;

    BigDirectory() {
        std::string templ =
            (std::filesystem::temp_directory_path() / "kestrova-bench-XXXXXX").string();
        if (mkdtemp(templ.data()) == nullptr)
            std::abort();
        path = std::filesystem::canonical(templ);
        for (int i = 0; i < file_count; ++i) {
            char name[64];
            if (i % 2 == 0)
                std::snprintf(name, sizeof name, "SF%05d.078", i);
            else
                std::snprintf(name, sizeof name, "Super Game Number %05d (Europe).smc", i);
            std::ofstream(path / name) << 'x';
        }
        // Dated back, so the tables are trusted from the first listing on.
        std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) -
                                                   std::chrono::hours(1));
        drives_set_defaults();
        drives_choose_current(path.string());
        const std::vector<DosDirEntry> entries = dos_list("*.*", true, false);
        for (size_t i = 0; i < entries.size(); i += 97)
            some_names.push_back(entries[i].name);
        ls_sort_ms = time_ls_sort(10);
    }
    ~BigDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }

    std::string ls_sort_command() const {
        return "cd '" + path.string() + "' && LC_ALL=C ls -f | LC_ALL=C sort > /dev/null";
    }
    double time_ls_sort(int runs) const {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < runs; ++i) {
            if (std::system(ls_sort_command().c_str()) != 0)
                return -1;
        }
        const std::chrono::duration<double, std::milli> spent =
            std::chrono::steady_clock::now() - start;
        return spent.count() / runs;
    }
    // A change of the directory's time makes the next use read it afresh.
    void touch() const {
        std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) -
                                                   std::chrono::seconds(1));
    }
};

BigDirectory& big() {
    static BigDirectory dir;
    return dir;
}

void report(benchmark::State& state) {
    state.counters["ls_f_sort_ms"] = big().ls_sort_ms;
}

void BM_ls_f_sort(benchmark::State& state) {
    const std::string command = big().ls_sort_command();
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("ls -f | sort failed");
    }
}

void BM_dos_list_unchanged_directory(benchmark::State& state) {
    big();
    for (auto _ : state)
        benchmark::DoNotOptimize(dos_list("*.*", true, true));
    report(state);
}

void BM_dos_list_changed_directory(benchmark::State& state) {
    big();
    for (auto _ : state) {
        state.PauseTiming();
        big().touch();
        state.ResumeTiming();
        benchmark::DoNotOptimize(dos_list("*.*", true, true));
    }
    report(state);
}

void BM_findfirst_findnext(benchmark::State& state) {
    big();
    for (auto _ : state) {
        dos::find_t found{};
        int count = 0;
        for (unsigned r = dos::_dos_findfirst("*.*", 0, &found); r == 0;
             r = dos::_dos_findnext(&found))
            ++count;
        if (count != file_count)
            state.SkipWithError("find first / find next missed files");
    }
    report(state);
}

void BM_open_by_name(benchmark::State& state) {
    const std::vector<std::string>& names = big().some_names;
    size_t next = 0;
    for (auto _ : state) {
        const HFILE file = _lopen(names[next].c_str(), OF_READ);
        if (file == HFILE_ERROR)
            state.SkipWithError("a listed name did not open");
        _lclose(file);
        next = (next + 1) % names.size();
    }
}

void BM_create_and_remove(benchmark::State& state) {
    big();
    for (auto _ : state) {
        const HFILE file = _lcreat("NEWFILE.TMP", 0);
        _lclose(file);
        if (dos::remove("newfile.tmp") != 0)
            state.SkipWithError("the new file could not be removed");
    }
}

} // namespace

BENCHMARK(BM_ls_f_sort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_dos_list_unchanged_directory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_dos_list_changed_directory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_findfirst_findnext)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_open_by_name)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_create_and_remove)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
