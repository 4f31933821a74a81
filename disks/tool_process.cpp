// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a helper with posix_spawnp and reads its two output pipes until both close.
#include "disks/tool_process.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs a child process to its end and returns what it printed and how it exited. run_tool spawns
// the child with two pipes as its standard output and error, drain reads both to end of file, and
// only then does waitpid fetch the status. Waiting first could hang, since a child blocked on a
// full pipe never exits.
extern char** environ;

namespace disks {
namespace {

struct Pipe {
    int read_end = -1;
    int write_end = -1;
    bool open() {
        int fds[2];
        // Close-on-exec keeps these descriptors out of the spawned program; the copies that
        // adddup2 makes on 1 and 2 do not inherit the flag.
        if (pipe2(fds, O_CLOEXEC) != 0)
            return false;
        read_end = fds[0];
        write_end = fds[1];
        return true;
    }
    void close_all() {
        if (read_end >= 0)
            ::close(read_end);
        if (write_end >= 0)
            ::close(write_end);
        read_end = write_end = -1;
    }
};

// Reads both pipes to their ends, whichever the child fills first, so neither can block it.
void drain(int out_fd, int err_fd, std::string* out, std::string* err) {
    pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
    std::string* sinks[2] = {out, err};
    int open_count = 2;
    char buffer[65536];
    while (open_count > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        for (int i = 0; i < 2; ++i) {
            // Any event leads to a read, not just POLLIN: a hang-up with no data left comes as
            // POLLHUP, and the read then returns 0.
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            const ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                sinks[i]->append(buffer, static_cast<size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                // poll ignores a negative descriptor, so a finished or failed pipe drops out while
                // the other is still read.
                fds[i].fd = -1;
                --open_count;
            }
        }
    }
}

} // namespace

ToolResult run_tool(const std::string& program, const std::vector<std::string>& args,
                    const std::vector<std::string>& environment) {
    ToolResult result;
    Pipe out, err;
    if (!out.open() || !err.open()) {
        out.close_all();
        err.close_all();
        result.errors = "cannot make a pipe";
        return result;
    }
    // argv and envp borrow the strings' characters, so the strings must outlive the spawn.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& entry : environment)
        envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out.write_end, 1);
    posix_spawn_file_actions_adddup2(&actions, err.write_end, 2);
    pid_t pid = -1;
    const int started = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(),
                                     environment.empty() ? environ : envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out.write_end);
    ::close(err.write_end);
    // With the parent's write ends gone, drain sees end of file once the child's side closes; -1
    // keeps close_all from closing them twice.
    out.write_end = err.write_end = -1;
    if (started != 0) {
        out.close_all();
        err.close_all();
        result.errors = "cannot run " + program;
        return result;
    }
    drain(out.read_end, err.read_end, &result.output, &result.errors);
    out.close_all();
    err.close_all();
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return result;
    }
    // A child killed by a signal has no exit code, so status keeps its -1.
    if (WIFEXITED(status))
        result.status = WEXITSTATUS(status);
    return result;
}

} // namespace disks
