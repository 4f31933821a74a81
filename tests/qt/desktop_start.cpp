// SPDX-License-Identifier: GPL-3.0-or-later
// How the desktop program starts: its command line (answered without a display), the
// directory it starts in, the drives' problems shown in a box, and message boxes with plain
// buttons.
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QProxyStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <sstream>

#include "hosts/qt/command_line.h"
#include "hosts/qt/start_problems.h"
#include "platform/desktop_drives.h"
#include "platform/dos.h"
#include "platform/drives.h"
#include "platform/host.h"
#include "tests/qt/support/driver.h"

namespace {

struct Run {
    int exit_code = -1;
    QString out;
    QString err;
};

// The kestrova binary without any display.
Run run_desktop(const QStringList& args) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        env.remove(name);
    }
    process.setProcessEnvironment(env);
    process.start(KESTROVA_DESKTOP_BINARY, args);
    if (!process.waitForFinished(30000)) {
        process.kill();
        return Run{};
    }
    return Run{process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
               QString::fromUtf8(process.readAllStandardError())};
}

// Checks the message box that comes up next (from the event loop), then clicks button.
void when_a_box_shows(std::function<void(QMessageBox*)> check, QMessageBox::StandardButton button) {
    QTimer::singleShot(0, [check = std::move(check), button] {
        QMessageBox* box = nullptr;
        QTRY_VERIFY((box = message_box()) != nullptr);
        check(box);
        click_over(box->button(button));
    });
}

// A desktop style that puts pictures on the standard buttons of dialogs, as some do.
class ButtonIconsStyle : public QProxyStyle {
  public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons) {
            return 1;
        }
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

} // namespace

class DesktopStartTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

  private slots:
    void initTestCase() {
        QApplication::setStyle(new ButtonIconsStyle);
        QVERIFY(dir_.isValid());
        QVERIFY(QDir(dir_.path()).mkpath("roms"));
        QFile rom(dir_.path() + "/roms/sfgame.smc");
        QVERIFY(rom.open(QIODevice::WriteOnly));
    }

    void answers_without_a_display_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exit_code");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("version") << QStringList{"--version"} << 0
                                 << QString("kestrova " KESTROVA_VERSION "\n") << QString();
        QTest::newRow("help")
            << QStringList{"--help"} << 0
            << QString(
                   "usage: kestrova [--help] [--version] [--drive L=DIR|L=IMAGE]... [DIR | FILE]\n")
            << QString();
        QTest::newRow("unknown option")
            << QStringList{"--colour"} << 2 << QString()
            << QString("kestrova: unknown option --colour\nusage: kestrova");
        QTest::newRow("two paths") << QStringList{"/", "/tmp"} << 2 << QString()
                                   << QString("kestrova: only one DIR or FILE\nusage: kestrova");
        // A path that is not there is said (in a box, with a display) and the run goes on.
        QTest::newRow("missing path")
            << QStringList{"/nonexistent/game.smc"} << 1 << QString()
            << QString("kestrova: /nonexistent/game.smc: no such file or directory\n"
                       "Kestrova needs a display.");
        // A directory given: the run goes on, and without a display says what to do.
        QTest::newRow("directory")
            << QStringList{"/"} << 1 << QString() << QString("Kestrova needs a display.");
    }

    // The options answer on standard output (errors on standard error) and exit before any
    // display is needed.
    void answers_without_a_display() {
        QFETCH(QStringList, args);
        QFETCH(int, exit_code);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const Run run = run_desktop(args);
        QCOMPARE(run.exit_code, exit_code);
        QVERIFY2(out.isEmpty() ? run.out.isEmpty() : run.out.startsWith(out), qPrintable(run.out));
        QVERIFY2(err.isEmpty() ? run.err.isEmpty() : run.err.startsWith(err), qPrintable(run.err));
    }

    void chooses_the_start_directory_data() {
        QTest::addColumn<QString>("arg");
        QTest::addColumn<QString>("dos_dir");
        QTest::newRow("a directory") << "roms"
                                     << "D:\\ROMS";
        QTest::newRow("a file in it") << "roms/sfgame.smc"
                                      << "D:\\ROMS";
        QTest::newRow("the drive's root") << "."
                                          << "D:\\";
        QTest::newRow("-- alone names nothing") << "--"
                                                << "D:\\";
    }

    // kestrova DIR or kestrova FILE (relative to the working directory): the current drive
    // and directory at start are DIR, or FILE's directory.
    void chooses_the_start_directory() {
        QFETCH(QString, arg);
        QFETCH(QString, dos_dir);
        QFile drives(dir_.path() + "/drives");
        QVERIFY(drives.open(QIODevice::WriteOnly));
        drives.write(("d: " + dir_.path() + "\n").toUtf8());
        drives.close();
        const QString saved = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir_.path()));
        DesktopOptions options;
        std::ostringstream out;
        std::ostringstream err;
        const QByteArray given = arg.toLocal8Bit();
        const char* argv[] = {"kestrova", given.constData()};
        const std::optional<int> done = read_desktop_command_line(2, argv, &options, out, err);
        QVERIFY(QDir::setCurrent(saved));
        QVERIFY2(!done.has_value(), err.str().c_str());
        std::ostringstream problems;
        set_up_desktop_drives({}, (dir_.path() + "/drives").toStdString(), "kestrova", problems,
                              options.start_dir.empty() ? dir_.path().toStdString()
                                                        : options.start_dir);
        QCOMPARE(problems.str(), std::string());
        char cwd[80] = {};
        QVERIFY(dos::_getdcwd(0, cwd, sizeof cwd) != nullptr);
        QCOMPARE(QString(cwd), dos_dir);
    }

    // Problems of the drives file come up in one warning box, without the "kestrova: " of
    // standard error, its button plain.
    void shows_the_drives_problems_in_a_box() {
        QFile drives(dir_.path() + "/bad-drives");
        QVERIFY(drives.open(QIODevice::WriteOnly));
        drives.write("nonsense\nq: /nonexistent/floppy\n");
        drives.close();
        std::ostringstream problems;
        set_up_desktop_drives({}, (dir_.path() + "/bad-drives").toStdString(), "kestrova",
                              problems);
        QString text;
        bool plain = false;
        when_a_box_shows(
            [&](QMessageBox* box) {
                text = box->text();
                plain = box->icon() == QMessageBox::Warning &&
                        box->button(QMessageBox::Ok)->icon().isNull();
            },
            QMessageBox::Ok);
        show_start_problems(problems.str());
        QVERIFY(text.startsWith("Some drives cannot be used:\n\n"));
        QVERIFY2(text.contains("bad-drives:1: expected"), qPrintable(text));
        QVERIFY2(text.contains("\"/nonexistent/floppy\" is not a readable directory"),
                 qPrintable(text));
        QVERIFY(!text.contains("kestrova: "));
        QVERIFY(plain);
    }

    void no_problems_no_box() {
        show_start_problems(""); // returns at once: a box would wait here for ever
        QVERIFY(message_box() == nullptr);
    }

    // The program's message boxes: the style's buttons without the pictures that the style
    // would put on them.
    void message_boxes_have_plain_buttons() {
        bool plain = false;
        when_a_box_shows(
            [&plain](QMessageBox* box) {
                plain = box->buttons().size() == 2;
                for (QAbstractButton* button : box->buttons()) {
                    plain = plain && button->icon().isNull();
                }
            },
            QMessageBox::No);
        QCOMPARE(host_message_box(0, "Delete game.smc?", "Delete file", MB_YESNO | MB_ICONQUESTION),
                 int(IDNO));
        QVERIFY(plain);
    }
};

QTEST_MAIN(DesktopStartTest)
#include "desktop_start.moc"
