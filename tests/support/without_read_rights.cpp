// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/without_read_rights.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Forks a child that drops its rights before it runs the check, so the parent's own rights stay as
// they were. The report travels back through a pipe, which the parent reads to its end before it
// waits for the child.
bool give_up_reading_any_file() {
    if (::geteuid() != 0) {
        return true;
    }
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    if (::syscall(SYS_capget, &header, data) != 0) {
        return false;
    }
    for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
        // Each data element holds 32 capabilities as bits, so capability 2 is bit 2 of data[0].
        // Only the effective set changes.
        data[cap / 32].effective &= ~(1u << (cap % 32));
    }
    return ::syscall(SYS_capset, &header, data) == 0;
}

} // namespace

std::string without_read_rights(const std::function<std::string()>& check) {
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) {
        return "no pipe";
    }
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipe_ends[0]);
        ::close(pipe_ends[1]);
        return "no child process";
    }
    if (child == 0) {
        ::close(pipe_ends[0]);
        const std::string report =
            give_up_reading_any_file() ? check() : std::string("cannot drop the right");
        // An empty report goes out as "ok", so that a child that dies before writing can be told
        // from one that found nothing wrong.
        const std::string sent = report.empty() ? "ok" : report;
        const ssize_t wrote = ::write(pipe_ends[1], sent.data(), sent.size());
        ::_exit(wrote == static_cast<ssize_t>(sent.size()) ? 0 : 1);
    }
    ::close(pipe_ends[1]);
    std::string received;
    char chunk[4096];
    for (ssize_t got; (got = ::read(pipe_ends[0], chunk, sizeof chunk)) > 0;) {
        received.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(pipe_ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (received == "ok") {
        return "";
    }
    return received.empty() ? "the child failed" : received;
}
