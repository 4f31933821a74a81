/*
 * Fills a QListWidget from the model and carries the user's selections and double-clicks back to
 * it. Lists with changed entries are only noted in a shared table, and show_pending_entries
 * rebuilds them together, so several changes between two calls cost one rebuild. Selections made
 * in the widget are forwarded to the model, and the peer is then synced to what the model really
 * holds. Signals are blocked while entries or selection are taken from the model, so that they do
 * not come back as the user's input.
 */
#include "platform/hosts/qt/entry_list.h"

#include <QPointer>
#include <QScrollBar>
#include <QStringList>
#include <vector>

#include "platform/dos/resolve.h"

#include "platform/hosts/qt/input_forwarding.h"
#include "platform/hosts/qt/text_codec.h"
#include "platform/input.h"
#include "platform/view.h"

namespace {

// Every column is as wide as the widest entry a DOS listing gives: "[" 8.3 name "]".
constexpr int COLUMN_CHARACTERS = 14;
constexpr int ITEM_PADDING = 3;

int selected_row(const QListWidget* list) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.front());
}

struct PendingList {
    // Turns null when the widget is destroyed, so a note may outlive its list.
    QPointer<QListWidget> list;
    HWND hwnd;
};

// The lists whose entries changed since they were last shown.
std::vector<PendingList>& pending_lists() {
    static std::vector<PendingList> lists;
    return lists;
}

bool is_pending(const QListWidget* list) {
    for (const PendingList& pending : pending_lists()) {
        if (pending.list == list) {
            return true;
        }
    }
    return false;
}

// The host's own name of an entry that is an 8.3 alias ("superm~1.smc", "[countr~1]"), for
// its tooltip; empty for every other entry.
QString long_name_of(const std::string& entry) {
    if (entry.find('~') == std::string::npos) {
        return QString();
    }
    std::string dos_name = entry;
    // "[countr~1]" becomes "countr~1" for the lookup; the size test keeps a bare "[]" as it is.
    if (dos_name.size() > 2 && dos_name.front() == '[' && dos_name.back() == ']') {
        dos_name = dos_name.substr(1, dos_name.size() - 2);
    }
    std::string host_path;
    std::string host_dir;
    std::string host_name;
    if (!dos_existing(dos_name.c_str(), &host_path, &host_dir, &host_name)) {
        return QString();
    }
    return QString::fromLocal8Bit(host_name.data(), static_cast<qsizetype>(host_name.size()));
}

// The whole list again from the model, in one go.
void rebuild_entries(QListWidget* list, HWND hwnd) {
    // Clearing a list with a selection would otherwise signal a selection change, which would be
    // forwarded as the user's.
    const QSignalBlocker quiet(list);
    const std::vector<std::string> entries = view_entries(hwnd);
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(entries.size()));
    for (const std::string& entry : entries) {
        texts << qt_text(entry);
    }
    list->setUpdatesEnabled(false);
    list->clear();
    list->addItems(texts);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const QString long_name = long_name_of(entries[i]);
        if (!long_name.isEmpty()) {
            list->item(static_cast<int>(i))->setToolTip(long_name);
        }
    }
    list->setUpdatesEnabled(true);
    // Works only because show_pending_entries has already emptied the table: for a list still
    // noted there, show_selection returns at once.
    show_selection(list, hwnd);
}

} // namespace

void set_up_entry_list(QListWidget* list, Peer* peer, bool multi_column) {
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setUniformItemSizes(true);
    list->setTextElideMode(Qt::ElideRight);
    if (multi_column) {
        const QFontMetrics metrics(list->font());
        const int row = metrics.height() + 2;
        // With an average character width of 7 pixels this is 14 * 7 + 2 * 3 = 104 pixels.
        const int column = COLUMN_CHARACTERS * metrics.averageCharWidth() + 2 * ITEM_PADDING;
        list->setFlow(QListView::TopToBottom);
        list->setWrapping(true);
        list->setResizeMode(QListView::Adjust);
        list->setGridSize(QSize(column, row));
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    } else {
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    const HWND hwnd = peer->hwnd();
    QObject::connect(list, &QListWidget::itemSelectionChanged, [peer, list, hwnd] {
        // Read when the signal comes, not when the forwarded input runs, as the widget may have
        // changed or gone by then.
        const int row = selected_row(list);
        forward_input([peer, hwnd, row] {
            if (!peer_alive(peer)) {
                return;
            }
            if (row != view_selection(hwnd)) {
                input_select(hwnd, row);
            }
            // Asked a second time because input_select runs the program's reaction at once, and
            // that may destroy the peer.
            if (peer_alive(peer)) {
                peer->sync(Change::Selection); // the model may have refused the selection
            }
        });
    });
    QObject::connect(list, &QListWidget::itemDoubleClicked, [peer, hwnd] {
        forward_input([peer, hwnd] {
            if (peer_alive(peer)) {
                input_double_click(hwnd);
            }
        });
    });
}

void show_entries(QListWidget* list, HWND hwnd) {
    if (!is_pending(list)) {
        pending_lists().push_back(PendingList{list, hwnd});
    }
}

void show_pending_entries() {
    std::vector<PendingList> lists;
    // Taking the notes out first lets the rebuilds show their selection, and a list noted during a
    // rebuild waits for the next call without disturbing this loop.
    lists.swap(pending_lists());
    for (const PendingList& pending : lists) {
        if (pending.list != nullptr && view_kind(pending.hwnd) != WindowKind::None) {
            rebuild_entries(pending.list, pending.hwnd);
        }
    }
}

void show_selection(QListWidget* list, HWND hwnd) {
    if (is_pending(list)) {
        return; // the rebuild shows the selection
    }
    const QSignalBlocker quiet(list);
    const int row = view_selection(hwnd);
    // Covers both -1 for no selection and an index beyond the entries the widget has now.
    if (row < 0 || row >= list->count()) {
        list->clearSelection();
        list->setCurrentRow(-1);
        return;
    }
    if (selected_row(list) != row) {
        list->setCurrentRow(row);
    }
    list->scrollToItem(list->item(row));
}
