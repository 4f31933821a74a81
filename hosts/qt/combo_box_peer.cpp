// SPDX-License-Identifier: GPL-3.0-or-later
// Combo boxes, shown as a simple combo box: an edit field with its list always open below.
// Choosing an entry puts it into the field, as the model does with the control's text.
#include <QLineEdit>

#include "hosts/qt/control_peers.h"
#include "hosts/qt/entry_list.h"
#include "hosts/qt/input_forwarding.h"
#include "hosts/qt/text_codec.h"
#include "platform/input.h"
#include "platform/view.h"

namespace {

// Room around the text of the edit field, top and bottom together.
constexpr int FIELD_MARGIN = 8;
constexpr int GAP = 2;

// Qt's parent link makes this widget the owner of both children. The field is the focus proxy, so
// setFocus on the whole box lands in the field, and sync_common can focus the control without
// knowing its parts.
class ComboBox : public QWidget {
  public:
    ComboBox(QWidget* parent, HWND hwnd)
        : QWidget(parent), field(new QLineEdit(this)), list(make_entry_list(this, hwnd)) {
        setFocusProxy(field);
    }
    QLineEdit* field;
    QListView* list;

  protected:
    void resizeEvent(QResizeEvent* /*event*/) override {
        // With a line height of 16 the field is 24 high and the list starts at 26, which leaves it
        // 74 of a total height of 100. In a widget too short for field and gap, the list gets
        // height 0 instead of a negative one.
        const int field_height = fontMetrics().height() + FIELD_MARGIN;
        field->setGeometry(0, 0, width(), field_height);
        list->setGeometry(0, field_height + GAP, width(),
                          std::max(0, height() - field_height - GAP));
    }
};

class ComboBoxPeer : public Peer {
  public:
    ComboBoxPeer(HWND hwnd, QWidget* dialog, const QFont& font) : Peer(hwnd) {
        combo_ = new ComboBox(dialog, hwnd);
        set_widget(combo_);
        combo_->setFont(font);
        set_focus_policy(hwnd, combo_->field);
        // Tab stops at the field only; the list takes the focus by click.
        combo_->list->setFocusPolicy(Qt::ClickFocus);
        set_up_entry_list(combo_->list, this, false);
        // textEdited fires for the user's edits and not for setText, so text written by sync does
        // not come back as typing. The text is copied before forwarding, and peer_alive is asked
        // inside the forwarded call, since the peer may be gone when that runs.
        QObject::connect(combo_->field, &QLineEdit::textEdited, [this, hwnd](const QString& text) {
            const std::string typed = model_text(text);
            forward_input([this, hwnd, typed] {
                if (peer_alive(this)) {
                    input_type(hwnd, typed.c_str());
                }
            });
        });
        QObject::connect(combo_->list->selectionModel(), &QItemSelectionModel::selectionChanged,
                         [this] {
                             forward_input([this] {
                                 if (peer_alive(this)) {
                                     sync(Change::Text); // the chosen entry is now the field's text
                                 }
                             });
                         });
        for (Change what : {Change::Text, Change::Geometry, Change::Enabled, Change::Visible}) {
            sync(what);
        }
    }

    void sync(Change what) override {
        if (widget() == nullptr) {
            return;
        }
        switch (what) {
        case Change::Entries:
            show_entries(combo_->list, hwnd());
            break;
        case Change::Selection:
            show_selection(combo_->list, hwnd());
            break;
        case Change::Text: {
            const QString text = qt_text(view_text(hwnd()));
            // Setting equal text would still move the cursor to the end, which would disturb a
            // user typing in the middle.
            if (combo_->field->text() != text) {
                combo_->field->setText(text);
            }
            break;
        }
        default:
            sync_common(hwnd(), combo_, what);
            break;
        }
    }

  private:
    ComboBox* combo_;
};

} // namespace

std::unique_ptr<Peer> make_combo_box_peer(HWND hwnd, QWidget* dialog, const QFont& font) {
    return std::make_unique<ComboBoxPeer>(hwnd, dialog, font);
}
