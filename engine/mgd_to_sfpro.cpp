// The normal conversion of an MGD image (one file or pieces NAMEA, NAMEB, ...) into an SFPro
// image: one file, or pieces NAME.1, NAME.2, ... of at most 12 Mbit, each behind its own
// copier header.
#include <string>

#include "engine/conversions.h"
#include "engine/image_format.h"
#include "engine/names.h"
#include "engine/operation.h"
#include "engine/target_guard.h"
#include "resources/texts.h"

namespace {

// An MGD piece is all ROM data; the first output begins with a header for all of it.
constexpr OperationRow MGD_TO_SFPRO{
    Transfer::MgdToSfpro, SourceOpen::RunTime, false, true, 0,
    Routing::Straight,    SFPRO_PIECES,        true,  0,    false,
};

} // namespace

void convert_mgd_to_sfpro(HWND dialog, const char* name, const std::string& target_path) {
    if (!source_name_fits(dialog, name)) {
        return;
    }
    const SelectedName selected = parse_selected_name(name);
    const ImageSources image = image_sources(name, selected.letter, 'a', file_length);
    const PieceCount pieces = image.pieces;
    OperationPlan plan;
    plan.sources = source_files(image.first_name, selected.letter, pieces.count);
    plan.outputs = {sfpro_name_normal(selected, pieces.total)};
    plan.total = static_cast<uint32_t>(pieces.total);
    if (refuse_outputs_over_sources(
            dialog, target_path,
            output_piece_names(plan.outputs[0], plan.total, SFPRO_PIECES.limit), plan.sources)) {
        return;
    }
    plan.header_remaining = pieces.total;
    plan.headline = HEADLINE_MGD_TO_SFPRO;
    plan.mbits = static_cast<unsigned>(pieces.total / MBIT);
    run_operation(dialog, target_path, MGD_TO_SFPRO, plan);
}
