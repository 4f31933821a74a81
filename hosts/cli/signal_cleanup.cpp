// SPDX-License-Identifier: GPL-3.0-or-later
// The signal handlers that remove the run's own directories, written with system calls that a
// signal handler may make.
#include "hosts/cli/signal_cleanup.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstring>

namespace {

constexpr int SLOTS = 64;
constexpr std::size_t PATH_BYTES = 4096;

struct Slot {
    volatile sig_atomic_t used = 0;
    char path[PATH_BYTES] = {};
};
std::array<Slot, SLOTS> slots;

constexpr std::array<int, 3> SIGNALS = {SIGINT, SIGTERM, SIGHUP};

// The entries of one directory (no deeper: the run's directories hold files and links only),
// then the directory.
void remove_flat_dir(const char* path) {
    const int fd = ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        alignas(8) char buffer[8192];
        for (;;) {
            const long got = ::syscall(SYS_getdents64, fd, buffer, sizeof buffer);
            if (got <= 0) {
                break;
            }
            for (long at = 0; at < got;) {
                // The kernel's records have the layout of struct dirent64.
                const auto* entry = reinterpret_cast<const struct dirent64*>(buffer + at);
                const char* name = entry->d_name;
                if (!(name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))) {
                    ::unlinkat(fd, name, 0);
                }
                at += entry->d_reclen;
            }
        }
        ::close(fd);
    }
    ::rmdir(path);
}

void on_signal(int number) {
    for (Slot& slot : slots) {
        if (slot.used != 0) {
            remove_flat_dir(slot.path);
            slot.used = 0;
        }
    }
    // Cleared: a progress line would otherwise stay on the terminal beside the shell's prompt.
    if (::isatty(STDERR_FILENO) == 1) {
        const char clear[] = "\r\033[K";
        [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, clear, sizeof clear - 1);
    }
    ::signal(number, SIG_DFL);
    ::raise(number);
}

sigset_t held_set() {
    sigset_t set;
    sigemptyset(&set);
    for (const int number : SIGNALS) {
        sigaddset(&set, number);
    }
    return set;
}

} // namespace

void cleanup_on_signals() {
    struct sigaction action {};
    action.sa_handler = on_signal;
    action.sa_mask = held_set();
    for (const int number : SIGNALS) {
        struct sigaction old {};
        // A signal ignored by whoever started the run (nohup) stays ignored.
        if (::sigaction(number, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) {
            continue;
        }
        ::sigaction(number, &action, nullptr);
    }
}

int cleanup_register(const std::string& dir) {
    if (dir.size() >= PATH_BYTES) {
        return -1;
    }
    const SignalsHeld held;
    for (int i = 0; i < SLOTS; ++i) {
        Slot& slot = slots[static_cast<std::size_t>(i)];
        if (slot.used == 0) {
            std::memcpy(slot.path, dir.c_str(), dir.size() + 1);
            slot.used = 1;
            return i;
        }
    }
    return -1;
}

void cleanup_forget(int slot) {
    if (slot >= 0 && slot < SLOTS) {
        const SignalsHeld held;
        slots[static_cast<std::size_t>(slot)].used = 0;
    }
}

SignalsHeld::SignalsHeld() {
    const sigset_t set = held_set();
    ::sigprocmask(SIG_BLOCK, &set, &before_);
}

SignalsHeld::~SignalsHeld() {
    ::sigprocmask(SIG_SETMASK, &before_, nullptr);
}
