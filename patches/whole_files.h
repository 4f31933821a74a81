// Writing a set of files whole or not at all: each goes to a temporary name beside its place,
// and only when every one is written are they renamed into place.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "patches/image_files.h"

namespace patches {

// Writes files, then removes gone. On failure nothing is left under a temporary name and no
// file in place has changed (unless a rename itself fails, which the error says).
Outcome<bool> write_whole(const std::vector<OutputFile>& files,
                          const std::vector<std::filesystem::path>& gone = {});

} // namespace patches
