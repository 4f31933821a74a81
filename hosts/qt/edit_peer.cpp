// Edit controls: a line edit whose every change the user makes is EN_CHANGE.
#include <QLineEdit>

#include "hosts/qt/control_peers.h"
#include "hosts/qt/input_forwarding.h"
#include "hosts/qt/text_codec.h"
#include "platform/input.h"
#include "platform/view.h"

namespace {

class EditPeer : public Peer {
  public:
    EditPeer(HWND hwnd, QWidget* dialog, const QFont& font) : Peer(hwnd) {
        auto* edit = new QLineEdit(dialog);
        set_widget(edit);
        edit->setFont(font);
        edit->setFrame((view_style(hwnd) & WS_BORDER) != 0);
        set_focus_policy(hwnd, edit);
        QObject::connect(edit, &QLineEdit::textEdited, [hwnd](const QString& text) {
            const std::string typed = model_text(text);
            forward_input([hwnd, typed] { input_type(hwnd, typed.c_str()); });
        });
        for (Change what : {Change::Text, Change::Geometry, Change::Enabled, Change::Visible}) {
            sync(what);
        }
    }

    void sync(Change what) override {
        auto* edit = qobject_cast<QLineEdit*>(widget());
        if (edit == nullptr) {
            return;
        }
        if (what == Change::Text) {
            const QString text = qt_text(view_text(hwnd()));
            if (edit->text() != text) {
                edit->setText(text);
            }
            return;
        }
        sync_common(hwnd(), edit, what);
    }
};

} // namespace

std::unique_ptr<Peer> make_edit_peer(HWND hwnd, QWidget* dialog, const QFont& font) {
    return std::make_unique<EditPeer>(hwnd, dialog, font);
}
