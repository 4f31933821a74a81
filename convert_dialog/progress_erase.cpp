#include "convert_dialog/convert_internal.h"

void erase_progress_bar(HWND dialog) {
    HDC hdc = GetDC(dialog);
    const COLORREF background = GetBkColor(hdc);
    HBRUSH brush = CreateSolidBrush(background);
    HPEN pen = CreatePen(PS_SOLID, 0, background);
    SelectObject(hdc, brush);
    SelectObject(hdc, pen);
    Rectangle(hdc, 5, 70, 450, 75);
    ReleaseDC(dialog, hdc);
    DeleteObject(brush);
    DeleteObject(pen);
}
