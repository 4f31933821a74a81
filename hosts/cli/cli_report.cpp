// SPDX-License-Identifier: GPL-3.0-or-later
// Standard error for a shell user: message lines, the progress line drawn at most ten times a
// second and cleared before anything else is written.
#include "hosts/cli/cli_report.h"

#include <array>
#include <chrono>
#include <cstdio>

#include "resources/texts.h"

namespace {

// Captions that say what kind of failure a message reports; the others ("Error", "Message",
// ...) add nothing to the text.
constexpr std::array<const char*, 3> KIND_CAPTIONS = {CAPTION_READING_ERROR, CAPTION_WRITING_ERROR,
                                                      CAPTION_FORMAT};

struct Progress {
    bool enabled = false;
    bool shown = false;
    std::string status;
    int percent = -1;
    std::chrono::steady_clock::time_point last{};
};

Progress& progress() {
    static Progress state;
    return state;
}

// Runs of blanks inside the status text (the program pads its columns) shown as two spaces.
std::string squeezed(const std::string& text) {
    std::string out;
    int blanks = 0;
    for (const char c : text) {
        blanks = c == ' ' ? blanks + 1 : 0;
        if (blanks <= 2) {
            out.push_back(c);
        }
    }
    return out;
}

void draw_progress(bool force) {
    Progress& p = progress();
    if (!p.enabled || p.percent < 0) {
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    if (!force && p.shown && now - p.last < std::chrono::milliseconds(100)) {
        return;
    }
    p.last = now;
    p.shown = true;
    std::fprintf(stderr, "\r\033[K%3d%% %s", p.percent, squeezed(p.status).substr(0, 70).c_str());
    std::fflush(stderr);
}

} // namespace

std::string one_line(const std::string& text) {
    std::string out;
    bool in_break = false;
    for (const char c : text) {
        if (c == '\n' || c == '\r') {
            in_break = true;
            continue;
        }
        if (in_break && !out.empty()) {
            out.push_back(' ');
        }
        in_break = false;
        out.push_back(c);
    }
    return out;
}

std::string shown_message(const std::string& caption, const std::string& text) {
    for (const char* kind : KIND_CAPTIONS) {
        if (caption == kind) {
            return caption + ": " + one_line(text);
        }
    }
    return one_line(text);
}

void report_line(const std::string& label, const std::string& text) {
    progress_clear();
    if (label.empty()) {
        std::fprintf(stderr, "kestrova-cli: %s\n", text.c_str());
    } else {
        std::fprintf(stderr, "kestrova-cli: %s: %s\n", label.c_str(), text.c_str());
    }
    std::fflush(stderr);
}

void progress_enable(bool enabled) {
    progress().enabled = enabled;
}

void progress_status(const std::string& text) {
    Progress& p = progress();
    if (!text.empty()) {
        p.status = text;
    }
}

void progress_percent(int percent) {
    Progress& p = progress();
    p.percent = percent < 0 ? 0 : (percent > 100 ? 100 : percent);
    draw_progress(false);
}

void progress_clear() {
    Progress& p = progress();
    if (p.shown) {
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
    }
    p.shown = false;
    p.percent = -1;
    p.status.clear();
}
