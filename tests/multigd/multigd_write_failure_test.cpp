// SPDX-License-Identifier: GPL-3.0-or-later
// MULTI-GD on a disk that fails: the message once per attempt, three attempts at most.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "dialogs/run_dialog.h"
#include "dialogs/shared_state.h"
#include "hosts/script/script_host.h"
#include "multigd/multigd.h"
#include "platform/seams.h"
#include "resources/ids.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const std::string DIALOG_OPENED = "open 300 \"Generate Multi-GD?\"\n";
const std::string DISK_PROBLEM = "box \"Cannot create Multi-GD. There's some problem with the "
                                 "disk.\" \"Problem\" MB_ICONEXCLAMATION -> ok\n";

std::string repeated(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) {
        all += text;
    }
    return all;
}

class MultiGdWriteFailure : public testing::Test {
  protected:
    void TearDown() override {
        fault_disk(-1);
        g_file_type_filter = 0;
    }
    // Opens the dialog with the disk taking only disk_left more bytes once the list is shown.
    ScriptResult run(int64_t disk_left, const std::string& script) {
        ScriptOptions options;
        options.start_dir = dir.path().string();
        g_file_type_filter = 1;
        const ScriptResult r = script_run(
            script,
            [disk_left] {
                fault_disk(disk_left);
                return DialogBox(g_instance, DLG_MULTI_GD, 0, MULTI_GDMSGPROC);
            },
            options);
        fault_disk(-1);
        return r;
    }
    TempDir dir;
};

TEST_F(MultiGdWriteFailure, FullDiskDuringTheLinesTriesThreeTimesThenEnds) {
    // Sixty lines of ten bytes overflow the stream's buffer, so a write fails on the way.
    for (int i = 0; i < 60; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "SFG%05d.078", i);
        dir.write(name, "data");
    }
    const ScriptResult r = run(100, "click 1\n");
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.program_ended);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.transcript, DIALOG_OPENED + repeated(DISK_PROBLEM, 3) + "end 300 1\n");
    // Each attempt created the file anew; the last got nothing onto the full disk.
    ASSERT_TRUE(fs::exists(dir / "MULTI-GD"));
    EXPECT_EQ(fs::file_size(dir / "MULTI-GD"), 0u);
}

TEST_F(MultiGdWriteFailure, FullDiskSeenOnlyAtTheCloseIsReportedToo) {
    dir.write("SFGAME.058", "data");
    const ScriptResult r = run(3, "click 1\n");
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.transcript, DIALOG_OPENED + repeated(DISK_PROBLEM, 3) + "end 300 1\n");
}

TEST_F(MultiGdWriteFailure, RoomForTheWholeIndexWritesItOnce) {
    dir.write("SFGAME.058", "data");
    const ScriptResult r = run(8, "click 1\n"); // "SFGAME\r\n" fits exactly
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.transcript, DIALOG_OPENED + "end 300 1\n");
    EXPECT_EQ(dir.read("MULTI-GD"), "SFGAME\r\n");
}

TEST_F(MultiGdWriteFailure, AnIndexThatCannotBeCreatedLeavesTheDialogOpen) {
    dir.write("SFGAME.058", "data");
    dir.write("MULTI-GD", "write-protected index\r\n");
    fs::permissions(dir / "MULTI-GD", fs::perms::owner_read);
    const ScriptResult r = run(-1, "click 1\nclick 1\nshow 102\nclick 2\n");
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.transcript, DIALOG_OPENED + DISK_PROBLEM + DISK_PROBLEM +
                                "list 300.102 sel=none \"SFGAME\"\nend 300 0\n");
    EXPECT_EQ(dir.read("MULTI-GD"), "write-protected index\r\n");
}

} // namespace
