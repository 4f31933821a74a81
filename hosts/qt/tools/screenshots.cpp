// SPDX-License-Identifier: GPL-3.0-or-later
// kestrova-screenshots OUTDIR: runs the program on Qt's offscreen platform in a directory of
// sample images, visits the main window and every dialog, and writes each as a PNG file
// with a drawn title bar. `make screenshots` writes them into docs/.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

#include "engine/progress_bar.h"
#include "hosts/qt/qt_hooks.h"
#include "platform/drives.h"
#include "platform/view.h"
#include "tests/qt/support/driver.h"

namespace {

// Drives the real program through a fixed series of steps and saves pictures of its windows.
// main() makes the sample files, maps a drive onto them and gives the steps of tour() to a
// ProgramDriver. Each step relies on the windows the steps before it left open, so their order
// matters. One picture comes from no step: the drawn hook takes it while a conversion draws its
// progress bar. Failed pictures are counted in g_failures, which decides the exit code at the end.
constexpr qint64 MBIT = 131072;

QString g_out_dir;
int g_failures = 0;

// Sample files: SFPro images (512-byte header), an MGD piece, a file of neither size.
bool make_samples(const QString& dir) {
    // MBIT is in bytes: 12 * MBIT is 1572864, which makes sfzelda.smc 1573376 bytes long with its
    // 512 byte header.
    const std::pair<const char*, qint64> files[] = {
        {"sfzelda.smc", 512 + 12 * MBIT},
        {"sfmario.smc", 512 + 4 * MBIT},
        {"sfpilot.smc", 512 + 8 * MBIT},
        {"sfkart.smc", 512 + 4 * MBIT},
        {"sfdemo.bin", 1000},
        {"sf2turbo.078", 8 * MBIT},
        {"readme.txt", 200},
    };
    for (const auto& [name, size] : files) {
        QFile file(dir + "/" + name);
        // Resizing gives the file its length without writing any contents.
        if (!file.open(QIODevice::WriteOnly) || !file.resize(size)) {
            return false;
        }
    }
    return QDir(dir).mkdir("backup") && QDir(dir).mkdir("floppy");
}

// The window's picture with a title bar above it, as a window manager would frame it.
QImage framed(QWidget* window) {
    const QImage client = window->grab().toImage();
    QStyleOptionTitleBar bar;
    bar.initFrom(window);
    bar.text = window->windowTitle();
    bar.icon = window->windowIcon();
    bar.titleBarState = Qt::WindowActive;
    bar.titleBarFlags = window->windowFlags() | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
    // A window without a close button loses the system menu as well, both in these flags and in
    // the subcontrols below.
    if (!window->windowFlags().testFlag(Qt::WindowCloseButtonHint)) {
        bar.titleBarFlags &= ~Qt::WindowSystemMenuHint;
    }
    bar.state = QStyle::State_Active | QStyle::State_Enabled;
    bar.subControls = QStyle::SC_TitleBarLabel;
    if (window->windowFlags().testFlag(Qt::WindowCloseButtonHint)) {
        bar.subControls |= QStyle::SC_TitleBarCloseButton | QStyle::SC_TitleBarSysMenu;
    }
    if (window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint)) {
        bar.subControls |= QStyle::SC_TitleBarMaxButton | QStyle::SC_TitleBarMinButton;
    }
    QStyle* style = window->style();
    const int title = style->pixelMetric(QStyle::PM_TitleBarHeight, &bar, window);
    const int border = 1;
    // The title bar takes the top, and the border adds a column on each side and a row below: a
    // 200 by 100 client under a 20 high title gives 202 by 121.
    QImage image(client.width() + 2 * border, client.height() + title + border,
                 QImage::Format_RGB32);
    // This grey stays visible only as the border, since the title bar and the client are painted
    // over the rest.
    image.fill(QColor(90, 90, 90));
    QPainter painter(&image);
    bar.rect = QRect(border, 0, client.width(), title);
    bar.palette.setColor(QPalette::Highlight, QColor(0, 0, 128));
    style->drawComplexControl(QStyle::CC_TitleBar, &bar, &painter, window);
    painter.drawImage(border, title, client);
    return image;
}

// A missing window or a failed write is counted and the function returns normally, so the tour
// goes on to its other pictures.
void save(QWidget* window, const char* name) {
    if (window == nullptr) {
        std::fprintf(stderr, "kestrova-screenshots: %s: the window is not showing\n", name);
        ++g_failures;
        return;
    }
    const QString path = g_out_dir + "/" + name;
    if (!framed(window).save(path, "PNG")) {
        std::fprintf(stderr, "kestrova-screenshots: cannot write %s\n", qPrintable(path));
        ++g_failures;
        return;
    }
    std::printf("%s\n", qPrintable(path));
}

// Leaves whatever dialog is in front.
void escape_front() {
    // One call closes one window: when a message box is up, it is rejected and the dialog behind
    // it stays open.
    if (QMessageBox* box = message_box()) {
        box->reject();
        return;
    }
    const HWND front = view_front_window();
    // With the main window in front no key is sent.
    if (view_kind(front) == WindowKind::Dialog) {
        QTest::keyClick(qt_widget(front), Qt::Key_Escape);
    }
}

// A dialog opened from the Convert dialog: its picture, then out with Escape.
std::vector<Step> visit(std::function<void()> open, int dialog_id, const char* name) {
    // The dialog is looked up when the second step runs, because it does not exist yet while the
    // steps are being built. The id and the name are captured by value, as visit() has returned by
    // then.
    return {open, [dialog_id, name] {
                save(dialog_widget(dialog_id), name);
                escape_front();
            }};
}

std::vector<Step> tour() {
    std::vector<Step> steps;
    auto add = [&steps](std::vector<Step> more) {
        steps.insert(steps.end(), more.begin(), more.end());
    };
    add({[] {
             save(main_window_widget(), "main-window.png");
             click_menu("Help", "About");
         },
         [] {
             save(dialog_widget(100), "about-box.png");
             escape_front();
         },
         [] { click_menu("File", "Convert"); }, [] { click_entry(200, 108, "sfzelda.smc"); },
         [] { save(dialog_widget(200), "convert-dialog.png"); }});
    // These three visits need the Convert dialog (200) still open from the steps above; each one
    // opens a dialog over it and escapes back to it.
    add(visit([] { click_button(200, 105); }, 400, "set-path-dialog.png"));
    add(visit([] { click_button(200, 103); }, 300, "multi-gd-dialog.png"));
    add(visit([] { click_button(200, 115); }, 500, "gold-finger-dialog.png"));
    // The 1000 byte file is expected to raise a message box, and Yes to lead on to dialog 600.
    // Escaping from that one brings the Convert dialog back for the next steps.
    add({[] { click_button(200, 109); }, [] { click_entry(200, 108, "sfdemo.bin"); },
         [] { click_button(200, 101); },
         [] {
             save(message_box(), "message-box.png");
             answer(QMessageBox::Yes);
         },
         [] {
             save(dialog_widget(600), "target-format-dialog.png");
             escape_front();
         }});
    // No step saves a picture here; the drawn hook in main() is expected to take its own while
    // this conversion runs.
    add({[] { click_entry(200, 108, "sfzelda.smc"); }, [] { click_button(200, 101); }});
    add({[] {
             escape_front(); // the Convert dialog
         },
         [] { main_window_widget()->close(); }});
    return steps;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: kestrova-screenshots OUTDIR\n", stderr);
        return 2;
    }
    // This has to come before the QApplication is constructed, which chooses its platform plugin
    // then. A platform already set in the environment is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    // Otherwise Qt would quit its event loop by itself once the last visible window closed.
    QApplication::setQuitOnLastWindowClosed(false);
    g_out_dir = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    // The samples lie in D:\GAMES, drive d: being the temporary directory, so that the
    // pictures show the same path wherever the temporary directory is.
    QTemporaryDir scratch;
    const QString games = scratch.path() + "/games";
    // The || chain runs in this order and stops at the first failure, so make_samples() runs only
    // when its directory exists.
    if (!QDir().mkpath(g_out_dir) || !scratch.isValid() || !QDir().mkpath(games) ||
        !make_samples(games)) {
        std::fputs("kestrova-screenshots: cannot make the sample directory\n", stderr);
        return 1;
    }
    drives_set_defaults();
    if (!drives_set('d', scratch.path().toStdString())) {
        std::fputs("kestrova-screenshots: cannot map the sample drive\n", stderr);
        return 1;
    }
    drives_choose_current(games.toStdString());

    // The Convert dialog halfway through a conversion, the picture of the README.
    bool converting_saved = false;
    qt_hooks().drawn = [&converting_saved](HWND window, const DrawOp& op) {
        // Only the first matching rectangle is taken: if PROGRESS_BAR_RIGHT were 300, that would
        // be the first done part whose right edge reaches 150. The flag is set before save(), so a
        // failed write is not tried again with a fuller bar.
        if (!converting_saved && view_id(window) == 200 && op.kind == DrawOp::Rect &&
            op.brush == PROGRESS_BAR_DONE && op.right >= PROGRESS_BAR_RIGHT / 2) {
            converting_saved = true;
            save(qt_widget(window), "convert-dialog-converting.png");
        }
    };
    ProgramDriver driver(tour());
    driver.run();
    // The hook holds a reference to the local converting_saved, so it must not outlive this
    // function.
    qt_hooks().drawn = nullptr;
    if (driver.ran_out()) {
        std::fputs("kestrova-screenshots: the program did not follow the tour\n", stderr);
        ++g_failures;
    }
    if (!converting_saved) {
        std::fputs("kestrova-screenshots: no conversion was seen\n", stderr);
        ++g_failures;
    }
    return g_failures == 0 ? 0 : 1;
}
