// SPDX-License-Identifier: GPL-3.0-or-later
// A directory that the user may not list cannot be entered: the current directory stays, as
// for a missing one, so the listing never loses its way back up.
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

#include "platform/dos.h"
#include "tests/dos/dos_fixture.h"

namespace {

std::string unlistable_dcwd() {
    char buffer[80];
    const char* text = dos::_getdcwd(0, buffer, sizeof buffer);
    return text != nullptr ? text : "<null>";
}

// Root may list any directory, so under root the check runs in a child process as the user
// nobody; otherwise it runs here. The check's result: 0 when it held, else a step number.
int as_ordinary_user(const std::function<int()>& check) {
    if (::geteuid() != 0)
        return check();
    const pid_t child = ::fork();
    if (child == 0) {
        const bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
        ::_exit(dropped ? check() : 100);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return 101;
    return WEXITSTATUS(status);
}

} // namespace

using DosUnlistableDir = DosDir;

TEST_F(DosUnlistableDir, CannotBeEnteredAndTheCurrentDirectoryStays) {
    namespace fs = std::filesystem;
    mkdir("tmp/locked");
    mkdir("tmp/srchonly");
    mkdir("tmp/readonly");
    mkdir("tmp/open");
    fs::permissions(root, fs::perms::all);
    fs::permissions(root / "tmp", fs::perms::all);
    fs::permissions(root / "tmp/locked", fs::perms::none);
    fs::permissions(root / "tmp/srchonly", fs::perms::owner_exec | fs::perms::others_exec);
    fs::permissions(root / "tmp/readonly", fs::perms::owner_read | fs::perms::others_read);
    fs::permissions(root / "tmp/open", fs::perms::all);
    ASSERT_EQ(dos::chdir("tmp"), 0);

    const int failed_step = as_ordinary_user([] {
        struct Step {
            const char* path;
            int result;
            const char* after;
        };
        const Step steps[] = {
            {"locked", -1, "C:\\TMP"},
            {"srchonly", -1, "C:\\TMP"}, // names can be opened but not listed
            {"readonly", -1, "C:\\TMP"}, // names can be listed but not opened
            {"c:\\tmp\\locked\\", -1, "C:\\TMP"},
            {"open", 0, "C:\\TMP\\OPEN"},
            {"..\\locked", -1, "C:\\TMP\\OPEN"},
        };
        int number = 0;
        for (const Step& step : steps) {
            ++number;
            errno = 0;
            const int result = dos::chdir(step.path);
            if (result != step.result || (result != 0 && errno != EACCES) ||
                unlistable_dcwd() != step.after)
                return number;
        }
        return 0;
    });
    EXPECT_EQ(failed_step, 0) << "the step that failed, counted from 1";
}
