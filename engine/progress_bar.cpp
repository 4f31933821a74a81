// SPDX-License-Identifier: GPL-3.0-or-later
// Where the progress bar ends for a count done, and its erasure once an operation is over.
#include "engine/progress_bar.h"

#include <algorithm>

int16_t progress_right_edge(uint32_t done, uint32_t total) {
    if (total == 0) {
        return -1;
    }
    // A source that grew while it was read must not push the bar past its end.
    const double edge =
        std::min(double{PROGRESS_BAR_RIGHT}, double{PROGRESS_BAR_RIGHT} * done / total);
    return static_cast<int16_t>(edge);
}

void erase_progress_bar(HWND dialog) {
    HDC hdc = GetDC(dialog);
    const COLORREF background = GetBkColor(hdc);
    HBRUSH brush = CreateSolidBrush(background);
    HPEN pen = CreatePen(PS_SOLID, 0, background);
    SelectObject(hdc, brush);
    SelectObject(hdc, pen);
    Rectangle(hdc, PROGRESS_BAR_LEFT, PROGRESS_BAR_TOP, PROGRESS_BAR_RIGHT, PROGRESS_BAR_BOTTOM);
    ReleaseDC(dialog, hdc);
    DeleteObject(brush);
    DeleteObject(pen);
}
