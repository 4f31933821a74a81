// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program with drive a: as a floppy disk image, through real clicks and typing: a
// conversion onto a:\ writes its pieces and, through the follow-up, the MULTI-GD index into
// the image; a disk too small for a piece gives the disk-space message.
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include "disks/fat_image.h"
#include "platform/drives.h"
#include "resources/ids.h"
#include "tests/qt/support/driver.h"

namespace {

// Bytes in one megabit: 1,048,576 bits / 8 = 131,072. Sizes in this test are counted in these
// units.
constexpr qint64 MBIT = 131072;

// Builds a 512-byte header of zeros followed by mbits megabits of patterned data, so 12 gives 512
// + 1,572,864 bytes. The same argument gives the same bytes, which lets a test rebuild the source
// for comparison.
QByteArray sample_image(qint64 mbits) {
    QByteArray data(512 + mbits * MBIT, '\0');
    // i * 13 alone would repeat every 253 bytes; i / 4096 shifts the values by one more in each
    // 4096-byte block, so swapped or misplaced data shows up in a comparison. The first byte, at i
    // = 512, is 6656 % 253 = 78.
    for (qint64 i = 512; i < data.size(); ++i)
        data[i] = static_cast<char>((i * 13 + i / 4096) % 253);
    return data;
}

bool write_file(const QString& path, const QByteArray& data) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// Gives "path=size" for each entry in listing order, so comparisons depend on that order. On
// failure the reason becomes the only element and appears in the failed comparison.
QStringList image_files(const QString& image) {
    disks::ImageListing listing;
    std::string why;
    if (!disks::list_image(image.toStdString(), &listing, &why))
        return {QString::fromStdString(why)};
    QStringList files;
    for (const disks::ImageEntry& entry : listing.entries)
        files << QString::fromStdString(entry.path) + "=" + QString::number(entry.size);
    return files;
}

// Copies the file out of the image into scratch and reads it back; an empty array means that the
// copy or the open failed.
QByteArray image_file(const QString& image, const QString& name, const QString& scratch) {
    std::string why;
    const QString out = scratch + "/out-" + name;
    // An earlier copy must not be mistaken for this one's result.
    QFile::remove(out);
    if (!disks::copy_from_image(image.toStdString(), name.toStdString(), out.toStdString(), &why))
        return {};
    QFile file(out);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The steps that open the Convert dialog and set the target path to a:\ .
std::vector<Step> onto_a() {
    return {
        [] { click_menu("File", "Convert"); },
        [] { click_button(DLG_CONVERT, CONVERT_PATH); },
        [] {
            click_over(control_widget(DLG_SET_PATH, PATH_EDIT));
            // Whatever the last run left in the field is replaced.
            press_key(dialog_widget(DLG_SET_PATH), Qt::Key_A, Qt::ControlModifier);
            type_text(dialog_widget(DLG_SET_PATH), "a:\\");
            click_button(DLG_SET_PATH, ID_OK);
        },
        [] { click_entry(DLG_CONVERT, CONVERT_FILE_LIST, "sfgame.smc"); },
    };
}

} // namespace

// The temporary directory holds the source file, the disk images and the files copied back out of
// them.
class FloppyImageTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    // Creates a fresh image and maps it as drive a:. An empty string reports failure, so callers
    // check it before running the program.
    QString make_disk(const char* format) {
        const QString image = dir_.path() + "/disk-" + format + ".img";
        QFile::remove(image);
        std::string why;
        if (!disks::make_image(image.toStdString(), *disks::find_disk_format(format), &why))
            return {};
        std::string mapped;
        if (!drives_set_image('a', image.toStdString(), &mapped))
            return {};
        return image;
    }

  private slots:
    // Qt Test runs this before each test function, so the drive mapping is reset before make_disk
    // sets a: again.
    void init() {
        QVERIFY(dir_.isValid());
        QVERIFY(write_file(dir_.path() + "/sfgame.smc", sample_image(12)));
        drives_set_defaults();
        // The Convert dialog has to start in this directory for onto_a to find sfgame.smc in its
        // list.
        drives_choose_current(dir_.path().toStdString());
    }

    // The 12 megabits split into 8 and 4: 1,048,576 and 524,288 bytes. The index takes 18 bytes,
    // two seven-letter names each followed by CR and LF.
    void converts_onto_the_image_with_its_index() {
        const QString image = make_disk("1.6m");
        QVERIFY(!image.isEmpty());
        std::vector<Step> steps = onto_a();
        steps.push_back([] { click_button(DLG_CONVERT, CONVERT_CONVERT); });
        // The follow-up's Multi-GD dialog, nested in the conversion.
        steps.push_back([] { click_button(DLG_MULTI_GD, ID_OK); });
        steps.push_back([] { click_button(DLG_CONVERT, ID_CANCEL); });
        steps.push_back([] { main_window_widget()->close(); });
        ProgramDriver driver(steps);
        QCOMPARE(driver.run(), 0);
        QVERIFY(!driver.ran_out());
        QCOMPARE(image_files(image),
                 QStringList({"SFGAMEA.078=1048576", "SFGAMEB.078=524288", "MULTI-GD=18"}));
        const QByteArray source = sample_image(12);
        // The pieces carry no source header: the first starts at offset 512, the second at 512 +
        // 1,048,576 = 1,049,088 and runs to the end.
        QCOMPARE(image_file(image, "SFGAMEA.078", dir_.path()), source.mid(512, 8 * MBIT));
        QCOMPARE(image_file(image, "SFGAMEB.078", dir_.path()), source.mid(512 + 8 * MBIT));
        QCOMPARE(image_file(image, "MULTI-GD", dir_.path()), QByteArray("SFGAMEA\r\nSFGAMEB\r\n"));
    }

    // The first piece alone, 1,048,576 bytes, exceeds a 720k disk, so the conversion stops with
    // the message there.
    void a_full_disk_says_so() {
        const QString image = make_disk("720k");
        QVERIFY(!image.isEmpty());
        QString said;
        std::vector<Step> steps = onto_a();
        steps.push_back([] { click_button(DLG_CONVERT, CONVERT_CONVERT); });
        steps.push_back([&said] {
            // A failure here leaves only this step, before the missing box is dereferenced.
            QVERIFY(message_box() != nullptr);
            said = message_box()->text();
            answer(QMessageBox::Ok);
        });
        steps.push_back([] { click_button(DLG_CONVERT, ID_CANCEL); });
        steps.push_back([] { main_window_widget()->close(); });
        ProgramDriver driver(steps);
        QCOMPARE(driver.run(), 0);
        QCOMPARE(said,
                 QString("Can't write target file: a:\\sfgameA.078. Insufficient disk space?"));
        std::string why;
        // The failed write must still leave an image that passes the check; otherwise why is
        // printed.
        QVERIFY2(disks::check_image(image.toStdString(), &why), why.c_str());
    }
};

QTEST_MAIN(FloppyImageTest)
#include "floppy_image.moc"
