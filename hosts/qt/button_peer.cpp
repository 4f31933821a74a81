// SPDX-License-Identifier: GPL-3.0-or-later
// Buttons: push buttons (the default one marked), radio buttons, check boxes, group boxes.
// The model decides the check marks: after a click the widget shows the model's state again,
// since Qt would have toggled it on its own.
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "hosts/qt/control_peers.h"
#include "hosts/qt/input_forwarding.h"
#include "hosts/qt/text_codec.h"
#include "platform/input.h"
#include "platform/view.h"

namespace {

// Radio buttons and check boxes take a click anywhere in their rectangle, as their window
// does, not only on the mark and the text.
template <class Button> class WholeAreaButton : public Button {
  public:
    using Button::Button;

  protected:
    bool hitButton(const QPoint& at) const override { return this->rect().contains(at); }
};

QWidget* make_button_widget(DWORD type, QWidget* dialog) {
    switch (type) {
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: {
        auto* radio = new WholeAreaButton<QRadioButton>(dialog);
        radio->setAutoExclusive(false); // the model clears the others of the group
        return radio;
    }
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
        return new WholeAreaButton<QCheckBox>(dialog);
    case BS_GROUPBOX: {
        // A group box only frames its group: clicks go through to what lies beneath.
        auto* group = new QGroupBox(dialog);
        group->setAttribute(Qt::WA_TransparentForMouseEvents);
        return group;
    }
    default:
        return new QPushButton(dialog);
    }
}

class ButtonPeer : public Peer {
  public:
    ButtonPeer(HWND hwnd, QWidget* dialog, const QFont& font) : Peer(hwnd) {
        QWidget* widget = make_button_widget(view_style(hwnd) & BS_TYPEMASK, dialog);
        set_widget(widget);
        widget->setFont(font);
        set_focus_policy(hwnd, widget);
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            QObject::connect(button, &QAbstractButton::clicked, [this, hwnd] {
                forward_input([this, hwnd] {
                    if (!peer_alive(this)) {
                        return;
                    }
                    input_click(hwnd);
                    if (peer_alive(this)) {
                        sync(Change::Check);
                    }
                });
            });
        }
        if (auto* push = qobject_cast<QPushButton*>(widget)) {
            push->setAutoDefault(false);
            push->setDefault(view_is_default_button(hwnd));
        }
        for (Change what :
             {Change::Text, Change::Check, Change::Geometry, Change::Enabled, Change::Visible}) {
            sync(what);
        }
    }

    void sync(Change what) override {
        QWidget* w = widget();
        if (w == nullptr) {
            return;
        }
        auto* button = qobject_cast<QAbstractButton*>(w);
        switch (what) {
        case Change::Text:
            if (button != nullptr) {
                button->setText(qt_text(view_text(hwnd())));
            } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
                group->setTitle(qt_text(view_text(hwnd())));
            }
            break;
        case Change::Check:
            if (button != nullptr && button->isCheckable()) {
                const QSignalBlocker quiet(button);
                button->setChecked(view_checked(hwnd()));
            }
            break;
        case Change::Default:
            if (auto* push = qobject_cast<QPushButton*>(w)) {
                push->setDefault(view_is_default_button(hwnd()));
            }
            break;
        default:
            sync_common(hwnd(), w, what);
            break;
        }
    }
};

} // namespace

std::unique_ptr<Peer> make_button_peer(HWND hwnd, QWidget* dialog, const QFont& font) {
    return std::make_unique<ButtonPeer>(hwnd, dialog, font);
}
