// SPDX-License-Identifier: GPL-3.0-or-later
// kestrova-cli info reads an image in blocks: its peak memory stays the same whatever the size
// of the image, up to the largest file it reads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The bound is for the program as built for use; AddressSanitizer's shadow memory alone takes
// more. Growth with the image is checked in every build.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool ABSOLUTE_BOUND = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool ABSOLUTE_BOUND = false;
#else
constexpr bool ABSOLUTE_BOUND = true;
#endif
#else
constexpr bool ABSOLUTE_BOUND = true;
#endif
constexpr long PEAK_BOUND_KIB = 32 * 1024;
constexpr long GROWTH_BOUND_KIB = 8 * 1024;

struct ChildRun {
    int status = -1;
    long peak_kib = -1;
};

// kestrova-cli info FILE in a child of its own, so that its peak resident size is its own.
ChildRun info_of(const fs::path& file, const fs::path& config) {
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        execl(KESTROVA_CLI_BINARY, KESTROVA_CLI_BINARY, "info", "--json", file.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    ChildRun run;
    rusage usage{};
    if (child > 0 && wait4(child, &run.status, 0, &usage) == child) {
        run.peak_kib = usage.ru_maxrss;
    }
    return run;
}

TEST(CliInfoMemory, PeakMemoryDoesNotGrowWithTheImage) {
    TempDir dir;
    fs::create_directories(dir / "config");
    // Sparse files cost no disk: a small image, and the largest a file may be.
    const struct {
        const char* name;
        std::uintmax_t bytes;
    } rows[] = {{"small.bin", std::uintmax_t{4} << 20}, {"largest.bin", 0x7FFFFFFF}};
    long small_peak = -1;
    for (const auto& row : rows) {
        dir.write(row.name, std::string_view());
        fs::resize_file(dir / row.name, row.bytes);
        const ChildRun run = info_of(dir / row.name, dir / "config");
        ASSERT_TRUE(WIFEXITED(run.status)) << row.name;
        EXPECT_EQ(WEXITSTATUS(run.status), 0) << row.name;
        ASSERT_GT(run.peak_kib, 0) << row.name;
        if (ABSOLUTE_BOUND) {
            EXPECT_LT(run.peak_kib, PEAK_BOUND_KIB)
                << row.name << ": peak " << run.peak_kib << " KiB";
        }
        if (small_peak < 0) {
            small_peak = run.peak_kib;
        } else {
            EXPECT_LT(run.peak_kib, small_peak + GROWTH_BOUND_KIB)
                << row.name << ": peak " << run.peak_kib << " KiB beside " << small_peak;
        }
    }
}

} // namespace
