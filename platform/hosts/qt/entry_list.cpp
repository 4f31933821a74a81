#include "platform/hosts/qt/entry_list.h"

#include <QScrollBar>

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

} // namespace

void set_up_entry_list(QListWidget* list, Peer* peer, bool multi_column) {
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setUniformItemSizes(true);
    list->setTextElideMode(Qt::ElideRight);
    if (multi_column) {
        const QFontMetrics metrics(list->font());
        const int row = metrics.height() + 2;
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
        const int row = selected_row(list);
        forward_input([peer, hwnd, row] {
            if (!peer_alive(peer)) {
                return;
            }
            if (row != view_selection(hwnd)) {
                input_select(hwnd, row);
            }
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
    const QSignalBlocker quiet(list);
    list->clear();
    for (const std::string& entry : view_entries(hwnd)) {
        list->addItem(qt_text(entry));
    }
    show_selection(list, hwnd);
}

void show_selection(QListWidget* list, HWND hwnd) {
    const QSignalBlocker quiet(list);
    const int row = view_selection(hwnd);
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
