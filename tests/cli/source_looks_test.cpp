// SPDX-License-Identifier: GPL-3.0-or-later
// How often a conversion looks at each of its sources, counted by strace(1): the command line
// opens each FILE once to know it can be read and the program's layer once more, however often
// the program itself opens it; a look at the name tells the layer whether what it kept is the
// file still.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <string>

#include "tests/cli/cli_process.h"
#include "tests/support/image_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

bool strace_works() {
    return run_process(
               {fs::current_path(), {"strace", "-o", "/dev/null", "true"}, std::nullopt, {}})
               .exit_code == 0;
}

struct Looks {
    int opens = 0;
    int by_name = 0; // stat and friends, the name given
};

// What the traced run did with each file whose name is one of names, by that name.
std::map<std::string, Looks> looks_at(const fs::path& trace,
                                      const std::vector<std::string>& names) {
    std::map<std::string, Looks> looks;
    const std::regex call(R"(^\d+ +(\w+)\([^"]*"([^"]*)\")");
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, call))
            continue;
        const std::string name = fs::path(m[2].str()).filename().string();
        if (std::find(names.begin(), names.end(), name) == names.end())
            continue;
        const std::string what = m[1].str();
        if (what == "open" || what == "openat")
            ++looks[name].opens;
        else if (what.find("stat") != std::string::npos)
            ++looks[name].by_name;
    }
    return looks;
}

} // namespace

TEST(CliSourceLooks, EachSourceIsOpenedTwiceAndLookedAtByNameAFewTimes) {
    if (!strace_works())
        GTEST_SKIP() << "strace cannot trace here";
    const TempDir dir;
    const std::vector<std::string> names = {"sfgame1.smc", "sfgame2.smc", "sfgame3.smc"};
    for (std::size_t i = 0; i < names.size(); ++i)
        write_bytes(dir / names[i],
                    concat(foreign_header(), patterned(4 * MBIT_BYTES, static_cast<uint32_t>(i))));
    dir.make_dir("out");
    const fs::path trace = dir / "trace";
    std::vector<std::string> argv = {"strace",       "-f", "-qq",         "-o",
                                     trace.string(), "-e", "trace=%file", KESTROVA_CLI_BINARY,
                                     "convert",      "-q", "-o",          "out"};
    argv.insert(argv.end(), names.begin(), names.end());
    const ProcessResult run =
        run_process({dir.path(),
                     argv,
                     std::nullopt,
                     {{"XDG_CONFIG_HOME", dir.path().string()},
                      // The leak checker of a sanitized build cannot work under a tracer.
                      {"ASAN_OPTIONS", "detect_leaks=0"}}});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    ASSERT_EQ(file_names(dir / "out").size(), names.size()); // one MGD piece each
    const std::map<std::string, Looks> looks = looks_at(trace, names);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(looks.count(name));
        EXPECT_EQ(looks.at(name).opens, 2);   // before: five
        EXPECT_LE(looks.at(name).by_name, 4); // the command line's, and one each reopening
    }
}
