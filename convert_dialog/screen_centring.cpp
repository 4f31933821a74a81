#include "convert_dialog/convert_internal.h"

// The horizontal position is rounded with the mask 0xFFF9, which clears bits 1 and 2 and
// keeps bit 0. Both halvings are signed 16-bit divisions.
void centre_on_screen(HWND dialog) {
    RECT rect{};
    GetWindowRect(dialog, &rect);
    OffsetRect(&rect, static_cast<int16_t>(-rect.left), static_cast<int16_t>(-rect.top));
    const int16_t w = rect.right;
    const int16_t h = rect.bottom;
    const int16_t half_x = static_cast<int16_t>((GetSystemMetrics(SM_CXSCREEN) - w) / 2 + 4);
    const int16_t x = static_cast<int16_t>(static_cast<uint16_t>(half_x) & 0xFFF9u);
    const int16_t y = static_cast<int16_t>((GetSystemMetrics(SM_CYSCREEN) - h) / 2);
    MoveWindow(dialog, x, y, w, h, FALSE);
}
