// SPDX-License-Identifier: GPL-3.0-or-later
// Dialog fonts and base units from the real font metrics.
#include "hosts/qt/dialog_fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>
#include <climits>
#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr const char* LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

bool same_face(const char* a, const char* b) {
    return QString(a).compare(b, Qt::CaseInsensitive) == 0;
}

bool wants_fixed_pitch(const char* face) {
    return same_face(face, "Terminal") || same_face(face, "Courier") || same_face(face, "Fixedsys");
}

// Looking up a new text inserts it as false, so each distinct text is printed once per run.
void warn_once(const std::string& text) {
    static std::map<std::string, bool> said;
    if (!said[text]) {
        said[text] = true;
        std::fprintf(stderr, "kestrova: %s\n", text.c_str());
    }
}

// QFontInfo describes the font Qt really matched, not the one requested, so a family that is not
// installed passes only if its substitute is fixed-pitch. If none passes, the system's choice is
// returned all the same, after a warning.
QFont fixed_pitch_font() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (QFontInfo(font).fixedPitch()) {
        return font;
    }
    for (const char* family : {"DejaVu Sans Mono", "Liberation Mono", "Noto Sans Mono",
                               "Courier New", "Courier", "Monospace"}) {
        QFont candidate(family);
        candidate.setStyleHint(QFont::TypeWriter);
        if (QFontInfo(candidate).fixedPitch()) {
            return candidate;
        }
    }
    warn_once("no fixed-pitch font is installed; the Convert dialog uses \"" +
              QFontInfo(font).family().toStdString() + "\" (install fonts-dejavu-core)");
    return font;
}

// The Convert dialog (font "Terminal") draws its progress bar in pixels, rows 70 to 75,
// between its buttons (down to dialog row 31) and its status lines (from row 40), and 450
// pixels wide within its 283 units. Units that break that are replaced by the ones the
// layout was made for.
bool fits_pixel_bar(const DialogBaseUnits& units) {
    // In whole units this admits y from 15 to 18 and x from 7 up: y = 19 puts the end of the
    // buttons at 73, y = 14 puts the status lines at 70, and x = 6 gives a width of 424.
    return 31 * units.y / 8 <= 70 && 40 * units.y / 8 >= 75 && 283 * units.x / 4 >= 455;
}
constexpr DialogBaseUnits DESIGNED_TERMINAL_UNITS{8, 16};

// Keeps the pixel size whose measured units come nearest, by the sum of both differences: 7 by 15
// is 2 away from 8 by 16. On a tie the smaller size stays. The match need not be exact, so the
// caller measures the result again.
QFont font_with_units(QFont font, DialogBaseUnits wanted) {
    QFont best = font;
    int best_distance = INT_MAX;
    for (int pixels = 6; pixels <= 40; ++pixels) {
        font.setPixelSize(pixels);
        const DialogBaseUnits units = measure_base_units(font);
        const int distance = std::abs(units.x - wanted.x) + std::abs(units.y - wanted.y);
        if (distance < best_distance) {
            best = font;
            best_distance = distance;
        }
    }
    return best;
}

DialogFont make_dialog_font(const char* face, int16_t points) {
    if (QFontDatabase::families().isEmpty()) {
        warn_once("no fonts are installed, so no text can be shown (install fonts-dejavu-core)");
    }
    const bool fixed = wants_fixed_pitch(face);
    QFont font = fixed ? fixed_pitch_font() : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // A template size of zero or less becomes 8 points.
    font.setPointSize(points > 0 ? points : 8);
    DialogBaseUnits units = measure_base_units(font);
    if (same_face(face, "Terminal") && !fits_pixel_bar(units)) {
        font = font_with_units(font, DESIGNED_TERMINAL_UNITS);
        units = measure_base_units(font);
    }
    return DialogFont{font, units};
}

int flags_for(bool wrap) {
    // TextShowMnemonic measures the & of a mnemonic as an underline and not as a character of its
    // own.
    return Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextExpandTabs |
           (wrap ? Qt::TextWordWrap : 0);
}

} // namespace

DialogBaseUnits measure_base_units(const QFont& font) {
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(QString::fromLatin1(LETTERS));
    // Adding 1 before halving rounds the average over 52 letters: a width of 390 gives 15, then 8,
    // for an average of 7.5.
    const int x = (width / 26 + 1) / 2;
    const int y = metrics.height();
    if (x <= 0 || y <= 0) {
        return DESIGNED_TERMINAL_UNITS; // no usable font: keep the layout's proportions
    }
    return DialogBaseUnits{static_cast<int16_t>(x), static_cast<int16_t>(y)};
}

const DialogFont& dialog_font(const char* face, int16_t points) {
    static std::map<std::pair<std::string, int16_t>, DialogFont> cache;
    const std::string key = face == nullptr ? "" : face;
    auto found = cache.find({key, points});
    if (found == cache.end()) {
        // std::map does not move its entries, so references returned earlier stay valid as fonts
        // are added. A null face shares the entry of an empty one.
        found =
            cache.emplace(std::make_pair(key, points), make_dialog_font(key.c_str(), points)).first;
    }
    return found->second;
}

bool text_fits(const QFont& font, const TextRoom& room) {
    if (room.text.isEmpty()) {
        return true;
    }
    const QFontMetrics metrics(font);
    // The height is left practically unbounded, so that the full height of the wrapped lines comes
    // back for comparison with the room.
    const QRect bounds = metrics.boundingRect(QRect(0, 0, room.room.width(), INT_MAX / 2),
                                              flags_for(room.wrap), room.text);
    return bounds.width() <= room.room.width() && bounds.height() <= room.room.height();
}

QFont fitted_font(const QFont& base, const std::vector<TextRoom>& rooms) {
    const int start = QFontInfo(base).pixelSize();
    QFont font = base;
    // The lower limit is three quarters rounded up: a start of 16 tries 16 down to 12, a start of
    // 13 stops at 10.
    for (int pixels = start; pixels >= (start * 3 + 3) / 4; --pixels) {
        font.setPixelSize(pixels);
        bool all_fit = true;
        for (const TextRoom& room : rooms) {
            all_fit = all_fit && text_fits(font, room);
        }
        if (all_fit) {
            return pixels == start ? base : font;
        }
    }
    // Nothing fitted, so this is the smallest size tried, and some text still exceeds its room.
    return font;
}
