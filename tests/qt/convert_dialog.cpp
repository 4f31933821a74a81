// SPDX-License-Identifier: GPL-3.0-or-later
// The Convert dialog with real clicks: the file list shows the model's entries, navigation
// and the filter work, a conversion writes the right files, the overwrite question answered
// Yes and No does what it says, and the progress bar and status lines are painted while the
// conversion runs.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListView>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "hosts/qt/qt_hooks.h"
#include "hosts/qt/static_widgets.h"
#include "platform/drives.h"
#include "platform/view.h"
#include "resources/ids.h"
#include "tests/qt/support/driver.h"

namespace {

constexpr qint64 MBIT = 131072;
constexpr qint64 HEADER = 512;

QByteArray sample_image(qint64 mbits) {
    QByteArray data(HEADER + mbits * MBIT, '\0');
    for (qint64 i = HEADER; i < data.size(); ++i) {
        data[i] = static_cast<char>((i * 7 + i / 65536) % 251);
    }
    return data;
}

bool write_file(const QString& path, const QByteArray& data) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

QByteArray read_file(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList list_items(const QListView* list) {
    QStringList items;
    for (int i = 0; i < list->model()->rowCount(); ++i) {
        items << list->model()->index(i, 0).data().toString();
    }
    return items;
}

QStringList model_entries(HWND list) {
    QStringList entries;
    for (const std::string& entry : view_entries(list)) {
        entries << QString::fromStdString(entry);
    }
    return entries;
}

HWND convert_control(int id) {
    return GetDlgItem(view_front_window(), id);
}

QString label_text(int id) {
    auto* label = dynamic_cast<StaticText*>(control_widget(DLG_CONVERT, id));
    return label == nullptr ? QString("<none>") : label->text();
}

// What was on screen at each paint during the wait cursor: the blue part of the bar and the
// status lines.
struct BusyPaints : QObject {
    int widest_bar = 0;
    QStringList headlines;
    QStringList readings;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QCursor* cursor = QApplication::overrideCursor();
        if (event->type() != QEvent::Paint || cursor == nullptr ||
            cursor->shape() != Qt::WaitCursor) {
            return false;
        }
        if (watched == dialog_widget(DLG_CONVERT)) {
            const Raster* canvas = view_canvas(view_front_window());
            int blue = 0;
            for (int x = 0; x < canvas->width; ++x) {
                blue +=
                    canvas->pixels[static_cast<std::size_t>(72 * canvas->width + x)] == 0xFF0000FFu;
            }
            widest_bar = std::max(widest_bar, blue);
        } else if (auto* label = dynamic_cast<StaticText*>(watched)) {
            (label->objectName().endsWith(".117") ? headlines : readings) << label->text();
        }
        return false;
    }
};

// How many descriptors of this process are open on the file at path.
int descriptors_on(const QString& path) {
    const QString target = QFileInfo(path).canonicalFilePath();
    int count = 0;
    for (const QFileInfo& fd : QDir("/proc/self/fd").entryInfoList(QDir::System | QDir::Files)) {
        if (fd.symLinkTarget() == target) {
            ++count;
        }
    }
    return count;
}

} // namespace

class ConvertDialogTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString image_path() const { return dir_.path() + "/sfgame.smc"; }

  private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        QVERIFY(QDir(dir_.path()).mkdir("sub"));
        QVERIFY(write_file(dir_.path() + "/sub/sfsub.smc", sample_image(1)));
        QVERIFY(write_file(dir_.path() + "/notes.txt", "hello"));
    }

    void init() {
        QVERIFY(write_file(image_path(), sample_image(12)));
        QFile::remove(dir_.path() + "/sfgameA.078");
        QFile::remove(dir_.path() + "/sfgameB.078");
        drives_set_defaults();
        drives_choose_current(dir_.path().toStdString());
    }

    // The list shows the model's entries; a double-click enters a directory; the filter's
    // radio buttons refill the list; Escape ends the dialog with 0.
    void lists_navigates_and_filters() {
        std::vector<std::pair<int, int>> ended;
        HookScope hook(qt_hooks().dialog_ended,
                       std::function<void(HWND, int)>([&ended](HWND dialog, int result) {
                           ended.emplace_back(view_id(dialog), result);
                       }));
        QString first_path;
        ProgramDriver driver({
            [] { click_menu("File", "Convert"); },
            [&first_path] {
                auto* list =
                    qobject_cast<QListView*>(control_widget(DLG_CONVERT, CONVERT_FILE_LIST));
                QVERIFY(list != nullptr);
                QCOMPARE(list_items(list), model_entries(convert_control(CONVERT_FILE_LIST)));
                QVERIFY(list_items(list).contains("sfgame.smc"));
                QVERIFY(list_items(list).contains("[sub]"));
                QVERIFY(!list_items(list).contains("notes.txt")); // "SF*.*" at first
                QVERIFY(list->isWrapping());                      // the multi-column list
                auto* sf =
                    qobject_cast<QRadioButton*>(control_widget(DLG_CONVERT, CONVERT_SF_FILES));
                QVERIFY(sf != nullptr && sf->isChecked());
                first_path = label_text(CONVERT_CURRENT_DIR);
                QVERIFY(first_path.startsWith("C:\\"));
                click_button(DLG_CONVERT, CONVERT_ALL_FILES);
            },
            [] {
                auto* list =
                    qobject_cast<QListView*>(control_widget(DLG_CONVERT, CONVERT_FILE_LIST));
                QVERIFY(list_items(list).contains("notes.txt"));
                QVERIFY(qobject_cast<QRadioButton*>(control_widget(DLG_CONVERT, CONVERT_ALL_FILES))
                            ->isChecked());
                QVERIFY(!qobject_cast<QRadioButton*>(control_widget(DLG_CONVERT, CONVERT_SF_FILES))
                             ->isChecked());
                click_entry(DLG_CONVERT, CONVERT_FILE_LIST, "[sub]");
            },
            [] {
                QCOMPARE(view_selection(convert_control(CONVERT_FILE_LIST)),
                         model_entries(convert_control(CONVERT_FILE_LIST)).indexOf("[sub]"));
                click_entry(DLG_CONVERT, CONVERT_FILE_LIST, "[sub]", true);
            },
            [&first_path] {
                auto* list =
                    qobject_cast<QListView*>(control_widget(DLG_CONVERT, CONVERT_FILE_LIST));
                QCOMPARE(list_items(list), model_entries(convert_control(CONVERT_FILE_LIST)));
                QVERIFY(list_items(list).contains("sfsub.smc"));
                QCOMPARE(label_text(CONVERT_CURRENT_DIR), first_path + "\\SUB");
                QCOMPARE(list->currentIndex().row(), 0); // entering selects the first entry
                press_key(dialog_widget(DLG_CONVERT), Qt::Key_Escape);
            },
            [] { main_window_widget()->close(); },
        });
        QCOMPARE(driver.run(), 0);
        QVERIFY(!driver.ran_out());
        QCOMPARE(ended, (std::vector<std::pair<int, int>>{{DLG_CONVERT, 0}}));
    }

    void file_type_takes_clicks_on_its_whole_area_data() {
        QTest::addColumn<double>("across");
        QTest::newRow("on the circle") << 0.05;
        QTest::newRow("on the label") << 0.4;
        QTest::newRow("right of the label") << 0.95;
    }

    // The File Type radio buttons lie under their group frame (made after them): a click on
    // the circle, the label or the rest of a button's rectangle still reaches the button.
    void file_type_takes_clicks_on_its_whole_area() {
        QFETCH(double, across);
        const auto click_across = [across](int id) {
            QWidget* radio = control_widget(DLG_CONVERT, id);
            QVERIFY(radio != nullptr);
            QWidget* window = radio->window();
            const QPoint at(static_cast<int>(radio->width() * across), radio->height() / 2);
            QCOMPARE(window->childAt(radio->mapTo(window, at)), radio);
            click_in_window(window, radio->mapTo(window, at));
        };
        ProgramDriver driver({
            [] { click_menu("File", "Convert"); },
            [&] { click_across(CONVERT_ALL_FILES); },
            [&] {
                QVERIFY(view_checked(convert_control(CONVERT_ALL_FILES)));
                QVERIFY(model_entries(convert_control(CONVERT_FILE_LIST)).contains("notes.txt"));
                click_across(CONVERT_SF_FILES);
            },
            [] {
                QVERIFY(view_checked(convert_control(CONVERT_SF_FILES)));
                QVERIFY(!model_entries(convert_control(CONVERT_FILE_LIST)).contains("notes.txt"));
                press_key(dialog_widget(DLG_CONVERT), Qt::Key_Escape);
            },
            [] { main_window_widget()->close(); },
        });
        QCOMPARE(driver.run(), 0);
        QVERIFY(!driver.ran_out());
    }

    // A refill of the list (a click on "All files": reset, files, directories, drives) is one
    // rebuild of the widget; entries that are 8.3 aliases show the long names as tooltips.
    void refills_the_list_once_with_long_names_as_tooltips() {
        QTemporaryDir names;
        QVERIFY(names.isValid());
        QVERIFY(write_file(names.path() + "/Country Dance.sfc", "a"));
        QVERIFY(write_file(names.path() + "/Countryside.sfc", "b"));
        QVERIFY(write_file(names.path() + "/plain.sfc", "c"));
        QVERIFY(QDir(names.path()).mkdir("Long Directory"));
        drives_choose_current(names.path().toStdString());
        int resets = -1;
        QMap<QString, QString> tips;
        std::unique_ptr<QSignalSpy> spy;
        ProgramDriver driver({
            [] { click_menu("File", "Convert"); },
            [&spy] {
                auto* list =
                    qobject_cast<QListView*>(control_widget(DLG_CONVERT, CONVERT_FILE_LIST));
                spy = std::make_unique<QSignalSpy>(list->model(), &QAbstractItemModel::modelReset);
                click_button(DLG_CONVERT, CONVERT_ALL_FILES);
            },
            [&] {
                resets = static_cast<int>(spy->count());
                auto* list =
                    qobject_cast<QListView*>(control_widget(DLG_CONVERT, CONVERT_FILE_LIST));
                QCOMPARE(list_items(list), model_entries(convert_control(CONVERT_FILE_LIST)));
                for (int i = 0; i < list->model()->rowCount(); ++i) {
                    const QModelIndex index = list->model()->index(i, 0);
                    tips[index.data().toString()] = index.data(Qt::ToolTipRole).toString();
                }
                press_key(dialog_widget(DLG_CONVERT), Qt::Key_Escape);
            },
            [] { main_window_widget()->close(); },
        });
        QCOMPARE(driver.run(), 0);
        QVERIFY(!driver.ran_out());
        QCOMPARE(resets, 1);
        QCOMPARE(tips.value("co95e0~1.sfc"), QString("Country Dance.sfc"));
        QCOMPARE(tips.value("cod7c3~1.sfc"), QString("Countryside.sfc"));
        QCOMPARE(tips.value("[lo85ac~1]"), QString("Long Directory"));
        QCOMPARE(tips.value("plain.sfc"), QString());
        QVERIFY(tips.contains("[..]"));
    }

    // Convert on a 12 Mbit SFPro image writes its two MGD pieces, painting the bar and the
    // status lines meanwhile and dropping a click on Cancel; a second Convert asks before
    // overwriting: No leaves the file as it is, Yes writes it again.
    void converts_and_asks_before_overwriting() {
        const QByteArray image = sample_image(12);
        const QString piece_a = dir_.path() + "/sfgameA.078";
        const QString piece_b = dir_.path() + "/sfgameB.078";
        BusyPaints paints;
        QString question;
        // A click on Cancel while the conversion runs is dropped: the dialog stays open.
        bool cancel_clicked = false;
        HookScope drawn(qt_hooks().drawn,
                        std::function<void(HWND, const DrawOp&)>([&](HWND, const DrawOp&) {
                            if (!cancel_clicked && QApplication::overrideCursor() != nullptr) {
                                cancel_clicked = true;
                                click_button(DLG_CONVERT, ID_CANCEL);
                            }
                        }));
        ProgramDriver driver({
            [] { click_menu("File", "Convert"); },
            [] { click_entry(DLG_CONVERT, CONVERT_FILE_LIST, "sfgame.smc"); },
            [&paints] {
                dialog_widget(DLG_CONVERT)->installEventFilter(&paints);
                control_widget(DLG_CONVERT, CONVERT_STATUS_1)->installEventFilter(&paints);
                control_widget(DLG_CONVERT, CONVERT_STATUS_2)->installEventFilter(&paints);
                click_button(DLG_CONVERT, CONVERT_CONVERT);
            },
            [&] {
                QVERIFY(cancel_clicked);
                QCOMPARE(view_id(view_front_window()), int(DLG_CONVERT));
                QCOMPARE(read_file(piece_a), image.mid(HEADER, 8 * MBIT));
                QCOMPARE(read_file(piece_b), image.mid(HEADER + 8 * MBIT));
                QVERIFY(write_file(piece_a, "stale"));
                QCOMPARE(label_text(CONVERT_STATUS_1), QString()); // cleared at the end
                QCOMPARE(QApplication::overrideCursor(), nullptr);
                click_button(DLG_CONVERT, CONVERT_CONVERT);
            },
            [&question] {
                QVERIFY(message_box() != nullptr);
                question = message_box()->text();
                answer(QMessageBox::No);
            },
            [&] {
                QCOMPARE(read_file(piece_a), QByteArray("stale"));
                click_button(DLG_CONVERT, CONVERT_CONVERT);
            },
            [] { answer(QMessageBox::Yes); }, // sfgameA.078
            [] { answer(QMessageBox::Yes); }, // sfgameB.078
            [] { click_button(DLG_CONVERT, ID_CANCEL); },
            [] { main_window_widget()->close(); },
        });
        QCOMPARE(driver.run(), 0);
        QVERIFY(!driver.ran_out());
        QCOMPARE(question, QString("Target file: sfgameA.078 exist. Overwrite? "));
        QCOMPARE(read_file(piece_a), image.mid(HEADER, 8 * MBIT));
        QCOMPARE(read_file(piece_b), image.mid(HEADER + 8 * MBIT));
        QCOMPARE(paints.widest_bar, 450 - 5 - 2); // the full bar within its black outline
        QVERIFY(paints.headlines.contains(
            "Converting, Super Famicom Pro format ==> MGD format. [12M]"));
        QVERIFY(
            paints.readings.contains("Reading sfgame.smc                 Generating sfgameA.078"));
        QVERIFY(
            paints.readings.contains("Reading sfgame.smc                 Generating sfgameB.078"));
    }

    // A conversion reads its source and closes it; while the dialog then waits for the user, no
    // descriptor of the program stays open on that file (a stick could not be unmounted, nor a
    // deleted file's room given back).
    void leaves_no_source_open_while_waiting() {
        int open_while_waiting = -1;
        ProgramDriver driver({
            [] { click_menu("File", "Convert"); },
            [] { click_entry(DLG_CONVERT, CONVERT_FILE_LIST, "sfgame.smc"); },
            [] { click_button(DLG_CONVERT, CONVERT_CONVERT); },
            [&] {
                QVERIFY(QFile::exists(dir_.path() + "/sfgameB.078"));
                open_while_waiting = descriptors_on(image_path());
                click_button(DLG_CONVERT, ID_CANCEL);
            },
            [] { main_window_widget()->close(); },
        });
        QCOMPARE(driver.run(), 0);
        QVERIFY(!driver.ran_out());
        QCOMPARE(open_while_waiting, 0);
    }
};

QTEST_MAIN(ConvertDialogTest)
#include "convert_dialog.moc"
