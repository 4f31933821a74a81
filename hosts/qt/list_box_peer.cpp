// SPDX-License-Identifier: GPL-3.0-or-later
// List boxes, single- or multi-column.
#include "hosts/qt/control_peers.h"
#include "hosts/qt/entry_list.h"
#include "platform/view.h"

namespace {

// Shows a model list box as a QListView: the constructor builds the view and pulls in geometry,
// enabled and visible state, and later sync calls refresh entries or selection from the model and
// leave other changes to sync_common.
class ListBoxPeer : public Peer {
  public:
    ListBoxPeer(HWND hwnd, QWidget* dialog, const QFont& font) : Peer(hwnd) {
        QListView* list = make_entry_list(dialog, hwnd);
        // Has to precede the sync calls below, since sync fetches the view through widget() and
        // returns early on null.
        set_widget(list);
        list->setFont(font);
        if ((view_style(hwnd) & WS_BORDER) == 0) {
            list->setFrameShape(QFrame::NoFrame);
        }
        set_focus_policy(hwnd, list);
        set_up_entry_list(list, this, (view_style(hwnd) & LBS_MULTICOLUMN) != 0);
        for (Change what : {Change::Geometry, Change::Enabled, Change::Visible}) {
            sync(what);
        }
    }

    void sync(Change what) override {
        auto* list = qobject_cast<QListView*>(widget());
        // Peer holds the widget in a QPointer, which turns null once Qt has deleted the view.
        if (list == nullptr) {
            return;
        }
        switch (what) {
        case Change::Entries:
            show_entries(list, hwnd());
            break;
        case Change::Selection:
            show_selection(list, hwnd());
            break;
        default:
            sync_common(hwnd(), list, what);
            break;
        }
    }
};

} // namespace

std::unique_ptr<Peer> make_list_box_peer(HWND hwnd, QWidget* dialog, const QFont& font) {
    return std::make_unique<ListBoxPeer>(hwnd, dialog, font);
}
