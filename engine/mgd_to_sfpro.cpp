// SPDX-License-Identifier: GPL-3.0-or-later
// The normal conversion of an MGD image (one file or pieces NAMEA, NAMEB, ...) into an SFPro
// image: one file, or pieces NAME.1, NAME.2, ... of at most 12 Mbit, each behind its own
// copier header.
#include <string>

#include "engine/conversions.h"
#include "engine/image_format.h"
#include "engine/operation.h"
#include "resources/texts.h"

namespace {

// An MGD piece is all ROM data; the first output begins with a header for all of it.
constexpr OperationRow MGD_TO_SFPRO{
    .buffer = {.requested = 65000,
               .small_total = SmallTotal::ReduceAllocation,
               .compact_retry = true,
               .message = TEXT_NO_MEMORY,
               .caption = CAPTION_ERROR_BANG},
    .open = SourceOpen::RunTime,
    .close_each = true,
    .cut = SFPRO_PIECES,
    .first_header = true,
};

bool plan_mgd_to_sfpro(HWND /*dialog*/, const SelectedName& selected, OperationPlan& plan) {
    const PieceCount pieces = plan_image_sources(plan, selected, selected.letter, 'a');
    plan.outputs = {sfpro_name_normal(selected, pieces.total)};
    plan.total = static_cast<uint32_t>(pieces.total);
    plan.header_remaining = pieces.total;
    plan.headline = HEADLINE_MGD_TO_SFPRO;
    plan.mbits = static_cast<unsigned>(pieces.total / MBIT);
    return true;
}

} // namespace

void convert_mgd_to_sfpro(HWND dialog, const char* name, const std::string& target_path) {
    run_conversion_of(dialog, name, target_path, MGD_TO_SFPRO, plan_mgd_to_sfpro);
}
