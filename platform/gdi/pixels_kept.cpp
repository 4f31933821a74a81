// SPDX-License-Identifier: GPL-3.0-or-later
// The switch between drawing pixels and only reporting what was drawn.
#include "platform/canvas.h"

namespace {

bool& kept() {
    static bool pixels = true;
    return pixels;
}

} // namespace

void set_pixels_kept(bool on) {
    kept() = on;
}

bool pixels_kept() {
    return kept();
}
