// The desktop's drive table: which mounted volumes become a: and b:, and how the drives file
// and vanished media are dealt with (a message and a skipped entry, the rest still used).
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sstream>

#include "platform/drives.h"
#include "platform/hosts/qt/desktop_drives.h"

// Checks how mounted volumes and a drives file turn into drive letters. The first test runs
// floppy_mount_points over a table of volume lists; the other two call set_up_desktop_drives and
// then read the resulting table back through drives_letters and drives_host_dir. That table is
// shared by the whole process, so each of these tests sets it up before looking at it. Problems
// are collected in a string stream, where their text and number can be checked.
class DesktopDrivesTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test runs this before picks_floppy_media, which it finds by the name without "_data", and
    // then calls that test once for each row.
    void picks_floppy_media_data() {
        QTest::addColumn<std::vector<MountedVolume>>("volumes");
        QTest::addColumn<std::vector<std::string>>("floppies");
        const MountedVolume root{"/dev/sda1", "/", "ext4", 500'000'000'000};
        const MountedVolume fd0{"/dev/fd0", "/media/fd0", "vfat", 1'457'664};
        const MountedVolume fd1{"/dev/fd1", "/media/fd1", "msdos", 737'280};
        const MountedVolume usb_floppy{"/dev/sdb", "/media/me/FLOPPY", "vfat", 1'457'664};
        const MountedVolume usb_stick{"/dev/sdc1", "/media/me/STICK", "vfat", 8'000'000'000};
        const MountedVolume small_ext{"/dev/sdd", "/media/me/TINY", "ext2", 1'000'000};
        QTest::newRow("none") << std::vector<MountedVolume>{root, usb_stick}
                              << std::vector<std::string>{};
        // fd1 is listed before fd0, yet fd0 has to come out first: the order of the result does
        // not follow the order of mounting.
        QTest::newRow("devices in order") << std::vector<MountedVolume>{root, fd1, fd0}
                                          << std::vector<std::string>{"/media/fd0", "/media/fd1"};
        QTest::newRow("device before usb")
            << std::vector<MountedVolume>{usb_floppy, fd0}
            << std::vector<std::string>{"/media/fd0", "/media/me/FLOPPY"};
        QTest::newRow("two at most") << std::vector<MountedVolume>{fd0, fd1, usb_floppy}
                                     << std::vector<std::string>{"/media/fd0", "/media/fd1"};
        // The ext2 volume is small enough but has the wrong file system, and the stick is vfat but
        // far too large. Only the volume that passes both checks remains.
        QTest::newRow("only fat of floppy size")
            << std::vector<MountedVolume>{small_ext, usb_stick, usb_floppy}
            << std::vector<std::string>{"/media/me/FLOPPY"};
    }

    void picks_floppy_media() {
        QFETCH(std::vector<MountedVolume>, volumes);
        QFETCH(std::vector<std::string>, floppies);
        // The comparison includes the order, as the first mount point becomes a: and the second
        // b:.
        QCOMPARE(floppy_mount_points(volumes), floppies);
    }

    // A floppy that went away and bad lines of the drives file are reported and skipped;
    // what can be used is.
    void reports_and_skips_what_cannot_be_used() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString floppy = dir.path() + "/floppy";
        const QString roms = dir.path() + "/roms";
        QVERIFY(QDir().mkpath(floppy) && QDir().mkpath(roms));
        const QString file = dir.path() + "/drives";
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(
            ("# my drives\nd: " + roms + "\nnonsense\ne: " + dir.path() + "/missing\n").toUtf8());
        // Closing writes out the buffered text, so the set-up below reads the complete file.
        out.close();
        const std::vector<MountedVolume> volumes = {
            {"/dev/fd0", floppy.toStdString(), "vfat", 1'457'664},
            {"/dev/fd1", (dir.path() + "/ejected").toStdString(), "vfat", 1'457'664},
        };
        std::ostringstream problems;
        set_up_desktop_drives(volumes, file.toStdString(), problems);
        // a: is the floppy and d: comes from the file; c: is there although no volume or line
        // names it. b: and e: are left out.
        QCOMPARE(drives_letters(), std::string("acd"));
        QCOMPARE(drives_host_dir('a'), floppy.toStdString());
        const QString said = QString::fromStdString(problems.str());
        QVERIFY2(said.contains("ejected cannot be read; no drive b:"), qPrintable(said));
        QVERIFY2(said.contains(":3: expected"), qPrintable(said));
        QVERIFY2(said.contains(":4: \"" + dir.path() + "/missing\" is not a readable directory"),
                 qPrintable(said));
        QCOMPARE(said.count('\n'), 3);
    }

    void missing_drives_file_is_no_problem() {
        std::ostringstream problems;
        set_up_desktop_drives({}, "/nonexistent/kestrova/drives", problems);
        // The test before this one left a:, c: and d: in the table, so finding c: alone also shows
        // that a set-up replaces the earlier drives.
        QCOMPARE(drives_letters(), std::string("c"));
        QCOMPARE(problems.str(), std::string());
    }
};

// The guiless main creates no GUI application, so this test runs without a display.
QTEST_GUILESS_MAIN(DesktopDrivesTest)
#include "desktop_drives.moc"
