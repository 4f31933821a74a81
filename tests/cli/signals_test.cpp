// SPDX-License-Identifier: GPL-3.0-or-later
// kestrova-cli ended by a signal in the middle of a job: a real process on a terminal of its
// own, stopped where it asks whether to overwrite the image's second piece (its first piece
// already written), then sent SIGINT, SIGTERM or SIGHUP. The targets stay as they were, no
// half image and no directory of the run is left behind, and the process ends by the signal.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "tests/cli/cli_on_pty.h"
#include "tests/support/image_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(CliSignals, AJobEndedByASignalLeavesTheTargetsAsTheyWere) {
    const Bytes image = concat(foreign_header(), patterned(12 * MBIT_BYTES, 51));
    const Bytes old = {'o', 'l', 'd'};
    for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(::strsignal(number));
        const TempDir dir;
        const fs::path tmp = dir.make_dir("tmp");
        const fs::path config = dir.make_dir("config");
        const fs::path cache = dir.make_dir("cache");
        const fs::path out = dir.make_dir("out");
        write_bytes(dir / "Super Game.smc", image);
        write_bytes(out / "sgB.078", old);
        // --name presents the source through a directory of links under TMPDIR.
        const CliOnPty cli =
            start_cli_on_pty(dir.path(), {"convert", "--name", "sg", "-o", "out", "Super Game.smc"},
                             {{"TMPDIR", tmp.string()},
                              {"XDG_CONFIG_HOME", config.string()},
                              {"XDG_CACHE_HOME", cache.string()}});
        ASSERT_GT(cli.pid, 0);
        std::string shown;
        const bool asked = wait_for_text(cli, "Overwrite?  [y/n]", &shown);
        EXPECT_TRUE(asked) << shown;
        // Asked about the second piece: the first is written by now, in the run's directory.
        EXPECT_FALSE(fs::is_empty(tmp));
        EXPECT_FALSE(files_under(cache).empty());
        const int status = signal_and_wait(cli, number);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == number) << status << shown;
        EXPECT_NE(shown.find("Target file: out/sgB.078 exist"), std::string::npos) << shown;
        EXPECT_EQ(entries(out), std::vector<std::string>{"sgB.078"});
        EXPECT_EQ(read_bytes(out / "sgB.078"), old);
        EXPECT_TRUE(fs::is_empty(tmp));
        EXPECT_EQ(files_under(cache), std::vector<std::string>{});
        EXPECT_EQ(entries(dir.path()),
                  (std::vector<std::string>{"Super Game.smc", "cache", "config", "out", "tmp"}));
    }
}

} // namespace
