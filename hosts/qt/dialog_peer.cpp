// SPDX-License-Identifier: GPL-3.0-or-later
// A dialog built from its template: a fixed-size window with the template's caption and a close
// box, its controls in template order (which is the tab order) drawn in the desktop font that
// stands for the template's font.
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <vector>

#include "hosts/qt/control_peers.h"
#include "hosts/qt/dialog_fonts.h"
#include "hosts/qt/dialog_peer.h"
#include "hosts/qt/repaint_throttle.h"
#include "hosts/qt/text_codec.h"
#include "hosts/qt/top_level_peers.h"
#include "hosts/qt/top_level_sync.h"
#include "platform/view.h"

namespace {

// Room a push button leaves around its text, each side.
constexpr int BUTTON_MARGIN = 4;

// A dialog window: transient for its owner (so the window manager keeps it above the owner and
// shows it with it), a title and a close button (WM_CLOSE, which every dialog takes as Cancel),
// and neither minimise nor maximise. A title without any button would leave the decorations
// to the window manager, and some then show all three buttons.
Qt::WindowFlags dialog_flags() {
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
}

// What each text control must hold, for the choice of the dialog's drawing font.
std::vector<TextRoom> text_rooms(HWND dialog, const QFont& font) {
    std::vector<TextRoom> rooms;
    const int line = QFontMetrics(font).height();
    const QStyle* style = QApplication::style();
    for (HWND child : view_children(dialog)) {
        const QRect r = control_rect(child);
        const QString text = qt_text(view_text(child));
        const DWORD style_bits = view_style(child);
        const DWORD type = view_kind(child) == WindowKind::Button ? (style_bits & BS_TYPEMASK)
                                                                  : (style_bits & SS_TYPEMASK);
        if (view_kind(child) == WindowKind::Button) {
            if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) {
                rooms.push_back({text, QSize(r.width() - 2 * BUTTON_MARGIN, r.height()), false});
            } else if (type != BS_GROUPBOX) {
                const int mark = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                                 style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
                rooms.push_back({text, QSize(r.width() - mark, r.height()), false});
            }
        } else if (view_kind(child) == WindowKind::Static && type <= SS_RIGHT) {
            rooms.push_back({text, r.size(), r.height() >= 2 * line || text.contains('\n')});
        }
    }
    return rooms;
}

HWND first_focus(HWND dialog) {
    for (HWND child : view_children(dialog)) {
        if ((view_style(child) & WS_TABSTOP) != 0 && view_enabled(child)) {
            return child;
        }
    }
    for (HWND child : view_children(dialog)) {
        const Peer* peer = find_peer(child);
        if (peer != nullptr && peer->widget() != nullptr &&
            peer->widget()->focusPolicy() != Qt::NoFocus && view_enabled(child)) {
            return child;
        }
    }
    return 0;
}

class DialogPeer : public Peer {
  public:
    explicit DialogPeer(HWND hwnd) : Peer(hwnd) {
        const Peer* owner = find_peer(view_parent(hwnd));
        QWidget* owner_widget = owner == nullptr ? nullptr : owner->widget();
        window_ = new DialogWindow(hwnd, owner_widget);
        set_widget(window_);
        window_->setObjectName(QString::number(view_id(hwnd)));
        window_->setWindowFlags(dialog_flags());
        window_->setWindowModality(Qt::ApplicationModal);
        QPalette palette = window_->palette();
        palette.setColor(QPalette::Window, Qt::white); // the colour of the dialog's canvas
        window_->setPalette(palette);

        const DialogFont& base = dialog_font(view_font_face(hwnd), view_font_points(hwnd));
        const QFont font = fitted_font(base.font, text_rooms(hwnd, base.font));
        window_->setFont(font);
        sync(Change::Text);
        sync(Change::Geometry);
        for (HWND child : view_children(hwnd)) {
            if (std::unique_ptr<Peer> control = make_control_peer(child, window_, font)) {
                control->widget()->setObjectName(QString::number(view_id(hwnd)) + "." +
                                                 QString::number(view_id(child)));
                add_peer(std::move(control));
            }
        }
        sync(Change::Visible);
    }

    void sync(Change what) override {
        // Dialogs are laid out in dialog units for one size: none can be resized.
        if (sync_top_level(window_, hwnd(), what, Sizing::Fixed, {&window_->applying_model})) {
            return;
        }
        switch (what) {
        case Change::Visible:
            if (view_visible(hwnd()) && !window_->isVisible()) {
                window_->show();
                window_->raise();
                window_->activateWindow();
                const HWND model_focus = view_focus(hwnd());
                if (const Peer* focus =
                        find_peer(model_focus != 0 ? model_focus : first_focus(hwnd()))) {
                    focus->widget()->setFocus(Qt::OtherFocusReason);
                }
            } else if (!view_visible(hwnd())) {
                window_->hide();
            }
            break;
        default:
            break;
        }
    }

    void drawn(const QRect& area) override { schedule_paint(window_, area); }

  private:
    DialogWindow* window_;
};

} // namespace

std::unique_ptr<Peer> make_dialog_peer(HWND hwnd) {
    install_dialog_keys();
    return std::make_unique<DialogPeer>(hwnd);
}
