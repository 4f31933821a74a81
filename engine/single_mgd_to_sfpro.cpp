// The Single conversion of one MGD file into one SFPro file: a copier header, then the whole
// file, never cut. A piece NAMEa becomes the SFPro piece NAME.1, and the header records
// whether the user says more pieces follow.
#include <string>

#include "engine/conversions.h"
#include "engine/image_format.h"
#include "engine/names.h"
#include "engine/operation.h"
#include "engine/target_guard.h"
#include "resources/texts.h"

namespace {

constexpr OperationRow SINGLE_MGD_TO_SFPRO{
    Transfer::SingleMgdToSfpro, SourceOpen::RunTime,   false, false, 0,
    Routing::Straight,          PieceCut{0, false, 0}, true,  0,     false,
};

} // namespace

void convert_single_mgd_to_sfpro(HWND dialog, const char* name, const std::string& target_path) {
    if (!source_name_fits(dialog, name)) {
        return;
    }
    const SelectedName selected = parse_selected_name(name);
    OperationPlan plan;
    // A piece of a split image: the header tells the copier whether another piece follows.
    if (selected.letter >= 0 &&
        MessageBox(dialog, TEXT_MORE_PIECES, CAPTION_USER_INPUT, MB_YESNO) == IDYES) {
        plan.continuation = 1;
    }
    plan.outputs = {{sfpro_name_single(selected), -1}};
    plan.sources = {{name, file_length(name)}};
    if (refuse_outputs_over_sources(dialog, target_path, {plan.outputs[0].name}, plan.sources)) {
        return;
    }
    const int32_t size = plan.sources[0].length;
    plan.total = static_cast<uint32_t>(size);
    plan.header_remaining = size;
    plan.headline = HEADLINE_SINGLE_MGD_TO_SFPRO;
    plan.mbits = static_cast<unsigned>(size / MBIT);
    run_operation(dialog, target_path, SINGLE_MGD_TO_SFPRO, plan);
}
