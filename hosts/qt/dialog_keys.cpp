// SPDX-License-Identifier: GPL-3.0-or-later
// The keys of the dialog manager, and where the focus is. Enter, Escape, Tab and Shift+Tab go
// to the model's dialog manager (Enter presses the default push button, which follows the
// focus; Tab moves the focus among the tab stops); Alt with a
// letter or digit is a mnemonic and never text, not even in an edit field; the arrow keys move
// the focus among the buttons of a group, checking an automatic radio button that they reach.
// Every focus change inside a dialog is reported to the model, so that its default push button
// follows.
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

#include "hosts/qt/dialog_peer.h"
#include "hosts/qt/input_forwarding.h"
#include "hosts/qt/peer.h"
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

// Alt held without Ctrl or Meta, on a key of a character (not Alt itself).
bool is_alt_character(const QKeyEvent* key) {
    const Qt::KeyboardModifiers others = Qt::ControlModifier | Qt::MetaModifier;
    return (key->modifiers() & Qt::AltModifier) != 0 && (key->modifiers() & others) == 0 &&
           key->key() >= Qt::Key_Space && key->key() <= Qt::Key_ydiaeresis;
}

// The letter or digit of a mnemonic key, 0 for another key.
char mnemonic_letter(const QKeyEvent* key) {
    const int code = key->key();
    if (code >= Qt::Key_A && code <= Qt::Key_Z) {
        return static_cast<char>('a' + (code - Qt::Key_A));
    }
    if (code >= Qt::Key_0 && code <= Qt::Key_9) {
        return static_cast<char>('0' + (code - Qt::Key_0));
    }
    return 0;
}

void report_focus(HWND dialog, QWidget* widget) {
    const HWND control = control_of(dialog, widget);
    if (control == 0) {
        return;
    }
    forward_input([dialog, control] {
        if (view_focus(dialog) != control && view_parent(control) == dialog) {
            input_focus(control);
        }
    });
}

class DialogKeys : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type != QEvent::KeyPress && type != QEvent::ShortcutOverride &&
             type != QEvent::FocusIn && type != QEvent::MouseButtonPress) ||
            !watched->isWidgetType()) {
            return false;
        }
        auto* widget = static_cast<QWidget*>(watched);
        auto* dialog = dynamic_cast<DialogWindow*>(widget->window());
        if (dialog == nullptr || dialog->isHidden() || dialog->applying_model) {
            return false;
        }
        const HWND hwnd = dialog->hwnd();
        if (type == QEvent::FocusIn) {
            report_focus(hwnd, widget);
            return false;
        }
        if (type == QEvent::MouseButtonPress) {
            // A click focuses what it lands on, even before the window manager has made the
            // window active again (which is when Qt would report the focus).
            if (widget->focusPolicy() & Qt::ClickFocus ||
                (widget->focusProxy() != nullptr &&
                 (widget->focusProxy()->focusPolicy() & Qt::ClickFocus) != 0)) {
                report_focus(hwnd, widget);
            }
            return false;
        }
        auto* key = static_cast<QKeyEvent*>(event);
        if (is_alt_character(key)) {
            if (type == QEvent::ShortcutOverride) {
                // Taken here, so that Qt's own mnemonic shortcuts stay out of the way and the
                // key arrives as a key press for the dialog manager.
                key->accept();
                return true;
            }
            if (const char letter = mnemonic_letter(key)) {
                forward_input([hwnd, letter] { input_mnemonic(hwnd, letter); });
            }
            return true;
        }
        if (type != QEvent::KeyPress) {
            return false;
        }
        const HWND control = control_of(hwnd, widget);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            forward_input([hwnd] { input_key(hwnd, Key::Enter); });
            return true;
        case Qt::Key_Escape:
            forward_input([hwnd] { input_key(hwnd, Key::Escape); });
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: {
            // The dialog manager moves the focus among the tab stops, not Qt's focus chain.
            const bool back =
                key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier) != 0;
            forward_input([hwnd, back] { input_key(hwnd, back ? Key::BackTab : Key::Tab); });
            return true;
        }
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
