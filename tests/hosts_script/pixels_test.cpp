// SPDX-License-Identifier: GPL-3.0-or-later
// The script host shows no pixels, so a run does without them unless a test asks; what the
// program is told and what --draw prints must not depend on it.
#include <gtest/gtest.h>

#include "hosts/script/script_host.h"
#include "tests/support/image_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(ScriptPixels, AWholeConversionDrawsTheSameWithAndWithoutPixels) {
    const TempDir dir;
    write_bytes(dir / "sfgame.smc", concat(foreign_header(), patterned(4 * MBIT_BYTES, 3)));
    const char* script = R"(resize 500 300
menu 1050
select 108 sfgame.smc
click 101
)";
    ScriptOptions options;
    options.draw = true;
    options.drives = {{'c', dir.path().string()}};
    options.start_dir = dir.path().string();

    // The program's globals outlive a run, so a first run sets them as the two runs compared
    // will both find them.
    const auto run = [&](bool pixels) {
        for (const std::string& name : file_names(dir.path())) {
            if (name != "sfgame.smc")
                std::filesystem::remove(dir / name);
        }
        options.pixels = pixels;
        return script_run_program(script, options);
    };
    run(true);
    const ScriptResult without_pixels = run(false);
    const std::vector<std::string> outputs = file_names(dir.path());
    const ScriptResult with_pixels = run(true);

    EXPECT_EQ(with_pixels.error, "");
    EXPECT_EQ(without_pixels.error, "");
    EXPECT_NE(with_pixels.transcript.find("blt main"), std::string::npos);
    EXPECT_NE(with_pixels.transcript.find("rect 200"), std::string::npos);
    EXPECT_EQ(without_pixels.transcript, with_pixels.transcript);
    EXPECT_EQ(file_names(dir.path()), outputs);
    EXPECT_GT(outputs.size(), 1u);
}

} // namespace
