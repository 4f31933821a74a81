// SPDX-License-Identifier: GPL-3.0-or-later
// The Generate Multi-GD dialog run in-process with a scripted user.
#include <gtest/gtest.h>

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

// Opens the real dialog over temporary directories and compares its transcript and the MULTI-GD
// file it leaves. The dialog takes its input from two globals, g_file_type_filter and
// g_target_path, which must be set before script_run calls DialogBox. The list in control 102
// shows the base names found; button 1 writes them to MULTI-GD and ends with 1, while the ways of
// cancelling end with 0 and leave the file alone.
constexpr int16_t ALL_FILES = 1;
constexpr int16_t SF_FILES = 0;

// The first transcript line of each run, since the dialog opens before anything else is printed.
const std::string OPENED = "open 300 \"Generate Multi-GD?\"\n";

// GoogleTest builds a new fixture for each test, so the directories start out fresh, but the
// globals outlive it. TearDown puts them back even after a failed ASSERT.
class MultiGdDialog : public testing::Test {
  protected:
    void TearDown() override {
        fault_disk(-1);
        g_target_path.clear();
        g_file_type_filter = 0;
    }

    // Opens the dialog in the current directory dir, with the floppy directory as drive a:.
    ScriptResult run(int16_t filter, const std::string& script) {
        ScriptOptions options;
        options.start_dir = dir.path().string();
        // The floppy is mapped in every run; whether the dialog uses it depends on g_target_path.
        options.drives = {{'a', floppy.path().string()}};
        g_file_type_filter = filter;
        return script_run(
            script, [] { return DialogBox(g_instance, DLG_MULTI_GD, 0, MULTI_GDMSGPROC); },
            options);
    }

    TempDir dir;
    TempDir floppy;
};

TEST_F(MultiGdDialog, WritesTheSortedBaseNamesLineByLine) {
    // Names are cut at the dot and duplicates stay: GAME.1, GAME and GAME.2 give three GAME lines.
    // MULTI-GD.BAK is listed as MULTI-GD, while the index itself is left out.
    for (const char* name : {"SFGAMEB.078", "GAME.1", "SFGAMEA.078", "GAME", "GAME1.1", "GAME-X.1",
                             "MULTI-GD.BAK", "ROMFILE", "GAME.2"}) {
        dir.write(name, "data");
    }
    // The old index has to be replaced, not added to: the comparison at the end allows none of
    // this text.
    dir.write("MULTI-GD", "an older, longer index that must not survive\r\n");
    dir.write(".HIDDEN", "x");
    dir.make_dir("SUBDIR.1");
    dir.write("RO.SMC", "x");
    // A read-only file is still listed, unlike the dot file and the directory above.
    fs::permissions(dir / "RO.SMC", fs::perms::owner_read);

    const ScriptResult r = run(ALL_FILES, "show 102\nclick 1\n");
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.program_ended);
    // The order is by character code: the hyphen comes before the digits, so GAME-X stands before
    // GAME1.
    EXPECT_EQ(r.transcript,
              OPENED + "list 300.102 sel=none \"GAME\" \"GAME\" \"GAME\" \"GAME-X\" "
                       "\"GAME1\" \"MULTI-GD\" \"RO\" \"ROMFILE\" \"SFGAMEA\" \"SFGAMEB\"\n"
                       "end 300 1\n");
    EXPECT_EQ(dir.read("MULTI-GD"), "GAME\r\nGAME\r\nGAME\r\nGAME-X\r\nGAME1\r\nMULTI-GD\r\nRO\r\n"
                                    "ROMFILE\r\nSFGAMEA\r\nSFGAMEB\r\n");
}

TEST_F(MultiGdDialog, SfFilterListsNamesBeginningWithSfInEitherCase) {
    // Names are shown in capitals whatever their case on disk, so Sf-c.1 becomes SF-C and sorts
    // before SFA. XSF.1 has SF in the wrong place and is left out.
    for (const char* name : {"sfa.078", "SFB.078", "SFNOEXT", "Sf-c.1", "OTHER.SMC", "XSF.1"}) {
        dir.write(name, "data");
    }
    const ScriptResult r = run(SF_FILES, "show 102\nclick 1\n");
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.transcript,
              OPENED + "list 300.102 sel=none \"SF-C\" \"SFA\" \"SFB\" \"SFNOEXT\"\nend 300 1\n");
    EXPECT_EQ(dir.read("MULTI-GD"), "SF-C\r\nSFA\r\nSFB\r\nSFNOEXT\r\n");
}

TEST_F(MultiGdDialog, NothingFoundShowsTheFilterMessageAndClosesAtOnce) {
    struct Case {
        int16_t filter;
        const char* file; // the only file of the directory, or nullptr
        const char* message;
    };
    const Case cases[] = {
        {ALL_FILES, nullptr, "Cannot find *.* in the current directory. Multi-GD not created."},
        {SF_FILES, nullptr, "Cannot find SF*.* in the current directory. Multi-GD not created."},
        {SF_FILES, "OTHER.SMC",
         "Cannot find SF*.* in the current directory. Multi-GD not created."},
        {SF_FILES, "MULTI-GD", "Cannot find SF*.* in the current directory. Multi-GD not created."},
    };
    for (const Case& c : cases) {
        // A directory of its own for each case keeps one case's file from being found by the next.
        TempDir here;
        here.make_dir("SFDIR"); // directories are never found
        if (c.file != nullptr) {
            here.write(c.file, "keep");
        }
        ScriptOptions options;
        options.start_dir = here.path().string();
        g_file_type_filter = c.filter;
        const ScriptResult r = script_run(
            "", [] { return DialogBox(g_instance, DLG_MULTI_GD, 0, MULTI_GDMSGPROC); }, options);
        SCOPED_TRACE(c.message);
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_EQ(r.transcript, OPENED + "box \"" + c.message +
                                    "\" \"Problem\" MB_ICONEXCLAMATION -> ok\nend 300 0\n");
        // Reading a missing file also gives an empty string, so the fs::exists check below is what
        // tells "not created" from "created empty". An index that was there before keeps its
        // contents.
        EXPECT_EQ(here.read("MULTI-GD"),
                  c.file != nullptr && std::string(c.file) == "MULTI-GD" ? "keep" : "");
        EXPECT_EQ(fs::exists(here / "MULTI-GD"),
                  c.file != nullptr && std::string(c.file) == "MULTI-GD");
    }
}

// With the *.* filter an existing index counts as something found, though it is not listed: no
// message appears, and OK cuts the six old bytes down to an empty file. In a directory without any
// file the same filter gives the message instead.
TEST_F(MultiGdDialog, AnIndexAloneGivesAnEmptyListAndAnEmptyFile) {
    dir.write("MULTI-GD", "GAME\r\n");
    ScriptResult r = run(ALL_FILES, "show 102\nkey enter\n");
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.transcript, OPENED + "list 300.102 sel=none\nend 300 1\n");
    ASSERT_TRUE(fs::exists(dir / "MULTI-GD"));
    EXPECT_EQ(fs::file_size(dir / "MULTI-GD"), 0u);

    // A second run lists the same (nothing) and writes the same.
    r = run(ALL_FILES, "show 102\nclick 1\n");
    EXPECT_EQ(r.transcript, OPENED + "list 300.102 sel=none\nend 300 1\n");
    EXPECT_EQ(fs::file_size(dir / "MULTI-GD"), 0u);
}

// The passes share one directory; the old index must come through each of them unchanged.
TEST_F(MultiGdDialog, CancelEscapeAndCloseWriteNothing) {
    dir.write("SFGAME.058", "data");
    dir.write("MULTI-GD", "old index\r\n");
    for (const char* action : {"click 2", "key escape", "close"}) {
        SCOPED_TRACE(action);
        const ScriptResult r = run(SF_FILES, std::string(action) + "\n");
        ASSERT_EQ(r.error, "");
        EXPECT_EQ(r.transcript, OPENED + "end 300 0\n");
        EXPECT_EQ(dir.read("MULTI-GD"), "old index\r\n");
    }
}

// The drive letter may be in either case and the backslash may be missing. Each directory holds a
// different SF file, so the list shows which one was read.
TEST_F(MultiGdDialog, FloppyTargetPathIsListedAndWritten) {
    dir.write("SFHERE.058", "data");
    floppy.write("SFFLOP.058", "data");
    floppy.write("OTHER.SMC", "data");
    struct Case {
        const char* target_path;
        int16_t filter;
        const char* listed;
        bool on_floppy;
    };
    const Case cases[] = {
        {"A:\\", ALL_FILES, "\"OTHER\" \"SFFLOP\"", true},
        {"a:\\", SF_FILES, "\"SFFLOP\"", true},
        {"a:", SF_FILES, "\"SFFLOP\"", true},
        {"C:\\", SF_FILES, "\"SFHERE\"", false}, // not a floppy: the current directory
        {"", SF_FILES, "\"SFHERE\"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target_path);
        // An index left by the previous case would spoil the checks on which directory was
        // written. fs::remove accepts a file that is not there, as in the first case.
        fs::remove(dir / "MULTI-GD");
        fs::remove(floppy / "MULTI-GD");
        g_target_path = c.target_path;
        const ScriptResult r = run(c.filter, "show 102\nclick 1\n");
        ASSERT_EQ(r.error, "");
        EXPECT_EQ(r.transcript, OPENED + "list 300.102 sel=none " + c.listed + "\nend 300 1\n");
        // The index must appear in the directory that was listed and must be absent from the
        // other.
        const TempDir& written = c.on_floppy ? floppy : dir;
        const TempDir& untouched = c.on_floppy ? dir : floppy;
        EXPECT_TRUE(fs::exists(written / "MULTI-GD"));
        EXPECT_FALSE(fs::exists(untouched / "MULTI-GD"));
    }
}

} // namespace
