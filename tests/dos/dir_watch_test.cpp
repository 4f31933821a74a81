// SPDX-License-Identifier: GPL-3.0-or-later
// Which directories the layer watches for other programs' changes, when it lets the watches go,
// and that what another program creates between two listings shows whether watched or not.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos/host_fs.h"
#include "platform/dos/listing.h"
#include "platform/host_services.h"
#include "tests/dos/dos_fixture.h"

// After the fixture, which keeps the host's S_IREAD and S_IWRITE from hiding the DOS ones.
#include "platform/dos.h"

namespace {

// The host's queues of directory notices that this process holds.
int notice_queues() {
    int count = 0;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        if (std::filesystem::read_symlink(fd.path(), error).string() == "anon_inode:inotify")
            ++count;
    }
    return count;
}

bool lists(const char* pattern, const std::string& name) {
    for (const DosDirEntry& entry : dos_list(pattern, true, false)) {
        if (entry.name == name)
            return true;
    }
    return false;
}

class DosDirWatch : public DosDir {
  protected:
    void SetUp() override {
        DosDir::SetUp();
        model_reset();
        const int probe = hostfs::watch_dir(root.string());
        watchable = probe >= 0;
        hostfs::unwatch_dir(probe);
        hostfs::close_notices();
    }
    // A directory of entries, its clock saying it changed a moment ago however long the test
    // takes (the layer's own changes, which move its time to now, within that tick), or an hour
    // ago.
    void make(const std::string& dir, int entries, bool settled) {
        fault_clock_in_tick(!settled);
        mkdir(dir);
        for (int i = 0; i < entries; ++i)
            put(dir + "/pad" + std::to_string(i) + ".dat");
        stamp(dir, settled);
    }
    void stamp(const std::string& dir, bool settled) {
        const auto now = std::filesystem::file_time_type::clock::now();
        std::filesystem::last_write_time(root / dir, settled ? now - std::chrono::hours(1)
                                                             : now + std::chrono::hours(1));
    }
    // The program's own file, made in the directory; one changed a moment ago keeps a time that
    // says so, as the program's change gives it the time of now, which a busy machine may leave
    // behind before the test's next step.
    void create_ours(const std::string& dir, bool settled) {
        const HFILE file = _lcreat((dir + "\\ours.txt").c_str(), 0);
        ASSERT_NE(file, HFILE_ERROR);
        _lclose(file);
        if (!settled)
            stamp(dir, settled);
    }
    bool watchable = false;
};

} // namespace

TEST_F(DosDirWatch, OnlyALargeDirectoryThatTheProgramChangesIsWatchedUntilTheRunEnds) {
    struct Case {
        const char* what;
        int entries;
        bool settled;
        bool ours; // the program creates a file in it
        bool watched;
    };
    const Case cases[] = {
        {"small, changed a moment ago", 3, false, true, false},
        {"large, changed a moment ago", 64, false, true, true},
        {"large, changed a moment ago by others only", 64, false, false, false},
        {"large, unchanged for an hour", 64, true, true, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        model_reset();
        const std::string dir = "d" + std::to_string(n++);
        make(dir, c.entries, c.settled);
        const std::string pattern = dir + "\\*.*";
        EXPECT_TRUE(lists(pattern.c_str(), "PAD0.DAT"));
        if (c.ours)
            create_ours(dir, c.settled);
        for (int i = 0; i < 2; ++i)
            EXPECT_TRUE(lists(pattern.c_str(), "PAD0.DAT"));
        EXPECT_EQ(notice_queues(), c.watched && watchable ? 1 : 0);
        dir_watches_end();
        EXPECT_EQ(notice_queues(), 0);
    }
}

// Another program's new file shows at the next listing in every kind of directory, and still
// after the run let its watches go.
TEST_F(DosDirWatch, AFileCreatedBesideTheProgramBetweenTwoListingsIsSeen) {
    struct Case {
        const char* what;
        int entries;
        bool settled;
        bool end_watches;
    };
    const Case cases[] = {
        {"small, changed a moment ago", 3, false, false},
        {"large, changed a moment ago", 64, false, false},
        {"large, changed a moment ago, watches ended", 64, false, true},
        {"large, unchanged for an hour", 64, true, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        model_reset();
        const std::string dir = "e" + std::to_string(n++);
        make(dir, c.entries, c.settled);
        const std::string pattern = dir + "\\*.*";
        EXPECT_TRUE(lists(pattern.c_str(), "PAD0.DAT"));
        create_ours(dir, c.settled);
        EXPECT_TRUE(lists(pattern.c_str(), "OURS.TXT")); // a large one is watched from here on
        if (c.end_watches)
            dir_watches_end();
        const auto when = std::filesystem::last_write_time(root / dir);
        put(dir + "/beside.txt");
        if (!c.settled)
            std::filesystem::last_write_time(root / dir, when); // within the same tick
        EXPECT_TRUE(lists(pattern.c_str(), "BESIDE.TXT"));
        std::filesystem::remove(root / dir / "beside.txt");
        if (!c.settled)
            std::filesystem::last_write_time(root / dir, when);
        EXPECT_FALSE(lists(pattern.c_str(), "BESIDE.TXT"));
    }
    dir_watches_end();
}
