// SPDX-License-Identifier: GPL-3.0-or-later
// The drive table, each drive's current directory and its text.
#include <cerrno>
#include <cstdlib>
#include <fstream>

#include "platform/dos.h"
#include "tests/dos/dos_fixture.h"

namespace {

std::string dcwd(int drive = 0, int max = 80) {
    char buffer[80];
    const char* text = dos::_getdcwd(drive, buffer, max);
    return text != nullptr ? text : "<null>";
}

} // namespace

using DosDrives = DosDir;

TEST_F(DosDrives, CIsTheRootUnlessSetAndOnlyDirectoriesBecomeDrives) {
    drives_set_defaults();
    EXPECT_EQ(drives_letters(), "c");
    EXPECT_EQ(drives_host_dir('C'), "/");
    EXPECT_EQ(drives_host_dir('a'), "");
    EXPECT_TRUE(drives_set('A', root.string()));
    EXPECT_FALSE(drives_set('b', (root / "missing").string()));
    put("FILE.TXT");
    EXPECT_FALSE(drives_set('b', (root / "FILE.TXT").string()));
    EXPECT_FALSE(drives_set('1', root.string()));
    EXPECT_EQ(drives_letters(), "ac");
    EXPECT_EQ(drives_host_dir('a'), root.string());
    drives_remove('a');
    EXPECT_EQ(drives_letters(), "c");
}

TEST_F(DosDrives, TheLongestPrefixIsCurrentWithTheRestAsItsDirectory) {
    mkdir("floppy/games/Long Name");
    mkdir("floppyx");
    ASSERT_TRUE(drives_set('a', (root / "floppy").string()));
    drives_choose_current((root / "floppy/games/Long Name").string());
    EXPECT_EQ(dos::_getdrive(), 1);
    EXPECT_EQ(dcwd(), "A:\\GAMES\\LOF449~1");
    // A prefix counts by whole names: floppyx is not inside floppy.
    drives_choose_current((root / "floppyx").string());
    EXPECT_EQ(dos::_getdrive(), 3);
    EXPECT_EQ(dcwd(), "C:\\FLOPPYX");
    EXPECT_EQ(dcwd(1), "A:\\GAMES\\LOF449~1");
}

TEST_F(DosDrives, EachDriveKeepsItsOwnDirectory) {
    mkdir("tmp/work/deeper");
    mkdir("d/sub");
    ASSERT_TRUE(drives_set('d', (root / "d").string()));
    EXPECT_EQ(dcwd(), "C:\\");
    EXPECT_EQ(dos::chdir("tmp\\work"), 0);
    EXPECT_EQ(dcwd(), "C:\\TMP\\WORK");
    EXPECT_EQ(dos::chdir("d:\\sub"), 0); // the directory of d: changes, the drive stays
    EXPECT_EQ(dos::_getdrive(), 3);
    EXPECT_EQ(dcwd(4), "D:\\SUB");
    EXPECT_EQ(dos::_chdrive(4), 0);
    EXPECT_EQ(dcwd(), "D:\\SUB");
    EXPECT_EQ(dcwd(3), "C:\\TMP\\WORK");
    // A drive that does not exist changes nothing.
    EXPECT_EQ(dos::_chdrive(26), -1);
    EXPECT_EQ(dos::_chdrive(0), -1);
    EXPECT_EQ(dos::_getdrive(), 4);
    EXPECT_EQ(dcwd(26), "<null>");
    EXPECT_EQ(dos::chdir("z:\\"), -1);
}

TEST_F(DosDrives, ChangingDirectoryFollowsDotsAndRefusesWhatIsNoDirectory) {
    mkdir("tmp/work/deeper");
    put("tmp/file.txt");
    const struct {
        const char* path;
        int result;
        const char* after;
    } steps[] = {
        {"tmp", 0, "C:\\TMP"},
        {"work/deeper", 0, "C:\\TMP\\WORK\\DEEPER"},
        {"..", 0, "C:\\TMP\\WORK"},
        {"\\", 0, "C:\\"},
        {"..", 0, "C:\\"}, // the root's parent is the root
        {"\\TMP\\WORK", 0, "C:\\TMP\\WORK"},
        {"missing", -1, "C:\\TMP\\WORK"},
        {"..\\file.txt", -1, "C:\\TMP\\WORK"},
        {"", -1, "C:\\TMP\\WORK"},
        {"c:\\tmp\\.\\work\\..\\work\\deeper\\", 0, "C:\\TMP\\WORK\\DEEPER"},
        {"c:", 0, "C:\\TMP\\WORK\\DEEPER"},
        {"c:..", 0, "C:\\TMP\\WORK"},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(dos::chdir(step.path), step.result) << step.path;
        EXPECT_EQ(dcwd(), step.after) << step.path;
    }
    // A bare name then opens relative to the current directory.
    put("tmp/work/here.txt", "here");
    const HFILE file = _lopen("HERE.TXT", OF_READ);
    EXPECT_NE(file, HFILE_ERROR);
    _lclose(file);
}

// The text names each directory as the listing of the one above it names it then, though it
// does not read those directories on each call: a directory named earlier keeps its name while
// it is there, a lower-case name shows in upper case unless a case twin took that name first,
// and a directory that is gone shows by a name of its own.
TEST_F(DosDrives, CurrentDirectoryTextNamesEachDirectoryAsItsListingWould) {
    mkdir("tmp/ABC");
    drives_choose_current((root / "tmp/ABC").string());
    EXPECT_EQ(dcwd(), "C:\\TMP\\ABC");
    // Made by another program after ABC took the name: the lower-case twin gets an alias.
    mkdir("tmp/abc");
    drives_choose_current((root / "tmp/abc").string());
    const std::string twin = dcwd();
    EXPECT_EQ(twin.rfind("C:\\TMP\\AB", 0), 0u) << twin;
    EXPECT_NE(twin.find('~'), std::string::npos) << twin;
    put("tmp/other.txt"); // the directory above changes; the names stay
    EXPECT_EQ(dcwd(), twin);
    drives_choose_current((root / "tmp/ABC").string());
    EXPECT_EQ(dcwd(), "C:\\TMP\\ABC");
    // Once gone, the twin shows by its own upper-case name, which is no longer its alias.
    drives_choose_current((root / "tmp/abc").string());
    std::filesystem::remove(root / "tmp/abc");
    EXPECT_EQ(dcwd(), "C:\\TMP\\ABC");
}

TEST_F(DosDrives, CurrentDirectoryTextThatDoesNotFit) {
    mkdir("tmp/work");
    ASSERT_EQ(dos::chdir("tmp\\work"), 0);
    EXPECT_EQ(dcwd(0, 12), "C:\\TMP\\WORK");
    errno = 0;
    EXPECT_EQ(dcwd(0, 11), "<null>");
    EXPECT_EQ(errno, ERANGE);
    char* allocated = dos::_getdcwd(3, nullptr, 50);
    ASSERT_NE(allocated, nullptr);
    EXPECT_STREQ(allocated, "C:\\TMP\\WORK");
    std::free(allocated);
}

TEST_F(DosDrives, TheDrivesFileSetsItsLettersAndNamesTheLinesItRefuses) {
    mkdir("floppy");
    mkdir("other disk");
    const std::filesystem::path file = root / "drives";
    std::ofstream(file) << "# floppies\n"
                        << "a: " << (root / "floppy").string() << "   # the first\n"
                        << "\n"
                        << "b:" << (root / "other disk").string() << "\n"
                        << "nonsense line\n"
                        << "e: " << (root / "missing").string() << "\n"
                        << "f:\n";
    std::vector<std::string> problems;
    EXPECT_TRUE(drives_load_file(file.string(), &problems));
    EXPECT_EQ(drives_letters(), "abc");
    EXPECT_EQ(drives_host_dir('b'), (root / "other disk").string());
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[0].find(":5:"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find(":6:"), std::string::npos) << problems[1];
    EXPECT_NE(problems[2].find(":7:"), std::string::npos) << problems[2];
    EXPECT_FALSE(drives_load_file((root / "absent").string(), &problems));
}

// A drives file that is no regular file, or far too large to be one, is refused at once with
// why: start-up never waits on a FIFO or reads a device without end.
TEST_F(DosDrives, ADrivesFileThatIsNoSmallRegularFileIsRefusedWithoutWaiting) {
    const std::filesystem::path fifo = root / "fifo";
    ASSERT_EQ(std::system(("mkfifo " + fifo.string()).c_str()), 0);
    std::filesystem::create_symlink("/dev/zero", root / "zero");
    mkdir("dir");
    std::ofstream(root / "huge").seekp((2 << 20) - 1).put('\n');
    const struct {
        const char* name;
        const char* why;
    } cases[] = {
        {"fifo", "is not a regular file"},
        {"zero", "is not a regular file"},
        {"dir", "is a directory"},
        {"huge", "is larger than 1048576 bytes"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> problems;
        EXPECT_FALSE(drives_load_file((root / c.name).string(), &problems)) << c.name;
        ASSERT_FALSE(problems.empty()) << c.name;
        EXPECT_EQ(problems.back(), c.why) << c.name;
    }
}
