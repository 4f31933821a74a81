// SPDX-License-Identifier: GPL-3.0-or-later
// What the lists and boxes show can be read: the file list marks the caret entry with the
// dotted focus rectangle while it has the focus; the Generate Multi-GD list shows every name
// whole, scroll bar or not; a message box breaks its text only at spaces, widening first; the
// drives warning box carries the program's icon; and a directory too long for the list still
// lists the way out of it.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "hosts/qt/entry_list.h"
#include "hosts/qt/program_message_box.h"
#include "hosts/qt/start_problems.h"
#include "platform/drives.h"
#include "platform/host.h"
#include "platform/view.h"
#include "resources/ids.h"
#include "tests/qt/support/driver.h"

namespace {

bool write_file(const QString& path, qint64 size) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && (size == 0 || file.write(QByteArray(size, 'x')));
}

QListView* list_of(int dialog_id, int control_id) {
    return qobject_cast<QListView*>(control_widget(dialog_id, control_id));
}

// Colour changes along the top edge of row's rectangle in the list as it is drawn now: a
// dotted frame changes colour every pixel or two, a plain row not at all.
int changes_along_top(QListView* list, int row) {
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    const QImage image = list->viewport()->grab().toImage();
    int changes = 0;
    for (int x = rect.left() + 1; x < rect.right(); ++x) {
        changes += image.pixel(x, rect.top()) != image.pixel(x - 1, rect.top()) ? 1 : 0;
    }
    return changes;
}

// The texts of the rows that are not shown whole in the list.
QStringList cut_rows(QListView* list) {
    QStringList cut;
    const QFontMetrics metrics(list->font());
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QModelIndex index = list->model()->index(row, 0);
        const QString text = index.data().toString();
        const QRect rect = list->visualRect(index);
        // The item's own margins: the style's focus frame margin and one pixel, each side.
        const int margin =
            list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
        if (rect.left() + metrics.horizontalAdvance(text) + 2 * margin >
            list->viewport()->width()) {
            cut << text;
        }
    }
    return cut;
}

// Shows the box of show() and checks it, then closes it.
void when_the_box_shows(std::function<void(QMessageBox*)> check) {
    QTimer::singleShot(0, [check = std::move(check)] {
        QMessageBox* box = nullptr;
        QTRY_VERIFY((box = message_box()) != nullptr);
        check(box);
        box->accept();
    });
}

// The lines of the box's text as its label shows them.
QStringList shown_lines(QMessageBox* box) {
    auto* label = box->findChild<QLabel*>("qt_msgbox_label");
    return label == nullptr ? QStringList() : label->text().split('\n');
}

} // namespace

class ReadableListsAndBoxesTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

  private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        QVERIFY(QDir(dir_.path()).mkpath("floppy"));
        // Eight-letter names, the widest a base name gets.
        for (const char* name :
             {"SFBANANA", "SFCHERRY", "SFDAMSON", "SFGUAVAS", "SFLEMONS", "SFMANGOS", "SFMELONS",
              "SFPEACHS", "SFPLUMSS", "SFQUINCE", "SFWWWWWW", "SFMMMMMM", "SFORANGE", "SFAPPLES"}) {
            QVERIFY(write_file(dir_.path() + "/floppy/" + name + ".078", 131072));
        }
    }

    void init() {
        drives_set_defaults();
        drives_choose_current((dir_.path() + "/floppy").toStdString());
    }

    // The caret entry has the dotted frame while the list has the focus, and not once the
    // focus has moved on (Tab).
    void the_list_shows_its_focus() {
        int focused = -1;
        int unfocused = -1;
        ProgramDriver driver({
            [] { click_menu("File", "Convert"); },
            [] { click_entry(DLG_CONVERT, CONVERT_FILE_LIST, "sfcherry.078"); },
            [&] {
                QListView* list = list_of(DLG_CONVERT, CONVERT_FILE_LIST);
                QVERIFY(list->hasFocus());
                focused = changes_along_top(list, list->currentIndex().row());
                press_key(dialog_widget(DLG_CONVERT), Qt::Key_Tab);
            },
            [&] {
                QListView* list = list_of(DLG_CONVERT, CONVERT_FILE_LIST);
                QVERIFY(!list->hasFocus());
                unfocused = changes_along_top(list, list->currentIndex().row());
                press_key(dialog_widget(DLG_CONVERT), Qt::Key_Escape);
            },
            [] { main_window_widget()->close(); },
        });
        QCOMPARE(driver.run(), 0);
        QVERIFY(!driver.ran_out());
        QVERIFY2(focused > 20, qPrintable(QString::number(focused)));
        QCOMPARE(unfocused, 0);
    }

    // Fourteen images: the list needs its scroll bar, and every name still shows whole.
    void multi_gd_names_are_never_cut() {
        QStringList cut;
        int rows = 0;
        bool scrolls = false;
        ProgramDriver driver({
            [] { click_menu("File", "Convert"); },
            [] { click_button(DLG_CONVERT, CONVERT_MULTI_GD); },
            [&] {
                QListView* list = list_of(DLG_MULTI_GD, MULTI_GD_LIST);
                QVERIFY(list != nullptr);
                rows = list->model()->rowCount();
                scrolls = list->verticalScrollBar()->isVisible();
                cut = cut_rows(list);
                press_key(dialog_widget(DLG_MULTI_GD), Qt::Key_Escape);
            },
            [] { press_key(dialog_widget(DLG_CONVERT), Qt::Key_Escape); },
            [] { main_window_widget()->close(); },
        });
        QCOMPARE(driver.run(), 0);
        QVERIFY(!driver.ran_out());
        QCOMPARE(rows, 14);
        QVERIFY(scrolls);
        QCOMPARE(cut, QStringList());
    }

    // A long text is broken at spaces only, every word whole; a text that fits the screen
    // widened is not broken at all.
    void message_boxes_break_at_spaces_only() {
        const QString long_text =
            "The file selected does not seem to be a doctor file: sfhelloA.078. The file size "
            "is not multiples of 1 MBit, and sfhelloB.078 and C:\\TMP\\WORK\\OUT\\sfhelloC.078 "
            "will not be written. Please check the image and the target path before you go on "
            "with the conversion of the other files of the directory C:\\ROMS\\SUPERFAM\\.";
        const QString medium = "Failed to delete sfhelloA.078. The file may be read-only or in "
                               "use by another program on this machine.";
        for (const QString& text : {long_text, medium}) {
            QStringList lines;
            int box_width = 0;
            when_the_box_shows([&lines, &box_width](QMessageBox* box) {
                lines = shown_lines(box);
                box_width = box->frameGeometry().width();
            });
            host_message_box(0, text.toLatin1().constData(), "Error", MB_ICONEXCLAMATION);
            QCOMPARE(lines.join(' '), text); // broken at spaces, nothing lost or cut
            const int screen = QGuiApplication::primaryScreen()->availableGeometry().width();
            QVERIFY2(box_width <= screen, qPrintable(QString::number(box_width)));
            if (text == medium) {
                QCOMPARE(lines.size(), 1); // widened, not broken
            } else {
                QVERIFY(lines.size() > 1);
            }
        }
    }

    // The drives warning box has the program's icon, and its paths stay whole.
    void the_drives_box_has_the_program_icon() {
        const QString path = "/" + QString("very-long-directory-name/").repeated(12) + "floppy";
        QStringList lines;
        QImage icon;
        when_the_box_shows([&lines, &icon](QMessageBox* box) {
            lines = shown_lines(box);
            icon = box->windowIcon().pixmap(32, 32).toImage();
        });
        show_start_problems("kestrova: drives:1: \"" + path.toStdString() +
                            "\" is not a readable directory\n");
        QVERIFY(!icon.isNull());
        QCOMPARE(icon, program_icon().pixmap(32, 32).toImage());
        QVERIFY2(lines.filter(path).size() == 1, qPrintable(lines.join('|')));
    }

    // More entries than a list box holds: the drives, the root, the parent and the
    // directories are listed, and the parent still leads out.
    void a_list_too_long_keeps_the_way_out() {
        const QString crowded = dir_.path() + "/crowded";
        QVERIFY(QDir(crowded).mkpath("sub"));
        for (int i = 0; i < 32800; ++i) {
            QVERIFY(write_file(crowded + QString("/f%1.bin").arg(i), 0));
        }
        drives_choose_current(crowded.toStdString());
        QStringList missing;
        QString left_to;
        ProgramDriver driver({
            [] { click_menu("File", "Convert"); },
            [] { click_button(DLG_CONVERT, CONVERT_ALL_FILES); },
            [&missing] {
                QListView* list = list_of(DLG_CONVERT, CONVERT_FILE_LIST);
                QCOMPARE(list->model()->rowCount(), 32767);
                for (const char* entry : {"[-c-]", "[\\]", "[..]", "[sub]"}) {
                    if (entry_row(list, entry) < 0) {
                        missing << entry;
                    }
                }
                click_entry(DLG_CONVERT, CONVERT_FILE_LIST, "[..]", true);
            },
            [&left_to] {
                left_to = QString::fromStdString(
                    view_text(GetDlgItem(view_front_window(), CONVERT_CURRENT_DIR)));
                press_key(dialog_widget(DLG_CONVERT), Qt::Key_Escape);
            },
            [] { main_window_widget()->close(); },
        });
        QCOMPARE(driver.run(), 0);
        QVERIFY(!driver.ran_out());
        QCOMPARE(missing, QStringList());
        QVERIFY2(!left_to.endsWith("CROWDED"), qPrintable(left_to));
        QVERIFY(QDir(crowded).removeRecursively());
    }
};

QTEST_MAIN(ReadableListsAndBoxesTest)
#include "readable_lists_and_boxes.moc"
