// SPDX-License-Identifier: GPL-3.0-or-later
// Where a job's outputs wait until they are whole: in a directory kept in the user's cache from
// one run to the next, each run at the same time in its own, or, where a file made there would
// not come out as one made in the target, in a directory of the run's own inside the target.
// Each run is stopped at its overwrite question, with its first piece written, to see where.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/cli/cli_on_pty.h"
#include "tests/support/image_bytes.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

bool has_run_directory(const fs::path& dir) {
    for (const std::string& name : entries(dir)) {
        if (name.rfind("~KC", 0) == 0) {
            return true;
        }
    }
    return false;
}

// A folder with an image that converts to two pieces, the second already in out.
struct Folder {
    TempDir dir;
    fs::path out = dir.make_dir("out");
    fs::path cache = dir / "cache";
    Bytes old = {'o', 'l', 'd'};
    Folder() {
        dir.make_dir("tmp");
        dir.make_dir("config");
        write_bytes(dir / "Super Game.smc",
                    concat(foreign_header(), patterned(12 * MBIT_BYTES, 7)));
        write_bytes(out / "sgB.078", old);
    }
    std::vector<std::pair<std::string, std::string>> environment() const {
        return {{"TMPDIR", (dir / "tmp").string()},
                {"XDG_CONFIG_HOME", (dir / "config").string()},
                {"XDG_CACHE_HOME", cache.string()}};
    }
    CliOnPty start(const std::string& to) const {
        return start_cli_on_pty(dir.path(), {"convert", "--name", "sg", "-o", to, "Super Game.smc"},
                                environment());
    }
    ProcessResult convert(const std::string& to) const {
        return run_process({dir.path(),
                            {KESTROVA_CLI_BINARY, "convert", "-q", "--name", "sg", "-y", "-o", to,
                             "Super Game.smc"},
                            std::nullopt,
                            environment()});
    }
};

void expect_converted(const fs::path& out, const Bytes& old) {
    EXPECT_EQ(entries(out), (std::vector<std::string>{"sgA.078", "sgB.078"}));
    EXPECT_EQ(fs::file_size(out / "sgA.078"), 8 * MBIT_BYTES);
    EXPECT_NE(read_bytes(out / "sgB.078"), old);
}

TEST(CliStaging, OutputsWaitInAKeptDirectoryOfTheCacheEachRunInItsOwn) {
    const Folder s;
    const CliOnPty first = s.start("out");
    ASSERT_GT(first.pid, 0);
    std::string shown;
    ASSERT_TRUE(wait_for_text(first, "Overwrite?  [y/n]", &shown)) << shown;
    // Nothing of the run in the target: its first piece and the stand-in are in the cache.
    EXPECT_EQ(entries(s.out), std::vector<std::string>{"sgB.078"});
    EXPECT_EQ(files_under(s.cache), (std::vector<std::string>{"kestrova/staging/0/sgA.078",
                                                              "kestrova/staging/0/sgB.078"}));

    // A run at the same time takes the next one, and leaves it empty.
    s.dir.make_dir("out2");
    const ProcessResult second = s.convert("out2");
    EXPECT_EQ(second.exit_code, 0) << second.err;
    EXPECT_EQ(entries(s.out / "../out2"), (std::vector<std::string>{"sgA.078", "sgB.078"}));
    EXPECT_TRUE(fs::is_directory(s.cache / "kestrova/staging/1"));
    EXPECT_EQ(files_under(s.cache / "kestrova/staging/1"), std::vector<std::string>{});

    const int status = type_and_wait(first, "y\n", &shown);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << shown;
    expect_converted(s.out, s.old);
    EXPECT_EQ(read_bytes(s.out / "sgB.078"), read_bytes(s.out / "../out2/sgB.078"));
    EXPECT_EQ(files_under(s.cache), std::vector<std::string>{});
    EXPECT_TRUE(fs::is_directory(s.cache / "kestrova/staging/0"));

    // What a run ended by SIGKILL left there is thrown away by the next, never moved in.
    write_bytes(s.cache / "kestrova/staging/0/sgA.078", {'l', 'e', 'f', 't'});
    write_bytes(s.cache / "kestrova/staging/0/other.bin", {'l', 'e', 'f', 't'});
    s.dir.make_dir("out3");
    const ProcessResult third = s.convert("out3");
    EXPECT_EQ(third.exit_code, 0) << third.err;
    EXPECT_EQ(read_bytes(s.dir / "out3/sgA.078"), read_bytes(s.out / "sgA.078"));
    EXPECT_EQ(entries(s.dir / "out3"), (std::vector<std::string>{"sgA.078", "sgB.078"}));
    EXPECT_EQ(files_under(s.cache), std::vector<std::string>{});

    // A kept directory named as the target is a target like any other.
    const fs::path kept = s.cache / "kestrova/staging/0";
    write_bytes(kept / "sgB.078", s.old);
    const ProcessResult fourth = s.convert(kept.string());
    EXPECT_EQ(fourth.exit_code, 0) << fourth.err;
    expect_converted(kept, s.old);
}

TEST(CliStaging, WhereAFileMadeInTheCacheWouldDifferTheRunStagesInTheTarget) {
    struct Case {
        const char* what;
        void (*prepare)(const Folder&);
        bool in_cache;
        bool needs_root = false; // only root gives a directory a group it is not in
    };
    const Case cases[] = {
        {"a plain target", [](const Folder&) {}, true},
        {"a target whose new files take its group",
         [](const Folder& s) {
             // Another group than the run's, which the new files must take as in the target.
             ASSERT_EQ(::chown(s.out.c_str(), static_cast<uid_t>(-1), ::getegid() + 1), 0);
             fs::permissions(s.out, fs::perms::set_gid, fs::perm_options::add);
         },
         false, true},
        {"a cache others may write in",
         [](const Folder& s) {
             fs::create_directories(s.cache / "kestrova");
             fs::permissions(s.cache / "kestrova", fs::perms::all);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Folder s;
        if (c.needs_root && ::geteuid() != 0) {
            continue;
        }
        c.prepare(s);
        const CliOnPty cli = s.start("out");
        ASSERT_GT(cli.pid, 0);
        std::string shown;
        ASSERT_TRUE(wait_for_text(cli, "Overwrite?  [y/n]", &shown)) << shown;
        EXPECT_EQ(has_run_directory(s.out), !c.in_cache);
        EXPECT_EQ(files_under(s.cache).empty(), !c.in_cache);
        const int status = type_and_wait(cli, "y\n", &shown);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << shown;
        expect_converted(s.out, s.old);
        struct stat dir_st {};
        struct stat file_st {};
        ASSERT_EQ(::stat(s.out.c_str(), &dir_st), 0);
        ASSERT_EQ(::stat((s.out / "sgA.078").c_str(), &file_st), 0);
        if ((dir_st.st_mode & S_ISGID) != 0) {
            EXPECT_EQ(file_st.st_gid, dir_st.st_gid);
        }
        EXPECT_EQ(files_under(s.cache), std::vector<std::string>{});
    }
}

} // namespace
