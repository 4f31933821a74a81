// The Protected join: the B file and the A file of a Protected pair read in 32 KiB blocks,
// turn about from the B file, and written behind a copier header into one SFPro image, cut
// into pieces NAME.1, NAME.2, ... of 12 Mbit when it is larger.
#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/conversions.h"
#include "engine/image_format.h"
#include "engine/names.h"
#include "engine/operation.h"
#include "engine/target_guard.h"
#include "resources/texts.h"

namespace {

// Both files are opened before the buffer; the header of the first output is marked Protected.
constexpr OperationRow PROTECTED_MGD_TO_SFPRO{
    Transfer::ProtectedMgdToSfpro,
    SourceOpen::Kernel,
    true,
    false,
    0,
    Routing::Joined,
    PROTECTED_SFPRO_PIECES,
    true,
    1,
    false,
};

} // namespace

void convert_protected_mgd_to_sfpro(HWND dialog, const char* name, const std::string& target_path) {
    if (!source_name_fits(dialog, name)) {
        return;
    }
    const SelectedName selected = parse_selected_name(name);
    if (selected.letter < 0) {
        const bool dotted = selected.last_dot != 0;
        MessageBox(dialog, dotted ? TEXT_NOT_A_PAIR_DOTTED : TEXT_NOT_A_PAIR_UNDOTTED,
                   CAPTION_ERROR, MB_ICONEXCLAMATION);
        return;
    }
    // Whichever of the letters 'a' to 'd' was selected, the pair is the 'a' and the 'b' file.
    OperationPlan plan;
    for (const char member : {'a', 'b'}) {
        const std::string file = first_piece_name(name, selected.letter, member);
        plan.sources.push_back({file, file_length(file.c_str())});
    }
    if (plan.sources[PAIR_A].length != plan.sources[PAIR_B].length) {
        MessageBox(dialog, TEXT_PAIR_SIZES_DIFFER, CAPTION_ERROR, MB_ICONEXCLAMATION);
        return;
    }
    plan.total = 2u * static_cast<uint32_t>(plan.sources[PAIR_A].length);
    const auto named_total = static_cast<int32_t>(std::min<uint32_t>(plan.total, INT32_MAX));
    plan.outputs = {sfpro_name_protected(selected, named_total)};
    if (refuse_outputs_over_sources(
            dialog, target_path,
            output_piece_names(plan.outputs[0], plan.total, PROTECTED_SFPRO_PIECES.limit),
            plan.sources)) {
        return;
    }
    plan.header_remaining = named_total;
    plan.headline = HEADLINE_PROTECTED_MGD_TO_SFPRO;
    plan.mbits = static_cast<unsigned>(plan.total / MBIT);
    run_operation(dialog, target_path, PROTECTED_MGD_TO_SFPRO, plan);
}
