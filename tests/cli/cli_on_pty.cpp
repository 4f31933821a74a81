// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/cli/cli_on_pty.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

// Starts the program on a pseudo-terminal, whose master side the other functions read, type into
// and close. A caller may wait for texts as often as needed and ends with type_and_wait or
// signal_and_wait, which reap the child. If no terminal can be had, pid stays -1. The child opens
// the slave after setsid, so that it can become its controlling terminal.
CliOnPty start_cli_on_pty(const std::filesystem::path& cwd, const std::vector<std::string>& args,
                          const std::vector<std::pair<std::string, std::string>>& environment) {
    CliOnPty cli;
    cli.master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (cli.master < 0 || ::grantpt(cli.master) != 0 || ::unlockpt(cli.master) != 0) {
        return cli;
    }
    const std::string slave = ::ptsname(cli.master);
    std::vector<std::string> words = {KESTROVA_CLI_BINARY};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    cli.pid = ::fork();
    if (cli.pid == 0) {
        ::setsid();
        const int fd = ::open(slave.c_str(), O_RDWR);
        if (fd < 0 || ::chdir(cwd.c_str()) != 0) {
            ::_exit(127);
        }
        ::dup2(fd, 0);
        ::dup2(fd, 1);
        ::dup2(fd, 2);
        for (const auto& [name, value] : environment) {
            ::setenv(name.c_str(), value.c_str(), 1);
        }
        // An ignored signal stays ignored across exec, so a test runner that ignores one would
        // pass that on to the program.
        for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
            ::signal(number, SIG_DFL);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return cli;
}

bool wait_for_text(const CliOnPty& cli, const std::string& text, std::string* shown) {
    for (;;) {
        if (!text.empty() && shown->find(text) != std::string::npos) {
            return true;
        }
        pollfd p{cli.master, POLLIN, 0};
        if (::poll(&p, 1, 10000) <= 0) {
            return false;
        }
        char buffer[4096];
        const ssize_t got = ::read(cli.master, buffer, sizeof buffer);
        // Linux fails the read with EIO once the last slave descriptor is closed, which is how the
        // end of the program shows.
        if (got <= 0) {
            return false;
        }
        shown->append(buffer, static_cast<std::size_t>(got));
    }
}

namespace {

// The child is waited for before the master is closed: closing first would hang up its terminal,
// and SIGHUP could change the status.
int wait_and_close(const CliOnPty& cli) {
    int status = 0;
    ::waitpid(cli.pid, &status, 0);
    ::close(cli.master);
    return status;
}

} // namespace

int type_and_wait(const CliOnPty& cli, const std::string& text, std::string* shown) {
    if (::write(cli.master, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        ::kill(cli.pid, SIGKILL);
    }
    wait_for_text(cli, "", shown); // everything, until the program ends
    return wait_and_close(cli);
}

int signal_and_wait(const CliOnPty& cli, int number) {
    ::kill(cli.pid, number);
    return wait_and_close(cli);
}
