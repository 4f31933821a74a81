// SPDX-License-Identifier: GPL-3.0-or-later
// The normal conversion of an SFPro image (one file or pieces NAME.1, NAME.2, ...) into an MGD
// image: one file with a size-class extension, or 8 Mbit pieces NAMEA.078, NAMEB.078, ...
#include <string>

#include "engine/conversions.h"
#include "engine/image_format.h"
#include "engine/operation.h"
#include "resources/texts.h"

namespace {

constexpr OperationRow SFPRO_TO_MGD{
    .buffer = {.requested = 65000,
               .small_total = SmallTotal::ReduceAllocation,
               .compact_retry = true,
               .message = TEXT_NO_MEMORY,
               .caption = CAPTION_ERROR_BANG},
    .open = SourceOpen::Kernel,
    .close_each = true,
    .skipped = COPIER_HEADER_SIZE,
    .cut = MGD_PIECES,
    .floppy_follow_up = true,
};

bool plan_sfpro_to_mgd(HWND /*dialog*/, const SelectedName& selected, OperationPlan& plan) {
    const PieceCount pieces = plan_image_sources(plan, selected, selected.digit, '1');
    plan.outputs = {mgd_name_normal(selected, pieces.total, pieces.count)};
    plan.total = static_cast<uint32_t>(pieces.total);
    plan.headline = HEADLINE_SFPRO_TO_MGD;
    const auto data =
        static_cast<int32_t>(plan.total - uint32_t{COPIER_HEADER_SIZE} * pieces.count);
    plan.mbits = static_cast<unsigned>(data / MBIT);
    return true;
}

} // namespace

void convert_sfpro_to_mgd(HWND dialog, const char* name, const std::string& target_path) {
    run_conversion_of(dialog, name, target_path, SFPRO_TO_MGD, plan_sfpro_to_mgd);
}
