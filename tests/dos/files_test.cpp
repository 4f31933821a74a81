// SPDX-License-Identifier: GPL-3.0-or-later
// Reading, writing and measuring files by handle, and the ways they fail.
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos.h"
#include "platform/dos/listing.h"
#include "tests/dos/dos_fixture.h"

using DosFiles = DosDir;

TEST_F(DosFiles, EofComparesPositionWithLength) {
    put("TEN.BIN", "0123456789");
    const HFILE file = _lopen("ten.bin", OF_READ);
    ASSERT_NE(file, HFILE_ERROR);
    EXPECT_EQ(dos::filelength(file), 10);
    EXPECT_EQ(dos::eof(file), 0);
    char buffer[16];
    EXPECT_EQ(_lread(file, buffer, 16), 10);
    EXPECT_EQ(dos::eof(file), 1);
    EXPECT_EQ(_lread(file, buffer, 16), 0);
    // Beyond the end the position never equals the length again, as on DOS.
    EXPECT_EQ(_llseek(file, 5, 2), 15);
    EXPECT_EQ(dos::eof(file), 0);
    EXPECT_EQ(_lread(file, buffer, 16), 0);
    EXPECT_EQ(dos::eof(file), 0);
    EXPECT_EQ(_llseek(file, -4, 1), 11);
    EXPECT_EQ(_llseek(file, -12, 1), -1);
    EXPECT_EQ(_llseek(file, 3, 0), 3);
    EXPECT_EQ(_lread(file, buffer, 2), 2);
    EXPECT_EQ(std::string(buffer, 2), "34");
    EXPECT_EQ(_lwrite(file, "x", 1), 0xFFFF); // opened for reading only
    _lclose(file);
}

// The layer keeps each handle's position and the length it last saw; whatever another
// program does to the file meanwhile, the answers stay those of the file as it is.
TEST_F(DosFiles, EndAndLengthFollowTheFileAsAnotherProgramChangesIt) {
    put("LOG.TXT", "0123456789");
    const HFILE file = _lopen("log.txt", OF_READ);
    ASSERT_NE(file, HFILE_ERROR);
    char buffer[32];
    EXPECT_EQ(_lread(file, buffer, 32), 10);
    EXPECT_EQ(dos::eof(file), 1);

    // Grown behind our back: not at the end any more, and the new bytes can be read.
    std::ofstream(root / "LOG.TXT", std::ios::binary | std::ios::app) << "abc";
    EXPECT_EQ(dos::eof(file), 0);
    EXPECT_EQ(dos::filelength(file), 13);
    EXPECT_EQ(_lread(file, buffer, 32), 3);
    EXPECT_EQ(std::string(buffer, 3), "abc");
    EXPECT_EQ(dos::eof(file), 1);
    EXPECT_EQ(_llseek(file, 0, 2), 13);

    // Cut short behind our back: the read finds the new end, and so does every test after it.
    EXPECT_EQ(_llseek(file, 4, 0), 4);
    std::filesystem::resize_file(root / "LOG.TXT", 4);
    EXPECT_EQ(_lread(file, buffer, 32), 0);
    EXPECT_EQ(dos::eof(file), 1);
    EXPECT_EQ(dos::filelength(file), 4);
    _lclose(file);
}

TEST_F(DosFiles, WritesMoveThePositionAndTheLength) {
    put("OUT.BIN", "abcdef");
    const int file = dos::open("out.bin", dos::O_RDWR | dos::O_BINARY);
    ASSERT_GE(file, 0);
    const HFILE handle = static_cast<HFILE>(file);
    EXPECT_EQ(dos::write(file, "XY", 2), 2);
    EXPECT_EQ(_llseek(handle, 0, 1), 2);
    EXPECT_EQ(dos::eof(file), 0);
    EXPECT_EQ(_llseek(handle, 0, 2), 6);
    EXPECT_EQ(dos::write(file, "123", 3), 3);
    EXPECT_EQ(dos::eof(file), 1);
    EXPECT_EQ(dos::filelength(file), 9);
    EXPECT_EQ(_llseek(handle, 1, 0), 1);
    char buffer[4];
    EXPECT_EQ(_lread(handle, buffer, 3), 3u);
    EXPECT_EQ(std::string(buffer, 3), "Ycd");
    EXPECT_EQ(_llseek(handle, 0, 1), 4);
    _lclose(handle);
    EXPECT_EQ(get("OUT.BIN"), "XYcdef123");

    // Appending writes at the end wherever the handle stood, and leaves it there.
    const int append = dos::open("out.bin", dos::O_WRONLY | dos::O_APPEND | dos::O_BINARY);
    ASSERT_GE(append, 0);
    EXPECT_EQ(_llseek(static_cast<HFILE>(append), 0, 0), 0);
    std::ofstream(root / "OUT.BIN", std::ios::binary | std::ios::app) << "+";
    EXPECT_EQ(dos::write(append, "!", 1), 1);
    EXPECT_EQ(_llseek(static_cast<HFILE>(append), 0, 1), 11);
    EXPECT_EQ(dos::eof(append), 1);
    _lclose(static_cast<HFILE>(append));
    EXPECT_EQ(get("OUT.BIN"), "XYcdef123+!");
}

TEST_F(DosFiles, WritesOneByteIntoAnExistingFileAtAPosition) {
    put("IMAGE.078", "abcdef");
    const int file = dos::open("image.078", dos::O_WRONLY | dos::O_BINARY);
    ASSERT_GE(file, 0);
    EXPECT_EQ(dos::filelength(file), 6);
    EXPECT_EQ(_llseek(static_cast<HFILE>(file), 2, 0), 2);
    EXPECT_EQ(dos::write(file, "Z", 1), 1);
    EXPECT_EQ(dos::filelength(file), 6);
    _lclose(static_cast<HFILE>(file));
    EXPECT_EQ(get("IMAGE.078"), "abZdef");
}

TEST_F(DosFiles, FilesOf2GiBAndMoreAreRefused) {
    put("BIG.BIN");
    put("LIMIT.BIN");
    std::filesystem::resize_file(root / "BIG.BIN", 0x80000000ULL);
    std::filesystem::resize_file(root / "LIMIT.BIN", 0x7FFFFFFFULL);
    errno = 0;
    EXPECT_EQ(_lopen("big.bin", OF_READ), HFILE_ERROR);
    EXPECT_EQ(errno, EFBIG);
    EXPECT_EQ(dos::open("big.bin", dos::O_RDWR), -1);
    OFSTRUCT info{};
    EXPECT_EQ(OpenFile("big.bin", &info, OF_READ), HFILE_ERROR);

    const HFILE file = _lopen("limit.bin", OF_READWRITE);
    ASSERT_NE(file, HFILE_ERROR);
    EXPECT_EQ(dos::filelength(file), 0x7FFFFFFF);
    EXPECT_EQ(_llseek(file, -1, 2), 0x7FFFFFFE);
    // The last byte that keeps the length signed 32-bit goes; the one after it does not.
    EXPECT_EQ(_lwrite(file, "ab", 2), 1);
    EXPECT_EQ(errno, EFBIG);
    EXPECT_EQ(_lwrite(file, "c", 1), 0);
    EXPECT_EQ(dos::filelength(file), 0x7FFFFFFF);
    _lclose(file);
}

TEST_F(DosFiles, TheDiskTakesOnlyWhatFaultDiskAllows) {
    const HFILE file = _lcreat("OUT.BIN", 0);
    ASSERT_NE(file, HFILE_ERROR);
    fault_disk(10);
    EXPECT_EQ(_lwrite(file, "123456", 6), 6);
    EXPECT_EQ(dos::write(file, "789ABC", 6), 4);
    EXPECT_EQ(_lwrite(file, "D", 1), 0);
    EXPECT_EQ(dos::write(file, "E", 1), 0);
    fault_disk(-1);
    EXPECT_EQ(_lwrite(file, "F", 1), 1);
    _lclose(file);
    EXPECT_EQ(get("OUT.BIN"), "123456789AF");

    // The stream shares the budget; its failure shows at the write that fails and stays.
    const int handle = dos::open("stream.txt", dos::O_WRONLY | dos::O_CREAT, dos::S_IWRITE);
    dos::FILE* stream = dos::fdopen(handle, "w");
    ASSERT_NE(stream, nullptr);
    fault_disk(700);
    const std::string line(100, 'x');
    int result = 0;
    for (int i = 0; i < 20 && result >= 0; ++i)
        result = dos::fputs(line.c_str(), stream);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(dos::fputc('\r', stream), -1);
    EXPECT_EQ(dos::fclose(stream), -1);
    EXPECT_EQ(get("stream.txt"), std::string(700, 'x'));
}

// A host error after part of a write: what was written stays, and the next write follows it.
TEST_F(DosFiles, AWriteCutByAHostErrorKeepsWhatItWrote) {
    const HFILE file = _lcreat("CUT.BIN", 0);
    ASSERT_NE(file, HFILE_ERROR);
    fault_write_error(3);
    EXPECT_EQ(_lwrite(file, "ABCDEFGHIJ", 10), 3);
    EXPECT_EQ(_lwrite(file, "XYZ", 3), 3);
    EXPECT_EQ(_llseek(file, 0, 1), 6);
    _lclose(file);
    EXPECT_EQ(get("CUT.BIN"), "ABCXYZ");
}

TEST_F(DosFiles, TheStreamWritesBytesAsTheyAre) {
    OFSTRUCT info{};
    const HFILE file = OpenFile("MULTI-GD", &info, OF_CREATE);
    ASSERT_NE(file, HFILE_ERROR);
    dos::FILE* stream = dos::fdopen(file, "w");
    ASSERT_NE(stream, nullptr);
    EXPECT_GE(dos::fputs("SFGAMEA", stream), 0);
    EXPECT_EQ(dos::fputc(0x0D, stream), 0x0D);
    EXPECT_EQ(dos::fputc(0x0A, stream), 0x0A);
    EXPECT_GE(dos::fputs("B\n", stream), 0);
    EXPECT_EQ(dos::fclose(stream), 0);
    EXPECT_EQ(get("MULTI-GD"), "SFGAMEA\r\nB\n");
    EXPECT_EQ(_lclose(file), HFILE_ERROR); // fclose closed the handle
    EXPECT_EQ(dos::fclose(stream), -1);    // and the stream is gone
}

TEST_F(DosFiles, BadHandlesFailSoftly) {
    char buffer[4];
    for (const int bad : {-1, 0, 4, 5, 300, 32767}) {
        errno = 0;
        EXPECT_EQ(_lread(static_cast<HFILE>(bad), buffer, 4), 0xFFFF) << bad;
        EXPECT_EQ(errno, EBADF) << bad;
        EXPECT_EQ(_lwrite(static_cast<HFILE>(bad), buffer, 4), 0xFFFF) << bad;
        EXPECT_EQ(_llseek(static_cast<HFILE>(bad), 0, 0), -1) << bad;
        EXPECT_EQ(_lclose(static_cast<HFILE>(bad)), HFILE_ERROR) << bad;
        EXPECT_EQ(dos::write(bad, buffer, 4), -1) << bad;
        EXPECT_EQ(dos::eof(bad), -1) << bad;
        EXPECT_EQ(dos::filelength(bad), -1) << bad;
        EXPECT_EQ(dos::fdopen(bad, "w"), nullptr) << bad;
    }
    EXPECT_EQ(dos::fputs("x", nullptr), -1);
    EXPECT_EQ(dos::fclose(nullptr), -1);
    // A closed handle is as bad as one never opened.
    put("A.TXT", "a");
    const HFILE file = _lopen("a.txt", OF_READ);
    ASSERT_NE(file, HFILE_ERROR);
    EXPECT_EQ(_lclose(file), 0);
    EXPECT_EQ(_lclose(file), HFILE_ERROR);
    EXPECT_EQ(dos::eof(file), -1);
}

TEST_F(DosFiles, ADirectoryIsNoFile) {
    mkdir("SUB");
    const struct {
        const char* what;
        int result;
    } attempts[] = {
        {"_lopen", _lopen("sub", OF_READ)},
        {"_lopen write", _lopen("sub", OF_WRITE)},
        {"_lcreat", _lcreat("sub", 0)},
        {"OpenFile",
         [] {
             OFSTRUCT info{};
             return static_cast<int>(OpenFile("SUB", &info, OF_CREATE));
         }()},
        {"open", dos::open("sub", dos::O_RDONLY)},
        {"open trunc", dos::open("sub", dos::O_WRONLY | dos::O_CREAT | dos::O_TRUNC)},
        {"root", _lopen("c:\\", OF_READ)},
        {"remove", dos::remove("sub")},
    };
    for (const auto& attempt : attempts)
        EXPECT_EQ(attempt.result, -1) << attempt.what;
    EXPECT_TRUE(std::filesystem::is_directory(root / "SUB"));
    errno = 0;
    EXPECT_EQ(_lopen("sub", OF_READ), HFILE_ERROR);
    EXPECT_EQ(errno, EISDIR);
}

TEST_F(DosFiles, AVanishedFileIsGone) {
    put("GONE.TXT", "x");
    ASSERT_EQ(dos_list("*.*", true, false).size(), 1u);
    const HFILE held = _lopen("gone.txt", OF_READ);
    ASSERT_NE(held, HFILE_ERROR);
    std::filesystem::remove(root / "GONE.TXT");
    errno = 0;
    EXPECT_EQ(_lopen("gone.txt", OF_READ), HFILE_ERROR);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(dos::remove("gone.txt"), -1);
    EXPECT_TRUE(dos_list("*.*", true, false).empty());
    // An open handle keeps the file it had.
    EXPECT_EQ(dos::filelength(held), 1);
    EXPECT_EQ(_lclose(held), 0);
}

TEST_F(DosFiles, NamesLongerThanAnyBufferAreRefused) {
    const std::string name(200, 'a');
    OFSTRUCT info{};
    errno = 0;
    EXPECT_EQ(_lcreat(name.c_str(), 0), HFILE_ERROR);
    EXPECT_EQ(errno, ENAMETOOLONG);
    EXPECT_EQ(_lopen(name.c_str(), OF_READ), HFILE_ERROR);
    EXPECT_EQ(dos::open(name.c_str(), dos::O_WRONLY | dos::O_CREAT), -1);
    EXPECT_EQ(OpenFile(name.c_str(), &info, OF_CREATE), HFILE_ERROR);
    EXPECT_EQ(std::string(info.szPathName).size(), sizeof info.szPathName - 1);
    EXPECT_EQ(dos::chdir(name.c_str()), -1);
    EXPECT_EQ(dos::remove(name.c_str()), -1);
    dos::find_t found{};
    EXPECT_NE(dos::_dos_findfirst(name.c_str(), 0, &found), 0u);
    EXPECT_TRUE(dos_list(name.c_str(), true, true).empty());
    EXPECT_TRUE(std::filesystem::is_empty(root));
}

TEST_F(DosFiles, OpenFileCreatesOpensAndTests) {
    mkdir("disk");
    OFSTRUCT info{};
    EXPECT_EQ(OpenFile("disk\\multi-gd", &info, OF_EXIST), HFILE_ERROR);
    EXPECT_EQ(info.nErrCode, 2);
    HFILE file = OpenFile("disk\\multi-gd", &info, OF_CREATE);
    ASSERT_NE(file, HFILE_ERROR);
    EXPECT_STREQ(info.szPathName, "C:\\DISK\\MULTI-GD");
    EXPECT_EQ(_lwrite(file, "old", 3), 3);
    _lclose(file);
    EXPECT_NE(OpenFile("DISK\\MULTI-GD", &info, OF_EXIST), HFILE_ERROR);
    file = OpenFile("c:\\disk\\MULTI-GD", &info, OF_READ);
    ASSERT_NE(file, HFILE_ERROR);
    char buffer[8];
    EXPECT_EQ(_lread(file, buffer, 8), 3);
    _lclose(file);
    file = OpenFile("disk/multi-gd", &info, OF_CREATE);
    _lclose(file);
    EXPECT_EQ(get("disk/multi-gd"), "");
}

TEST_F(DosFiles, RemoveDeletesFilesOnly) {
    put("Old.Txt", "x");
    put("KEEP.TXT", "k");
    std::filesystem::permissions(root / "KEEP.TXT", std::filesystem::perms::owner_read);
    EXPECT_EQ(dos::remove("OLD.TXT"), 0);
    EXPECT_FALSE(has("Old.Txt"));
    EXPECT_EQ(dos::remove("old.txt"), -1);
    // A read-only file stays, as DOS keeps it.
    errno = 0;
    EXPECT_EQ(dos::remove("keep.txt"), -1);
    EXPECT_EQ(errno, EACCES);
    EXPECT_TRUE(has("KEEP.TXT"));
    EXPECT_EQ(_lopen("keep.txt", OF_WRITE), HFILE_ERROR);
    EXPECT_EQ(_lcreat("keep.txt", 0), HFILE_ERROR);
    EXPECT_EQ(get("KEEP.TXT"), "k");
}

// Host reads that stop short (a network or FUSE file system) still give the whole count, as
// DOS does, until the file ends; every caller of _lread sees the same bytes.
TEST_F(DosFiles, AReadGoesOnUntilItsCountOrTheEnd) {
    std::string data;
    for (int i = 0; i < 1000; ++i)
        data += static_cast<char>('a' + i % 26);
    put("DATA.BIN", data);
    for (uint64_t most : {1u, 7u, 4096u}) {
        fault_short_reads(most);
        const HFILE file = _lopen("data.bin", OF_READ);
        ASSERT_NE(file, HFILE_ERROR);
        std::string got(600, '\0');
        EXPECT_EQ(_lread(file, got.data(), 600), 600u) << most;
        EXPECT_EQ(_lread(file, got.data() + 0, 600), 400u) << most;
        EXPECT_EQ(got.substr(0, 400), data.substr(600)) << most;
        EXPECT_EQ(dos::eof(file), 1);
        _lclose(file);
    }
    fault_short_reads(0);
}

// A file that exists but cannot be opened is never reported as missing: DOS tells "file not
// found" (2) from "access denied" (5), and an I/O error is a general failure (31).
TEST_F(DosFiles, AFileThatCannotBeOpenedIsNotTakenForAbsent) {
    put("THERE.BIN", "x");
    const struct {
        int error;
        UINT code;
    } cases[] = {{EACCES, 5}, {EIO, 31}};
    for (const auto& c : cases) {
        fault_open_error("THERE.BIN", c.error, 1);
        OFSTRUCT info{};
        errno = 0;
        EXPECT_EQ(OpenFile("there.bin", &info, OF_READ), HFILE_ERROR);
        EXPECT_EQ(info.nErrCode, c.code);
        // The fault was for one open only: the file is there and opens again.
        const HFILE again = _lopen("there.bin", OF_READ);
        EXPECT_NE(again, HFILE_ERROR);
        _lclose(again);
    }
    fault_open_error("THERE.BIN", EIO, -1);
    errno = 0;
    EXPECT_EQ(_lopen("there.bin", OF_READ), HFILE_ERROR);
    EXPECT_EQ(errno, EIO);
    fault_open_error("", 0, 0);
    OFSTRUCT info{};
    EXPECT_EQ(OpenFile("absent.bin", &info, OF_READ), HFILE_ERROR);
    EXPECT_EQ(info.nErrCode, 2u);
}

// A close that reports an I/O error is a failed write; a file only read closes quietly.
TEST_F(DosFiles, AFailedCloseOfAWrittenFileIsReported) {
    put("READ.BIN", "r");
    const HFILE read = _lopen("read.bin", OF_READ);
    fault_close_error(1);
    EXPECT_EQ(_lclose(read), 0);
    const HFILE written = _lcreat("OUT.BIN", 0);
    ASSERT_NE(written, HFILE_ERROR);
    EXPECT_EQ(_lwrite(written, "abc", 3), 3u);
    errno = 0;
    EXPECT_EQ(_lclose(written), HFILE_ERROR);
    EXPECT_EQ(errno, EIO);
    const int handle = dos::open("STREAM.TXT", dos::O_WRONLY | dos::O_CREAT, dos::S_IWRITE);
    dos::FILE* stream = dos::fdopen(handle, "w");
    ASSERT_NE(stream, nullptr);
    EXPECT_GE(dos::fputs("line", stream), 0);
    fault_close_error(1);
    EXPECT_EQ(dos::fclose(stream), -1);
    fault_close_error(0);
}
