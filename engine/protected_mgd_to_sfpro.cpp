// SPDX-License-Identifier: GPL-3.0-or-later
// The Protected join: the B file and the A file of a Protected pair read in 32 KiB blocks,
// turn about from the B file, and written behind a copier header into one SFPro image, cut
// into pieces NAME.1, NAME.2, ... of 12 Mbit when it is larger.
#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/conversions.h"
#include "engine/image_format.h"
#include "engine/operation.h"
#include "engine/target_files.h"
#include "resources/texts.h"

namespace {

// Both files are opened before the buffer; the header of the first output is marked Protected.
constexpr OperationRow PROTECTED_MGD_TO_SFPRO{
    .buffer = {.requested = 32768,
               .small_total = SmallTotal::Unchanged,
               .compact_retry = false,
               .message = TEXT_NO_32K_MEMORY_BUFFER,
               .caption = CAPTION_ERROR},
    .open = SourceOpen::Kernel,
    .open_first = true,
    .routing = Routing::Joined,
    .cut = PROTECTED_SFPRO_PIECES,
    .first_header = true,
    .protected_marker = 1,
};

bool plan_protected_mgd_to_sfpro(HWND dialog, const SelectedName& selected, OperationPlan& plan) {
    if (selected.letter < 0) {
        const bool dotted = selected.last_dot != 0;
        MessageBox(dialog, dotted ? TEXT_NOT_A_PAIR_DOTTED : TEXT_NOT_A_PAIR_UNDOTTED,
                   CAPTION_ERROR, MB_ICONEXCLAMATION);
        return false;
    }
    // Whichever of the letters 'a' to 'd' was selected, the pair is the 'a' and the 'b' file.
    for (const char member : {'a', 'b'}) {
        const std::string file = first_piece_name(selected.text, selected.letter, member);
        plan.sources.push_back({file, file_length(file.c_str())});
    }
    if (refuse_unreadable_source(dialog, plan)) {
        return false;
    }
    if (plan.sources[PAIR_A].length != plan.sources[PAIR_B].length) {
        MessageBox(dialog, TEXT_PAIR_SIZES_DIFFER, CAPTION_ERROR, MB_ICONEXCLAMATION);
        return false;
    }
    plan.total = 2u * static_cast<uint32_t>(plan.sources[PAIR_A].length);
    const auto named_total = static_cast<int32_t>(std::min<uint32_t>(plan.total, INT32_MAX));
    plan.outputs = {sfpro_name_protected(selected, named_total)};
    plan.header_remaining = named_total;
    plan.headline = HEADLINE_PROTECTED_MGD_TO_SFPRO;
    plan.mbits = static_cast<unsigned>(plan.total / MBIT);
    return true;
}

} // namespace

void convert_protected_mgd_to_sfpro(HWND dialog, const char* name, const std::string& target_path) {
    run_conversion_of(dialog, name, target_path, PROTECTED_MGD_TO_SFPRO,
                      plan_protected_mgd_to_sfpro);
}
