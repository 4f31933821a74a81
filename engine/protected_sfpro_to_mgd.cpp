// The Protected conversion of an SFPro image (one file or pieces NAME.1, NAME.2, ...) into a
// Protected pair: its ROM data dealt in 32 KiB blocks, turn about, into NAMEB.078 and
// NAMEA.078, the first block after every piece's copier header to the B file.
#include <string>

#include "engine/conversions.h"
#include "engine/image_format.h"
#include "engine/names.h"
#include "engine/operation.h"
#include "engine/target_guard.h"
#include "resources/texts.h"

namespace {

// The first piece is opened even when none was counted, so that a missing first piece is
// reported rather than leaving two empty files behind.
constexpr OperationRow PROTECTED_SFPRO_TO_MGD{
    Transfer::ProtectedSfproToMgd,
    SourceOpen::RunTime,
    false,
    true,
    COPIER_HEADER_SIZE,
    Routing::Dealt,
    PieceCut{0, false, 0},
    false,
    0,
    true,
};

} // namespace

void convert_protected_sfpro_to_mgd(HWND dialog, const char* name, const std::string& target_path) {
    if (!source_name_fits(dialog, name)) {
        return;
    }
    const SelectedName selected = parse_selected_name(name);
    const ImageSources image = image_sources(name, selected.digit, '1', file_length);
    const PieceCount pieces = image.pieces;
    OperationPlan plan;
    plan.sources = source_files(image.first_name, selected.digit, pieces.count);
    // The A file is created first; when the B file cannot be, it stays on disk, empty.
    plan.outputs = {{mgd_name_protected(selected, 'A'), -1},
                    {mgd_name_protected(selected, 'B'), -1}};
    if (refuse_outputs_over_sources(dialog, target_path,
                                    {plan.outputs[PAIR_A].name, plan.outputs[PAIR_B].name},
                                    plan.sources)) {
        return;
    }
    plan.total = static_cast<uint32_t>(pieces.total);
    plan.headline = HEADLINE_PROTECTED_SFPRO_TO_MGD;
    // The ROM data without the headers, in Mbit; signed, so that a file shorter than its
    // header shows 0.
    const auto data =
        static_cast<int32_t>(plan.total - uint32_t{COPIER_HEADER_SIZE} * pieces.count);
    plan.mbits = static_cast<unsigned>(data / MBIT);
    run_operation(dialog, target_path, PROTECTED_SFPRO_TO_MGD, plan);
}
