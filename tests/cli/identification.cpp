// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/cli/identification.h"

#include <gtest/gtest.h>

#include "romid/render.h"

// Identifies the file by its full path, then shortens the names for rendering; filename() would
// also drop a subdirectory such as back/ from a piece.
std::string identification_text(const TempDir& dir, const std::string& name) {
    auto id = romid::identify(dir / name);
    EXPECT_TRUE(id) << id.error;
    if (!id) {
        return "";
    }
    id.value->path = name;
    for (std::string& piece : id.value->pieces) {
        piece = std::filesystem::path(piece).filename().string();
    }
    return romid::to_text(*id.value);
}
