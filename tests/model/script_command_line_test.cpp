// SPDX-License-Identifier: GPL-3.0-or-later
// kestrova-script's own options: --help and --version answer on standard output and exit 0
// before any script is read; an unknown option is a usage error on standard error.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

namespace {

struct OptionCase {
    const char* option;
    int exit_code;
    const char* out_start; // what standard output begins with ("" for nothing at all)
    const char* err_part;  // what standard error holds ("" for nothing at all)
};

class ScriptCommandLine : public testing::TestWithParam<OptionCase> {};

TEST_P(ScriptCommandLine, AnswersItsOptions) {
    const TempDir cwd;
    // The script would open the Convert dialog: none of these runs it.
    const ScriptProcess run = run_kestrova_script(cwd.path(), "menu 1050\n", {GetParam().option});
    EXPECT_EQ(run.exit_code, GetParam().exit_code);
    EXPECT_EQ(run.out.substr(0, std::string(GetParam().out_start).size()), GetParam().out_start);
    if (std::string(GetParam().out_start).empty()) {
        EXPECT_EQ(run.out, "");
    }
    if (std::string(GetParam().err_part).empty()) {
        EXPECT_EQ(run.err, "");
    } else {
        EXPECT_NE(run.err.find(GetParam().err_part), std::string::npos) << run.err;
    }
}

INSTANTIATE_TEST_SUITE_P(
    ScriptHost, ScriptCommandLine,
    testing::Values(OptionCase{"--version", 0, "kestrova-script " KESTROVA_VERSION "\n", ""},
                    OptionCase{"--help", 0, "usage: kestrova-script [--drive L=DIR|L=IMAGE]", ""},
                    OptionCase{"-h", 0, "usage: kestrova-script [--drive L=DIR|L=IMAGE]", ""},
                    OptionCase{"--versions", 2, "",
                               "unknown option --versions\nusage: kestrova-script"}));

// A SCRIPT that is a directory, a device or a FIFO is refused at once with why; nothing waits
// on it or reads it without end.
TEST(ScriptHostInput, AScriptThatIsNoSmallRegularFileIsAnError) {
    const TempDir cwd;
    const std::string fifo = (cwd.path() / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string path;
        const char* why;
    } cases[] = {
        {cwd.path().string(), "is a directory"},
        {"/dev/zero", "is not a regular file"},
        {fifo, "is not a regular file"},
    };
    for (const auto& c : cases) {
        const ScriptProcess run = run_kestrova_script(cwd.path(), "", {c.path});
        EXPECT_EQ(run.exit_code, 2) << c.path;
        EXPECT_NE(run.err.find("cannot read " + c.path + ": " + c.why), std::string::npos)
            << run.err;
    }
}

} // namespace
