// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program on a real X server (its own Xvfb) with a window manager (openbox), used
// with real input events (XTEST, through xdotool): the File Type radio buttons by the mouse,
// Alt+letter in an edit field, the window manager's view of a dialog, the dialog keyboard
// (shared mnemonics, Tab, the Set Path limit, Delete's default), a file dragged from another
// program and dropped (XDND), and a long copy during which the main window is uncovered and
// must be painted again from the model's canvas, and one during which it grows.
// Skips, saying why, only when Xvfb cannot start.
#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QDrag>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include "hosts/qt/canvas_image.h"
#include "hosts/qt/input_forwarding.h"
#include "hosts/qt/qt_hooks.h"
#include "platform/canvas.h"
#include "platform/drives.h"
#include "platform/view.h"
#include "resources/ids.h"
#include "tests/qt/support/driver.h"

namespace {

QString g_no_display; // why there is no X server, empty when there is one

// Long enough for the X server, the window manager and the program on a busy machine.
constexpr int X_TIMEOUT_MS = 30000;

// Runs an X tool to its end; its standard output, or "<failed ...>" when it did not work.
QString run_x(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        process.kill();
        return "<failed " + program + " " + args.join(' ') + ": " +
               QString::fromLocal8Bit(process.readAllStandardError()) + ">";
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

QString window_id(const QWidget* window) {
    return QString::number(window->winId());
}

// The centre of widget's rectangle, or a point across it, on the screen.
QPoint on_screen(const QWidget* widget, double across = 0.5) {
    if (widget == nullptr) {
        return QPoint(-1, -1); // xdotool refuses it: the test fails there
    }
    return widget->mapToGlobal(
        QPoint(static_cast<int>(widget->width() * across), widget->height() / 2));
}

// (The server takes the motion and the click in order; --sync would wait for ever when the
// pointer is there already.)
void mouse_click_at(const QPoint& at) {
    QCOMPARE(run_x("xdotool",
                   {"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"}),
             QString());
}

// Keys typed through XTEST into whatever window has the keyboard, each one a key that the
// program acts on: done once the program has had them all.
void x_keys(const QStringList& keys) {
    const unsigned before = forwarded_inputs();
    QCOMPARE(run_x("xdotool", QStringList{"key", "--delay", "40"} + keys), QString());
    QTRY_VERIFY_WITH_TIMEOUT(forwarded_inputs() >= before + keys.size(), X_TIMEOUT_MS);
}

// Runs an X tool while the event loop goes on (a drag needs both sides to talk meanwhile).
void run_x_serving(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    QVERIFY(process.waitForStarted(X_TIMEOUT_MS));
    QTRY_VERIFY_WITH_TIMEOUT(process.state() == QProcess::NotRunning, X_TIMEOUT_MS);
    QCOMPARE(process.exitCode(), 0);
}

bool a_window_is_shown() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(),
                       [](const QWidget* window) { return window->isVisible(); });
}

// The window has the keyboard of the X server. (QTest::qWaitForWindowActive is true also for a
// window whose owner has it, before the window manager has moved the keyboard to the window
// that has just come up: keys typed then would go to the blocked owner and be lost.)
bool has_keyboard(const QWidget* window) {
    return window != nullptr && window->windowHandle() != nullptr &&
           QGuiApplication::focusWindow() == window->windowHandle();
}

// Keys typed into a dialog that has just come up go to the widget that has the focus on the
// Qt side: wait until that is the control that should take them.
void wait_for_focus_in(int dialog_id, int control_id) {
    const QWidget* control = control_widget(dialog_id, control_id);
    QVERIFY(control != nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(has_keyboard(control->window()), X_TIMEOUT_MS);
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() == control, X_TIMEOUT_MS);
}

// The model's focus in the front dialog, as its control id (0 for none).
int model_focus() {
    return view_id(view_focus(view_front_window()));
}

HWND front_control(int id) {
    return GetDlgItem(view_front_window(), id);
}

// A control's text as a QString, so that a failed comparison shows both texts; "<no control>"
// when there is none (the front window is not the dialog the step expects).
QString text_of(HWND control) {
    return control == 0 ? QString("<no control>") : QString::fromStdString(view_text(control));
}

QByteArray patterned(qint64 size) {
    QByteArray data(size, '\0');
    for (qint64 i = 0; i < size; ++i) {
        data[i] = static_cast<char>((i * 13 + i / 4099) % 253);
    }
    return data;
}

// What the screen shows of the main window's client area, read from the X server.
QImage screen_client_area() {
    QMainWindow* window = main_window_widget();
    const QWidget* client = window->centralWidget();
    const QString file = QDir::tempPath() + "/kestrova-x11-shot.png";
    if (!run_x("import", {"-window", window_id(window), "png:" + file}).isEmpty()) {
        return QImage();
    }
    const QImage shot(file);
    QFile::remove(file);
    const QPoint at = client->mapTo(window, QPoint(0, 0));
    return shot.copy(QRect(at, client->size())).convertToFormat(QImage::Format_RGB32);
}

// "" when the images show the same colours, else where the first difference is.
QString different_pixels(const QImage& shown, const QImage& expected) {
    if (shown.size() != expected.size()) {
        return QString("the screen shows %1x%2 pixels, the canvas has %3x%4")
            .arg(shown.width())
            .arg(shown.height())
            .arg(expected.width())
            .arg(expected.height());
    }
    int count = 0;
    QString first;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb a = shown.pixel(x, y) & 0xFFFFFF;
            const QRgb b = expected.pixel(x, y) & 0xFFFFFF;
            if (a != b && count++ == 0) {
                first = QString("at %1,%2: %3 instead of %4")
                            .arg(x)
                            .arg(y)
                            .arg(a, 6, 16, QChar('0'))
                            .arg(b, 6, 16, QChar('0'));
            }
        }
    }
    return count == 0 ? QString() : QString("%1 pixels differ, first %2").arg(count).arg(first);
}

} // namespace

class X11DesktopTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

  private slots:
    void initTestCase() {
        if (!g_no_display.isEmpty()) {
            QSKIP(qPrintable(g_no_display));
        }
        QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
        QVERIFY(dir_.isValid());
        QVERIFY(QDir(dir_.path()).mkdir("out"));
        QFile big(dir_.path() + "/sfbig.smc");
        QVERIFY(big.open(QIODevice::WriteOnly));
        QVERIFY(big.write(patterned(512 + 64 * 131072)) == 512 + 64 * 131072);
        big.close();
        QFile notes(dir_.path() + "/notes.txt");
        QVERIFY(notes.open(QIODevice::WriteOnly) && notes.write("hello") == 5);
    }

    void init() {
        drives_set_defaults();
        drives_choose_current(dir_.path().toStdString());
    }

    // A test that failed half-way may leave windows of its program on the screen, which would
    // lie over the next test's windows and take its clicks, drops and keys: none is left up.
    void cleanup() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible()) {
                widget->hide();
            }
        }
        QTRY_VERIFY_WITH_TIMEOUT(!a_window_is_shown(), X_TIMEOUT_MS);
        if (g_no_display.isEmpty()) {
            run_x("xdotool", {"keyup", "Alt_L", "Shift_L", "Control_L", "Return"});
        }
    }

    // The mouse on the File Type radio buttons (on the circle and on the label), Alt+X and
    // Alt+K typed into Set Path's edit field, and what the window manager makes of a dialog:
    // transient for its owner, fixed in size, with neither maximise nor minimise.
    void mouse_and_keyboard_in_the_dialogs() {
        QString dialog_properties;
        ProgramDriver driver({
            [] {
                QVERIFY(QTest::qWaitForWindowExposed(main_window_widget(), X_TIMEOUT_MS));
                click_menu("File", "Convert");
            },
            [] {
                QWidget* dialog = dialog_widget(DLG_CONVERT);
                QVERIFY(dialog != nullptr && QTest::qWaitForWindowExposed(dialog, X_TIMEOUT_MS));
                const HWND list = GetDlgItem(view_front_window(), CONVERT_FILE_LIST);
                mouse_click_at(on_screen(control_widget(DLG_CONVERT, CONVERT_ALL_FILES), 0.6));
                QTRY_VERIFY_WITH_TIMEOUT(
                    view_checked(GetDlgItem(view_front_window(), CONVERT_ALL_FILES)), X_TIMEOUT_MS);
                QTRY_VERIFY_WITH_TIMEOUT(!view_entries(list).empty() &&
                                             view_entries(list).back() == "sfbig.smc",
                                         X_TIMEOUT_MS);
                QVERIFY(std::find(view_entries(list).begin(), view_entries(list).end(),
                                  "notes.txt") != view_entries(list).end());
                mouse_click_at(on_screen(control_widget(DLG_CONVERT, CONVERT_SF_FILES), 0.05));
                QTRY_VERIFY_WITH_TIMEOUT(
                    view_checked(GetDlgItem(view_front_window(), CONVERT_SF_FILES)), X_TIMEOUT_MS);
                click_button(DLG_CONVERT, CONVERT_PATH);
            },
            [&dialog_properties] {
                QWidget* dialog = dialog_widget(DLG_SET_PATH);
                QVERIFY(dialog != nullptr && QTest::qWaitForWindowExposed(dialog, X_TIMEOUT_MS));
                dialog_properties = run_x("xprop", {"-id", window_id(dialog), "WM_TRANSIENT_FOR",
                                                    "_NET_WM_ALLOWED_ACTIONS", "WM_NORMAL_HINTS",
                                                    "_MOTIF_WM_HINTS", "_NET_WM_WINDOW_TYPE"});
                const HWND edit = GetDlgItem(view_front_window(), PATH_EDIT);
                mouse_click_at(on_screen(control_widget(DLG_SET_PATH, PATH_EDIT)));
                QCOMPARE(run_x("xdotool", {"type", "--delay", "20", "ou"}), QString());
                QTRY_COMPARE_WITH_TIMEOUT(text_of(edit), QString("ou"), X_TIMEOUT_MS);
                QCOMPARE(run_x("xdotool", {"key", "--delay", "20", "alt+x", "alt+k"}), QString());
                QCOMPARE(run_x("xdotool", {"type", "--delay", "20", "t"}), QString());
                // The t comes after the Alt keys: once it is there, they have been handled.
                QTRY_COMPARE_WITH_TIMEOUT(text_of(edit), QString("out"), X_TIMEOUT_MS);
                press_key(dialog_widget(DLG_SET_PATH), Qt::Key_Escape);
            },
            [] { press_key(dialog_widget(DLG_CONVERT), Qt::Key_Escape); },
            [] { main_window_widget()->close(); },
        });
        QCOMPARE(driver.run(), 0);
        QVERIFY(!driver.ran_out());
        QVERIFY2(dialog_properties.contains("WM_TRANSIENT_FOR(WINDOW): window id #"),
                 qPrintable(dialog_properties));
        QVERIFY2(dialog_properties.contains("_NET_WM_ACTION_CLOSE"), qPrintable(dialog_properties));
        QVERIFY2(!dialog_properties.contains("_NET_WM_ACTION_MAXIMIZE"),
                 qPrintable(dialog_properties));
        // The decorations are given, a close button and no minimise or maximise among them
        // (Motif hints: functions and decorations; functions close, move and resize, the size
        // fixed), so that a window manager draws no more buttons; one that offers minimise
        // still has the dialog undo it (tests/qt/dialog_keyboard).
        const QString motif =
            dialog_properties.section("_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = ", 1).section('\n', 0, 0);
        const QStringList fields = motif.split(", ");
        QVERIFY2(fields.size() >= 3, qPrintable(dialog_properties));
        QCOMPARE(fields[0], QString("0x3"));
        QCOMPARE(fields[1].toUInt(nullptr, 16), 0x20u | 0x4u | 0x2u);
        constexpr unsigned MWM_DECOR_MINIMIZE = 0x20;
        constexpr unsigned MWM_DECOR_MAXIMIZE = 0x40;
        QCOMPARE(fields[2].toUInt(nullptr, 16) & (MWM_DECOR_MINIMIZE | MWM_DECOR_MAXIMIZE), 0u);
        QVERIFY2(dialog_properties.contains("_NET_WM_WINDOW_TYPE_DIALOG"),
                 qPrintable(dialog_properties));
        QVERIFY2(!dialog_properties.contains("_NET_WM_ACTION_RESIZE"),
                 qPrintable(dialog_properties));
    }

    // The keyboard, key by key through XTEST: Alt+P (shared by Path and Convert Protected) only
    // moves the focus, Enter then presses Path; Set Path takes 29 characters and, opened again,
    // has them all selected, so typing replaces them; Delete's question answers No to Enter;
    // Tab and Shift+Tab reach MGD in the format dialog, and Enter presses it.
    void the_keyboard_on_a_real_server() {
        QVERIFY(patterned(512 + 131072).size() > 0);
        for (const char* name : {"/sfhello.smc", "/sfzz1.smc"}) {
            QFile image(dir_.path() + name);
            QVERIFY(image.open(QIODevice::WriteOnly) &&
                    image.write(patterned(512 + 131072)) == 512 + 131072);
        }
        ProgramDriver driver({
            [] {
                QVERIFY(QTest::qWaitForWindowExposed(main_window_widget(), X_TIMEOUT_MS));
                click_menu("File", "Convert");
            },
            [] {
                QWidget* dialog = dialog_widget(DLG_CONVERT);
                QVERIFY(dialog != nullptr &&
                        QTest::qWaitFor([&] { return has_keyboard(dialog); }, X_TIMEOUT_MS));
                click_entry(DLG_CONVERT, CONVERT_FILE_LIST, "sfhello.smc");
                QTRY_COMPARE_WITH_TIMEOUT(model_focus(), int(CONVERT_FILE_LIST), X_TIMEOUT_MS);
                x_keys({"alt+p"});
                QTRY_COMPARE_WITH_TIMEOUT(model_focus(), int(CONVERT_PROTECTED), X_TIMEOUT_MS);
                x_keys({"alt+p"});
                QTRY_COMPARE_WITH_TIMEOUT(model_focus(), int(CONVERT_PATH), X_TIMEOUT_MS);
                QCOMPARE(view_id(view_front_window()), int(DLG_CONVERT));
                x_keys({"Return"});
            },
            [] {
                QCOMPARE(view_id(view_front_window()), int(DLG_SET_PATH));
                QWidget* dialog = dialog_widget(DLG_SET_PATH);
                QVERIFY(dialog != nullptr &&
                        QTest::qWaitFor([&] { return has_keyboard(dialog); }, X_TIMEOUT_MS));
                wait_for_focus_in(DLG_SET_PATH, PATH_EDIT);
                QCOMPARE(run_x("xdotool", {"type", "--delay", "15", QString(33, 'x')}), QString());
                QTRY_COMPARE_WITH_TIMEOUT(text_of(front_control(PATH_EDIT)), QString(29, 'x'),
                                          X_TIMEOUT_MS);
                x_keys({"Return"});
            },
            [] {
                QCOMPARE(view_id(view_front_window()), int(DLG_CONVERT));
                QTRY_VERIFY_WITH_TIMEOUT(has_keyboard(dialog_widget(DLG_CONVERT)), X_TIMEOUT_MS);
                x_keys({"Return"}); // the focus is still on Path
            },
            [] {
                QWidget* dialog = dialog_widget(DLG_SET_PATH);
                QVERIFY(dialog != nullptr &&
                        QTest::qWaitFor([&] { return has_keyboard(dialog); }, X_TIMEOUT_MS));
                auto* edit = qobject_cast<QLineEdit*>(control_widget(DLG_SET_PATH, PATH_EDIT));
                QVERIFY(edit != nullptr);
                QCOMPARE(edit->selectedText(), QString(29, 'x') + "\\");
                wait_for_focus_in(DLG_SET_PATH, PATH_EDIT);
                QCOMPARE(run_x("xdotool", {"type", "--delay", "20", "out"}), QString());
                QTRY_COMPARE_WITH_TIMEOUT(text_of(front_control(PATH_EDIT)), QString("out"),
                                          X_TIMEOUT_MS);
                x_keys({"Return"}); // the target path is out\ now
            },
            [] {
                QTRY_VERIFY_WITH_TIMEOUT(has_keyboard(dialog_widget(DLG_CONVERT)), X_TIMEOUT_MS);
                click_entry(DLG_CONVERT, CONVERT_FILE_LIST, "sfzz1.smc");
                x_keys({"alt+d"});
            },
            [] {
                QVERIFY(message_box() != nullptr);
                QVERIFY(QTest::qWaitFor([&] { return has_keyboard(message_box()); }, X_TIMEOUT_MS));
                QCOMPARE(message_box()->text(), QString("Delete sfzz1.smc?"));
                // Enter goes to the button with the focus, No, which is the default.
                QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() ==
                                             message_box()->button(QMessageBox::No),
                                         X_TIMEOUT_MS);
                // The program goes on (and the next step comes) once the box has the key.
                QCOMPARE(run_x("xdotool", {"key", "Return"}), QString());
            },
            [] {
                QTRY_VERIFY_WITH_TIMEOUT(has_keyboard(dialog_widget(DLG_CONVERT)), X_TIMEOUT_MS);
                QCOMPARE(model_focus(), int(CONVERT_DELETE));
                x_keys({"Return"}); // Delete again
            },
            [] {
                QVERIFY(message_box() != nullptr);
                QVERIFY(QTest::qWaitFor([&] { return has_keyboard(message_box()); }, X_TIMEOUT_MS));
                QCOMPARE(message_box()->text(), QString("Delete sfzz1.smc?"));
                // Enter goes to the button with the focus, No, which is the default.
                QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() ==
                                             message_box()->button(QMessageBox::No),
                                         X_TIMEOUT_MS);
                // The program goes on (and the next step comes) once the box has the key.
                QCOMPARE(run_x("xdotool", {"key", "Return"}), QString());
            },
            [] {
                QTRY_VERIFY_WITH_TIMEOUT(has_keyboard(dialog_widget(DLG_CONVERT)), X_TIMEOUT_MS);
                click_button(DLG_CONVERT, CONVERT_ALL_FILES);
            },
            [] {
                click_entry(DLG_CONVERT, CONVERT_FILE_LIST, "notes.txt");
                x_keys({"alt+c"}); // Convert, the only C
            },
            [] {
                QVERIFY(message_box() != nullptr); // not an image: convert all the same?
                QVERIFY(QTest::qWaitFor([&] { return has_keyboard(message_box()); }, X_TIMEOUT_MS));
                mouse_click_at(on_screen(message_box()->button(QMessageBox::Yes)));
            },
            [] {
                QWidget* dialog = dialog_widget(DLG_TARGET_FORMAT);
                QVERIFY(dialog != nullptr &&
                        QTest::qWaitFor([&] { return has_keyboard(dialog); }, X_TIMEOUT_MS));
                QCOMPARE(model_focus(), int(TARGET_SFPRO));
                x_keys({"Tab", "Tab", "Tab", "shift+Tab", "shift+Tab"});
                QTRY_COMPARE_WITH_TIMEOUT(model_focus(), int(TARGET_MGD), X_TIMEOUT_MS);
                x_keys({"Return"});
            },
            [this] {
                QCOMPARE(view_id(view_front_window()), int(DLG_CONVERT));
                QVERIFY(QFile::exists(dir_.path() + "/out/notes.040")); // MGD was pressed
                click_button(DLG_CONVERT, CONVERT_PATH);
            },
            [] {
                // The target path empty again, for the tests after this one: all of it is
                // selected, so one Backspace clears it.
                press_key(dialog_widget(DLG_SET_PATH), Qt::Key_Backspace);
                QCOMPARE(text_of(front_control(PATH_EDIT)), QString());
                press_key(dialog_widget(DLG_SET_PATH), Qt::Key_Return);
            },
            [] { press_key(dialog_widget(DLG_CONVERT), Qt::Key_Escape); },
            [] { main_window_widget()->close(); },
        });
        QCOMPARE(driver.run(), 0);
        QVERIFY(!driver.ran_out());
        QVERIFY(!QFile::exists(dir_.path() + "/sfhelloA.078"));
        QVERIFY(QFile::exists(dir_.path() + "/sfzz1.smc"));
        QVERIFY(QFile::remove(dir_.path() + "/out/notes.040"));
        QVERIFY(QFile::remove(dir_.path() + "/sfhello.smc"));
        QVERIFY(QFile::remove(dir_.path() + "/sfzz1.smc"));
    }

    // A file dragged from another program's window (a Qt drag source of the test's own, in
    // its own process) by the XTEST mouse and dropped on the main window: the XDND protocol
    // through the X server, and the Convert dialog opens with the file selected.
    void a_file_dropped_from_another_program() {
        QDir(dir_.path()).mkpath("dropped");
        QFile file(dir_.path() + "/dropped/notes2.txt");
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("hello") == 5);
        file.close();
        QProcess source;
        QString selected;
        ProgramDriver driver({
            [&] {
                QMainWindow* main = main_window_widget();
                QVERIFY(QTest::qWaitForWindowExposed(main, X_TIMEOUT_MS));
                source.start(QCoreApplication::applicationFilePath(),
                             {"--drag-source", file.fileName()});
                QVERIFY(source.waitForStarted(X_TIMEOUT_MS));
                QString found;
                QTRY_VERIFY_WITH_TIMEOUT(
                    !(found = run_x("xdotool",
                                    {"search", "--onlyvisible", "--name", "kestrova drag source"}))
                         .startsWith("<failed"),
                    X_TIMEOUT_MS);
                const QString id = found.split('\n').front().trimmed();
                const QString geometry = run_x("xdotool", {"getwindowgeometry", "--shell", id});
                auto field = [&geometry](const QString& name) {
                    return geometry.section(name + "=", 1).section('\n', 0, 0).toInt();
                };
                const QPoint from(field("X") + field("WIDTH") / 2,
                                  field("Y") + field("HEIGHT") / 2);
                const QPoint to = main->centralWidget()->mapToGlobal(QPoint(40, 60));
                QStringList drag{"mousemove", QString::number(from.x()), QString::number(from.y()),
                                 "mousedown", "1"};
                for (int step = 1; step <= 12; ++step) {
                    const QPoint at = from + (to - from) * step / 12;
                    drag << "sleep"
                         << "0.05"
                         << "mousemove" << QString::number(at.x()) << QString::number(at.y());
                }
                drag << "sleep"
                     << "0.2"
                     << "mouseup"
                     << "1";
                run_x_serving("xdotool", drag);
            },
            [&selected] {
                // The drop has been taken: the program opened the dialog and waits again.
                QCOMPARE(view_id(view_front_window()), int(DLG_CONVERT));
                const HWND list = front_control(CONVERT_FILE_LIST);
                const int row = view_selection(list);
                selected = row < 0 ? QString("-") : QString::fromStdString(view_entries(list)[row]);
                press_key(dialog_widget(DLG_CONVERT), Qt::Key_Escape);
            },
            [] { main_window_widget()->close(); },
        });
        QCOMPARE(driver.run(), 0);
        QVERIFY(!driver.ran_out());
        QCOMPARE(selected, QString("notes2.txt"));
        source.waitForFinished(X_TIMEOUT_MS);
        drives_choose_current(dir_.path().toStdString());
    }

    // The main window grown by the window manager during a long copy: the new part of its
    // client area is painted (in the window's background, the logo being the program's to
    // paint once the copy is over) at the progress moments, not left blank until the end.
    void a_window_grown_during_a_copy_is_painted() {
        int busy_draws = 0;
        QSize grown;
        QImage shown;
        HookScope drawn(qt_hooks().drawn,
                        std::function<void(HWND, const DrawOp&)>([&](HWND, const DrawOp&) {
                            if (QApplication::overrideCursor() == nullptr) {
                                return;
                            }
                            ++busy_draws;
                            QMainWindow* main = main_window_widget();
                            if (busy_draws == 2) {
                                grown = main->size() + QSize(160, 120);
                                QCOMPARE(run_x("xdotool", {"windowsize", window_id(main),
                                                           QString::number(grown.width()),
                                                           QString::number(grown.height())}),
                                         QString());
                            } else if (busy_draws > 2 && shown.isNull()) {
                                QThread::msleep(40); // a slow medium: time for the window system
                                if (busy_draws % 5 == 0 && main->size() == grown) {
                                    shown = screen_client_area();
                                }
                            }
                        }));
        ProgramDriver driver({
            [] {
                QVERIFY(QTest::qWaitForWindowExposed(main_window_widget(), X_TIMEOUT_MS));
                click_menu("File", "Convert");
            },
            [] {
                QWidget* dialog = dialog_widget(DLG_CONVERT);
                QVERIFY(dialog != nullptr && QTest::qWaitForWindowExposed(dialog, X_TIMEOUT_MS));
                const QRect main = main_window_widget()->frameGeometry();
                QCOMPARE(run_x("xdotool", {"windowmove", "--sync", window_id(dialog),
                                           QString::number(main.right() + 200), "0"}),
                         QString());
                QTRY_VERIFY_WITH_TIMEOUT(dialog->geometry().left() > main.right(), X_TIMEOUT_MS);
                click_entry(DLG_CONVERT, CONVERT_FILE_LIST, "sfbig.smc");
            },
            [] { click_button(DLG_CONVERT, CONVERT_COPY); },
            [] {
                QVERIFY(dialog_widget(DLG_SET_PATH) != nullptr);
                press_key(dialog_widget(DLG_SET_PATH), Qt::Key_Backspace);
                type_text(dialog_widget(DLG_SET_PATH), "out");
                press_key(dialog_widget(DLG_SET_PATH), Qt::Key_Return);
            },
            [] {
                QCOMPARE(view_id(view_front_window()), int(DLG_CONVERT));
                click_button(DLG_CONVERT, CONVERT_PATH);
            },
            [] {
                press_key(dialog_widget(DLG_SET_PATH), Qt::Key_Backspace);
                press_key(dialog_widget(DLG_SET_PATH), Qt::Key_Return);
            },
            [] { press_key(dialog_widget(DLG_CONVERT), Qt::Key_Escape); },
            [] { main_window_widget()->close(); },
        });
        QCOMPARE(driver.run(), 0);
        QVERIFY(!driver.ran_out());
        QVERIFY(QFile::remove(dir_.path() + "/out/sfbig.smc"));
        QVERIFY2(!shown.isNull(), "the window did not grow during the copy");
        // The strip that came into view on the right, below the menu.
        const COLORREF background = window_background(view_main_window());
        const QRgb expected =
            qRgb(GetRValue(background), GetGValue(background), GetBValue(background));
        int wrong = 0;
        for (int y = 10; y < shown.height() - 10; y += 7) {
            for (int x = shown.width() - 150; x < shown.width() - 10; x += 7) {
                wrong += (shown.pixel(x, y) & 0xFFFFFF) != (expected & 0xFFFFFF) ? 1 : 0;
            }
        }
        QCOMPARE(wrong, 0);
    }

    // A copy of an 8 MiB file: while it runs, another program's window covers the main window
    // and goes away; the main window is painted again from its canvas before the copy ends,
    // and a click on Cancel meanwhile does not close the dialog.
    void a_long_copy_keeps_the_windows_painted() {
        int busy_draws = 0;
        bool repainted = false;
        QImage shown;
        QImage canvas;
        QString cover_error;
        HookScope drawn(
            qt_hooks().drawn, std::function<void(HWND, const DrawOp&)>([&](HWND, const DrawOp&) {
                if (QApplication::overrideCursor() == nullptr) {
                    return;
                }
                ++busy_draws;
                if (busy_draws == 2) {
                    // Another program's window over the main window, then gone again.
                    const QPoint at =
                        main_window_widget()->centralWidget()->mapToGlobal(QPoint(20, 20));
                    QProcess cover;
                    cover.start("xmessage",
                                {"-geometry", QString("300x200+%1+%2").arg(at.x()).arg(at.y()),
                                 "covering the main window"});
                    // A search walks every window; one that goes away meanwhile (a tooltip,
                    // the window manager's own) makes it fail with BadWindow: search again.
                    QString found;
                    for (int attempt = 0; attempt < 5; ++attempt) {
                        found = run_x("xdotool",
                                      {"search", "--sync", "--onlyvisible", "--class", "Xmessage"});
                        if (!found.startsWith("<failed") || !found.contains("BadWindow")) {
                            break;
                        }
                    }
                    cover_error = found.startsWith("<failed") ? found : QString();
                    QThread::msleep(300);
                    cover.kill();
                    cover.waitForFinished();
                    mouse_click_at(on_screen(control_widget(DLG_CONVERT, ID_CANCEL)));
                } else if (busy_draws > 2 && !repainted) {
                    // A slow medium: time for the window system. Every few blocks the screen
                    // is read back, until it shows the canvas (or the copy ends).
                    QThread::msleep(40);
                    if (busy_draws % 5 == 0) {
                        shown = screen_client_area();
                        canvas = raster_image(*view_canvas(view_main_window())).copy();
                        repainted = different_pixels(shown, canvas).isEmpty();
                    }
                }
            }));
        ProgramDriver driver({
            [] {
                QMainWindow* window = main_window_widget();
                QVERIFY(window != nullptr && QTest::qWaitForWindowExposed(window, X_TIMEOUT_MS));
                click_menu("File", "Convert");
            },
            [] {
                // The dialog aside, so that nothing of ours covers the main window.
                QWidget* dialog = dialog_widget(DLG_CONVERT);
                QVERIFY(dialog != nullptr && QTest::qWaitForWindowExposed(dialog, X_TIMEOUT_MS));
                const QRect main = main_window_widget()->frameGeometry();
                QCOMPARE(run_x("xdotool", {"windowmove", "--sync", window_id(dialog),
                                           QString::number(main.right() + 20), "0"}),
                         QString());
                QTRY_VERIFY_WITH_TIMEOUT(dialog->geometry().left() > main.right(), X_TIMEOUT_MS);
                click_entry(DLG_CONVERT, CONVERT_FILE_LIST, "sfbig.smc");
            },
            // Copy asks for the target directory first.
            [] { click_button(DLG_CONVERT, CONVERT_COPY); },
            [] {
                QVERIFY(dialog_widget(DLG_SET_PATH) != nullptr &&
                        QTest::qWaitFor([&] { return has_keyboard(dialog_widget(DLG_SET_PATH)); },
                                        X_TIMEOUT_MS));
                mouse_click_at(on_screen(control_widget(DLG_SET_PATH, PATH_EDIT)));
                QCOMPARE(run_x("xdotool", {"type", "--delay", "20", "out\\"}), QString());
                QTRY_COMPARE_WITH_TIMEOUT(text_of(GetDlgItem(view_front_window(), PATH_EDIT)),
                                          QString("out\\"), X_TIMEOUT_MS);
                // Enter ends the dialog once the program has it.
                const unsigned before = forwarded_inputs();
                QCOMPARE(run_x("xdotool", {"key", "Return"}), QString());
                QTRY_VERIFY_WITH_TIMEOUT(forwarded_inputs() > before, X_TIMEOUT_MS);
            },

            [] {
                QCOMPARE(view_id(view_front_window()), int(DLG_CONVERT));
                press_key(dialog_widget(DLG_CONVERT), Qt::Key_Escape);
            },
            [] { main_window_widget()->close(); },
        });
        QCOMPARE(driver.run(), 0);
        QVERIFY(!driver.ran_out());
        QCOMPARE(cover_error, QString());
        QVERIFY(busy_draws > 5);
        QFile copy(dir_.path() + "/out/sfbig.smc");
        QCOMPARE(copy.size(), qint64(512 + 64 * 131072));
        QVERIFY(!canvas.isNull());
        QCOMPARE(shown.size(), canvas.size());
        QCOMPARE(different_pixels(shown, canvas), QString());
    }
};

namespace {

// An X server of the test's own, and a window manager on it; "" on success, else why not.
struct XServer {
    QProcess xvfb;
    QProcess window_manager;

    QString start() {
        xvfb.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1600x1200x24", "-nolisten", "tcp"});
        if (!xvfb.waitForStarted(10000)) {
            return "Xvfb cannot start: " + xvfb.errorString();
        }
        QByteArray number;
        while (!number.contains('\n') && xvfb.waitForReadyRead(10000)) {
            number += xvfb.readAllStandardOutput();
        }
        number = number.trimmed();
        if (number.isEmpty()) {
            return "Xvfb cannot start: it gave no display";
        }
        qputenv("DISPLAY", ":" + number);
        qputenv("QT_QPA_PLATFORM", "xcb");
        window_manager.start("openbox", {});
        if (!window_manager.waitForStarted(10000)) {
            return QString(); // a test without it fails and says so
        }
        for (int i = 0; i < 100; ++i) {
            if (run_x("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id")) {
                break;
            }
            QThread::msleep(100);
        }
        return QString();
    }

    ~XServer() {
        for (QProcess* process : {&window_manager, &xvfb}) {
            if (process->state() != QProcess::NotRunning) {
                process->terminate();
                if (!process->waitForFinished(5000)) {
                    process->kill();
                    process->waitForFinished();
                }
            }
        }
    }
};

} // namespace

namespace {

// The other program of the drag test: a window that, pressed, drags a file (as a file manager
// does) and ends when the drag is over.
class DragSource : public QWidget {
  public:
    explicit DragSource(QString path) : path_(std::move(path)) {
        setWindowTitle("kestrova drag source");
        resize(160, 120);
    }

  protected:
    void mousePressEvent(QMouseEvent* /*event*/) override {
        auto* drag = new QDrag(this);
        auto* data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(path_)});
        drag->setMimeData(data);
        drag->exec(Qt::CopyAction);
        QTimer::singleShot(1000, qApp, &QCoreApplication::quit);
    }

  private:
    QString path_;
};

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && QByteArray(argv[1]) == "--drag-source") {
        QApplication app(argc, argv);
        DragSource source(QString::fromLocal8Bit(argv[2]));
        source.show();
        QTimer::singleShot(60000, &app, &QCoreApplication::quit); // never left behind
        return app.exec();
    }
    XServer server;
    g_no_display = server.start();
    if (!g_no_display.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    X11DesktopTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "x11_desktop.moc"
