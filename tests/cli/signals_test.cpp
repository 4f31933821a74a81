// SPDX-License-Identifier: GPL-3.0-or-later
// kestrova-cli ended by a signal in the middle of a job: a real process on a terminal of its
// own, stopped where it asks whether to overwrite the image's second piece (its first piece
// already written), then sent SIGINT, SIGTERM or SIGHUP. The targets stay as they were, no
// half image and no directory of the run is left behind, and the process ends by the signal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/image_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct Terminal {
    int master = -1;
    pid_t pid = -1;
};

// kestrova-cli with args in cwd, its standard streams a new terminal; TMPDIR and the
// configuration directory its own.
Terminal start_on_terminal(const fs::path& cwd, const std::vector<std::string>& args,
                           const fs::path& tmp, const fs::path& config) {
    Terminal t;
    t.master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (t.master < 0 || ::grantpt(t.master) != 0 || ::unlockpt(t.master) != 0) {
        return t;
    }
    const std::string slave = ::ptsname(t.master);
    std::vector<std::string> words = {KESTROVA_CLI_BINARY};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    t.pid = ::fork();
    if (t.pid == 0) {
        ::setsid();
        const int fd = ::open(slave.c_str(), O_RDWR);
        if (fd < 0 || ::chdir(cwd.c_str()) != 0) {
            ::_exit(127);
        }
        ::dup2(fd, 0);
        ::dup2(fd, 1);
        ::dup2(fd, 2);
        ::setenv("TMPDIR", tmp.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        // The signals as a shell gives them to a program it starts in the foreground.
        for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
            ::signal(number, SIG_DFL);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return t;
}

// What the terminal shows until it shows text (true), or until it has shown nothing new for
// ten seconds or the program ended (false).
bool wait_for(const Terminal& t, const std::string& text, std::string* shown) {
    for (;;) {
        if (shown->find(text) != std::string::npos) {
            return true;
        }
        pollfd p{t.master, POLLIN, 0};
        if (::poll(&p, 1, 10000) <= 0) {
            return false;
        }
        char buffer[4096];
        const ssize_t got = ::read(t.master, buffer, sizeof buffer);
        if (got <= 0) {
            return false;
        }
        shown->append(buffer, static_cast<std::size_t>(got));
    }
}

TEST(CliSignals, AJobEndedByASignalLeavesTheTargetsAsTheyWere) {
    const Bytes image = concat(foreign_header(), patterned(12 * MBIT_BYTES, 51));
    const Bytes old = {'o', 'l', 'd'};
    for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(::strsignal(number));
        const TempDir dir;
        const fs::path tmp = dir.make_dir("tmp");
        const fs::path config = dir.make_dir("config");
        const fs::path out = dir.make_dir("out");
        write_bytes(dir / "Super Game.smc", image);
        write_bytes(out / "sgB.078", old);
        // --name presents the source through a directory of links under TMPDIR.
        const Terminal t = start_on_terminal(
            dir.path(), {"convert", "--name", "sg", "-o", "out", "Super Game.smc"}, tmp, config);
        ASSERT_GT(t.pid, 0);
        std::string shown;
        const bool asked = wait_for(t, "Overwrite?  [y/n]", &shown);
        EXPECT_TRUE(asked) << shown;
        // Asked about the second piece: the first is written by now, beside the targets.
        EXPECT_FALSE(fs::is_empty(tmp));
        ::kill(t.pid, number);
        int status = 0;
        ::waitpid(t.pid, &status, 0);
        ::close(t.master);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == number) << status << shown;
        EXPECT_NE(shown.find("Target file: out/sgB.078 exist"), std::string::npos) << shown;
        EXPECT_EQ(entries(out), std::vector<std::string>{"sgB.078"});
        EXPECT_EQ(read_bytes(out / "sgB.078"), old);
        EXPECT_TRUE(fs::is_empty(tmp));
        EXPECT_EQ(entries(dir.path()),
                  (std::vector<std::string>{"Super Game.smc", "config", "out", "tmp"}));
    }
}

} // namespace
