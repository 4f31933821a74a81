// The normal conversion of an SFPro image (one file or pieces NAME.1, NAME.2, ...) into an MGD
// image: one file with a size-class extension, or 8 Mbit pieces NAMEA.078, NAMEB.078, ...
#include <string>

#include "engine/conversions.h"
#include "engine/image_format.h"
#include "engine/names.h"
#include "engine/operation.h"
#include "engine/target_guard.h"
#include "resources/texts.h"

namespace {

constexpr OperationRow SFPRO_TO_MGD{
    Transfer::SfproToMgd, SourceOpen::Kernel, false, true, COPIER_HEADER_SIZE,
    Routing::Straight,    MGD_PIECES,         false, 0,    true,
};

} // namespace

void convert_sfpro_to_mgd(HWND dialog, const char* name, const std::string& target_path) {
    if (!source_name_fits(dialog, name)) {
        return;
    }
    const SelectedName selected = parse_selected_name(name);
    const ImageSources image = image_sources(name, selected.digit, '1', file_length);
    const PieceCount pieces = image.pieces;
    OperationPlan plan;
    plan.sources = source_files(image.first_name, selected.digit, pieces.count);
    plan.outputs = {mgd_name_normal(selected, pieces.total, pieces.count)};
    const std::vector<std::string> outputs = output_piece_names(
        plan.outputs[0], source_data(plan.sources, COPIER_HEADER_SIZE), MGD_PIECES.limit);
    if (refuse_outputs_over_sources(dialog, target_path, outputs, plan.sources)) {
        return;
    }
    plan.total = static_cast<uint32_t>(pieces.total);
    plan.headline = HEADLINE_SFPRO_TO_MGD;
    const auto data =
        static_cast<int32_t>(plan.total - uint32_t{COPIER_HEADER_SIZE} * pieces.count);
    plan.mbits = static_cast<unsigned>(data / MBIT);
    run_operation(dialog, target_path, SFPRO_TO_MGD, plan);
}
