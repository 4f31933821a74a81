// SPDX-License-Identifier: GPL-3.0-or-later
// Listing and opening files by DOS name in a directory of 20,000 files, beside reading and
// sorting the same directory's names in the same process (what `ls -f | sort` does, without
// starting two processes).
#include <benchmark/benchmark.h>

#include <algorithm>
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
    }
    ~BigDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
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

// The names of the directory, read and sorted in byte order.
void BM_readdir_and_sort(benchmark::State& state) {
    const std::filesystem::path& path = big().path;
    for (auto _ : state) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        if (names.size() != static_cast<size_t>(file_count))
            state.SkipWithError("the directory lost files");
        benchmark::DoNotOptimize(names);
    }
}

void BM_dos_list_unchanged_directory(benchmark::State& state) {
    big();
    for (auto _ : state)
        benchmark::DoNotOptimize(dos_list("*.*", true, true));
}

void BM_dos_list_changed_directory(benchmark::State& state) {
    big();
    for (auto _ : state) {
        state.PauseTiming();
        big().touch();
        state.ResumeTiming();
        benchmark::DoNotOptimize(dos_list("*.*", true, true));
    }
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

BENCHMARK(BM_readdir_and_sort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_dos_list_unchanged_directory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_dos_list_changed_directory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_findfirst_findnext)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_open_by_name)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_create_and_remove)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
