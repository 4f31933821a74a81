// SPDX-License-Identifier: GPL-3.0-or-later
// A child process with small file systems mounted in a namespace of its own.
#include "tests/support/small_disk.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

std::string with_small_disks(const std::vector<std::filesystem::path>& dirs, int64_t bytes,
                             const std::function<std::string()>& body) {
    int out[2];
    if (::pipe(out) != 0)
        return "no pipe";
    const pid_t child = ::fork();
    if (child < 0)
        return "no child process";
    if (child == 0) {
        ::close(out[0]);
        std::string report = "skip";
        // A process without the right to mount may still mount in a user namespace of its own.
        bool mounted =
            (::unshare(CLONE_NEWNS) == 0 || ::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0) &&
            ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        const std::string options = "size=" + std::to_string(bytes);
        for (const std::filesystem::path& dir : dirs)
            mounted = mounted && ::mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) == 0;
        if (mounted)
            report = body();
        const ssize_t wrote = ::write(out[1], report.data(), report.size());
        ::_exit(wrote == static_cast<ssize_t>(report.size()) ? 0 : 1);
    }
    ::close(out[1]);
    std::string report;
    char buffer[512];
    ssize_t got = 0;
    while ((got = ::read(out[0], buffer, sizeof buffer)) > 0)
        report.append(buffer, static_cast<size_t>(got));
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the child ended abnormally: " + report;
    return report;
}
