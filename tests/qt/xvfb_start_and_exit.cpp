// SPDX-License-Identifier: GPL-3.0-or-later
// On a virtual X display: the program starts, shows its window titled "Kestrova" on the X
// server, and ends from File, Exit.
#include <QTest>
#include <QWindow>

#include "platform/drives.h"
#include "tests/qt/support/driver.h"

class XvfbStartAndExitTest : public QObject {
    Q_OBJECT

  private slots:
    void starts_and_ends_from_file_exit() {
        QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
        drives_set_defaults();
        drives_choose_current("/tmp");
        ProgramDriver driver({[] {
            QMainWindow* window = main_window_widget();
            QVERIFY(window != nullptr);
            QVERIFY(QTest::qWaitForWindowExposed(window));
            QVERIFY(window->winId() != 0);
            QCOMPARE(window->windowHandle()->title(), QString("Kestrova"));
            click_menu("File", "Exit");
        }});
        QCOMPARE(driver.run(), 0);
        QVERIFY(!driver.ran_out());
        QVERIFY(main_window_widget() == nullptr);
    }
};

QTEST_MAIN(XvfbStartAndExitTest)
#include "xvfb_start_and_exit.moc"
