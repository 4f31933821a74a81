// SPDX-License-Identifier: GPL-3.0-or-later
// Byte writes open existing files only and never write at or past a file's end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "goldfinger/gold_patch.h"
#include "hosts/script/script_host.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(WriteCodeBytes, WritesInsideExistingFilesOnlyAndReportsTheRest) {
    TempDir dir;
    dir.write("GAME.058", std::string(16, 'a'));
    const std::vector<CodeByteTarget> targets = {
        {"game.058", 15, false, 'Z'},  // the last byte
        {"game.058", 16, false, 'Y'},  // at the end: refused, the file keeps its length
        {"game.058", 400, false, 'X'}, // past the end
        {"game.058", -1, false, 'W'},  {"new.058", 0, false, 'V'}, // no such file: never created
        {"game.058", 3, true, 'U'},                                // unchanged: nothing happens
        {"game.058", 0, false, 'T'},
    };
    ScriptOptions options;
    options.start_dir = dir.path().string();
    bool all_written = true;
    bool only_good_written = false;
    const ScriptResult r = script_run(
        "",
        [&] {
            all_written = write_code_bytes(0, targets);
            only_good_written = write_code_bytes(0, {targets[0], targets[5]});
            return 0;
        },
        options);
    EXPECT_FALSE(all_written);
    EXPECT_TRUE(only_good_written);
    ASSERT_EQ(r.error, "");
    const std::string failure = "box \"Error Writing to disk. Insufficient disk space or write "
                                "protected?\" \"Error\" MB_ICONEXCLAMATION -> ok\n";
    EXPECT_EQ(r.transcript, failure + failure + failure + failure);
    EXPECT_EQ(dir.read("GAME.058"), std::string("T").append(14, 'a').append("Z"));
    EXPECT_FALSE(std::filesystem::exists(dir / "new.058"));
    EXPECT_FALSE(std::filesystem::exists(dir / "NEW.058"));
}

} // namespace
