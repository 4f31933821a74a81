// SPDX-License-Identifier: GPL-3.0-or-later
// The Single conversion of one SFPro file into one MGD file: everything after its copier
// header, never cut and never joined with other pieces. A piece NAME.n becomes the MGD piece
// with the matching letter.
#include <string>

#include "engine/conversions.h"
#include "engine/image_format.h"
#include "engine/operation.h"
#include "engine/target_files.h"
#include "resources/texts.h"

namespace {

// The source stays open to the clean-up, through the floppy follow-up.
constexpr OperationRow SINGLE_SFPRO_TO_MGD{
    .buffer = {.requested = 65280,
               .small_total = SmallTotal::ReduceAllocation,
               .compact_retry = true,
               .message = TEXT_NO_MEMORY,
               .caption = CAPTION_ERROR},
    .open = SourceOpen::Kernel,
    .skipped = COPIER_HEADER_SIZE,
    .floppy_follow_up = true,
};

// A source already named with its size-class extension (game.058) would be emptied by its own
// output before it is read: the shared start refuses that run.
bool plan_single_sfpro_to_mgd(HWND /*dialog*/, const SelectedName& selected, OperationPlan& plan) {
    plan.sources = {{selected.text, file_length(selected.text.c_str())}};
    const int32_t size = plan.sources[0].length;
    plan.outputs = {{mgd_name_single(selected, size), -1}};
    plan.total = static_cast<uint32_t>(size);
    plan.headline = HEADLINE_SINGLE_SFPRO_TO_MGD;
    // Signed and truncated toward zero, so that a file shorter than its header shows 0.
    plan.mbits = static_cast<unsigned>((size - COPIER_HEADER_SIZE) / MBIT);
    return true;
}

} // namespace

void convert_single_sfpro_to_mgd(HWND dialog, const char* name, const std::string& target_path) {
    run_conversion_of(dialog, name, target_path, SINGLE_SFPRO_TO_MGD, plan_single_sfpro_to_mgd);
}
