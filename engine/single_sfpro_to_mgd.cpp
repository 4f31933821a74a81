// The Single conversion of one SFPro file into one MGD file: everything after its copier
// header, never cut and never joined with other pieces. A piece NAME.n becomes the MGD piece
// with the matching letter.
#include <string>

#include "engine/conversions.h"
#include "engine/image_format.h"
#include "engine/operation.h"
#include "engine/target_guard.h"
#include "resources/texts.h"

namespace {

// The source stays open to the clean-up, through the floppy follow-up.
constexpr OperationRow SINGLE_SFPRO_TO_MGD{
    Transfer::SingleSfproToMgd, SourceOpen::Kernel,    false, false, COPIER_HEADER_SIZE,
    Routing::Straight,          PieceCut{0, false, 0}, false, 0,     true,
};

} // namespace

void convert_single_sfpro_to_mgd(HWND dialog, const char* name, const std::string& target_path) {
    if (!source_name_fits(dialog, name)) {
        return;
    }
    OperationPlan plan;
    plan.sources = {{name, file_length(name)}};
    const int32_t size = plan.sources[0].length;
    plan.outputs = {{mgd_name_single(parse_selected_name(name), size), -1}};
    // A source already named with its size-class extension (game.058) would be emptied by
    // its own output before it is read.
    if (refuse_outputs_over_sources(dialog, target_path, {plan.outputs[0].name}, plan.sources)) {
        return;
    }
    plan.total = static_cast<uint32_t>(size);
    plan.headline = HEADLINE_SINGLE_SFPRO_TO_MGD;
    // Signed and truncated toward zero, so that a file shorter than its header shows 0.
    plan.mbits = static_cast<unsigned>((size - COPIER_HEADER_SIZE) / MBIT);
    run_operation(dialog, target_path, SINGLE_SFPRO_TO_MGD, plan);
}
