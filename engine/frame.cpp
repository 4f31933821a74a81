// SPDX-License-Identifier: GPL-3.0-or-later
// The frame start, the progress drawn, the status lines, the floppy follow-up and the clean-up.
#include "engine/frame.h"

#include "engine/progress_bar.h"
#include "engine/target_files.h"
#include "engine/target_path.h"
#include "engine/texts.h"
#include "resources/ids.h"
#include "resources/texts.h"

// Carries one operation's window drawing and open handles from start to clean-up. frame_for gives
// the idle state, with file handles set to HFILE_ERROR because a zeroed handle would look like an
// open file. frame_start must run before draw_progress, which needs its device context and brush,
// and frame_clean_up releases everything and returns the frame to idle.
Frame frame_for(HWND dialog, const std::string& target_path) {
    Frame frame{};
    frame.dialog = dialog;
    frame.target_path = target_path;
    for (HFILE& source : frame.sources) {
        source = HFILE_ERROR;
    }
    for (Target& target : frame.targets) {
        target.handle = HFILE_ERROR;
    }
    return frame;
}

void frame_start(Frame& frame) {
    frame.dc = GetDC(frame.dialog);
    SetCursor(LoadCursor(0, IDC_WAIT));
    frame.red = CreateSolidBrush(PROGRESS_BAR_EMPTY);
    frame.blue = CreateSolidBrush(PROGRESS_BAR_DONE);
    SelectObject(frame.dc, frame.red);
    Rectangle(frame.dc, PROGRESS_BAR_LEFT, PROGRESS_BAR_TOP, PROGRESS_BAR_RIGHT,
              PROGRESS_BAR_BOTTOM);
    // The blue brush stays selected, so each rectangle of draw_progress paints over the red bar
    // from its left edge.
    SelectObject(frame.dc, frame.blue);
}

void draw_progress(Frame& frame, uint32_t done, uint32_t total) {
    const int16_t right = progress_right_edge(done, total);
    if (right >= 0) {
        Rectangle(frame.dc, PROGRESS_BAR_LEFT, PROGRESS_BAR_TOP, right, PROGRESS_BAR_BOTTOM);
    }
}

void show_headline(Frame& frame, const std::string& text) {
    SetDlgItemText(frame.dialog, CONVERT_STATUS_1, text.c_str());
}

void show_reading(Frame& frame, const char* source, const char* full_target) {
    const std::string text = format_text(TEXT_READING, source, full_target);
    SetDlgItemText(frame.dialog, CONVERT_STATUS_2, text.c_str());
}

bool close_outputs(Frame& frame) {
    for (Target& target : frame.targets) {
        // The first failure ends the loop; later targets stay open until frame_clean_up closes
        // them.
        if (!close_output(frame.dialog, target)) {
            return false;
        }
    }
    return true;
}

void floppy_follow_up(Frame& frame) {
    if (!is_floppy_target_path(frame.target_path)) {
        return;
    }
    // SendMessage returns only after the dialog has handled the command, so a clean-up that
    // follows cannot overtake it.
    SendMessage(frame.dialog, WM_COMMAND, static_cast<WPARAM>(CONVERT_MULTI_GD), LPARAM{0});
}

void frame_clean_up(Frame& frame) {
    SetCursor(LoadCursor(0, IDC_ARROW));
    for (HFILE& source : frame.sources) {
        close_file(source);
    }
    for (Target& target : frame.targets) {
        close_file(target.handle);
    }
    // The blue brush is still selected here, so the device context goes before the brushes are
    // deleted.
    ReleaseDC(frame.dialog, frame.dc);
    DeleteObject(frame.red);
    DeleteObject(frame.blue);
    SetDlgItemText(frame.dialog, CONVERT_STATUS_1, "");
    SetDlgItemText(frame.dialog, CONVERT_STATUS_2, "");
    if (frame.memory != 0) {
        GlobalFree(frame.memory);
    }
    // Leaves no stale handle or freed buffer behind; only the dialog and target path survive.
    frame = frame_for(frame.dialog, frame.target_path);
}
