// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's drive table: which mounted volumes become a: and b:, where the drives file is,
// and how vanished media and the drives file's bad lines are dealt with (a message and a
// skipped entry, the rest still used), for each program that sets it up.
#include <cstdlib>
#include <optional>
#include <sstream>

#include "disks/fat_image.h"
#include "platform/desktop_drives.h"
#include "platform/dos.h"
#include "tests/dos/dos_fixture.h"
#include "tests/support/text_lines.h"

namespace {

// Sets an environment variable (or unsets it, for nullopt) while it lives.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        set(value);
    }
    ~ScopedEnv() { set(old_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    void set(const std::optional<std::string>& value) {
        if (value) {
            setenv(name_, value->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    const char* name_;
    std::optional<std::string> old_;
};

} // namespace

TEST(DesktopDrives, FloppyMediaAreDevicesFirstThenFatVolumesOfFloppySize) {
    const MountedVolume root{"/dev/sda1", "/", "ext4", 500'000'000'000};
    const MountedVolume fd0{"/dev/fd0", "/media/fd0", "vfat", 1'457'664};
    const MountedVolume fd1{"/dev/fd1", "/media/fd1", "msdos", 737'280};
    const MountedVolume usb_floppy{"/dev/sdb", "/media/me/FLOPPY", "vfat", 1'457'664};
    const MountedVolume usb_stick{"/dev/sdc1", "/media/me/STICK", "vfat", 8'000'000'000};
    const MountedVolume small_ext{"/dev/sdd", "/media/me/TINY", "ext2", 1'000'000};
    const MountedVolume largest{"/dev/sde", "/media/me/ED", "fat12", 2'949'120};
    const MountedVolume just_over{"/dev/sdf", "/media/me/OVER", "fat", 2'949'121};
    const MountedVolume size_unknown{"/dev/sdg", "/media/me/UNKNOWN", "vfat", 0};
    const struct {
        const char* name;
        std::vector<MountedVolume> volumes;
        std::vector<std::string> floppies;
    } cases[] = {
        {"none", {root, usb_stick}, {}},
        {"devices in order", {root, fd1, fd0}, {"/media/fd0", "/media/fd1"}},
        {"device before usb", {usb_floppy, fd0}, {"/media/fd0", "/media/me/FLOPPY"}},
        {"two at most", {fd0, fd1, usb_floppy}, {"/media/fd0", "/media/fd1"}},
        {"only fat of floppy size", {small_ext, usb_stick, usb_floppy}, {"/media/me/FLOPPY"}},
        // 2.88 MB is the largest floppy; a volume whose size is not known is none.
        {"the largest floppy counts", {just_over, size_unknown, largest}, {"/media/me/ED"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(floppy_mount_points(c.volumes), c.floppies) << c.name;
    }
}

TEST(DesktopDrives, TheDrivesFileIsInTheUsersConfiguration) {
    const struct {
        std::optional<std::string> config_home;
        std::optional<std::string> home;
        const char* file;
    } cases[] = {
        {"/cfg", "/home/me", "/cfg/kestrova/drives"},
        {std::nullopt, "/home/me", "/home/me/.config/kestrova/drives"},
        // Relative directories are not used: they would depend on where the program starts.
        {"cfg", "/home/me", "/home/me/.config/kestrova/drives"},
        {"", "/home/me", "/home/me/.config/kestrova/drives"},
        {std::nullopt, "home/me", ""},
        {std::nullopt, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        const ScopedEnv config("XDG_CONFIG_HOME", c.config_home);
        const ScopedEnv home("HOME", c.home);
        EXPECT_EQ(drives_file_path(), c.file)
            << c.config_home.value_or("(unset)") << " " << c.home.value_or("(unset)");
    }
}

using DesktopDrivesSetUp = DosDir;

// A floppy that went away and bad lines of the drives file are reported, each on a line of
// the program's own, and skipped; what can be used is.
TEST_F(DesktopDrivesSetUp, ReportsAndSkipsWhatCannotBeUsed) {
    mkdir("floppy");
    mkdir("roms");
    put("drives", "# my drives\nd: " + (root / "roms").string() +
                      "\nnonsense\ne: " + (root / "missing").string() + "\n");
    const std::vector<MountedVolume> volumes = {
        {"/dev/fd0", (root / "floppy").string(), "vfat", 1'457'664},
        {"/dev/fd1", (root / "ejected").string(), "vfat", 1'457'664},
    };
    for (const std::string program : {"kestrova", "kestrova-cli"}) {
        std::ostringstream problems;
        set_up_desktop_drives(volumes, (root / "drives").string(), program, problems,
                              (root / "roms").string());
        EXPECT_EQ(drives_letters(), "acd");
        EXPECT_EQ(drives_host_dir('a'), (root / "floppy").string());
        EXPECT_EQ(drives_host_dir('d'), (root / "roms").string());
        EXPECT_EQ(dos::_getdrive(), 4); // the start directory's drive
        const std::vector<std::string> said = lines_of(problems.str());
        ASSERT_EQ(said.size(), 3u) << problems.str();
        EXPECT_EQ(said[0], program + ": the floppy at " + (root / "ejected").string() +
                               " cannot be read; no drive b:");
        EXPECT_EQ(said[1], program + ": " + (root / "drives").string() +
                               ":3: expected \"letter: directory\", got \"nonsense\" (skipped)");
        EXPECT_EQ(said[2], program + ": " + (root / "drives").string() + ":4: \"" +
                               (root / "missing").string() +
                               "\" is not a readable directory (skipped)");
    }
}

TEST_F(DesktopDrivesSetUp, AMissingDrivesFileIsNoProblem) {
    std::ostringstream problems;
    set_up_desktop_drives({}, (root / "none/drives").string(), "kestrova", problems);
    EXPECT_EQ(drives_letters(), "c");
    EXPECT_EQ(problems.str(), "");
}

// "a: image FILE" makes the letter a disk image; an image that is missing, not FAT or read-only
// is reported as the file's other problems are, and the letter is then left without a drive,
// even where a mounted floppy had it.
TEST_F(DesktopDrivesSetUp, ImageLinesMapADiskImageOrSayWhyNot) {
    mkdir("floppy");
    std::string why;
    const std::string good = (root / "good.img").string();
    ASSERT_TRUE(disks::make_image(good, *disks::find_disk_format("1.44m"), &why)) << why;
    const std::string locked = (root / "locked.img").string();
    ASSERT_TRUE(disks::make_image(locked, *disks::find_disk_format("720k"), &why)) << why;
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read);
    put("text.img", std::string(4096, 'x'));
    put("drives", "a: image " + (root / "none.img").string() + "\nb: image " + locked +
                      "\nd: image " + (root / "text.img").string() + "\ne:  image   " + good +
                      "\n");
    const std::vector<MountedVolume> volumes = {
        {"/dev/fd0", (root / "floppy").string(), "vfat", 1'457'664}};
    std::ostringstream problems;
    set_up_desktop_drives(volumes, (root / "drives").string(), "kestrova", problems, root.string());
    EXPECT_EQ(drives_letters(), "ce");
    const std::string file = (root / "drives").string();
    EXPECT_EQ(lines_of(problems.str()),
              (std::vector<std::string>{
                  "kestrova: " + file + ":1: disk image \"" + (root / "none.img").string() +
                      "\" does not exist (skipped)",
                  "kestrova: " + file + ":2: disk image \"" + locked + "\" is read-only (skipped)",
                  "kestrova: " + file + ":3: \"" + (root / "text.img").string() +
                      "\" is not a FAT disk image (skipped)"}));
    // The image's drive is usable at once.
    const int handle = dos::open("e:\\NEW.TXT", dos::O_CREAT | dos::O_WRONLY, dos::S_IWRITE);
    ASSERT_GE(handle, 0);
    EXPECT_EQ(dos::write(handle, "hello", 5), 5);
    EXPECT_EQ(_lclose(static_cast<HFILE>(handle)), 0);
    disks::ImageListing listing;
    ASSERT_TRUE(disks::list_image(good, &listing, &why)) << why;
    ASSERT_EQ(listing.entries.size(), 1u);
    EXPECT_EQ(listing.entries[0].path, "NEW.TXT");
    EXPECT_EQ(listing.entries[0].size, 5);
}
