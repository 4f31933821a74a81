// SPDX-License-Identifier: GPL-3.0-or-later
// What a command may write, and what an unreadable file does: each case runs the whole program
// on drives d: (current) and c:, with real unreadable files (mode 000, the run in a child that
// has given up root's right to read them) or the test faults of the DOS layer where no real
// fault can be made (I/O errors, short reads, failed closes). Every file of both drives is
// compared byte for byte before and after: only the files a case names may change, and what
// the user was told must be exactly the case's messages.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/desktop_drives.h"
#include "tests/faults/fault_run.h"
#include "tests/support/image_bytes.h"
#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"
#include "tests/support/without_read_rights.h"

namespace {

namespace fs = std::filesystem;

// Runs a table of cases against the program and checks both what it told the user and what it left
// on disk. cases() builds each row from patterned images, the test lays the row out in a fresh
// directory, and check() plays it, through run_with_fault or through the row's own function. It
// then compares the messages and a snapshot of both drives with the row's expectations. Results
// travel as report strings, where an empty one means that the case passed.
constexpr std::size_t COPIER_HEADER = 512;
// The addresses in the cases count on 0x20000 bytes here: 0x1FFFF is then the last byte of a
// one-Mbit piece, and twelve Mbit make the 0x180000 bytes of a full SFPro piece.
constexpr std::size_t ONE_MBIT = MBIT_BYTES;

using Files = std::map<std::string, Bytes>; // "d/NAME" or "c/NAME"

// The size counts ROM data only; the header comes on top. Cases that skip COPIER_HEADER bytes to
// reach the data rely on foreign_header() being exactly that long.
Bytes sfpro_file_image(std::size_t mbits, uint32_t seed) {
    return concat(foreign_header(), patterned(mbits * ONE_MBIT, seed));
}

// Works on its own copy, so the image passed in still serves as the state before the run. The
// range from at on must lie inside the image, as nothing here grows it.
Bytes with_bytes(Bytes bytes, std::size_t at, const Bytes& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        bytes[at + i] = values[i];
    }
    return bytes;
}

// The copier header of an SFPro piece with remaining bytes of ROM data from its start on.
Bytes piece_header(std::size_t remaining) {
    Bytes header(COPIER_HEADER, 0);
    // The cap keeps the count within one byte: a full piece gives 0x180000 / 8192 = 192, while the
    // uncapped 109 Mbit of the big case would give 1744. Byte 2 is 0x40 only while data remains
    // after this piece, so the ninth piece, with 13 Mbit left from its start, still has it.
    header[0] = static_cast<uint8_t>(std::min<std::size_t>(remaining, 0x180000) / 8192);
    header[2] = remaining > 0x180000 ? 0x40 : 0x00;
    return header;
}

// A message as the transcript shows it: quoted, each '\\' doubled.
std::string message_box(const std::string& text, const std::string& caption) {
    std::string quoted;
    for (const char c : text) {
        quoted += c == '\\' ? std::string("\\\\") : std::string(1, c);
    }
    // This must match, character for character, what messages_of leaves of a transcript line once
    // "box " is cut off, including the icon name and the answer.
    return "\"" + quoted + "\" \"" + caption + "\" MB_ICONEXCLAMATION -> ok";
}
std::string cant_open_source(const std::string& name) {
    return message_box("Can't open source file: " + name + ".", "Reading Error");
}
std::string beyond(const std::string& code) {
    return message_box("Code " + code +
                           " lies beyond the end of the image. Those bytes were not written.",
                       "Error");
}

// The first five digits of a code are the address in the image and the next six are three bytes to
// store there: 1FFFF11223305Z puts 11 22 33 at 0x1FFFF and after. Cases that make an open fail
// write these steps out themselves, because their fault line has to stand between "click 1" and
// "click 103".
std::string gold(const std::string& name, const std::string& code) {
    return "select 108 " + name + "\nclick 115\ntype 102 " + code + "\nclick 1\nclick 103\n";
}
// The path goes into the script as it is. A path with a space therefore has to bring the script's
// own quotes and doubled backslashes, as the "a b" case does.
std::string copy_to(const std::string& name, const std::string& path) {
    return "select 108 " + name + "\nclick 106\ntype 102 " + path + "\nclick 1\n";
}

// Rows fill these fields by position, so a new field or a changed order affects every row in
// cases(). When run is set, actions is not played.
struct Case {
    const char* title;
    Files files;                                         // the files before the run
    std::vector<std::string> dirs;                       // directories made first ("c/x[y")
    std::vector<std::string> unreadable;                 // files no one may read (mode 000)
    std::string actions;                                 // the user in the Convert dialog
    // Compared as a whole list: the order counts, and a repeated or additional message fails the
    // case.
    std::vector<std::string> told;                       // every message the user was shown
    // Holds only the differences from files. A name that files lacks stands for a file the command
    // must create, and an empty map means that nothing may change or appear.
    std::map<std::string, std::optional<Bytes>> changed; // new bytes; none: the file is gone
    // Instead of the Convert dialog: runs in d and c, and gives what the user was told.
    std::function<std::vector<std::string>(const fs::path& d, const fs::path& c)> run;
};

// Keys come out relative to root with forward slashes, such as "d/sfgame.smc", to match the names
// used in the cases. Directories are not recorded, so a folder made for a case never counts as a
// difference.
Files snapshot(const fs::path& root) {
    Files files;
    for (const char* drive : {"c", "d"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / drive)) {
            // is_regular_file() follows links, hence the separate link test. Leaving out
            // everything else also keeps the FIFO of the drives case from being opened here, which
            // would wait for a writer.
            if (entry.is_regular_file() && !entry.is_symlink()) {
                const fs::path relative = fs::relative(entry.path(), root);
                std::error_code error;
                // Files of mode 000 must become readable before their bytes can be compared. This
                // happens after the command has ended, so it cannot change what the command met.
                fs::permissions(entry.path(), fs::perms::owner_read, fs::perm_options::add, error);
                files[relative.generic_string()] = read_bytes(entry.path());
            }
        }
    }
    return files;
}

std::string describe(const Files& files) {
    std::string text;
    for (const auto& [name, bytes] : files) {
        text += "  " + name + " (" + std::to_string(bytes.size()) + " bytes)\n";
    }
    return text;
}

// Runs the case; "" when everything was as the case says, else what was not.
std::string check(const Case& c, const fs::path& root) {
    const fs::path d = root / "d";
    const fs::path c_drive = root / "c";
    std::vector<std::string> told;
    if (c.run) {
        told = c.run(d, c_drive);
    } else {
        // No change function is passed: faults in these cases come from the script's own "fault"
        // lines or from file modes.
        const FaultRun run = run_with_fault(d, c_drive, c.actions);
        if (!run.result.error.empty()) {
            // A script that broke off says nothing about the command, so the files are not
            // compared and the transcript is given instead.
            return "the script failed: " + run.result.error + "\n" + run.result.transcript;
        }
        told = messages_of(run);
    }
    std::string report;
    if (told != c.told) {
        report += "told:\n";
        for (const std::string& line : told) {
            report += "  " + line + "\n";
        }
    }
    // Starts from the files before the run and applies the listed changes, so a file the case does
    // not mention must come back with the same bytes.
    Files expected = c.files;
    for (const auto& [name, bytes] : c.changed) {
        if (bytes) {
            expected[name] = *bytes;
        } else {
            expected.erase(name);
        }
    }
    const Files after = snapshot(root);
    if (after != expected) {
        report += "files after:\n" + describe(after) + "expected:\n" + describe(expected);
        // The two listings show only names and sizes, so files of equal size but different bytes
        // would look the same in them. This loop names those; missing and additional files can be
        // seen from the listings.
        for (const auto& [name, bytes] : after) {
            const auto want = expected.find(name);
            if (want != expected.end() && want->second != bytes) {
                report += "  " + name + " differs\n";
            }
        }
    }
    return report;
}

// The case in a child process that cannot read the unreadable files.
std::string check_unprivileged(const Case& c, const fs::path& root) {
    // The comparison runs in the child as well, under the same reduced rights, which is why
    // snapshot() has to add the read permission itself.
    return without_read_rights([&] { return check(c, root); });
}

// Empty text gives an empty list, and a newline at the end adds no empty last line.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        out.push_back(line);
    }
    return out;
}

// The images get different seeds, so that data which ends up in the wrong file shows as a
// difference.
std::vector<Case> cases() {
    const Bytes sfgame = sfpro_file_image(4, 1);
    // Four Mbit end at 0x80000, so a code at 7FFFF has room for its first byte only. The case
    // expects 11 to be stored there, 22 and 33 to be dropped with a message, and the neighbour
    // sfgamf.078 to stay as it was.
    const Bytes mgd4 = patterned(4 * ONE_MBIT, 2);
    // Two pieces of one image, each with its own header. A code at 1FFFF puts 11 in the last data
    // byte of the first and 22 33 right behind the header of the second. When the second cannot be
    // opened, the first must stay unchanged too, although its byte would fit.
    const Bytes piece1 = sfpro_file_image(1, 3);
    const Bytes piece2 = sfpro_file_image(1, 4);
    const Bytes pair_a = patterned(12 * ONE_MBIT, 5);
    const Bytes pair_b = patterned(4 * ONE_MBIT, 6);
    // Long enough to be hit if a write ran on past the named image: address F0000 lies 0x70000 =
    // 458752 bytes beyond the end of a four-Mbit image, which is still inside these 600000 bytes.
    const Bytes other = patterned(600000, 7);
    // The same length as upper, so only the contents tell which of the case twins was copied or
    // deleted. The two long-named images below are paired in the same way for the alias case.
    const Bytes lower = patterned(70000, 8);
    const Bytes upper = patterned(70000, 9);
    const Bytes world = patterned(70000, 10);
    const Bytes kart = patterned(70000, 11);
    const Bytes prot = sfpro_file_image(2, 12);

    // The Protected deal: of each two 32 KiB blocks the first to B, the second to A.
    Bytes deal_a;
    Bytes deal_b;
    // Two Mbit make eight blocks: 0, 2, 4 and 6 go to B, and 1, 3, 5 and 7 to A, 128 KiB each. The
    // slice starts after the copier header, so neither output has one.
    for (std::size_t block = 0; block < 2 * ONE_MBIT / BLOCK_32K; ++block) {
        const Bytes data = slice(prot, COPIER_HEADER + block * BLOCK_32K, BLOCK_32K);
        Bytes& to = block % 2 == 0 ? deal_b : deal_a;
        to.insert(to.end(), data.begin(), data.end());
    }

    // 109 Mbit in MGD pieces of 8 Mbit: nine SFPro pieces of 12 Mbit, and a tenth to come.
    Files big;
    Bytes big_data;
    // Thirteen pieces of 8 Mbit and one of 5 make the 109, named sfbiga.078 to sfbign.078.
    // big_data keeps them joined, because the output pieces are cut at other places than the input
    // pieces.
    for (int piece = 0; piece < 14; ++piece) {
        const Bytes data =
            patterned((piece < 13 ? 8 : 5) * ONE_MBIT, 20 + static_cast<uint32_t>(piece));
        big["d/sfbig" + std::string(1, static_cast<char>('a' + piece)) + ".078"] = data;
        big_data.insert(big_data.end(), data.begin(), data.end());
    }
    std::map<std::string, std::optional<Bytes>> big_out;
    // Nine pieces take 108 Mbit, which leaves one for a tenth. Its expected name is sfbig.:
    // because ':' follows '9' in ASCII. Creating it must fail, and the nine finished pieces stay
    // on disk.
    for (std::size_t piece = 0; piece < 9; ++piece) {
        const std::size_t from = piece * 0x180000;
        big_out["d/sfbig." + std::to_string(piece + 1)] =
            concat(piece_header(big_data.size() - from), slice(big_data, from, 0x180000));
    }

    // The place of a "fault" line decides which access it hits: before "select" it is already
    // waiting when the command starts. A count of 1 fails one open, and the message must still be
    // the one for an unreadable file, not one about a wrong size. In the failed-close rows all the
    // bytes have arrived, so the complete file is expected on disk along with the writing error.
    return {
        // Gold Finger writes only inside the named image.
        {"gold: an SFPro image beside a file of the raised name",
         {{"d/sfgame.smc", sfgame}, {"d/sfgame.tmc", other}},
         {},
         {},
         gold("sfgame.smc", "F000011223315Z"),
         {beyond("F000011223315Z")},
         {},
         {}},
        {"gold: an MGD image beside a file of the raised name",
         {{"d/sfgame.078", mgd4}, {"d/sfgamf.078", other}},
         {},
         {},
         gold("sfgame.078", "7FFFF1122330BZ"),
         {beyond("7FFFF1122330BZ")},
         {{"d/sfgame.078", with_bytes(mgd4, 0x7FFFF, {0x11})}},
         {}},
        {"gold: an empty image",
         {{"d/sfempty.078", {}}},
         {},
         {},
         gold("sfempty.078", "0000011223306Z"),
         {beyond("0000011223306Z")},
         {},
         {}},
        {"gold: a first open that fails once is no size of 0",
         {{"d/sfgame.smc", sfgame}},
         {},
         {},
         "select 108 sfgame.smc\nclick 115\ntype 102 0001011223316Z\nclick 1\n"
         "fault open sfgame.smc eio 1\nclick 103\nclick 2\n",
         {cant_open_source("sfgame.smc")},
         {},
         {}},
        {"gold: a later piece that cannot be opened",
         {{"d/sfgame.1", piece1}, {"d/sfgame.2", piece2}},
         {},
         {},
         "select 108 sfgame.1\nclick 115\ntype 102 1FFFF11223305Z\nclick 1\n"
         "fault open sfgame.2 eio -1\nclick 103\nclick 2\n",
         {cant_open_source("sfgame.2")},
         {},
         {}},
        {"gold: a split image is walked into its next piece",
         {{"d/sfgame.1", piece1}, {"d/sfgame.2", piece2}},
         {},
         {},
         gold("sfgame.1", "1FFFF11223305Z"),
         {},
         {{"d/sfgame.1", with_bytes(piece1, COPIER_HEADER + 0x1FFFF, {0x11})},
          {"d/sfgame.2", with_bytes(piece2, COPIER_HEADER, {0x22, 0x33})}},
         {}},
        // A piece that exists but cannot be read ends the run before anything is created.
        {"convert: an MGD piece that no one may read",
         {{"d/sfpaira.078", pair_a}, {"d/sfpairb.078", pair_b}},
         {},
         {"d/sfpairb.078"},
         "select 108 sfpaira.078\nclick 101\n",
         {cant_open_source("sfpairb.078")},
         {},
         {}},
        {"convert: an MGD piece that fails once while it is measured",
         {{"d/sfpaira.078", pair_a}, {"d/sfpairb.078", pair_b}},
         {},
         {},
         "fault open sfpairb.078 eio 1\nselect 108 sfpaira.078\nclick 101\n",
         {cant_open_source("sfpairb.078")},
         {},
         {}},
        {"convert: an SFPro image that fails once while it is measured",
         {{"d/sfgame.smc", sfgame}},
         {},
         {},
         "fault open sfgame.smc eio 1\nselect 108 sfgame.smc\nclick 101\n",
         {cant_open_source("sfgame.smc")},
         {},
         {}},
        {"copy: a source that no one may read leaves no copy",
         {{"d/sfcopy.smc", sfgame}},
         {},
         {"d/sfcopy.smc"},
         copy_to("sfcopy.smc", "c:\\"),
         {cant_open_source("sfcopy.smc")},
         {},
         {}},
        {"get info: a file that no one may read",
         {{"d/sfinfo.078", mgd4}},
         {},
         {"d/sfinfo.078"},
         "select 108 sfinfo.078\nclick 102\n",
         {cant_open_source("sfinfo.078")},
         {},
         {}},
        // Every read gives what it asked for, however the host hands it out.
        {"protected: reads that come back short",
         {{"d/sfprot.smc", prot}},
         {},
         {},
         "fault reads 1000\nselect 108 sfprot.smc\nclick 116\n",
         {},
         {{"d/sfprotA.078", deal_a}, {"d/sfprotB.078", deal_b}},
         {}},
        // A close that fails is a failed write.
        {"convert: the close of the output fails",
         {{"d/sfgame.smc", sfgame}},
         {},
         {},
         "fault close 1\nselect 108 sfgame.smc\nclick 101\n",
         {message_box("Can't write target file: sfgame.048. Insufficient disk space?",
                      "Writing Error")},
         {{"d/sfgame.048", slice(sfgame, COPIER_HEADER, 4 * ONE_MBIT)}},
         {}},
        {"copy: the close of the copy fails",
         {{"d/sfcopy.smc", sfgame}},
         {},
         {},
         "fault close 1\n" + copy_to("sfcopy.smc", "c:\\"),
         {message_box("Can't write target file: c:\\sfcopy.smc. Insufficient disk space?",
                      "Writing Error")},
         {{"c/sfcopy.smc", sfgame}},
         {}},
        // Names: the entry shown is the file acted on; aliases follow their long names.
        {"delete: of case twins the entry of that name",
         {{"d/sfgame.smc", lower}, {"d/SFGAME.SMC", upper}},
         {},
         {},
         "select 108 sfgame.smc\nclick 104\nanswer yes\n",
         {},
         {{"d/sfgame.smc", std::nullopt}},
         {}},
        {"copy: of case twins the entry of that name",
         {{"d/sfgame.smc", lower}, {"d/SFGAME.SMC", upper}},
         {},
         {},
         copy_to("sfgame.smc", "c:\\"),
         {},
         {{"c/sfgame.smc", lower}},
         {}},
        {"copy: an alias names its long name whatever its neighbours",
         {{"d/SF Mario World.smc", world}, {"d/SF Mario Kart.smc", kart}},
         {},
         {},
         copy_to("sfd0ca~1.smc", "c:\\"),
         {},
         {{"c/sfd0ca~1.smc", world}},
         {}},
        {"copy: a target folder that DOS cannot name",
         {{"d/sfgame.smc", lower}},
         {"c/x[y"},
         {},
         copy_to("sfgame.smc", "c:\\x[y"),
         {message_box("Can't open target file: c:\\x[y\\sfgame.smc.", "Writing Error")},
         {},
         {}},
        {"copy: a target folder with a space",
         {{"d/sfgame.smc", lower}},
         {"c/a b"},
         {},
         copy_to("sfgame.smc", "\"c:\\\\a b\""),
         {message_box("Can't open target file: c:\\a b\\sfgame.smc.", "Writing Error")},
         {},
         {}},
        {"convert: the tenth SFPro piece cannot be created",
         big,
         {},
         {},
         "select 108 sfbiga.078\nclick 101\n",
         {message_box("Can't open target file: sfbig.:.", "Writing Error")},
         big_out,
         {}},
        // Inputs besides images are never waited on or read without end.
        {"drives file: a FIFO",
         {},
         {},
         {},
         "",
         {"kestrova: cannot read DIR/drives (is not a regular file); its drives are left out"},
         {},
         [](const fs::path& d, const fs::path&) {
             const fs::path fifo = d / "drives";
             // Without the FIFO the case would prove nothing, so a failed mkfifo returns a text
             // that cannot match the expected message.
             if (std::system(("mkfifo '" + fifo.string() + "'").c_str()) != 0) {
                 return std::vector<std::string>{"no fifo"};
             }
             std::ostringstream problems;
             set_up_desktop_drives({}, fifo.string(), "kestrova", problems, d.string());
             std::string text = problems.str();
             const std::size_t at = text.find(fifo.string());
             if (at != std::string::npos) {
                 // The temporary directory has a different name in each run, so its path is
                 // replaced by a fixed one before the comparison.
                 text.replace(at, fifo.string().size(), "DIR/drives");
             }
             return lines(text);
         }},
        {"drives file: a link to an endless device",
         {},
         {},
         {},
         "",
         {"kestrova: cannot read DIR/drives (is not a regular file); its drives are left out"},
         {},
         [](const fs::path& d, const fs::path&) {
             const fs::path link = d / "drives";
             // Reading /dev/zero never reaches an end, so the file has to be refused by its type
             // before its contents are read.
             fs::create_symlink("/dev/zero", link);
             std::ostringstream problems;
             set_up_desktop_drives({}, link.string(), "kestrova", problems, d.string());
             std::string text = problems.str();
             const std::size_t at = text.find(link.string());
             if (at != std::string::npos) {
                 text.replace(at, link.string().size(), "DIR/drives");
             }
             fs::remove(link);
             return lines(text);
         }},
        {"script: a directory or an endless device",
         {},
         {},
         {},
         "",
         {"exit 2", "kestrova-script: cannot read DIR: is a directory", "exit 2",
          "kestrova-script: cannot read /dev/zero: is not a regular file"},
         {},
         [](const fs::path& d, const fs::path&) {
             std::vector<std::string> told;
             // Each path adds two entries, the exit code and the first line of the error output,
             // which gives the four expected strings in this order.
             for (const std::string& path : {d.string(), std::string("/dev/zero")}) {
                 const ScriptProcess run = run_kestrova_script(d, "", {path});
                 told.push_back("exit " + std::to_string(run.exit_code));
                 // Only the first line is compared. With no error output the entry is empty and
                 // the case fails, instead of indexing into an empty list.
                 std::string first = lines(run.err).empty() ? "" : lines(run.err)[0];
                 const std::size_t at = first.find(d.string());
                 if (at != std::string::npos) {
                     first.replace(at, d.string().size(), "DIR");
                 }
                 told.push_back(first);
             }
             return told;
         }},
    };
}

TEST(FilesOnDisk, ACommandWritesOnlyWhatTheUserNamedAndNoUnreadableFileIsTakenForAbsent) {
    for (const Case& c : cases()) {
        // Made anew for each case, so files left by one command cannot reach the next.
        const TempDir root;
        root.make_dir("c");
        root.make_dir("d");
        // These names are relative to root, so the two drive directories have to exist first.
        for (const std::string& dir : c.dirs) {
            root.make_dir(dir);
        }
        for (const auto& [name, bytes] : c.files) {
            write_bytes(root / name, bytes);
        }
        for (const std::string& name : c.unreadable) {
            // Comes after the writing, since a file of mode 000 could not be filled by an ordinary
            // user.
            fs::permissions(root / name, fs::perms::none);
        }
        // Only cases with unreadable files need the child; the others run directly in the test
        // process.
        const std::string report =
            c.unreadable.empty() ? check(c, root.path()) : check_unprivileged(c, root.path());
        // EXPECT lets the loop go on after a failure, so one run reports every failing case by its
        // title.
        EXPECT_EQ(report, "") << c.title;
    }
}

} // namespace
