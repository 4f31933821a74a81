// SPDX-License-Identifier: GPL-3.0-or-later
// Files and folders dropped on the program's windows, shown in the Convert dialog.
#include "hosts/qt/file_drops.h"

#include <QMimeData>
#include <QUrl>

#include "hosts/qt/input_forwarding.h"
#include "hosts/qt/open_in_convert.h"
#include "hosts/qt/repaint_throttle.h"

namespace {

// The one local path that the drag carries, empty when it carries none (or several).
QString dropped_path(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) {
        return QString();
    }
    const QUrl url = data->urls().front();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

bool takes(const QDropEvent* event) {
    return !is_busy() && can_open_in_convert_dialog() && !dropped_path(event->mimeData()).isEmpty();
}

} // namespace

void drag_entered(QDragEnterEvent* event) {
    if (takes(event)) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void drag_moved(QDragMoveEvent* event) {
    if (takes(event)) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void dropped(QDropEvent* event) {
    if (!takes(event)) {
        event->ignore();
        return;
    }
    const std::string path = dropped_path(event->mimeData()).toLocal8Bit().toStdString();
    event->acceptProposedAction();
    forward_input([path] { request_open_in_convert_dialog(path); });
}
