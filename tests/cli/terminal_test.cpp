// SPDX-License-Identifier: GPL-3.0-or-later
// kestrova-cli with a person at a terminal: questions asked there, and the progress line.
#include <gtest/gtest.h>

#include "tests/cli/cli_process.h"
#include "tests/support/image_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

// Each row runs in its own directory, where an existing sfgame.040 brings up the question. A typed
// No is a skip and still exits with 0, while a terminal that ends without an answer exits with 1;
// both leave the old bytes in place.
TEST(CliTerminal, AsksTheOverwriteQuestionAndTakesTheAnswer) {
    if (!have_script_command()) {
        GTEST_SKIP() << "script(1) is not installed";
    }
    // Typed No skips the job; no answer at all (the terminal's end) fails it.
    struct Row {
        const char* typed;
        bool rewritten;
        int exit_code;
    };
    for (const Row& row : {Row{"y\n", true, 0}, Row{"n\n", false, 0}, Row{"", false, 1}}) {
        const TempDir dir;
        // The image is a 512 byte header and 2 Mbit of data. A rewritten target must equal the
        // slice from byte 512 on, since this conversion drops the header.
        const Bytes image = concat(foreign_header(), patterned(2 * MBIT_BYTES, 41));
        const Bytes old = {'o', 'l', 'd'};
        write_bytes(dir / "sfgame.smc", image);
        write_bytes(dir / "sfgame.040", old);
        const CliProcess run =
            run_cli_on_terminal(dir.path(), {"convert", "sfgame.smc"}, row.typed);
        EXPECT_EQ(run.exit_code, row.exit_code) << run.out;
        EXPECT_NE(run.out.find("kestrova-cli: sfgame.smc: Target file: "), std::string::npos)
            << run.out;
        EXPECT_NE(run.out.find("Overwrite?  [y/n]"), std::string::npos) << run.out;
        EXPECT_EQ(read_bytes(dir / "sfgame.040"),
                  row.rewritten ? slice(image, 512, 2 * MBIT_BYTES) : old);
    }
}

TEST(CliTerminal, ProgressLineOnlyWithoutQuiet) {
    if (!have_script_command()) {
        GTEST_SKIP() << "script(1) is not installed";
    }
    const TempDir dir;
    write_bytes(dir / "sfbig.smc", concat(foreign_header(), patterned(32 * MBIT_BYTES, 42)));
    const CliProcess shown = run_cli_on_terminal(dir.path(), {"convert", "sfbig.smc"}, "");
    EXPECT_EQ(shown.exit_code, 0) << shown.out;
    EXPECT_NE(shown.out.find("% Reading sfbig.smc  Generating "), std::string::npos) << shown.out;
    // The line is cleared before the summary.
    EXPECT_NE(shown.out.find("\r\033[Kkestrova-cli: 1 converted, 0 failed"), std::string::npos)
        << shown.out;

    // The first run left its output in the same directory and nothing is typed here, hence -y: an
    // overwrite question left without an answer ends in exit code 1, as the last row of the test
    // above shows.
    const CliProcess quiet =
        run_cli_on_terminal(dir.path(), {"convert", "-q", "-y", "sfbig.smc"}, "");
    EXPECT_EQ(quiet.exit_code, 0) << quiet.out;
    // A single '%' anywhere would betray a progress line.
    EXPECT_EQ(quiet.out.find('%'), std::string::npos) << quiet.out;
    EXPECT_EQ(quiet.out.find("converted"), std::string::npos) << quiet.out;
}

} // namespace
