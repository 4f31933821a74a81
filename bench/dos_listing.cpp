// SPDX-License-Identifier: GPL-3.0-or-later
// Listing and opening files by DOS name in directories of 1,000 to 400,000 files (half of them
// long names), beside reading and sorting the same directory's names in the same process (what
// `ls -f | sort` does, without starting two processes). The paired benchmarks time both in turn
// in every iteration and report the median of the iterations' ratios and its spread.
#include <benchmark/benchmark.h>
#include <dirent.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/dos/dir_table.h"
#include "platform/dos/listing.h"
#include "platform/drives.h"

namespace {

// A directory of count files that lives for the whole run and is removed at its end.
struct BigDirectory {
    std::filesystem::path path;
    size_t count = 0;
    std::vector<std::string> some_names; // 8.3 names and aliases to open

    explicit BigDirectory(size_t files) : count(files) {
        std::string templ =
            (std::filesystem::temp_directory_path() / "kestrova-bench-XXXXXX").string();
        if (mkdtemp(templ.data()) == nullptr)
            std::abort();
        path = std::filesystem::canonical(templ);
        for (size_t i = 0; i < count; ++i) {
            char name[64];
            if (i % 2 == 0)
                std::snprintf(name, sizeof name, "SF%06zu.078", i);
            else
                std::snprintf(name, sizeof name, "Super Game Number %06zu (Europe).smc", i);
            std::FILE* file = std::fopen((path / name).c_str(), "wx");
            if (file == nullptr || std::fputc('x', file) == EOF || std::fclose(file) != 0)
                std::abort();
        }
        // Dated back, so the tables are trusted from the first listing on.
        std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) -
                                                   std::chrono::hours(1));
        use();
        const std::vector<DosDirEntry> entries = dos_list("*.*", true, false);
        for (size_t i = 0; i < entries.size(); i += 97)
            some_names.push_back(entries[i].name);
    }
    ~BigDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }

    // Makes this directory the current one of drive c:.
    void use() const {
        drives_set_defaults();
        drives_choose_current(path.string());
    }

    // A change of the directory's time makes the next use read it afresh.
    void touch() const {
        std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) -
                                                   std::chrono::seconds(1));
    }
};

// One directory of each size, made when first asked for.
BigDirectory& big(size_t files) {
    static std::map<size_t, std::unique_ptr<BigDirectory>> dirs;
    std::unique_ptr<BigDirectory>& dir = dirs[files];
    if (dir == nullptr)
        dir = std::make_unique<BigDirectory>(files);
    dir->use();
    return *dir;
}

size_t files_of(const benchmark::State& state) {
    return static_cast<size_t>(state.range(0));
}

// The names of the directory, read and sorted in byte order, as `ls -f | LC_ALL=C sort` does.
size_t read_and_sort(const std::filesystem::path& path) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(path.c_str());
    if (dir == nullptr)
        return 0;
    while (const dirent* entry = ::readdir(dir))
        names.emplace_back(entry->d_name);
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    benchmark::DoNotOptimize(names.data());
    return names.size() - 2; // "." and ".."
}

template <class What> double seconds_of(What what) {
    const auto start = std::chrono::steady_clock::now();
    what();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median_of(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The listing against reading and sorting, in turn in every iteration: the time reported is
// the listing's, with the baseline's median, the median ratio and its quartiles beside it.
void paired(benchmark::State& state, void (*prepare)(const BigDirectory&)) {
    const BigDirectory& dir = big(files_of(state));
    std::vector<double> listing_s;
    std::vector<double> baseline_s;
    std::vector<double> ratios;
    for (auto _ : state) {
        size_t listed = 0;
        const double base = seconds_of([&] { listed = read_and_sort(dir.path); });
        if (listed != dir.count)
            state.SkipWithError("reading the directory missed files");
        prepare(dir);
        const double list = seconds_of([&] { listed = dos_list("*.*", true, true).size(); });
        if (listed != dir.count + 1) // and ".."
            state.SkipWithError("the listing missed files");
        state.SetIterationTime(list);
        listing_s.push_back(list);
        baseline_s.push_back(base);
        ratios.push_back(list / base);
    }
    std::vector<double> sorted = ratios;
    std::sort(sorted.begin(), sorted.end());
    state.counters["files"] = static_cast<double>(dir.count);
    state.counters["ns_per_file"] = median_of(listing_s) * 1e9 / static_cast<double>(dir.count);
    state.counters["sort_ms"] = median_of(baseline_s) * 1e3;
    state.counters["ratio"] = median_of(ratios);
    if (!sorted.empty()) {
        state.counters["ratio_q1"] = sorted[sorted.size() / 4];
        state.counters["ratio_q3"] = sorted[sorted.size() * 3 / 4];
    }
}

// The first listing of a run: the directory read and every name given.
void BM_first_listing_in_run_beside_read_and_sort(benchmark::State& state) {
    paired(state, [](const BigDirectory&) { dir_tables_forget(); });
}

// The directory's time moved: read again, and the table kept as nothing else changed.
void BM_changed_directory_beside_read_and_sort(benchmark::State& state) {
    paired(state, [](const BigDirectory& dir) { dir.touch(); });
}

void BM_dos_list_unchanged_directory(benchmark::State& state) {
    big(files_of(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(dos_list("*.*", true, true));
}

void BM_findfirst_findnext(benchmark::State& state) {
    const BigDirectory& dir = big(files_of(state));
    for (auto _ : state) {
        dos::find_t found{};
        size_t count = 0;
        for (unsigned r = dos::_dos_findfirst("*.*", 0, &found); r == 0;
             r = dos::_dos_findnext(&found))
            ++count;
        if (count != dir.count)
            state.SkipWithError("find first / find next missed files");
    }
}

void BM_open_by_name(benchmark::State& state) {
    const std::vector<std::string>& names = big(files_of(state)).some_names;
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
    big(files_of(state));
    for (auto _ : state) {
        const HFILE file = _lcreat("NEWFILE.TMP", 0);
        _lclose(file);
        if (dos::remove("newfile.tmp") != 0)
            state.SkipWithError("the new file could not be removed");
    }
}

constexpr int64_t sizes[] = {1000, 20000, 100000, 400000};

// Enough paired iterations at every size for a median and quartiles.
int64_t paired_iterations(int64_t files) {
    return std::clamp<int64_t>(4'000'000 / files, 7, 200);
}

} // namespace

int main(int argc, char** argv) {
    for (const int64_t files : sizes) {
        benchmark::RegisterBenchmark("BM_first_listing_in_run_beside_read_and_sort",
                                     BM_first_listing_in_run_beside_read_and_sort)
            ->Arg(files)
            ->Iterations(paired_iterations(files))
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    for (const int64_t files : sizes) {
        benchmark::RegisterBenchmark("BM_changed_directory_beside_read_and_sort",
                                     BM_changed_directory_beside_read_and_sort)
            ->Arg(files)
            ->Iterations(paired_iterations(files))
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    for (const int64_t files : sizes) {
        benchmark::RegisterBenchmark("BM_dos_list_unchanged_directory",
                                     BM_dos_list_unchanged_directory)
            ->Arg(files)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("BM_findfirst_findnext", BM_findfirst_findnext)
        ->Arg(20000)
        ->Unit(benchmark::kMillisecond);
    for (const int64_t files : {20000, 400000}) {
        benchmark::RegisterBenchmark("BM_open_by_name", BM_open_by_name)
            ->Arg(files)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_create_and_remove", BM_create_and_remove)
            ->Arg(files)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
