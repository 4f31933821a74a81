// What went wrong while the desktop program set up its drives, shown in one warning box.
#include "hosts/qt/start_problems.h"

#include <QMessageBox>
#include <QStringList>

#include "hosts/qt/plain_buttons.h"

namespace {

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
    if (lines.isEmpty()) {
        return;
    }
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Kestrova"),
                    QStringLiteral("Some drives cannot be used:\n\n") + lines.join('\n'),
                    QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setObjectName(QStringLiteral("start-problems"));
    remove_button_icons(box);
    box.exec();
}
