// SPDX-License-Identifier: GPL-3.0-or-later
// kestrova-script ends where its script runs out, however deep in the program's loops: it
// exits 0 with the transcript that a run in-process prints, nothing on standard error, and the
// files that the program wrote whole.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "hosts/script/script_host.h"
#include "tests/support/image_bytes.h"
#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

namespace {

struct RunOut {
    const char* name;
    const char* script;
};

// The bytes of every file of the directory but the image, which are then removed.
std::map<std::string, std::string> take_outputs(const TempDir& dir) {
    std::map<std::string, std::string> outputs;
    for (const std::string& name : file_names(dir.path())) {
        if (name == "sfgame.smc")
            continue;
        outputs[name] = dir.read(name);
        std::filesystem::remove(dir / name);
    }
    return outputs;
}

class ScriptRunOut : public testing::TestWithParam<RunOut> {};

TEST_P(ScriptRunOut, EndsTheProcessAsARunInProcessEnds) {
    const TempDir dir;
    write_bytes(dir / "sfgame.smc", concat(foreign_header(), patterned(4 * MBIT_BYTES, 3)));
    ScriptOptions options;
    options.drives = {{'c', dir.path().string()}};
    options.start_dir = dir.path().string();
    const ScriptResult in_process = script_run_program(GetParam().script, options);
    const std::map<std::string, std::string> written_in_process = take_outputs(dir);

    const ScriptProcess process =
        run_kestrova_script(dir.path(), GetParam().script, {"--drive", "c=" + dir.path().string()});
    EXPECT_EQ(in_process.error, "");
    EXPECT_FALSE(in_process.program_ended);
    EXPECT_EQ(process.exit_code, 0);
    EXPECT_EQ(process.err, "");
    EXPECT_EQ(process.out, in_process.transcript);
    EXPECT_EQ(take_outputs(dir), written_in_process);
}

const RunOut run_outs[] = {
    {"InADialog", "menu 2050\n"},
    {"AtTheMainWindow", "menu 2050\nclick 1\n"},
    {"AfterAConversion", "menu 1050\nselect 108 sfgame.smc\nclick 101\n"},
};

INSTANTIATE_TEST_SUITE_P(Script, ScriptRunOut, testing::ValuesIn(run_outs),
                         [](const testing::TestParamInfo<RunOut>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
