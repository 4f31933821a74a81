// SPDX-License-Identifier: GPL-3.0-or-later
// Writes that the layer gathers before the host gets them: every look at the file sees what was
// written, the close writes the rest, a disk that fills up fails the write it would fail
// ungathered, and the blocks set aside for them leave none past the end of the file.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "tests/dos/dos_fixture.h"
#include "tests/support/small_disk.h"

namespace {

namespace fs = std::filesystem;

// The program's own block size; its writes never end on a page.
constexpr UINT block = 65000;

// Block number i of a file: bytes that differ from every other block's at every offset.
std::string block_bytes(int i) {
    std::string bytes(block, '\0');
    for (UINT j = 0; j < block; ++j)
        bytes[j] = static_cast<char>((j * 7 + static_cast<UINT>(i) * 13 + j / 251) & 0xFF);
    return bytes;
}

int64_t host_size(const fs::path& path) {
    std::error_code error;
    const auto size = fs::file_size(path, error);
    return error ? -1 : static_cast<int64_t>(size);
}

// The bytes of the disk that the file takes, -1 when it cannot be told.
int64_t disk_bytes(const fs::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) != 0 ? -1 : static_cast<int64_t>(st.st_blocks) * 512;
}

// count bytes read through the handle, in reads of a block at most; fewer when the file ends.
std::string read_through(HFILE file, size_t count) {
    std::string bytes;
    std::string part(block, '\0');
    while (bytes.size() < count) {
        const UINT want = static_cast<UINT>(std::min<size_t>(block, count - bytes.size()));
        const UINT got = _lread(file, part.data(), want);
        if (got == 0 || got == 0xFFFF)
            break;
        bytes.append(part, 0, got);
    }
    return bytes;
}

} // namespace

using GatheredWrites = DosDir;

// Before its close a file holds on the host less than was written to it, yet every look through
// the layer (its length, a read by the same handle or another, a search) sees all of it.
TEST_F(GatheredWrites, EveryLookAtTheFileSeesWhatWasWritten) {
    const HFILE file = _lcreat("OUT.BIN", 0);
    ASSERT_NE(file, HFILE_ERROR);
    std::string written;
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(_lwrite(file, block_bytes(i).data(), block), block);
        written += block_bytes(i);
    }
    // Gathered, not yet the host's: the test would prove nothing otherwise.
    EXPECT_LT(host_size(root / "OUT.BIN"), static_cast<int64_t>(written.size()));

    dos::find_t found{};
    ASSERT_EQ(dos::_dos_findfirst("*.BIN", 0, &found), 0u);
    EXPECT_EQ(found.size, written.size());
    dos::_dos_findnext(&found);

    const HFILE reader = _lopen("OUT.BIN", OF_READ);
    ASSERT_NE(reader, HFILE_ERROR);
    // Compared as a whole, so that a failure does not print all of both.
    EXPECT_TRUE(read_through(reader, written.size()) == written);

    // With a second handle open, each write is there for the other at once.
    ASSERT_EQ(_lwrite(file, block_bytes(3).data(), block), block);
    written += block_bytes(3);
    EXPECT_TRUE(read_through(reader, block) == block_bytes(3));
    EXPECT_EQ(_lclose(reader), 0);

    EXPECT_EQ(dos::filelength(file), static_cast<int32_t>(written.size()));
    EXPECT_EQ(_llseek(file, 0, 0), 0);
    EXPECT_TRUE(read_through(file, written.size()) == written);
    EXPECT_EQ(_lclose(file), 0);
    EXPECT_TRUE(get("OUT.BIN") == written);
}

// Writes after a seek back go where the handle stands; the close writes what is still gathered.
TEST_F(GatheredWrites, TheCloseWritesWhatIsGatheredInItsPlace) {
    const HFILE file = _lcreat("PIECES.BIN", 0);
    ASSERT_NE(file, HFILE_ERROR);
    std::string expected;
    for (int i = 0; i < 6; ++i) {
        ASSERT_EQ(_lwrite(file, block_bytes(i).data(), block), block);
        expected += block_bytes(i);
    }
    EXPECT_EQ(_llseek(file, 10, 0), 10);
    ASSERT_EQ(_lwrite(file, "header", 6), 6u);
    expected.replace(10, 6, "header");
    EXPECT_EQ(_llseek(file, 0, 2), static_cast<LONG>(expected.size()));
    ASSERT_EQ(_lwrite(file, block_bytes(9).data(), block), block);
    expected += block_bytes(9);
    EXPECT_LT(host_size(root / "PIECES.BIN"), static_cast<int64_t>(expected.size()));
    EXPECT_EQ(_lclose(file), 0);
    EXPECT_TRUE(get("PIECES.BIN") == expected);
}

// A write fault armed while bytes are gathered fails the program's next write, not the writing
// out of what came before it.
TEST_F(GatheredWrites, AWriteFaultFailsTheWriteItWasArmedFor) {
    const HFILE file = _lcreat("CUT.BIN", 0);
    ASSERT_NE(file, HFILE_ERROR);
    ASSERT_EQ(_lwrite(file, block_bytes(0).data(), block), block);
    fault_write_error(3);
    EXPECT_EQ(_lwrite(file, "ABCDEFGHIJ", 10), 3u);
    EXPECT_EQ(_lwrite(file, "XYZ", 3), 3u);
    EXPECT_EQ(_lclose(file), 0);
    EXPECT_TRUE(get("CUT.BIN") == block_bytes(0) + "ABCXYZ");
}

// On a disk that fills up, the program's writes give what they would give one host write each:
// the same counts, the same failing write, the same bytes on the disk; whether or not blocks are
// set aside before gathered bytes are written.
TEST_F(GatheredWrites, AFullDiskFailsTheSameWriteWithTheSameBytes) {
    for (const bool reserve : {false, true}) {
        SCOPED_TRACE(reserve ? "blocks set aside" : "blocks booked as written");
        const fs::path gathered = root / (reserve ? "gathered-reserved" : "gathered");
        const fs::path plain = root / (reserve ? "plain-reserved" : "plain");
        fs::create_directories(gathered);
        fs::create_directories(plain);
        const std::string report =
            with_small_disks({gathered, plain}, 6 << 20, [&]() -> std::string {
                fault_reserve_everywhere(reserve);
                if (!drives_set('d', gathered.string()))
                    return "no drive d:";
                const HFILE file = _lcreat("D:\\FULL.BIN", 0);
                std::FILE* reference = std::fopen((plain / "FULL.BIN").c_str(), "wb");
                const int fd = reference != nullptr ? ::fileno(reference) : -1;
                if (file == HFILE_ERROR || fd < 0)
                    return "cannot create the files";
                bool gathering_seen = false;
                for (int i = 0; i < 200; ++i) {
                    const std::string bytes = block_bytes(i);
                    const UINT got = _lwrite(file, bytes.data(), block);
                    const ssize_t host = ::write(fd, bytes.data(), block);
                    const UINT expected = host < 0 ? 0 : static_cast<UINT>(host);
                    if (got != expected)
                        return "write " + std::to_string(i) + " gave " + std::to_string(got) +
                               " where one host write gives " + std::to_string(expected);
                    gathering_seen = gathering_seen || host_size(gathered / "FULL.BIN") <
                                                           static_cast<int64_t>(block) * (i + 1);
                    if (host < static_cast<ssize_t>(block) && errno != ENOSPC)
                        return "the short write's errno is " + std::to_string(errno);
                    if (host <= 0)
                        break;
                }
                if (_lclose(file) != 0)
                    return "the close failed";
                std::fclose(reference);
                if (!gathering_seen)
                    return "nothing was gathered";
                const fs::path ours = gathered / "FULL.BIN";
                const fs::path theirs = plain / "FULL.BIN";
                if (host_size(ours) != host_size(theirs) || host_size(ours) <= 0)
                    return "the disk holds " + std::to_string(host_size(ours)) + " bytes, not " +
                           std::to_string(host_size(theirs));
                std::ifstream a(ours, std::ios::binary);
                std::ifstream b(theirs, std::ios::binary);
                const std::string in_a{std::istreambuf_iterator<char>(a), {}};
                const std::string in_b{std::istreambuf_iterator<char>(b), {}};
                return in_a == in_b ? "" : "the bytes differ";
            });
        if (report == "skip")
            GTEST_SKIP() << "this host mounts no file system for a test";
        EXPECT_EQ(report, "");
    }
}

// When another program fills the disk while bytes are gathered, the bytes that do not fit are
// reported: by the write that finds the disk without room, or else by the close, as a write that
// found the disk full. The handle goes on from where the program's writes ended.
TEST_F(GatheredWrites, ADiskFilledByAnotherProgramFailsTheNextWriteOrTheClose) {
    const fs::path disk = root / "disk";
    fs::create_directories(disk);
    const std::string report = with_small_disks({disk}, 8 << 20, [&]() -> std::string {
        if (!drives_set('d', disk.string()))
            return "no drive d:";
        const HFILE file = _lcreat("D:\\LOST.BIN", 0);
        const HFILE other = _lcreat("D:\\OTHER.BIN", 0);
        if (file == HFILE_ERROR || other == HFILE_ERROR)
            return "cannot create the files";
        std::string gathered;
        for (int i = 0; i < 2; ++i) {
            if (_lwrite(file, block_bytes(i).data(), block) != block)
                return "a first write failed";
            gathered += block_bytes(i);
        }
        if (_lwrite(other, block_bytes(9).data(), block) != block)
            return "the other file's write failed";
        if (host_size(disk / "LOST.BIN") != 0)
            return "nothing was gathered";
        std::FILE* filler = std::fopen((disk / "filler").c_str(), "wb");
        if (filler == nullptr)
            return "no filler";
        const std::string chunk(4096, 'f');
        while (::write(::fileno(filler), chunk.data(), chunk.size()) > 0) {
        }
        std::fclose(filler);
        // Writes go on being gathered until one needs the disk; that one fails.
        UINT got = 0;
        int writes = 2;
        for (; writes < 8; ++writes) {
            errno = 0;
            got = _lwrite(file, block_bytes(writes).data(), block);
            if (got != block)
                break;
            gathered += block_bytes(writes);
        }
        if (got != 0xFFFF || errno != ENOSPC)
            return "no write failed with a full disk (write " + std::to_string(writes) + " gave " +
                   std::to_string(got) + ", errno " + std::to_string(errno) + ")";
        errno = 0;
        if (_lclose(other) != HFILE_ERROR || errno != ENOSPC)
            return "the close gave no failure (errno " + std::to_string(errno) + ")";
        // The handle stands after the writes the program was told were written, and the next
        // write, with room again, goes there.
        std::filesystem::remove(disk / "filler");
        if (_lwrite(file, "END", 3) != 3)
            return "the write after the failure failed";
        if (_llseek(file, 0, 1) != static_cast<LONG>(gathered.size() + 3))
            return "the handle stands at " + std::to_string(_llseek(file, 0, 1));
        if (_lclose(file) != 0)
            return "the close after the reported failure failed again";
        std::ifstream in(disk / "LOST.BIN", std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        if (bytes.size() != gathered.size() + 3 || bytes.substr(gathered.size()) != "END")
            return "the file holds " + std::to_string(bytes.size()) + " bytes, not " +
                   std::to_string(gathered.size() + 3) + " ending in END";
        return "";
    });
    if (report == "skip")
        GTEST_SKIP() << "this host mounts no file system for a test";
    EXPECT_EQ(report, "");
}

// Blocks set aside before gathered bytes are written cover those bytes and no more: the file
// takes as much of the disk as the same bytes written plainly.
TEST_F(GatheredWrites, BlocksSetAsideCoverWhatIsWrittenAndNoMore) {
    fault_reserve_everywhere(true);
    const HFILE file = _lcreat("KEPT.BIN", 0);
    ASSERT_NE(file, HFILE_ERROR);
    std::string written;
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(_lwrite(file, block_bytes(i).data(), block), block);
        written += block_bytes(i);
    }
    ASSERT_EQ(_lwrite(file, "END", 3), 3u);
    written += "END";
    EXPECT_EQ(_lclose(file), 0);
    put("PLAIN.BIN", written);
    EXPECT_TRUE(get("KEPT.BIN") == written);
    EXPECT_EQ(disk_bytes(root / "KEPT.BIN"), disk_bytes(root / "PLAIN.BIN"));
}

// A gathered write that the host takes only in part gives back the blocks set aside past
// where the file ends. The host's limit of a file's length cuts it short here (the ext
// family sets blocks aside past that limit; tmpfs refuses, leaving nothing to give back).
TEST_F(GatheredWrites, AWriteCutShortGivesBackTheBlocksSetAsideForIt) {
    constexpr rlim_t limit = 200000;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit most{limit, limit};
        fault_reserve_everywhere(true);
        const HFILE file =
            ::setrlimit(RLIMIT_FSIZE, &most) == 0 ? _lcreat("CUT.BIN", 0) : HFILE_ERROR;
        // The first block goes out with the fifth write, which the limit cuts short.
        bool refused = false;
        for (int i = 0; file != HFILE_ERROR && i < 5 && !refused; ++i)
            refused = _lwrite(file, block_bytes(i).data(), block) != block;
        _lclose(file);
        std::exit(file != HFILE_ERROR && refused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "no write was refused";
    EXPECT_EQ(host_size(root / "CUT.BIN"), static_cast<int64_t>(limit));
    const int64_t whole_blocks = (static_cast<int64_t>(limit) + 4095) / 4096 * 4096;
    EXPECT_LE(disk_bytes(root / "CUT.BIN"), whole_blocks + 4096);
}

// A program that ends with the file still open leaves all it wrote on the disk.
TEST_F(GatheredWrites, AnExitWithTheFileOpenLeavesAllOfIt) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const HFILE file = _lcreat("OPEN.BIN", 0);
        const bool wrote =
            file != HFILE_ERROR && _lwrite(file, block_bytes(0).data(), block) == block;
        std::exit(wrote ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(get("OPEN.BIN") == block_bytes(0));
}
