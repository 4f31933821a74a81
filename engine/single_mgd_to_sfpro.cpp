// SPDX-License-Identifier: GPL-3.0-or-later
// The Single conversion of one MGD file into one SFPro file: a copier header, then the whole
// file, never cut. A piece NAMEa becomes the SFPro piece NAME.1, and the header records
// whether the user says more pieces follow.
#include <string>

#include "engine/conversions.h"
#include "engine/image_format.h"
#include "engine/operation.h"
#include "engine/target_files.h"
#include "resources/texts.h"

namespace {

constexpr OperationRow SINGLE_MGD_TO_SFPRO{
    .buffer = {.requested = 65280,
               .small_total = SmallTotal::ReduceAllocation,
               .compact_retry = true,
               .message = TEXT_NO_MEMORY,
               .caption = CAPTION_ERRO},
    .open = SourceOpen::RunTime,
    .first_header = true,
};

bool plan_single_mgd_to_sfpro(HWND dialog, const SelectedName& selected, OperationPlan& plan) {
    // A piece of a split image: the header tells the copier whether another piece follows.
    if (selected.letter >= 0 &&
        MessageBox(dialog, TEXT_MORE_PIECES, CAPTION_USER_INPUT, MB_YESNO) == IDYES) {
        plan.continuation = 1;
    }
    plan.outputs = {{sfpro_name_single(selected), -1}};
    plan.sources = {{selected.text, file_length(selected.text.c_str())}};
    const int32_t size = plan.sources[0].length;
    plan.total = static_cast<uint32_t>(size);
    plan.header_remaining = size;
    plan.headline = HEADLINE_SINGLE_MGD_TO_SFPRO;
    plan.mbits = static_cast<unsigned>(size / MBIT);
    return true;
}

} // namespace

void convert_single_mgd_to_sfpro(HWND dialog, const char* name, const std::string& target_path) {
    run_conversion_of(dialog, name, target_path, SINGLE_MGD_TO_SFPRO, plan_single_mgd_to_sfpro);
}
