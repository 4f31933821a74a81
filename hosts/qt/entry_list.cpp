// SPDX-License-Identifier: GPL-3.0-or-later
// The list part of list boxes and combo boxes, over the model's entries.
#include "hosts/qt/entry_list.h"

#include <QAbstractListModel>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>
#include <vector>

#include "hosts/qt/input_forwarding.h"
#include "hosts/qt/text_codec.h"
#include "platform/host_services.h"
#include "platform/input.h"
#include "platform/view.h"

namespace {

// Every column is as wide as the widest entry a DOS listing gives: "[" 8.3 name "]".
constexpr int COLUMN_CHARACTERS = 14;
constexpr int ITEM_PADDING = 3;

// The host's own name of an entry that is an 8.3 alias ("superm~1.smc", "[countr~1]"); empty
// for every other entry. Looked up when a tooltip is wanted, in the current directory, which
// is the one the list shows.
QString long_name_of(const std::string& entry) {
    if (entry.find('~') == std::string::npos) {
        return QString();
    }
    std::string dos_name = entry;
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

// The entries as the list last showed them: replaced all at once on a rebuild.
class EntryModel : public QAbstractListModel {
  public:
    EntryModel(HWND hwnd, QObject* parent) : QAbstractListModel(parent), hwnd_(hwnd) {}

    void reload() {
        beginResetModel();
        entries_ = view_entries(hwnd_);
        texts_.clear();
        texts_.reserve(entries_.size());
        for (const std::string& entry : entries_) {
            texts_.push_back(qt_text(entry));
        }
        endResetModel();
    }
    HWND hwnd() const { return hwnd_; }

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(texts_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= static_cast<int>(texts_.size())) {
            return QVariant();
        }
        const auto row = static_cast<std::size_t>(index.row());
        if (role == Qt::DisplayRole) {
            return texts_[row];
        }
        if (role == Qt::ToolTipRole) {
            const QString long_name = long_name_of(entries_[row]);
            return long_name.isEmpty() ? QVariant() : QVariant(long_name);
        }
        return QVariant();
    }

  private:
    HWND hwnd_;
    std::vector<std::string> entries_;
    std::vector<QString> texts_;
};

// The focus rectangle: a dotted frame on the caret entry (the selected one, else the first)
// while the list has the keyboard focus, as a list box draws it.
class FocusFrameDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem plain = option;
        plain.state &= ~QStyle::State_HasFocus; // the style's own mark, if any, is ours now
        QStyledItemDelegate::paint(painter, plain, index);
        const auto* list = qobject_cast<const QListView*>(option.widget);
        if (list == nullptr || !list->hasFocus() || index.row() != caret_row(list)) {
            return;
        }
        painter->save();
        QPen pen(option.palette.color((option.state & QStyle::State_Selected) != 0
                                          ? QPalette::HighlightedText
                                          : QPalette::Text));
        pen.setStyle(Qt::DotLine);
        pen.setWidth(1);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
};

EntryModel* model_of(const QListView* list) {
    return dynamic_cast<EntryModel*>(list->model());
}

int selected_row(const QListView* list) {
    const QModelIndexList selected = list->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.front().row();
}

// The lists whose entries changed since they were last shown.
std::vector<QPointer<QListView>>& pending_lists() {
    static std::vector<QPointer<QListView>> lists;
    return lists;
}

bool is_pending(const QListView* list) {
    for (const QPointer<QListView>& pending : pending_lists()) {
        if (pending == list) {
            return true;
        }
    }
    return false;
}

// The smallest font a list shrinks to so that its entries show whole.
constexpr double SMALLEST_FONT_SHARE = 0.6;

// A single-column list shows every entry whole: when the widest does not fit beside the
// vertical scroll bar in the dialog's font, the list takes a smaller size of it.
void fit_font_to_entries(QListView* list, const std::vector<std::string>& entries) {
    const QVariant base_property = list->property("kestrova_base_font");
    if (list->isWrapping() || !base_property.isValid()) {
        return;
    }
    const QFont base = base_property.value<QFont>();
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    const int room = list->contentsRect().width() -
                     list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list) -
                     2 * margin - 1;
    QFont font = base;
    const double smallest = base.pointSizeF() * SMALLEST_FONT_SHARE;
    for (double size = base.pointSizeF(); size >= smallest; size -= 0.25) {
        font.setPointSizeF(size);
        const QFontMetrics metrics(font);
        int widest = 0;
        for (const std::string& entry : entries) {
            widest = std::max(widest, metrics.horizontalAdvance(qt_text(entry)));
        }
        if (widest <= room) {
            break;
        }
    }
    if (font != list->font()) {
        list->setFont(font);
    }
}

void rebuild_entries(QListView* list) {
    EntryModel* model = model_of(list);
    if (model == nullptr || view_kind(model->hwnd()) == WindowKind::None) {
        return;
    }
    const QSignalBlocker quiet(list->selectionModel());
    model->reload();
    fit_font_to_entries(list, view_entries(model->hwnd()));
    show_selection(list, model->hwnd());
}

} // namespace

int caret_row(const QListView* list) {
    const EntryModel* model = model_of(list);
    if (model == nullptr || model->rowCount(QModelIndex()) == 0) {
        return -1;
    }
    const int selected = view_selection(model->hwnd());
    return selected >= 0 && selected < model->rowCount(QModelIndex()) ? selected : 0;
}

QListView* make_entry_list(QWidget* parent, HWND hwnd) {
    auto* list = new QListView(parent);
    list->setModel(new EntryModel(hwnd, list));
    list->setItemDelegate(new FocusFrameDelegate(list));
    return list;
}

void set_up_entry_list(QListView* list, Peer* peer, bool multi_column) {
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setUniformItemSizes(true);
    // An entry is shown whole (a name cut to "SFBAN..." cannot be checked), never elided.
    list->setTextElideMode(Qt::ElideNone);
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
        list->setProperty("kestrova_base_font", list->font());
    }
    const HWND hwnd = peer->hwnd();
    QObject::connect(list->selectionModel(), &QItemSelectionModel::selectionChanged,
                     [peer, list, hwnd] {
                         const int row = selected_row(list);
                         forward_input([peer, hwnd, row] {
                             if (!peer_alive(peer)) {
                                 return;
                             }
                             if (row != view_selection(hwnd)) {
                                 input_select(hwnd, row);
                             }
                             if (peer_alive(peer)) {
                                 peer->sync(Change::Selection); // the model may have refused it
                             }
                         });
                     });
    QObject::connect(list, &QListView::doubleClicked, [peer, hwnd] {
        forward_input([peer, hwnd] {
            if (peer_alive(peer)) {
                input_double_click(hwnd);
            }
        });
    });
    rebuild_entries(list);
}

void show_entries(QListView* list, HWND /*hwnd*/) {
    if (!is_pending(list)) {
        pending_lists().push_back(list);
    }
}

void show_pending_entries() {
    std::vector<QPointer<QListView>> lists;
    lists.swap(pending_lists());
    for (const QPointer<QListView>& list : lists) {
        if (list != nullptr) {
            rebuild_entries(list);
        }
    }
}

void show_selection(QListView* list, HWND hwnd) {
    if (is_pending(list)) {
        return; // the rebuild shows the selection
    }
    const QSignalBlocker quiet(list->selectionModel());
    const int row = view_selection(hwnd);
    const int count = list->model()->rowCount();
    if (row < 0 || row >= count) {
        list->selectionModel()->clear();
        return;
    }
    const QModelIndex index = list->model()->index(row, 0);
    if (selected_row(list) != row) {
        list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    }
    list->scrollTo(index);
}

int entry_row(const QListView* list, const QString& text) {
    const QAbstractItemModel* model = list->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 0).data().toString() == text) {
            return row;
        }
    }
    return -1;
}
