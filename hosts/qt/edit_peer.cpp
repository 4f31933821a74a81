// SPDX-License-Identifier: GPL-3.0-or-later
// Edit controls: a line edit whose every change the user makes is EN_CHANGE. The model's
// limit of typed characters is the line edit's maximum length; a key that the limit refuses
// still goes to the model, which beeps. What the dialog manager selects is shown selected.
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

#include "hosts/qt/control_peers.h"
#include "hosts/qt/input_forwarding.h"
#include "hosts/qt/text_codec.h"
#include "platform/input.h"
#include "platform/view.h"

namespace {

class LimitedEdit : public QLineEdit {
  public:
    LimitedEdit(HWND hwnd, QWidget* parent) : QLineEdit(parent), hwnd_(hwnd) {}

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        const QString before = text();
        QLineEdit::keyPressEvent(event);
        const QString typed = event->text();
        if (text() == before && !typed.isEmpty() && typed.front().isPrint() && maxLength() > 0 &&
            before.size() >= maxLength() && !hasSelectedText()) {
            // Refused for the limit: the model hears of it, and beeps.
            const std::string longer = model_text(before + typed);
            const HWND hwnd = hwnd_;
            forward_input([hwnd, longer] { input_type(hwnd, longer.c_str()); });
        }
    }

  private:
    HWND hwnd_;
};

class EditPeer : public Peer {
    // The limit binds what the user types; a longer text that the program set stays whole.
    void show_limit(QLineEdit* edit, qsizetype text_length) {
        const int limit = view_text_limit(hwnd());
        edit->setMaxLength(limit > 0 ? std::max(limit, static_cast<int>(text_length)) : 32767);
    }

  public:
    EditPeer(HWND hwnd, QWidget* dialog, const QFont& font) : Peer(hwnd) {
        auto* edit = new LimitedEdit(hwnd, dialog);
        set_widget(edit);
        edit->setFont(font);
        edit->setFrame((view_style(hwnd) & WS_BORDER) != 0);
        set_focus_policy(hwnd, edit);
        QObject::connect(edit, &QLineEdit::textEdited, [hwnd](const QString& text) {
            const std::string typed = model_text(text);
            forward_input([hwnd, typed] { input_type(hwnd, typed.c_str()); });
        });
        for (Change what : {Change::Text, Change::Limit, Change::Selection, Change::Geometry,
                            Change::Enabled, Change::Visible}) {
            sync(what);
        }
    }

    void sync(Change what) override {
        auto* edit = qobject_cast<QLineEdit*>(widget());
        if (edit == nullptr) {
            return;
        }
        switch (what) {
        case Change::Text: {
            const QString text = qt_text(view_text(hwnd()));
            if (edit->text() != text) {
                show_limit(edit, text.size()); // the program's own text may be longer
                edit->setText(text);
            }
            break;
        }
        case Change::Limit:
            show_limit(edit, edit->text().size());
            break;
        case Change::Selection: {
            const EditSelection selected = view_edit_selection(hwnd());
            if (selected.end > selected.start) {
                edit->setSelection(selected.start, selected.end - selected.start);
            } else {
                edit->setCursorPosition(selected.start);
            }
            break;
        }
        default:
            sync_common(hwnd(), edit, what);
            break;
        }
    }
};

} // namespace

std::unique_ptr<Peer> make_edit_peer(HWND hwnd, QWidget* dialog, const QFont& font) {
    return std::make_unique<EditPeer>(hwnd, dialog, font);
}
