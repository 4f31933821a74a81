// SPDX-License-Identifier: GPL-3.0-or-later
// When a directory changed a moment ago is trusted by its time: once the file system's clock
// has passed that time, where the file system stamps changes to the nanosecond; after the
// longer moment elsewhere, and where its times are whole seconds (FAT's steps of two seconds).
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/dos.h"
#include "platform/dos/host_fs.h"
#include "platform/dos/listing.h"
#include "platform/host_services.h"
#include "platform/seams.h"
#include "tests/dos/dos_fixture.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> listed_now() {
    std::vector<std::string> names;
    for (const DosDirEntry& entry : dos_list("*.*", true, true))
        names.push_back(entry.directory ? "[" + entry.name + "]" : entry.name);
    return names;
}

int64_t mtime_ns(const fs::path& path) {
    hostfs::Status st;
    EXPECT_TRUE(hostfs::status(path.string(), &st));
    return st.mtime_ns;
}

class DosDirClock : public DosDir {
  protected:
    // A directory holding a link to a directory: when the link's target becomes a file, which
    // leaves the directory's time as it was, the listing shows it only if it reads the
    // directory again.
    void SetUp() override {
        DosDir::SetUp();
        mkdir("t/inner");
        fs::create_directory_symlink(root / "t" / "inner", root / "link");
        model_reset();
    }
    void TearDown() override {
        model_reset();
        DosDir::TearDown();
    }
    void link_becomes_a_file() {
        fs::remove(root / "t" / "inner");
        put("t/inner", "now a file");
    }
};

} // namespace

TEST_F(DosDirClock, ADirectoryIsTrustedOnceTheClockHasPassedItsLastChange) {
    if (!hostfs::keeps_nanosecond_times(root.string()))
        GTEST_SKIP() << "the file system keeps its times in coarser steps";
    put("old.txt"); // a change a moment ago, stamped by the clock
    const int64_t changed = mtime_ns(root);
    if (changed % 1'000'000'000 == 0)
        GTEST_SKIP() << "a time of whole seconds, as one in a billion are";
    while (hostfs::stamp_clock_ns() <= changed)
        std::this_thread::sleep_for(std::chrono::microseconds(200));

    EXPECT_EQ(listed_now(), (std::vector<std::string>{"[LINK]", "OLD.TXT", "[T]"}));
    link_becomes_a_file();
    EXPECT_EQ(listed_now(), (std::vector<std::string>{"[LINK]", "OLD.TXT", "[T]"}))
        << "not read again: nothing changed its time";

    // Another program's change, however soon it comes, moves the time and is seen.
    put("new.txt");
    EXPECT_NE(mtime_ns(root), changed);
    EXPECT_EQ(listed_now(), (std::vector<std::string>{"LINK", "NEW.TXT", "OLD.TXT", "[T]"}));
}

// A time of whole seconds says nothing of when within its second the change came, nor of what
// the next change in that second will leave: the directory is read again until it is long past.
TEST_F(DosDirClock, ADirectoryWhoseTimeIsOfWholeSecondsIsReadAgainForAMoment) {
    using clock = std::chrono::system_clock;
    bool tried = false;
    for (int attempt = 0; attempt < 20 && !tried; ++attempt) {
        model_reset();
        fs::remove_all(root / "t" / "inner");
        mkdir("t/inner");
        // 5 to 15 ms into a second, its time set to the start of that second.
        auto now = clock::now();
        while (now.time_since_epoch() % std::chrono::seconds(1) < std::chrono::milliseconds(5) ||
               now.time_since_epoch() % std::chrono::seconds(1) > std::chrono::milliseconds(15)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            now = clock::now();
        }
        const auto second = std::chrono::floor<std::chrono::seconds>(now);
        fs::last_write_time(root, fs::file_time_type::clock::from_sys(second));
        const std::vector<std::string> first = listed_now();
        link_becomes_a_file();
        const std::vector<std::string> again = listed_now();
        if (clock::now() - second > std::chrono::milliseconds(40))
            continue; // too slow to tell: the moment may have passed by the second listing
        tried = true;
        EXPECT_EQ(first, (std::vector<std::string>{"[LINK]", "[T]"}));
        EXPECT_EQ(again, (std::vector<std::string>{"LINK", "[T]"})) << "read again";
    }
    if (!tried)
        GTEST_SKIP() << "never quick enough to list twice within the moment";
}

// A directory whose clock says it changed after now (the clock still in the tick, as far as
// the layer can tell) is read again at each use.
TEST_F(DosDirClock, ADirectoryChangedInTheClocksTickIsReadAgain) {
    fs::last_write_time(root, fs::file_time_type::clock::now() + std::chrono::hours(1));
    EXPECT_EQ(listed_now(), (std::vector<std::string>{"[LINK]", "[T]"}));
    link_becomes_a_file();
    EXPECT_EQ(listed_now(), (std::vector<std::string>{"LINK", "[T]"}));
}

// FAT stamps a change with the start of its two-second step, so a time of whole seconds may be
// a change made a moment ago, and the next change within the step leaves it as it is: the
// directory is read again until the step is past, not only for the moment of a finer clock.
TEST_F(DosDirClock, ADirectoryWhoseTimeIsOfWholeSecondsIsReadAgainUntilTwoSecondsArePast) {
    using clock = std::chrono::system_clock;
    const auto now = clock::now();
    auto second = std::chrono::floor<std::chrono::seconds>(now);
    if (now - second < std::chrono::milliseconds(100))
        second -= std::chrono::seconds(1); // 0.1 to 1.1 s back: long past a finer clock's moment
    fs::last_write_time(root, fs::file_time_type::clock::from_sys(second));
    EXPECT_EQ(listed_now(), (std::vector<std::string>{"[LINK]", "[T]"}));
    link_becomes_a_file();
    const std::vector<std::string> again = listed_now();
    if (clock::now() - second >= std::chrono::seconds(2))
        GTEST_SKIP() << "too slow to list twice within the step";
    EXPECT_EQ(again, (std::vector<std::string>{"LINK", "[T]"})) << "read again";
}

// On a file system whose times step more coarsely than its clock, the program's own change
// leaves the directory's time where another program's change soon after would leave it too:
// the table followed the program's change, but is read again at its next use.
TEST_F(DosDirClock, AfterTheProgramsOwnChangeACoarselyStampedDirectoryIsReadAgain) {
    fault_coarse_times(true);
    settle();
    EXPECT_EQ(listed_now(), (std::vector<std::string>{"[LINK]", "[T]"}));
    const HFILE file = _lcreat("ours.txt", 0);
    ASSERT_NE(file, HFILE_ERROR);
    _lclose(file);
    link_becomes_a_file(); // acts another program's change within the step of ours
    EXPECT_EQ(listed_now(), (std::vector<std::string>{"LINK", "OURS.TXT", "[T]"}));
}
