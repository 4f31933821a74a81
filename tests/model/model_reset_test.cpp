// SPDX-License-Identifier: GPL-3.0-or-later
// The end of a run empties every table of the platform and says what was still open, so a run
// that stops inside an operation leaks nothing into the next one.
#include <gtest/gtest.h>

// GoogleTest brings in the host's <sys/stat.h>, whose S_IREAD and S_IWRITE macros would hide
// the DOS ones.
#undef S_IREAD
#undef S_IWRITE

#include "platform/dos.h"
#include "platform/drives.h"
#include "platform/host_services.h"
#include "platform/seams.h"
#include "tests/model/model_helpers.h"
#include "tests/support/temp_dir.h"

namespace {

LRESULT plain_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    return DefWindowProc(window, message, wparam, lparam);
}

HWND make_plain_window() {
    WNDCLASS wc{};
    wc.lpfnWndProc = plain_procedure;
    wc.hInstance = 1;
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "PLAIN";
    if (RegisterClass(&wc) == 0)
        return 0;
    return CreateWindow("PLAIN", "Plain", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0,
                        0, 0, 1, nullptr);
}

class PlatformReset : public testing::Test {
  protected:
    void SetUp() override {
        dir_.write("game.smc", "0123456789");
        drives_clear();
        ASSERT_TRUE(drives_set('c', dir_.path().string()));
        drives_choose_current(dir_.path().string());
        in_dir_.drives = {{'c', dir_.path().string()}};
        in_dir_.start_dir = dir_.path().string();
    }
    void TearDown() override { drives_set_defaults(); }

    TempDir dir_;
    ScriptOptions in_dir_; // a run in the directory, as drive c:
};

TEST_F(PlatformReset, ARunThatStopsHalfWaySaysWhatItLeftOpen) {
    HFILE file = HFILE_ERROR;
    HGLOBAL block = 0;
    const ScriptResult run = script_run(
        "",
        [&] {
            PostMessage(make_plain_window(), WM_USER, 0, 0);
            file = _lopen("game.smc", OF_READ);
            block = GlobalAlloc(GMEM_MOVEABLE, 64);
            GlobalLock(block);
            CreateSolidBrush(RGB(1, 2, 3));
            return 0;
        },
        in_dir_);
    ASSERT_NE(file, HFILE_ERROR);
    EXPECT_EQ(run.left_open, "1 window, 1 queued message, 1 file, 1 GDI object, 1 memory block");

    // Nothing of it reaches what follows: the handles name nothing, the class is free again.
    char byte = 0;
    EXPECT_EQ(_lread(file, &byte, 1), 0xFFFFu);
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalFree(block), block);
    const ScriptResult again = script_run("", [] { return make_plain_window() != 0 ? 0 : 1; });
    EXPECT_EQ(again.exit_code, 0);
    EXPECT_EQ(again.left_open, "1 window");
}

TEST_F(PlatformReset, ClosedAndFreedThingsAreNotReported) {
    const ScriptResult run = script_run(
        "",
        [] {
            const HFILE file = _lopen("game.smc", OF_READ);
            EXPECT_NE(file, HFILE_ERROR);
            _lclose(file);
            GlobalFree(GlobalAlloc(GMEM_FIXED, 16));
            DeleteObject(CreateSolidBrush(RGB(1, 2, 3)));
            EXPECT_NE(LoadIcon(1, "KSTRV"), 0); // an icon is a resource, loaded for the whole run
            return 0;
        },
        in_dir_);
    EXPECT_EQ(run.left_open, "");
    EXPECT_FALSE(model_reset().any());
}

TEST_F(PlatformReset, TakesBackTheFaultsATestAskedFor) {
    fault_alloc(3);
    fault_compact(100);
    fault_disk(0);
    EXPECT_FALSE(model_reset().any());

    const HGLOBAL block = GlobalAlloc(GMEM_FIXED, 16);
    EXPECT_NE(block, 0);
    GlobalFree(block);
    EXPECT_GT(GlobalCompact(0), 100u);
    const HFILE file = _lcreat("new.smc", 0);
    ASSERT_NE(file, HFILE_ERROR);
    EXPECT_EQ(_lwrite(file, "abcd", 4), 4u);
    _lclose(file);
}

TEST_F(PlatformReset, DropsAStreamWithoutWritingItAndClosesItsFile) {
    const int handle = dos::open("out.txt", dos::O_WRONLY | dos::O_CREAT, 0);
    ASSERT_GE(handle, 0);
    dos::FILE* stream = dos::fdopen(handle, "w");
    ASSERT_NE(stream, nullptr);
    dos::fputs("pending", stream);
    EXPECT_EQ(model_reset().text(), "1 file");
    EXPECT_EQ(dos::fputs("more", stream), -1) << "the stream is gone";
    EXPECT_EQ(dir_.read("out.txt"), "");
}

} // namespace
