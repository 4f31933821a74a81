// SPDX-License-Identifier: GPL-3.0-or-later
// The switch between drawing pixels and only reporting what was drawn.
#include "platform/canvas.h"

namespace {

bool& pixels_switch() {
    static bool pixels = true;
    return pixels;
}

} // namespace

void set_pixels_kept(bool on) {
    pixels_switch() = on;
}

bool pixels_kept() {
    return pixels_switch();
}
