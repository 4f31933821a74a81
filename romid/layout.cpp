// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own length rule for the two image layouts.
#include "romid/layout.h"

#include <cstdint>

#include "engine/image_layout.h"

namespace romid {

// The engine's own rule, so the two never differ; beyond a signed 32-bit length the program
// cannot open the file at all.
Layout program_layout(std::uint64_t length) {
    if (length > static_cast<std::uint64_t>(INT32_MAX)) {
        return Layout::neither;
    }
    switch (conversion_layout(static_cast<int32_t>(length))) {
    case ImageLayout::SFPro:
        return Layout::sfpro;
    case ImageLayout::MGD:
        return Layout::mgd;
    case ImageLayout::Neither:
        break;
    }
    return Layout::neither;
}

const char* layout_name(Layout layout) {
    switch (layout) {
    case Layout::sfpro:
        return "sfpro";
    case Layout::mgd:
        return "mgd";
    case Layout::neither:
        break;
    }
    return "neither";
}

} // namespace romid
