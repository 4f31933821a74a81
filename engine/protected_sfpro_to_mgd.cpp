// SPDX-License-Identifier: GPL-3.0-or-later
// The Protected conversion of an SFPro image (one file or pieces NAME.1, NAME.2, ...) into a
// Protected pair: its ROM data dealt in 32 KiB blocks, turn about, into NAMEB.078 and
// NAMEA.078, the first block after every piece's copier header to the B file.
#include <string>

#include "engine/conversions.h"
#include "engine/image_format.h"
#include "engine/operation.h"
#include "resources/texts.h"

namespace {

// The first piece is opened even when none was counted, so that a missing first piece is
// reported rather than leaving two empty files behind.
constexpr OperationRow PROTECTED_SFPRO_TO_MGD{
    .buffer = {.requested = 32768,
               .small_total = SmallTotal::Unchanged,
               .compact_retry = false,
               .message = TEXT_NO_32K_BUFFER,
               .caption = CAPTION_ERROR_BANG},
    .open = SourceOpen::RunTime,
    .close_each = true,
    .skipped = COPIER_HEADER_SIZE,
    .routing = Routing::Dealt,
    .floppy_follow_up = true,
};

bool plan_protected_sfpro_to_mgd(HWND /*dialog*/, const SelectedName& selected,
                                 OperationPlan& plan) {
    const PieceCount pieces = plan_image_sources(plan, selected, selected.digit, '1');
    // The A file is created first; when the B file cannot be, it stays on disk, empty.
    plan.outputs = {{mgd_name_protected(selected, 'A'), -1},
                    {mgd_name_protected(selected, 'B'), -1}};
    plan.total = static_cast<uint32_t>(pieces.total);
    plan.headline = HEADLINE_PROTECTED_SFPRO_TO_MGD;
    // The ROM data without the headers, in Mbit; signed, so that a file shorter than its
    // header shows 0.
    const auto data =
        static_cast<int32_t>(plan.total - uint32_t{COPIER_HEADER_SIZE} * pieces.count);
    plan.mbits = static_cast<unsigned>(data / MBIT);
    return true;
}

} // namespace

void convert_protected_sfpro_to_mgd(HWND dialog, const char* name, const std::string& target_path) {
    run_conversion_of(dialog, name, target_path, PROTECTED_SFPRO_TO_MGD,
                      plan_protected_sfpro_to_mgd);
}
