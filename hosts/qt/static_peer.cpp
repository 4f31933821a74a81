// SPDX-License-Identifier: GPL-3.0-or-later
// Static controls: left, centred or right texts, icons, black frames and rectangles.
#include "hosts/qt/canvas_image.h"
#include "hosts/qt/control_peers.h"
#include "hosts/qt/repaint_throttle.h"
#include "hosts/qt/static_widgets.h"
#include "hosts/qt/text_codec.h"
#include "platform/view.h"

namespace {

QWidget* make_static_widget(HWND hwnd, QWidget* dialog) {
    switch (view_style(hwnd) & SS_TYPEMASK) {
    case SS_ICON: {
        const Picture* icon = view_icon(hwnd);
        return new StaticIcon(icon == nullptr ? QImage() : picture_image(*icon), dialog);
    }
    case SS_BLACKFRAME:
        return new StaticFrame(false, dialog);
    case SS_BLACKRECT:
        return new StaticFrame(true, dialog);
    case SS_CENTER:
        return new StaticText(Qt::AlignHCenter, dialog);
    case SS_RIGHT:
        return new StaticText(Qt::AlignRight, dialog);
    default:
        return new StaticText(Qt::AlignLeft, dialog);
    }
}

class StaticPeer : public Peer {
  public:
    StaticPeer(HWND hwnd, QWidget* dialog, const QFont& font) : Peer(hwnd) {
        QWidget* widget = make_static_widget(hwnd, dialog);
        set_widget(widget);
        widget->setFont(font);
        widget->setFocusPolicy(Qt::NoFocus);
        // Static controls are transparent to the mouse: a frame or a text that overlaps a
        // control never takes its clicks.
        widget->setAttribute(Qt::WA_TransparentForMouseEvents);
        for (Change what : {Change::Text, Change::Geometry, Change::Enabled, Change::Visible}) {
            sync(what);
        }
    }

    void sync(Change what) override {
        QWidget* w = widget();
        if (w == nullptr) {
            return;
        }
        if (what == Change::Text) {
            auto* text = dynamic_cast<StaticText*>(w);
            if (text != nullptr && text->set_text(qt_text(view_text(hwnd())))) {
                schedule_paint(text); // status lines change during long operations
            }
            return;
        }
        sync_common(hwnd(), w, what);
        if (what == Change::Geometry && dynamic_cast<StaticIcon*>(w) != nullptr) {
            // An icon control takes the size of its icon, whatever the template says.
            if (const Picture* icon = view_icon(hwnd())) {
                w->resize(icon->width, icon->height);
            }
        }
    }
};

} // namespace

std::unique_ptr<Peer> make_static_peer(HWND hwnd, QWidget* dialog, const QFont& font) {
    return std::make_unique<StaticPeer>(hwnd, dialog, font);
}
