// The desktop's drive table: which mounted volumes become a: and b:, where the drives file is,
// and how vanished media and the drives file's bad lines are dealt with (a message and a
// skipped entry, the rest still used), for each program that sets it up.
#include <cstdlib>
#include <optional>
#include <sstream>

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
