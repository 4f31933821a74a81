// The main window: a QMainWindow with the menu of the window's class and a canvas widget
// for its client area. Qt's resizes become WM_SIZE, its paint requests WM_PAINT and its close
// box WM_CLOSE.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>

#include "platform/hosts/qt/canvas_image.h"
#include "platform/hosts/qt/input_forwarding.h"
#include "platform/hosts/qt/repaint_throttle.h"
#include "platform/hosts/qt/text_codec.h"
#include "platform/hosts/qt/top_level_peers.h"
#include "platform/input.h"
#include "platform/view.h"

namespace {

class MainWindowPeer;

// Shows the program's canvas and reports exposure and resizing. Two flags separate causes:
// own_paint_ marks a paint that follows the program's drawing, applying_model a resize that comes
// from the model.
class ClientArea : public QWidget {
  public:
    ClientArea(HWND hwnd, QWidget* parent) : QWidget(parent), hwnd_(hwnd) {
        // Tells Qt not to erase the background before paintEvent, so the canvas has to cover the
        // whole exposed area.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    // The next paint comes from the program's own drawing, not from Qt.
    void expect_own_paint() { own_paint_ = true; }
    bool applying_model = false;

  protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        // Done in both cases: after an exposure the canvas as it stands is shown until the program
        // has drawn again.
        paint_canvas(painter, hwnd_, event->rect());
        if (own_paint_) {
            // One mark covers one paint event; the next one without a new mark counts as an
            // exposure. If own paints went on to InvalidateRect, each drawing would ask for
            // another without end.
            own_paint_ = false;
            return;
        }
        // Qt wants this area shown again: the program paints it as WM_PAINT.
        const QRect r = event->rect();
        // QRect's right and bottom are the last pixels inside, RECT's the first ones outside: an
        // area 100 pixels wide from 0 has right() 99 and needs 100 here.
        const RECT area{static_cast<int16_t>(r.left()), static_cast<int16_t>(r.top()),
                        static_cast<int16_t>(r.right() + 1), static_cast<int16_t>(r.bottom() + 1)};
        InvalidateRect(hwnd_, &area, TRUE);
        wake_model();
    }
    void resizeEvent(QResizeEvent* /*event*/) override {
        if (applying_model) {
            return;
        }
        // The lambda gets copies instead of this, so it does not depend on the widget when it
        // runs; the view_kind test covers a window that has gone meanwhile.
        const HWND hwnd = hwnd_;
        const QSize size = this->size();
        forward_input([hwnd, size] {
            if (view_kind(hwnd) == WindowKind::TopLevel) {
                input_resize(hwnd, static_cast<int16_t>(size.width()),
                             static_cast<int16_t>(size.height()));
            }
        });
    }

  private:
    HWND hwnd_;
    bool own_paint_ = false;
};

class MainWindow : public QMainWindow {
  public:
    explicit MainWindow(HWND hwnd) : hwnd_(hwnd) {}
    bool applying_model = false;

  protected:
    void closeEvent(QCloseEvent* event) override {
        event->ignore(); // the program decides whether the window goes
        const HWND hwnd = hwnd_;
        forward_input([hwnd] {
            // Judged when the input runs, so a window disabled by then ignores its close box.
            if (view_enabled(hwnd)) {
                input_close(hwnd);
            }
        });
    }
    void moveEvent(QMoveEvent* /*event*/) override {
        if (applying_model) {
            return;
        }
        const HWND hwnd = hwnd_;
        // geometry() leaves out the window frame, which matches the setGeometry call in
        // MainWindowPeer::sync.
        const QPoint at = geometry().topLeft();
        forward_input([hwnd, at] {
            if (view_kind(hwnd) == WindowKind::TopLevel) {
                input_move(hwnd, static_cast<int16_t>(at.x()), static_cast<int16_t>(at.y()));
            }
        });
    }

  private:
    HWND hwnd_;
};

void build_menu(QMenuBar* bar, HWND hwnd, const MenuTemplate& menu) {
    for (const MenuPopupTemplate& popup : menu.popups) {
        QMenu* items = bar->addMenu(QString::fromLatin1(popup.text));
        for (const MenuItemTemplate& item : popup.items) {
            // A null text stands for a separator, which has no action and no id to report.
            if (item.text == nullptr) {
                items->addSeparator();
                continue;
            }
            QAction* action = items->addAction(QString::fromLatin1(item.text));
            const UINT id = item.id;
            QObject::connect(action, &QAction::triggered, [hwnd, id] {
                forward_input([hwnd, id] {
                    if (view_enabled(hwnd)) {
                        input_menu(hwnd, id);
                    }
                });
            });
        }
    }
}

class MainWindowPeer : public Peer {
  public:
    explicit MainWindowPeer(HWND hwnd) : Peer(hwnd), window_(new MainWindow(hwnd)) {
        set_widget(window_);
        window_->setObjectName("main");
        // The window is the parent and deletes the client area with itself.
        client_ = new ClientArea(hwnd, window_);
        window_->setCentralWidget(client_);
        // menuBar() creates the bar on its first call, so it is called only for a window that has
        // a menu.
        if (const MenuTemplate* menu = view_menu(hwnd)) {
            build_menu(window_->menuBar(), hwnd, *menu);
        }
        if (const Picture* icon = view_class_icon(hwnd)) {
            const QIcon qicon(QPixmap::fromImage(picture_image(*icon)));
            window_->setWindowIcon(qicon);
            QApplication::setWindowIcon(qicon);
        }
        sync(Change::Text);
        sync(Change::Geometry);
        // Comes last, so that the window appears with its title and place already set.
        sync(Change::Visible);
    }

    void sync(Change what) override {
        switch (what) {
        case Change::Text:
            window_->setWindowTitle(qt_text(view_text(hwnd())));
            break;
        case Change::Geometry: {
            const RECT r = view_window_rect(hwnd());
            // setGeometry can deliver move and resize events before it returns. Both flags must be
            // set around it, or the model's own geometry would be reported back as the user's.
            window_->applying_model = true;
            client_->applying_model = true;
            window_->setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
            window_->applying_model = false;
            client_->applying_model = false;
            break;
        }
        case Change::Visible:
            window_->setVisible(view_visible(hwnd()));
            break;
        default:
            break;
        }
    }

    void drawn(const QRect& area) override {
        // The mark has to come before schedule_paint, which may repaint at once while the program
        // is busy and so reach paintEvent inside this call.
        client_->expect_own_paint();
        schedule_paint(client_, area);
    }

  private:
    MainWindow* window_;
    ClientArea* client_;
};

} // namespace

std::unique_ptr<Peer> make_main_window_peer(HWND hwnd) {
    return std::make_unique<MainWindowPeer>(hwnd);
}

int menu_bar_height() {
    // Measured once on a temporary bar and kept. The bar is a widget, so the QApplication must
    // exist before the first call.
    static const int height = [] {
        QMenuBar bar;
        bar.addMenu(QStringLiteral("&File"));
        return bar.sizeHint().height();
    }();
    return height;
}
