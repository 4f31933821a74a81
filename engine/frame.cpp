// The frame start, the progress bar, the status lines, the floppy follow-up and the clean-up.
#include "engine/frame.h"

#include <algorithm>

#include "engine/texts.h"
#include "resources/ids.h"
#include "resources/texts.h"

namespace {

// The bar's rectangle on the dialog, in device units.
constexpr int16_t BAR_LEFT = 5;
constexpr int16_t BAR_TOP = 70;
constexpr int16_t BAR_RIGHT = 450;
constexpr int16_t BAR_BOTTOM = 75;

} // namespace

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
    frame.red = CreateSolidBrush(RGB(255, 0, 0));
    frame.blue = CreateSolidBrush(RGB(0, 0, 255));
    SelectObject(frame.dc, frame.red);
    Rectangle(frame.dc, BAR_LEFT, BAR_TOP, BAR_RIGHT, BAR_BOTTOM);
    SelectObject(frame.dc, frame.blue);
}

int16_t progress_right_edge(uint32_t done, uint32_t total) {
    if (total == 0) {
        return -1;
    }
    // A source that grew while it was read must not push the bar past its end.
    const double edge = std::min(double{BAR_RIGHT}, double{BAR_RIGHT} * done / total);
    return static_cast<int16_t>(edge);
}

void draw_progress(Frame& frame, uint32_t done, uint32_t total) {
    const int16_t right = progress_right_edge(done, total);
    if (right >= 0) {
        Rectangle(frame.dc, BAR_LEFT, BAR_TOP, right, BAR_BOTTOM);
    }
}

void show_headline(Frame& frame, const std::string& text) {
    SetDlgItemText(frame.dialog, CONVERT_STATUS_1, text.c_str());
}

void show_reading(Frame& frame, const char* source, const char* full_target) {
    const std::string text = format_text(TEXT_READING, source, full_target);
    SetDlgItemText(frame.dialog, CONVERT_STATUS_2, text.c_str());
}

void floppy_follow_up(Frame& frame) {
    if (!is_floppy_target_path(frame.target_path)) {
        return;
    }
    for (Target& target : frame.targets) {
        close_file(target.handle);
    }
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
    ReleaseDC(frame.dialog, frame.dc);
    DeleteObject(frame.red);
    DeleteObject(frame.blue);
    SetDlgItemText(frame.dialog, CONVERT_STATUS_1, "");
    SetDlgItemText(frame.dialog, CONVERT_STATUS_2, "");
    if (frame.memory != 0) {
        GlobalFree(frame.memory);
    }
    frame = frame_for(frame.dialog, frame.target_path);
}
