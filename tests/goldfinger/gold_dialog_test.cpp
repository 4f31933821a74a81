// SPDX-License-Identifier: GPL-3.0-or-later
// The Gold Finger dialog run in-process with a scripted user, on small image files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dialogs/run_dialog.h"
#include "dialogs/shared_state.h"
#include "goldfinger/gold_dialog.h"
#include "hosts/script/script_host.h"
#include "resources/ids.h"
#include "tests/support/temp_dir.h"

namespace {

// Runs the Gold Finger dialog as a user would: a test puts image files into a temporary directory,
// selects one by name and plays a script of typing, clicks and answers. What the dialog showed is
// checked in the transcript, and what it wrote by comparing whole files. Codes enter the list
// through Add, control 1; Crack, control 103, then applies the listed codes to the image. The
// later tests look at what interrupts Crack and whether the dialog then closes or stays open.
constexpr int DIALOG_MBIT = 0x20000;

// Valid codes (their check bytes match).
constexpr const char* CODE_AT_10 = "00010ABCDEF17."; // 0x10: AB CD EF
// The fields 0x20, 0x11, 0x22 and 0x33 add up to 134; less 96 that is 38, the check byte 26 in
// hex. A code with a wrong check byte would bring up a question at Add and upset the scripts.
constexpr const char* CODE_AT_20 = "0002011223326."; // 0x20: 11 22 33
constexpr const char* CODE_AT_30 = "00030445566CF."; // 0x30: 44 55 66

// Bytes that differ from their neighbours, so a write to a wrong place shows.
std::string pattern(std::size_t size, int seed = 0) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        // Because 31 is odd, 256 bytes in a row are all different. Another seed shifts the
        // pattern, so pieces made with seeds 1 and 2 differ at each position and a mix-up of the
        // two shows.
        bytes[i] = static_cast<char>((i * 31 + 7 + static_cast<std::size_t>(seed)) & 0xFF);
    }
    return bytes;
}

// The size stays the same as long as values fits behind at. Values given as a literal end at the
// first zero byte, so a 00 cannot be passed that way.
std::string patched(std::string bytes, std::size_t at, const std::string& values) {
    bytes.replace(at, values.size(), values);
    return bytes;
}

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

class GoldDialog : public testing::Test {
  protected:
    ScriptResult run(const std::string& selected, const std::string& script) {
        ScriptOptions options;
        options.start_dir = dir.path().string();
        return script_run(
            script,
            [&] {
                // Set before DialogBox because the dialog shows the name in control 502 as it
                // opens.
                g_selected_file_name = selected;
                return DialogBox(g_instance, DLG_GOLD_FINGER, 0, GOLDMSGPROC);
            },
            options);
    }
    // Lines to type a code and press Add.
    static std::string add(const std::string& code) {
        // Control 102 is both the box typed into and the list of added codes. Typing replaces what
        // a refused code left in the box.
        return "type 102 " + quoted(code) + "\nclick 1\n";
    }

    // googletest builds a new fixture for each test, so no image is carried over to the next one.
    TempDir dir;
};

TEST_F(GoldDialog, AddedCodeIsWrittenIntoAnMgdImageAndTheDialogCloses) {
    // Exactly 1 MBit without a header is taken as MGD with no question asked, so address 0x10 is
    // position 0x10. The name is selected in lower case and must still reach this file.
    dir.write("GAME.058", pattern(DIALOG_MBIT));
    const ScriptResult r = run("game.058", add(CODE_AT_10) + "show 102\nclick 103\n");
    ASSERT_EQ(r.error, "");
    // The empty text line is Add clearing the box once the code is in the list.
    EXPECT_EQ(r.transcript, "open 500 \"Gold Finger\"\n"
                            "text 500.502 \"game.058\"\n"
                            "text 500.102 \"\"\n"
                            "list 500.102 sel=none \"00010ABCDEF17.\"\n"
                            "end 500 0\n");
    EXPECT_EQ(dir.read("GAME.058"), patched(pattern(DIALOG_MBIT), 0x10, "\xAB\xCD\xEF"));
}

TEST_F(GoldDialog, CodeStraddlingTwoSfproPiecesWritesBothBehindTheirHeaders) {
    dir.write("GAME.1", pattern(512 + DIALOG_MBIT, 1));
    dir.write("GAME.2", pattern(512 + DIALOG_MBIT, 2));
    // 1FFFF is the last data byte of the first piece, so 12 goes there, and 34 and 56 go to
    // positions 512 and 513 of GAME.2.
    const ScriptResult r = run("game.1", add("1FFFF1234563B.") + "click 103\n");
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(dir.read("GAME.1"), patched(pattern(512 + DIALOG_MBIT, 1), 512 + 0x1FFFF, "\x12"));
    EXPECT_EQ(dir.read("GAME.2"), patched(pattern(512 + DIALOG_MBIT, 2), 512, "\x34\x56"));
}

TEST_F(GoldDialog, SplitMgdImageKeepsAByteMarkedUnchanged) {
    dir.write("SFXXXXA", pattern(DIALOG_MBIT, 1));
    dir.write("SFXXXXB", pattern(DIALOG_MBIT, 2));
    // The x counts 0 in the check sum but the 3 before it still counts 0x30: 1 + 0xFF + 0xFE +
    // 0x12 + 0x30 + 0x56 is 662, less 96 is 566, low byte 0x36. Position 131071, the last of
    // SFXXXXA, must keep its old value.
    const ScriptResult r = run("sfxxxxa", add("1FFFE123x5636.") + "click 103\n");
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.transcript.find("box"), std::string::npos) << r.transcript;
    EXPECT_EQ(dir.read("SFXXXXA"), patched(pattern(DIALOG_MBIT, 1), 131070, "\x12"));
    EXPECT_EQ(dir.read("SFXXXXB"), patched(pattern(DIALOG_MBIT, 2), 0, "\x56"));
}

TEST_F(GoldDialog, AddRefusesWrongLengthsAndAsksAboutAFailedCheck) {
    // The codes of 13 and 15 characters are refused outright. After No the box keeps its text, so
    // the bare "click 1" offers the same code again and Yes adds it. No image exists here, as
    // adding a code needs none.
    const ScriptResult r =
        run("game.058", add("0123456789A4E") + add("0123456789A4E01") + add("0123456789ABCD") +
                            "answer no\nshow 102\n" + "click 1\nanswer yes\n" +
                            add("0123456789a4e0") + "show 102\nkey escape\n");
    ASSERT_EQ(r.error, "");
    const std::string length_box = "box \"Golden Finger Code should have 14 characters.\" "
                                   "\"Error\" MB_ICONEXCLAMATION -> ok\n";
    const std::string check_box =
        "box \"Validation check error. Add it anyway?\" \"Error\" MB_YESNO";
    EXPECT_EQ(r.transcript, "open 500 \"Gold Finger\"\n"
                            "text 500.502 \"game.058\"\n" +
                                length_box + length_box + check_box + " -> no\n" +
                                "list 500.102 sel=none\n" + check_box + " -> yes\n" +
                                "text 500.102 \"\"\n"
                                "text 500.102 \"\"\n"
                                "list 500.102 sel=none \"0123456789ABCD\" \"0123456789a4e0\"\n"
                                "end 500 0\n");
}

TEST_F(GoldDialog, AnOverlongTypedTextIsRefusedByItsLength) {
    // The read stops at 78 characters; what is seen is still not 14 long.
    const ScriptResult r = run("game.058", add(std::string(100, '0')) + "show 102\nclose\n");
    ASSERT_EQ(r.error, "");
    EXPECT_NE(r.transcript.find("should have 14 characters"), std::string::npos);
    EXPECT_NE(r.transcript.find("list 500.102 sel=none\nend 500 0\n"), std::string::npos)
        << r.transcript;
}

TEST_F(GoldDialog, CrackAppliesOnlyListedCodesAndAnEmptyListWritesNothing) {
    dir.write("GAME.058", pattern(DIALOG_MBIT));
    // Crack with an empty list closes the dialog without a message.
    ScriptResult r = run("game.058", "click 103\n");
    EXPECT_EQ(r.transcript, "open 500 \"Gold Finger\"\ntext 500.502 \"game.058\"\nend 500 0\n");
    EXPECT_EQ(dir.read("GAME.058"), pattern(DIALOG_MBIT));

    // The code typed last was never added; the first was added twice.
    r = run("game.058",
            add(CODE_AT_10) + add(CODE_AT_10) + "type 102 " + quoted(CODE_AT_20) + "\nclick 103\n");
    ASSERT_EQ(r.error, "");
    // The repeated code writes the same bytes to the same place, so the file looks as if it were
    // applied once. The bytes at 0x20 keep the pattern.
    EXPECT_EQ(dir.read("GAME.058"), patched(pattern(DIALOG_MBIT), 0x10, "\xAB\xCD\xEF"));
}

TEST_F(GoldDialog, UndecidedSizeAsksForEveryCodeAndNoStopsWithTheDialogOpen) {
    dir.write("ODD.BIN", pattern(1000));
    const std::string question =
        "box \"The file selected does not seem to be a doctor file.\\nThe file size is not "
        "multiples of 1 MBit.\\n\\nContinue the process?\" \"Incorrect file format\" MB_YESNO";
    // The first Crack takes Yes and 703, the MGD choice, for the first code, then No at the
    // second. The next Crack gets Yes but is cancelled with control 2 in the source-format dialog.
    // Both times "show 102" proves that the dialog is still open with its list.
    const ScriptResult r =
        run("odd.bin", add(CODE_AT_10) + add(CODE_AT_20) + add(CODE_AT_30) +
                           "click 103\nanswer yes\nclick 703\nanswer no\nshow 102\n"
                           "click 103\nanswer yes\nclick 2\nshow 102\nkey escape\n");
    ASSERT_EQ(r.error, "");
    const std::string list =
        "list 500.102 sel=none \"00010ABCDEF17.\" \"0002011223326.\" \"00030445566CF.\"\n";
    const std::size_t crack = r.transcript.find(question);
    ASSERT_NE(crack, std::string::npos) << r.transcript;
    // Comparing everything from the first question on also proves that no write message came up
    // and that no third code was asked about.
    EXPECT_EQ(r.transcript.substr(crack),
              question + " -> yes\nopen 700 \"User Input\"\nend 700 3\n" + question + " -> no\n" +
                  list + question + " -> yes\nopen 700 \"User Input\"\nend 700 0\n" + list +
                  "end 500 0\n");
    // A code is written as soon as its own question is settled, so the first one stays in the file
    // although the command was stopped at the second.
    EXPECT_EQ(dir.read("ODD.BIN"), patched(pattern(1000), 0x10, "\xAB\xCD\xEF"));
}

TEST_F(GoldDialog, UndecidedSizeTakenAsSfproSkipsTheHeader) {
    dir.write("ODD.BIN", pattern(1000));
    // The question comes once per code, so Yes and 702, the SFPro choice, are given twice. Address
    // 0x10 then lands at 512 + 16 = 528.
    const ScriptResult r = run("odd.bin", add(CODE_AT_10) + add(CODE_AT_20) +
                                              "click 103\nanswer yes\nclick 702\n"
                                              "answer yes\nclick 702\n");
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.program_ended);
    EXPECT_EQ(dir.read("ODD.BIN"), patched(patched(pattern(1000), 512 + 0x10, "\xAB\xCD\xEF"),
                                           512 + 0x20, "\x11\x22\x33"));
}

// A name that names no file is no image to patch: Crack says so, writes nothing and ends; the
// dialog stays open with its codes.
TEST_F(GoldDialog, ADirectoryEntryWritesNothingAndSaysItCannotBeOpened) {
    dir.make_dir("SUB");
    const ScriptResult r = run("[sub]", add(CODE_AT_10) + "click 103\n");
    ASSERT_EQ(r.error, "");
    // There is no "end 500" line: the script runs out while the dialog is still open.
    EXPECT_EQ(r.transcript, "open 500 \"Gold Finger\"\n"
                            "text 500.502 \"[sub]\"\n"
                            "text 500.102 \"\"\n"
                            "box \"Can't open source file: [sub].\" \"Reading Error\" "
                            "MB_ICONEXCLAMATION -> ok\n");
}

TEST_F(GoldDialog, EveryFailedByteShowsTheWriteMessageAndCrackStillCloses) {
    dir.write("GAME.058", pattern(DIALOG_MBIT));
    // Read permission stays, so the length can still be taken and the failure comes at the write.
    std::filesystem::permissions(dir / "GAME.058", std::filesystem::perms::owner_read |
                                                       std::filesystem::perms::group_read);
    // Two bytes to write, one marked unchanged.
    const ScriptResult r = run("game.058", add("00000ABCxEFFA.") + "click 103\n");
    ASSERT_EQ(r.error, "");
    const std::string failure = "box \"Error Writing to disk. Insufficient disk space or write "
                                "protected?\" \"Error\" MB_ICONEXCLAMATION -> ok\n";
    // There is one message for each byte that could not be written, so two; the byte marked
    // unchanged is not attempted. The dialog then closes with 0 as after a success.
    EXPECT_EQ(r.transcript, "open 500 \"Gold Finger\"\n"
                            "text 500.502 \"game.058\"\n"
                            "text 500.102 \"\"\n" +
                                failure + failure + "end 500 0\n");
    EXPECT_EQ(dir.read("GAME.058"), pattern(DIALOG_MBIT));
}

// A failed write marks the dialog to end: however the command then stops, by No to a later
// code's question or by the source-format dialog's Cancel, the dialog closes with 0.
TEST_F(GoldDialog, AFailedWriteClosesTheDialogHoweverTheCommandStops) {
    const std::string failure = "box \"Error Writing to disk. Insufficient disk space or write "
                                "protected?\" \"Error\" MB_ICONEXCLAMATION -> ok\n";
    // Both ways of stopping leave the dialog open when no write has failed, as the test of the
    // undecided size shows; here the failed write makes the difference.
    const struct {
        const char* stop; // what the user does at the second code
        const char* after_stop;
    } cases[] = {
        {"answer no\n", ""},
        {"answer yes\nclick 2\n", "open 700 \"User Input\"\nend 700 0\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stop);
        dir.write("ODD.BIN", pattern(1000));
        std::filesystem::permissions(dir / "ODD.BIN", std::filesystem::perms::owner_read |
                                                          std::filesystem::perms::group_read);
        const ScriptResult r = run("odd.bin", add(CODE_AT_10) + add(CODE_AT_20) +
                                                  "click 103\nanswer yes\nclick 703\n" + c.stop);
        ASSERT_EQ(r.error, "") << r.transcript;
        EXPECT_TRUE(r.program_ended);
        const std::size_t failed = r.transcript.find(failure);
        ASSERT_NE(failed, std::string::npos) << r.transcript;
        // Three bytes of the first code fail; the second code's question follows.
        const std::string rest = r.transcript.substr(failed + 3 * failure.size());
        // The remainder begins behind three messages, so this fails if fewer or more than three
        // were shown.
        EXPECT_TRUE(rest.starts_with("box \"The file selected")) << rest;
        // The stop must be the last thing before the dialog ends: nothing may follow for the
        // second code, such as another write message.
        EXPECT_TRUE(rest.ends_with(std::string(c.after_stop) + "end 500 0\n")) << rest;
        // Without write permission the next case could not write ODD.BIN afresh.
        std::filesystem::permissions(dir / "ODD.BIN", std::filesystem::perms::owner_all);
    }
}

} // namespace
