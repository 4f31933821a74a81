// SPDX-License-Identifier: GPL-3.0-or-later
// kestrova-script as a user of the command line meets it: script errors name their line on
// standard error and exit 2; so do bad options.
#include <gtest/gtest.h>

#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

namespace {

// Feeds faulty scripts and faulty arguments to kestrova-script in a temporary directory and checks
// its exit code and both output streams. A row of error_cases pairs a script with the exact output
// it must give, and the parameterized test makes one test of each row. The two plain tests pass
// arguments instead: a script file that runs through, then argument lists that end in the usage
// text.
struct ErrorCase {
    const char* name; // the test's name: what the script does wrong
    const char* script;
    const char* transcript; // what was printed before the error
    const char* error;
};

class MalformedScripts : public testing::TestWithParam<ErrorCase> {};

TEST_P(MalformedScripts, NameTheirLineAndExit2) {
    const TempDir cwd;
    const ScriptProcess run = run_kestrova_script(cwd.path(), GetParam().script);
    EXPECT_EQ(run.exit_code, 2);
    // The whole stream is compared, so a second line on standard error fails too; rows leave out
    // the final line break.
    EXPECT_EQ(run.err, std::string(GetParam().error) + "\n");
    EXPECT_EQ(run.out, GetParam().transcript);
}

// The raw string takes in the line break, because a transcript line ends with one.
const char* const about_opened = R"(open 100 "About Box"
)";

const ErrorCase error_cases[] = {
    {"UnknownAction", "frobnicate\n", "", R"(script: line 1: unknown action "frobnicate")"},
    {"MissingControlCountsCommentsAndBlankLines", "# about\nmenu 2050\n\nclick 77\n", about_opened,
     "script: line 4: no control 77 in 100"},
    {"UnterminatedQuote", "menu 2050\nclick \"1\n", about_opened,
     "script: line 2: malformed: unterminated quote"},
    {"MenuWithoutId", "menu\n", "", R"(script: line 1: malformed: expected "menu ID")"},
    {"MissingMenuItem", "menu 4711\n", "", "script: line 1: no menu item 4711"},
    {"MenuWhileADialogRuns", "menu 2050\nmenu 2050\n", about_opened,
     "script: line 2: the main window is disabled"},
    {"AnswerWithoutABox", "answer no\n", "", "script: line 1: answer without a message box"},
    {"SelectInAButton", "menu 2050\nselect 1 #0\n", about_opened,
     "script: line 2: control 100.1 is not a list"},
    {"ActionAfterTheProgramEnded", "menu 1150\nclose\n", "",
     "script: line 2: the program has ended"},
};

INSTANTIATE_TEST_SUITE_P(Script, MalformedScripts, testing::ValuesIn(error_cases),
                         [](const testing::TestParamInfo<ErrorCase>& info) {
                             // GoogleTest needs these names unique and made of letters, digits and
                             // underscores.
                             return std::string(info.param.name);
                         });

TEST(Script, ReadsTheScriptFromAFileArgument) {
    const TempDir cwd;
    cwd.write("about.txt", "menu 2050\nclick 1\n");
    // Read as a script, this standard input would stop at an unknown action, so exit code 0 shows
    // that the file took its place.
    const ScriptProcess run =
        run_kestrova_script(cwd.path(), "this is not read\n", {(cwd / "about.txt").string()});
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "open 100 \"About Box\"\nend 100 1\n");
}

TEST(Script, BadOptionsAreUsageErrors) {
    const TempDir cwd;
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--drive"},
                                               {"--drive", "q"},
                                               {"--drive", "a=" + (cwd / "missing").string()},
                                               {"--drive", "1=" + cwd.path().string()},
                                               {"--colour"},
                                               {"one", "two"},
                                               {(cwd / "no-such-script").string()}}) {
        const ScriptProcess run = run_kestrova_script(cwd.path(), "", args);
        EXPECT_EQ(run.exit_code, 2) << args[0];
        // Only searched for, since the text around the usage line may differ with the mistake.
        EXPECT_NE(run.err.find("usage: kestrova-script"), std::string::npos) << args[0];
        EXPECT_EQ(run.out, "") << args[0];
    }
}

} // namespace
