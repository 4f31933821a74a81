// SPDX-License-Identifier: GPL-3.0-or-later
// Bitmap "LOGO" and icon "KSTRV": the files resources/logo.bmp and resources/kstrv.ico,
// embedded at build time (tools/make-pictures draws them).
#include "platform/resource.h"
#include "resources/names.h"

extern const unsigned char kestrova_logo_bmp[];
extern const unsigned kestrova_logo_bmp_size;
extern const unsigned char kestrova_icon_ico[];
extern const unsigned kestrova_icon_ico_size;

std::span<const uint8_t> resource_bitmap(const char* name) {
    if (!resource_name_matches(name, "LOGO")) {
        return {};
    }
    return {kestrova_logo_bmp, kestrova_logo_bmp_size};
}

std::span<const uint8_t> resource_icon(const char* name) {
    if (!resource_name_matches(name, "KSTRV")) {
        return {};
    }
    return {kestrova_icon_ico, kestrova_icon_ico_size};
}
