// SPDX-License-Identifier: GPL-3.0-or-later
// The program's message boxes on the desktop: text broken only at spaces, the box widened first.
#include "hosts/qt/program_message_box.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QStringList>

#include "hosts/qt/canvas_image.h"
#include "hosts/qt/plain_buttons.h"
#include "platform/canvas.h"
#include "platform/resource.h"

namespace {

// What a box needs beside its text: its icon, margins and frame.
constexpr int ROOM_BESIDE_TEXT = 140;

QString break_line(const QString& line, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(line) <= width) {
        return line;
    }
    QStringList lines;
    QString current;
    for (const QString& word : line.split(' ')) {
        const QString longer = current.isEmpty() ? word : current + ' ' + word;
        if (!current.isEmpty() && metrics.horizontalAdvance(longer) > width) {
            lines << current;
            current = word;
        } else {
            current = longer;
        }
    }
    lines << current;
    return lines.join('\n');
}

// The widest text that a box on this screen can show beside its icon.
int widest_text(const QWidget* box) {
    const QScreen* screen =
        box->screen() != nullptr ? box->screen() : QGuiApplication::primaryScreen();
    const int screen_width = screen == nullptr ? 640 : screen->availableGeometry().width();
    return std::max(200, screen_width - ROOM_BESIDE_TEXT);
}

} // namespace

QString break_at_spaces(const QString& text, const QFontMetrics& metrics, int width) {
    QStringList lines;
    for (const QString& line : text.split('\n')) {
        lines << break_line(line, metrics, width);
    }
    return lines.join('\n');
}

QIcon program_icon() {
    Picture icon;
    if (!decode_ico(resource_icon("KSTRV"), &icon)) {
        return QIcon();
    }
    return QIcon(QPixmap::fromImage(picture_image(icon)));
}

ProgramMessageBox::ProgramMessageBox(Icon icon, const QString& title, const QString& text,
                                     StandardButtons buttons, QWidget* parent)
    : QMessageBox(icon, title, text, buttons, parent) {
    setTextFormat(Qt::PlainText);
    remove_button_icons(*this);
    const QIcon window_icon = program_icon();
    if (!window_icon.isNull()) {
        setWindowIcon(window_icon);
    }
}

// QMessageBox wraps its text at half the screen and then anywhere, even inside a name: the
// text is broken here at spaces alone, and the box sized to it.
void ProgramMessageBox::showEvent(QShowEvent* event) {
    QMessageBox::showEvent(event);
    auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (label == nullptr) {
        return;
    }
    label->setWordWrap(false);
    label->setText(break_at_spaces(text(), label->fontMetrics(), widest_text(this)));
    layout()->invalidate();
    layout()->activate();
    setFixedSize(layout()->totalSizeHint().expandedTo(layout()->totalMinimumSize()));
}
