// SPDX-License-Identifier: GPL-3.0-or-later
// A conversion whose output would be its own source is refused before anything is written.
#include <gtest/gtest.h>

#include "tests/convert/convert_run.h"

namespace {

// Runs conversions whose first output name equals the source name, and expects one error box and
// an unchanged source. The rows cover both convert commands and both ways of naming an output, by
// size class and by part number.
TEST(OwnSource, AnOutputNamedLikeItsSourceIsRefusedAndTheSourceKept) {
    struct Row {
        const char* name;
        std::size_t size;
        const char* command;
    };
    const Row rows[] = {
        {"sfgame.058", 512 + 8 * 131072, "click 101"}, // SFPro, size class ".058"
        {"sfgame.058", 512 + 8 * 131072, "click 114"},
        {"sfgame.1", 16 * 131072, "click 101"}, // MGD, cut into ".1", ".2"
    };
    for (const Row& row : rows) {
        TempDir dir;
        std::string bytes(row.size, '\0');
        // Since 7 is odd, the pattern takes all 256 byte values before it repeats, so the
        // comparison below notices a source that was cut short or filled with a constant.
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            bytes[i] = static_cast<char>(i * 7 + 3);
        }
        dir.write(row.name, bytes);
        const ScriptProcess run =
            run_convert(dir, std::string("select 108 ") + row.name + "\n" + row.command + "\n");
        ASSERT_EQ(run.exit_code, 0) << row.name << run.err;
        EXPECT_EQ(lines_starting(run.out, "box "),
                  std::vector<std::string>{std::string("box \"Can't open target file: ") +
                                           row.name +
                                           ".\" \"Writing Error\" "
                                           "MB_ICONEXCLAMATION -> ok"})
            << row.name;
        EXPECT_EQ(dir.read(row.name), bytes) << row.name;
    }
}

} // namespace
