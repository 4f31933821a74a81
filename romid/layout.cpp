// The program's own length rule for the two image layouts.
#include "romid/layout.h"

namespace romid {

namespace {
constexpr std::uint64_t MBIT = 0x20000;
constexpr std::uint64_t LARGEST_OPENABLE = 0x7FFFFFFF; // lengths are signed 32-bit
} // namespace

Layout program_layout(std::uint64_t length) {
    if (length == 0 || length > LARGEST_OPENABLE) {
        return Layout::neither;
    }
    if (length >= 512 && (length - 512) % MBIT == 0) {
        return Layout::sfpro;
    }
    if (length % MBIT == 0) {
        return Layout::mgd;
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
