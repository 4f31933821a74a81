// The keys of the dialog manager. Enter presses the push button that has the focus, else the
// default push button; Escape is Cancel; the arrow keys move the focus among the buttons of a
// group, checking an automatic radio button that they reach.
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

#include "platform/hosts/qt/dialog_peer.h"
#include "platform/hosts/qt/input_forwarding.h"
#include "platform/hosts/qt/peer.h"
#include "platform/input.h"
#include "platform/view.h"

namespace {

// The control whose widget is (or contains) widget, 0 for none.
HWND control_of(HWND dialog, const QWidget* widget) {
    for (HWND child : view_children(dialog)) {
        const Peer* peer = find_peer(child);
        if (peer != nullptr && peer->widget() != nullptr &&
            (peer->widget() == widget || peer->widget()->isAncestorOf(widget))) {
            return child;
        }
    }
    return 0;
}

bool is_push_button(HWND control) {
    const DWORD type = view_style(control) & BS_TYPEMASK;
    return view_kind(control) == WindowKind::Button &&
           (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
}

bool takes_focus(HWND control) {
    const Peer* peer = find_peer(control);
    return peer != nullptr && peer->widget() != nullptr && peer->widget()->isEnabled() &&
           peer->widget()->isVisible() && peer->widget()->focusPolicy() != Qt::NoFocus;
}

// The controls of the group of control: from the WS_GROUP control at or before it up to
// the next WS_GROUP control.
std::vector<HWND> group_of(HWND dialog, HWND control) {
    const std::vector<HWND> children = view_children(dialog);
    auto at = std::find(children.begin(), children.end(), control);
    if (at == children.end()) {
        return {};
    }
    auto first = at;
    while (first != children.begin() && (view_style(*first) & WS_GROUP) == 0) {
        --first;
    }
    auto last = at + 1;
    while (last != children.end() && (view_style(*last) & WS_GROUP) == 0) {
        ++last;
    }
    return std::vector<HWND>(first, last);
}

void move_in_group(HWND dialog, HWND control, int step) {
    const std::vector<HWND> group = group_of(dialog, control);
    const int count = static_cast<int>(group.size());
    const int at = static_cast<int>(std::find(group.begin(), group.end(), control) - group.begin());
    for (int i = 1; i < count; ++i) {
        const HWND next =
            group[static_cast<std::size_t>(((at + step * i) % count + count) % count)];
        if (view_kind(next) == WindowKind::Button && takes_focus(next)) {
            find_peer(next)->widget()->setFocus(Qt::TabFocusReason);
            if ((view_style(next) & BS_TYPEMASK) == BS_AUTORADIOBUTTON) {
                forward_input([next] { input_click(next); });
            }
            return;
        }
    }
}

class DialogKeys : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) {
            return false;
        }
        auto* widget = static_cast<QWidget*>(watched);
        auto* dialog = dynamic_cast<DialogWindow*>(widget->window());
        if (dialog == nullptr || dialog->isHidden()) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        const HWND hwnd = dialog->hwnd();
        const HWND control = control_of(hwnd, widget);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (control != 0 && is_push_button(control)) {
                forward_input([control] { input_click(control); });
            } else {
                forward_input([hwnd] { input_key(hwnd, Key::Enter); });
            }
            return true;
        case Qt::Key_Escape:
            forward_input([hwnd] { input_key(hwnd, Key::Escape); });
            return true;
        case Qt::Key_Left:
        case Qt::Key_Up:
        case Qt::Key_Right:
        case Qt::Key_Down:
            if (control == 0 || view_kind(control) != WindowKind::Button) {
                return false; // lists and edits use the arrows themselves
            }
            move_in_group(hwnd, control,
                          key->key() == Qt::Key_Left || key->key() == Qt::Key_Up ? -1 : 1);
            return true;
        default:
            return false;
        }
    }
};

} // namespace

void install_dialog_keys() {
    static DialogKeys* keys = [] {
        auto* filter = new DialogKeys(qApp);
        qApp->installEventFilter(filter);
        return filter;
    }();
    (void)keys;
}
