// SPDX-License-Identifier: GPL-3.0-or-later
// A file the program read and closed is opened again from the descriptor the layer kept, but
// only while the name still names that file unchanged: whatever another program did to it in
// between, the program reads the file as it is now.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/dos.h"
#include "platform/host_services.h"
#include "tests/dos/dos_fixture.h"
#include "tests/support/without_read_rights.h"

namespace {

// How many descriptors of this process are open on the file at path, or on a file of that
// name since removed.
int descriptors_on(const std::filesystem::path& path) {
    int count = 0;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const std::string target = std::filesystem::read_symlink(fd.path(), error).string();
        if (target == path.string() || target == path.string() + " (deleted)")
            ++count;
    }
    return count;
}

// The whole file through a DOS handle, "" with open_failed set when it cannot be opened.
std::string read_through_dos(const char* name, bool* open_failed = nullptr) {
    const HFILE file = _lopen(name, OF_READ);
    if (open_failed != nullptr)
        *open_failed = file == HFILE_ERROR;
    if (file == HFILE_ERROR)
        return "";
    std::string text;
    char buffer[64];
    for (UINT got = 0; (got = _lread(file, buffer, sizeof buffer)) > 0 && got != 0xFFFF;)
        text.append(buffer, got);
    _lclose(file);
    return text;
}

} // namespace

using DosHeldFiles = DosDir;

TEST_F(DosHeldFiles, AFileOpenedAgainIsReadAsItIsNowWhateverAnotherProgramDidToIt) {
    struct Case {
        const char* what;
        std::function<void()> meanwhile; // between the close and the next open
        std::string after;
    };
    const Case cases[] = {
        {"nothing", [] {}, "first"},
        {"rewritten in place, longer", [this] { put("GAME.SMC", "second!"); }, "second!"},
        {"replaced by a rename",
         [this] {
             put("NEW.TMP", "renamed");
             std::filesystem::rename(root / "NEW.TMP", root / "GAME.SMC");
         },
         "renamed"},
        {"removed and made again",
         [this] {
             std::filesystem::remove(root / "GAME.SMC");
             put("GAME.SMC", "again");
         },
         "again"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put("GAME.SMC", "first");
        model_reset();
        settle();
        EXPECT_EQ(read_through_dos("game.smc"), "first");
        EXPECT_EQ(descriptors_on(root / "GAME.SMC"), 1) << "kept for the next open";
        c.meanwhile();
        EXPECT_EQ(read_through_dos("game.smc"), c.after);
        EXPECT_EQ(read_through_dos("game.smc"), c.after) << "from the start, once more";
        EXPECT_EQ(descriptors_on(root / "GAME.SMC"), 1) << "one descriptor, of the file now";
    }
    model_reset();
    EXPECT_EQ(descriptors_on(root / "GAME.SMC"), 0);
}

TEST_F(DosHeldFiles, AFileGoneOrReleasedKeepsNoDescriptor) {
    put("GAME.SMC", "data");
    EXPECT_EQ(read_through_dos("game.smc"), "data");
    std::filesystem::remove(root / "GAME.SMC");
    bool failed = false;
    EXPECT_EQ(read_through_dos("game.smc", &failed), "");
    EXPECT_TRUE(failed) << "removed by another program: not found";
    EXPECT_EQ(descriptors_on(root / "GAME.SMC"), 0);

    put("GAME.SMC", "data");
    EXPECT_EQ(read_through_dos("game.smc"), "data");
    EXPECT_EQ(dos::remove("game.smc"), 0);
    EXPECT_EQ(descriptors_on(root / "GAME.SMC"), 0) << "removed by the program: its space freed";

    put("GAME.SMC", "data");
    EXPECT_EQ(read_through_dos("game.smc"), "data");
    dos_files_release();
    EXPECT_EQ(descriptors_on(root / "GAME.SMC"), 0) << "released before the host waits";

    // Opened for writing, a file is never kept: its close is where its bytes are stored.
    const HFILE file = _lopen("game.smc", OF_READWRITE);
    ASSERT_NE(file, HFILE_ERROR);
    _lclose(file);
    EXPECT_EQ(descriptors_on(root / "GAME.SMC"), 0);
}

// An open that another program's change makes fail fails as before, kept descriptor or not.
TEST_F(DosHeldFiles, AFileMadeUnreadableMeanwhileCannotBeOpened) {
    put("GAME.SMC", "data");
    const std::string report = without_read_rights([&]() -> std::string {
        if (read_through_dos("game.smc") != "data")
            return "the file could not be read at first";
        std::filesystem::permissions(root / "GAME.SMC", std::filesystem::perms::none);
        bool failed = false;
        const std::string read = read_through_dos("game.smc", &failed);
        return failed ? "" : "the file made unreadable was read again: \"" + read + "\"";
    });
    std::filesystem::permissions(root / "GAME.SMC", std::filesystem::perms::owner_all);
    EXPECT_EQ(report, "");
}
