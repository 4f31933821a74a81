// SPDX-License-Identifier: GPL-3.0-or-later
// The warning boxes of the start, before the program runs.
#include "hosts/qt/start_problems.h"

#include <QMessageBox>
#include <QStringList>

#include "hosts/qt/program_message_box.h"

namespace {

// Turns what went wrong before the program runs into one warning box: the list form drops each
// line's program prefix and passes the rest to the plain text form, which blocks in exec() until
// the box is closed.
constexpr const char* PREFIX = "kestrova: ";

} // namespace

void show_start_problems(const std::string& problems) {
    QStringList lines;
    for (QString line : QString::fromStdString(problems).split('\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(PREFIX)) {
            line.remove(0, static_cast<qsizetype>(std::char_traits<char>::length(PREFIX)));
        }
        lines << line;
    }
    // Text that is empty or holds nothing but newlines leaves no lines, and then no box opens.
    if (lines.isEmpty()) {
        return;
    }
    show_start_message("Some drives cannot be used:\n\n" + lines.join('\n').toStdString());
}

void show_start_message(const std::string& text) {
    ProgramMessageBox box(QMessageBox::Warning, QStringLiteral("Kestrova"),
                          QString::fromStdString(text), QMessageBox::Ok);
    box.setObjectName(QStringLiteral("start-problems"));
    box.exec();
}
