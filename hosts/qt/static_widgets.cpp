// SPDX-License-Identifier: GPL-3.0-or-later
// The widgets of static controls: a text, an icon, a frame or a filled rectangle.
#include "hosts/qt/static_widgets.h"

#include <QPainter>

namespace {

// Draws static controls from the value each widget has stored, where storing a new text does not
// repaint: set_text() reports the change and its caller asks for the paint.
constexpr int TEXT_FLAGS = Qt::TextShowMnemonic | Qt::TextExpandTabs;

} // namespace

StaticText::StaticText(Qt::Alignment alignment, QWidget* parent)
    : QWidget(parent), alignment_(alignment) {}

bool StaticText::set_text(const QString& text) {
    if (text == text_) {
        return false;
    }
    text_ = text;
    return true;
}

// With a font height of 16, a control 32 high wraps and one 31 high does not, unless its text
// contains a newline.
bool StaticText::wraps() const {
    return height() >= 2 * fontMetrics().height() || text_.contains('\n');
}

void StaticText::paintEvent(QPaintEvent* /*event*/) {
    if (text_.isEmpty()) {
        return;
    }
    QPainter painter(this);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    const int flags = static_cast<int>(alignment_) | Qt::AlignTop | TEXT_FLAGS;
    if (wraps()) {
        painter.drawText(rect(), flags | Qt::TextWordWrap, text_);
        return;
    }
    // The measurement gets the same flags as the drawing, so that mnemonic marks and tabs count as
    // they will appear.
    const QString shown = fontMetrics().elidedText(text_, Qt::ElideRight, width(), TEXT_FLAGS);
    painter.drawText(rect(), flags, shown);
}

StaticIcon::StaticIcon(QImage icon, QWidget* parent) : QWidget(parent), icon_(std::move(icon)) {}

void StaticIcon::paintEvent(QPaintEvent* /*event*/) {
    if (!icon_.isNull()) {
        QPainter painter(this);
        painter.drawImage(0, 0, icon_);
    }
}

StaticFrame::StaticFrame(bool filled, QWidget* parent) : QWidget(parent), filled_(filled) {}

void StaticFrame::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    if (filled_) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    painter.setPen(Qt::black);
    // A one pixel outline reaches one pixel beyond the rectangle's width and height, so a 10 by 10
    // widget draws a 9 by 9 rectangle to keep its right and bottom edges inside.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
