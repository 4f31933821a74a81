// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a set of files whole or not at all: each goes first into a hidden directory of the
// run's own beside its place, and only when every one is written are they renamed into place.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "patches/image_files.h"

namespace patches {

// How a write is watched over. sync flushes every file, then its directory, to the device.
// staged is told of each directory made for files not yet whole (so that a signal can remove
// it), unstaged when it is gone; held runs the renames (so that signals can wait for them).
struct WriteHooks {
    bool sync = false;
    std::function<void(const std::filesystem::path&)> staged;
    std::function<void(const std::filesystem::path&)> unstaged;
    std::function<void(const std::function<void()>&)> held;
};

// Writes files, then removes gone. On failure no staging directory is left and no file in place
// has changed (unless a rename itself fails, which the error says).
Outcome<bool> write_whole(const std::vector<OutputFile>& files,
                          const std::vector<std::filesystem::path>& gone = {},
                          const WriteHooks& hooks = {});

} // namespace patches
