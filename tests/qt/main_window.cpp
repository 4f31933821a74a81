// SPDX-License-Identifier: GPL-3.0-or-later
// The main window and the About box, driven with real clicks on the offscreen platform.
#include <QMenuBar>
#include <QScreen>
#include <QTest>

#include "hosts/qt/canvas_image.h"
#include "hosts/qt/qt_hooks.h"
#include "hosts/qt/static_widgets.h"
#include "platform/drives.h"
#include "platform/view.h"
#include "tests/qt/support/driver.h"

namespace {

QStringList texts_of(const QList<QAction*>& actions) {
    QStringList texts;
    for (const QAction* action : actions) {
        texts << (action->isSeparator() ? QString("-") : action->text());
    }
    return texts;
}

// What the screen shows of the client area (the window's backing store, not a fresh paint).
QImage client_grab() {
    QMainWindow* window = main_window_widget();
    const QWidget* client = window->centralWidget();
    const QPoint at = client->mapTo(window, QPoint(0, 0));
    return window->screen()
        ->grabWindow(window->winId(), at.x(), at.y(), client->width(), client->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QImage model_client() {
    return raster_image(*view_canvas(view_main_window())).copy();
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        drives_set_defaults();
        drives_choose_current("/tmp");
    }

    // Title, icon, the menu with its mnemonics, and the logo painted into the client area
    // at the size WM_SIZE gave; a resize paints it again at the new size, and after growing
    // and shrinking the screen shows the canvas, erase included, with nothing of the larger
    // logo left below the new one; File, Exit ends.
    void shows_the_window_and_follows_resizes() {
        std::vector<DrawOp> blts;
        HookScope drawn(qt_hooks().drawn,
                        std::function<void(HWND, const DrawOp&)>([&blts](HWND, const DrawOp& op) {
                            if (op.kind == DrawOp::Blt) {
                                blts.push_back(op);
                            }
                        }));
        QSize resized;
        ProgramDriver driver({
            [&] {
                QMainWindow* window = main_window_widget();
                QVERIFY(window != nullptr);
                QCOMPARE(window->windowTitle(), QString("Kestrova"));
                QVERIFY(!window->windowIcon().isNull());
                QCOMPARE(texts_of(window->menuBar()->actions()), QStringList({"&File", "&Help"}));
                QCOMPARE(texts_of(window->menuBar()->actions()[0]->menu()->actions()),
                         QStringList({"&Convert", "-", "E&xit"}));
                QCOMPARE(texts_of(window->menuBar()->actions()[1]->menu()->actions()),
                         QStringList({"&About"}));
                const QSize client = window->centralWidget()->size();
                const RECT model = view_client_rect(view_main_window());
                QCOMPARE(QSize(model.right - model.left, model.bottom - model.top), client);
                QVERIFY(!blts.empty());
                QCOMPARE(blts.back().right, client.width()); // the default fits the logo's shape
                QTRY_COMPARE(client_grab(), model_client());
                window->resize(window->width() + 322, window->height());
            },
            [&] {
                QMainWindow* window = main_window_widget();
                resized = window->centralWidget()->size();
                // Relatively wider than the logo: fitted to the height.
                QCOMPARE(int(blts.back().bottom), resized.height());
                QCOMPARE(int(blts.back().right), 322 * resized.height() / 271);
                QTRY_COMPARE(client_grab(), model_client());
                // As on an X server, Qt paints the new size before the program's WM_PAINT.
                window->resize(window->width() - 322 - 100, window->height());
                window->repaint();
            },
            [&] {
                const QSize shrunk = main_window_widget()->centralWidget()->size();
                QVERIFY(shrunk.width() < resized.width());
                // Relatively narrower than the logo: fitted to the width, erased below it.
                QVERIFY(int(blts.back().bottom) < shrunk.height());
                QTRY_COMPARE(client_grab(), model_client());
                click_menu("File", "Exit");
            },
        });
        QCOMPARE(driver.run(), 0);
        QVERIFY(!driver.ran_out());
        QVERIFY(resized.isValid());
    }

    void about_box_ends_with_its_results_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("result");
        QTest::newRow("button") << "button" << 1;
        QTest::newRow("enter") << "enter" << 1;
        QTest::newRow("escape") << "escape" << 0;
        QTest::newRow("close box") << "close" << 0;
    }

    // Help, About opens the box over the main window; each way out ends it with its result,
    // and the close box of the main window then ends the program.
    void about_box_ends_with_its_results() {
        QFETCH(QString, how);
        QFETCH(int, result);
        std::vector<std::pair<int, int>> ended;
        HookScope hook(qt_hooks().dialog_ended,
                       std::function<void(HWND, int)>([&ended](HWND dialog, int value) {
                           ended.emplace_back(view_id(dialog), value);
                       }));
        ProgramDriver driver({
            [] { click_menu("Help", "About"); },
            [how] {
                QWidget* box = dialog_widget(100);
                QVERIFY(box != nullptr);
                QCOMPARE(box->windowTitle(), QString("About Box"));
                QVERIFY(box->windowFlags().testFlag(Qt::WindowCloseButtonHint));
                auto* title = dynamic_cast<StaticText*>(control_widget(100, 102));
                QVERIFY(title != nullptr);
                QCOMPARE(title->text(), QString("Kestrova V3.01"));
                QVERIFY(control_widget(100, 101)->width() == 32);
                if (how == "button") {
                    click_button(100, 1);
                } else if (how == "enter") {
                    press_key(box, Qt::Key_Return);
                } else if (how == "escape") {
                    press_key(box, Qt::Key_Escape);
                } else {
                    box->close();
                }
            },
            [] {
                QVERIFY(dialog_widget(100) == nullptr);
                main_window_widget()->close();
            },
        });
        QCOMPARE(driver.run(), 0);
        QVERIFY(!driver.ran_out());
        QCOMPARE(ended, (std::vector<std::pair<int, int>>{{100, result}}));
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window.moc"
