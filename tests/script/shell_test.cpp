// The shell end to end: the About box's button and its ways out, the two ways to end the
// program, and the logo fitted to the client area.
#include <gtest/gtest.h>

#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

namespace {

struct ShellCase {
    const char* script;
    std::vector<std::string> args;
    const char* transcript;
};

class Shell : public testing::TestWithParam<ShellCase> {};

TEST_P(Shell, PrintsTheTranscriptAndEndsCleanly) {
    const TempDir cwd;
    const ScriptProcess run = run_kestrova_script(cwd.path(), GetParam().script, GetParam().args);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.out, GetParam().transcript);
}

INSTANTIATE_TEST_SUITE_P(
    Script, Shell,
    testing::Values(ShellCase{"menu 2050\nclick 1\n", {}, "open 100 \"About Box\"\nend 100 1\n"},
                    ShellCase{"menu 2050\nkey escape\n", {}, "open 100 \"About Box\"\nend 100 0\n"},
                    ShellCase{"menu 2050\nclose\n", {}, "open 100 \"About Box\"\nend 100 0\n"},
                    // Exit and the close box end the program the same way.
                    ShellCase{"menu 1150\n", {}, ""}, ShellCase{"close\n", {}, ""},
                    // A paint before the first WM_SIZE draws the logo with no size at all.
                    ShellCase{"", {"--draw"}, "blt main 0 0 0 0\n"},
                    // Fitted to the height, to the width, and exactly.
                    ShellCase{"resize 644 271\nresize 322 542\nresize 644 542\n",
                              {"--draw"},
                              "blt main 0 0 0 0\n"
                              "blt main 0 0 322 271\n"
                              "blt main 0 0 322 271\n"
                              "blt main 0 0 644 542\n"},
                    // A resize while a dialog runs still repaints the main window.
                    ShellCase{"menu 2050\nresize 322 542\nclick 1\n",
                              {"--draw"},
                              "blt main 0 0 0 0\n"
                              "open 100 \"About Box\"\n"
                              "blt main 0 0 322 271\n"
                              "end 100 1\n"}));

TEST(Script, EscapesGoBothWaysThroughTheSetPathDialog) {
    const TempDir cwd;
    const ScriptProcess run = run_kestrova_script(
        cwd.path(), "menu 1050\nclick 105\ntype 102 \"a\\\\b \\\"c\\\"\\td\\n\"\nshow 102\n"
                    "key escape\nkey escape\nmenu 1150\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_NE(run.out.find("\ncontrol 400.102 \"a\\\\b \\\"c\\\"\\td\\n\"\n"), std::string::npos)
        << run.out;
}

} // namespace
