// SPDX-License-Identifier: GPL-3.0-or-later
// Files from the desktop: `kestrova FILE` and a file or folder dropped on the main window or
// the Convert dialog open the Convert dialog in that folder with the file selected ("All
// files" chosen when "SF*.*" hides it); a folder is opened; a window that cannot show it now
// refuses the drop.
#include <QDir>
#include <QFile>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>

#include "hosts/qt/open_in_convert.h"
#include "hosts/qt/static_widgets.h"
#include "platform/drives.h"
#include "platform/host_services.h"
#include "platform/view.h"
#include "resources/ids.h"
#include "tests/qt/support/driver.h"

namespace {

bool write_file(const QString& path, qint64 size) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(QByteArray(size, '\x22')) == size;
}

HWND convert_control(int id) {
    return GetDlgItem(view_front_window(), id);
}

// What the Convert dialog shows: its directory, the filter, the selected entry.
QString shown() {
    if (view_id(view_front_window()) != DLG_CONVERT) {
        return "no Convert dialog";
    }
    auto* label = dynamic_cast<StaticText*>(control_widget(DLG_CONVERT, CONVERT_CURRENT_DIR));
    auto* list = qobject_cast<QListView*>(control_widget(DLG_CONVERT, CONVERT_FILE_LIST));
    const QModelIndexList selected =
        list == nullptr ? QModelIndexList() : list->selectionModel()->selectedIndexes();
    return (label == nullptr ? QString("?") : label->text()) + " " +
           (view_checked(convert_control(CONVERT_ALL_FILES)) ? "all" : "sf") + " " +
           (selected.isEmpty() ? QString("-") : selected.front().data().toString());
}

// A point of the window's client area away from its controls.
QPoint clear_point(QWidget* window) {
    return QPoint(window->width() - 10, window->height() - 10);
}

} // namespace

class FileOpeningTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString drive_d_; // the temporary directory as drive d:

  private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        QVERIFY(QDir(dir_.path()).mkpath("roms/more"));
        QVERIFY(write_file(dir_.path() + "/roms/sfgame.smc", 512 + 131072));
        QVERIFY(write_file(dir_.path() + "/roms/notes.txt", 5));
        QVERIFY(write_file(dir_.path() + "/roms/more/Long Name Game.smc", 131072));
        QVERIFY(write_file(dir_.path() + "/top.txt", 5));
    }

    void init() {
        drives_set_defaults();
        QVERIFY(drives_set('d', dir_.path().toStdString()));
        drives_choose_current(dir_.path().toStdString());
    }

    // kestrova FILE (or DIR): the program starts with the Convert dialog open there.
    void starts_with_the_file_shown_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("an image") << "roms/sfgame.smc"
                                  << "D:\\ROMS sf sfgame.smc";
        QTest::newRow("a file that SF*.* hides") << "roms/notes.txt"
                                                 << "D:\\ROMS all notes.txt";
        QTest::newRow("a long name, by its alias") << "roms/more/Long Name Game.smc"
                                                   << "D:\\ROMS\\MORE all ALIAS";
        // A folder is entered as by the list: its first entry is selected.
        QTest::newRow("a folder") << "roms/more"
                                  << "D:\\ROMS\\MORE sf [-c-]";
        QTest::newRow("the drive's root") << "."
                                          << "D:\\ sf [-c-]";
    }

    void starts_with_the_file_shown() {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        const std::string alias =
            dos_name_in((dir_.path() + "/roms/more").toStdString(), "Long Name Game.smc");
        expected.replace("ALIAS", QString::fromStdString(alias).toLower());
        QString seen;
        open_in_convert_dialog_at_start(QDir(dir_.path()).absoluteFilePath(path).toStdString());
        ProgramDriver driver({
            [&seen] {
                seen = shown();
                press_key(dialog_widget(DLG_CONVERT), Qt::Key_Escape);
            },
            [] { main_window_widget()->close(); },
        });
        QCOMPARE(driver.run(), 0);
        QVERIFY(!driver.ran_out());
        QCOMPARE(seen, expected);
    }

    // Dropped on the main window: the Convert dialog opens with the file selected. Dropped on
    // the Convert dialog: it goes there, a folder too. While Set Path is open neither window
    // takes a drop.
    void shows_what_is_dropped() {
        QStringList seen;
        bool refused_under_set_path = false;
        const QString roms = dir_.path() + "/roms";
        ProgramDriver driver({
            [&] {
                QMainWindow* main = main_window_widget();
                QVERIFY(drop_in_window(main, clear_point(main), roms + "/notes.txt"));
            },
            [&] {
                seen << shown();
                QWidget* dialog = dialog_widget(DLG_CONVERT);
                QVERIFY(drop_in_window(dialog, clear_point(dialog), dir_.path() + "/top.txt"));
            },
            [&] {
                seen << shown();
                QWidget* dialog = dialog_widget(DLG_CONVERT);
                QWidget* list = control_widget(DLG_CONVERT, CONVERT_FILE_LIST);
                QVERIFY(drop_in_window(dialog, list->geometry().center(), roms + "/more"));
            },
            [&] {
                seen << shown();
                click_button(DLG_CONVERT, CONVERT_PATH);
            },
            [&] {
                refused_under_set_path =
                    !drop_in_window(dialog_widget(DLG_CONVERT), QPoint(10, 10), roms) &&
                    !drop_in_window(main_window_widget(), QPoint(10, 40), roms) &&
                    !drop_in_window(dialog_widget(DLG_SET_PATH), QPoint(10, 10), roms);
                press_key(dialog_widget(DLG_SET_PATH), Qt::Key_Escape);
            },
            [&] {
                seen << shown();
                press_key(dialog_widget(DLG_CONVERT), Qt::Key_Escape);
            },
            [] { main_window_widget()->close(); },
        });
        QCOMPARE(driver.run(), 0);
        QVERIFY(!driver.ran_out());
        QCOMPARE(seen, QStringList({"D:\\ROMS all notes.txt", "D:\\ all top.txt",
                                    "D:\\ROMS\\MORE all [-c-]", "D:\\ROMS\\MORE all [-c-]"}));
        QVERIFY(refused_under_set_path);
    }
};

QTEST_MAIN(FileOpeningTest)
#include "file_opening.moc"
