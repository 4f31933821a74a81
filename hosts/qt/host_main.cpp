// SPDX-License-Identifier: GPL-3.0-or-later
// The kestrova executable: its command line (answered without a display), a QApplication (or
// a plain message when there is no display to open), the drives (their problems shown in a
// box), then the program with this host as its user interface, showing the DIR or FILE of the
// command line in the Convert dialog.
#include <QApplication>
#include <QByteArray>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "hosts/qt/command_line.h"
#include "hosts/qt/mounted_volumes.h"
#include "hosts/qt/open_in_convert.h"
#include "hosts/qt/qt_host.h"
#include "hosts/qt/start_problems.h"
#include "platform/host_services.h"
#include "platform/win16.h"

namespace {

constexpr const char* NEEDS_DISPLAY =
    "Kestrova needs a display. Without one (over ssh, in a container) run it under a virtual\n"
    "one:  xvfb-run -a kestrova\n";

bool has_display() {
    return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("DISPLAY") ||
           qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

QtMessageHandler g_previous_handler = nullptr;

// Qt ends the process when no platform plugin can start (a display that cannot be opened):
// say why in plain words and exit, instead of an abort.
void on_qt_message(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "kestrova: cannot start the user interface: %s\n%s",
                     qPrintable(message), NEEDS_DISPLAY);
        std::_Exit(1);
    }
    if (g_previous_handler != nullptr) {
        g_previous_handler(type, context, message);
    }
}

} // namespace

int qt_host_run_program() {
    const int result = WinMain(1, 0, const_cast<LPSTR>(""), SW_SHOWNORMAL);
    model_reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return result;
}

int qt_host_main(int argc, char** argv) {
    DesktopOptions options;
    if (const std::optional<int> done =
            read_desktop_command_line(argc, argv, &options, std::cout, std::cerr)) {
        return *done;
    }
    if (!has_display()) {
        std::fputs(NEEDS_DISPLAY, stderr);
        return 1;
    }
    g_previous_handler = qInstallMessageHandler(on_qt_message);
    // The arguments are ours, read above: Qt gets the program name only.
    int qt_argc = 1;
    QApplication app(qt_argc, argv);
    qInstallMessageHandler(g_previous_handler);
    QApplication::setApplicationName("Kestrova");
    QApplication::setDesktopFileName("kestrova");
    // The program ends when its main window says so, not when Qt sees no window left.
    QApplication::setQuitOnLastWindowClosed(false);
    std::ostringstream problems;
    set_up_desktop_drives(mounted_volumes(), drives_file_path(), "kestrova", problems,
                          options.start_dir);
    for (const std::string& drive : options.drives) {
        std::string why;
        if (!set_command_line_drive(drive, &why)) {
            problems << "kestrova: --drive " << drive << ": " << why << " (skipped)\n";
        }
    }
    std::cerr << problems.str();
    show_start_problems(problems.str());
    if (!options.missing.empty()) {
        show_start_message(options.missing);
    } else if (!options.open_path.empty()) {
        open_in_convert_dialog_at_start(options.open_path);
    }
    return qt_host_run_program();
}
