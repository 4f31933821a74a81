// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: a QMainWindow with the menu of the window's class and a canvas widget
// for its client area. Qt's resizes become WM_SIZE, its paint requests WM_PAINT and its close
// box WM_CLOSE. A file or folder dropped on it opens in the Convert dialog.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <vector>

#include "hosts/qt/canvas_image.h"
#include "hosts/qt/file_drops.h"
#include "hosts/qt/input_forwarding.h"
#include "hosts/qt/repaint_throttle.h"
#include "hosts/qt/top_level_peers.h"
#include "hosts/qt/top_level_sync.h"
#include "platform/input.h"
#include "platform/view.h"

namespace {

class MainWindowPeer;

class ClientArea : public QWidget {
  public:
    ClientArea(HWND hwnd, QWidget* parent) : QWidget(parent), hwnd_(hwnd) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    // Paints area from the canvas: the program drew there, or painted what Qt asked for.
    void show_canvas(const QRegion& area) {
        own_ += area;
        schedule_paint(this, area.boundingRect());
    }
    // What Qt asked for that the program has painted since, shown now.
    void show_model_paint() {
        if (!asked_.isEmpty()) {
            show_canvas(asked_);
            asked_ = QRegion();
        }
    }
    bool applying_model = false;

  protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        paint_canvas(painter, hwnd_, event->rect());
        const QRegion foreign = event->region() - own_;
        own_ -= event->region();
        if (foreign.isEmpty() || is_busy()) {
            // During a long operation the canvas is all there is to show: the program paints
            // nothing until it is done.
            return;
        }
        // Qt wants this area shown again: the program paints it as WM_PAINT, and the result
        // (erase included) is shown once the program waits again.
        const QRect r = foreign.boundingRect();
        const RECT area{static_cast<int16_t>(r.left()), static_cast<int16_t>(r.top()),
                        static_cast<int16_t>(r.right() + 1), static_cast<int16_t>(r.bottom() + 1)};
        InvalidateRect(hwnd_, &area, TRUE);
        asked_ += r;
        wake_model();
    }
    void resizeEvent(QResizeEvent* /*event*/) override {
        if (applying_model) {
            return;
        }
        const HWND hwnd = hwnd_;
        const QSize size = this->size();
        forward_window_change([hwnd, size] {
            if (view_kind(hwnd) == WindowKind::TopLevel) {
                input_resize(hwnd, static_cast<int16_t>(size.width()),
                             static_cast<int16_t>(size.height()));
            }
        });
    }

  private:
    HWND hwnd_;
    QRegion own_;   // asked for by the host itself: painted from the canvas, nothing more
    QRegion asked_; // asked for by Qt and handed to the program
};

std::vector<QPointer<ClientArea>>& client_areas() {
    static std::vector<QPointer<ClientArea>> areas;
    return areas;
}

class MainWindow : public QMainWindow {
  public:
    explicit MainWindow(HWND hwnd) : hwnd_(hwnd) { setAcceptDrops(true); }
    bool applying_model = false;

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override { drag_entered(event); }
    void dragMoveEvent(QDragMoveEvent* event) override { drag_moved(event); }
    void dropEvent(QDropEvent* event) override { dropped(event); }
    void closeEvent(QCloseEvent* event) override {
        event->ignore(); // the program decides whether the window goes
        const HWND hwnd = hwnd_;
        forward_input([hwnd] {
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
        const QPoint at = geometry().topLeft();
        forward_window_change([hwnd, at] {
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
        client_ = new ClientArea(hwnd, window_);
        window_->setCentralWidget(client_);
        std::erase_if(client_areas(), [](const QPointer<ClientArea>& area) { return !area; });
        client_areas().push_back(client_);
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
        sync(Change::Visible);
    }

    void sync(Change what) override {
        if (sync_top_level(window_, hwnd(), what, Sizing::Free,
                           {&window_->applying_model, &client_->applying_model})) {
            return;
        }
        if (what == Change::Visible) {
            window_->setVisible(view_visible(hwnd()));
        }
    }

    void drawn(const QRect& area) override { client_->show_canvas(QRegion(area)); }

  private:
    MainWindow* window_;
    ClientArea* client_;
};

} // namespace

std::unique_ptr<Peer> make_main_window_peer(HWND hwnd) {
    return std::make_unique<MainWindowPeer>(hwnd);
}

void show_model_paints() {
    for (const QPointer<ClientArea>& area : client_areas()) {
        if (area) {
            area->show_model_paint();
        }
    }
}

int menu_bar_height() {
    static const int height = [] {
        QMenuBar bar;
        bar.addMenu(QStringLiteral("&File"));
        return bar.sizeHint().height();
    }();
    return height;
}
