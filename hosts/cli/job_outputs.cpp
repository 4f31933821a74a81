// SPDX-License-Identifier: GPL-3.0-or-later
// The outputs of a conversion named in advance by the engine's naming rules.
#include "hosts/cli/job_outputs.h"

#include "engine/image_format.h"
#include "engine/image_layout.h"
#include "engine/output_names.h"
#include "platform/ascii_case.h"

namespace {

// A split output: its first name and the names after it, count in all.
std::vector<std::string> pieces_of(const OutputName& first, int64_t count) {
    std::vector<std::string> names;
    if (first.name.empty()) {
        return names;
    }
    std::string name = first.name;
    names.push_back(ascii_lowered(name));
    // count includes the first name, so the loop starts at 1. A negative piece_index means the
    // name has no place to step, and the list then stays at one name whatever count says.
    for (int64_t i = 1; first.piece_index >= 0 && i < count; ++i) {
        name = next_piece_name(name, first.piece_index);
        names.push_back(ascii_lowered(name));
    }
    return names;
}

// Rounds up, so a part-filled last piece still counts: 2500 bytes in pieces of 1000 give (2500 +
// 999) / 1000 = 3. Zero or less gives 1, since an output has at least one file.
int64_t pieces_for(int64_t data, int64_t piece) {
    return data <= 0 ? 1 : (data + piece - 1) / piece;
}

} // namespace

SourceLayout source_layout(int64_t size) {
    // The narrowing cast below keeps its value only because larger sizes are turned away here.
    if (size <= 0 || size > INT32_MAX) {
        return SourceLayout::Neither;
    }
    switch (conversion_layout(static_cast<int32_t>(size))) {
    case ImageLayout::SFPro:
        return SourceLayout::SfPro;
    case ImageLayout::MGD:
        return SourceLayout::Mgd;
    case ImageLayout::Neither:
        break;
    }
    return SourceLayout::Neither;
}

std::vector<std::string> conversion_outputs(ConvertMode mode, SourceLayout layout,
                                            const std::string& selected, const std::string& first,
                                            const std::vector<int64_t>& sizes) {
    // Summed in 64 bits so that the comparison with INT32_MAX sees the true total before it is
    // narrowed.
    int64_t total = 0;
    for (const int64_t size : sizes) {
        total += size;
    }
    if (sizes.empty() || total > INT32_MAX || layout == SourceLayout::Neither) {
        return {};
    }
    const auto total32 = static_cast<int32_t>(total);
    // Single names its output after the selected entry; the other modes work from the image's
    // first piece.
    const SelectedName chosen = parse_selected_name(selected);
    const SelectedName whole = parse_selected_name(first);
    const auto k = static_cast<uint16_t>(sizes.size());
    if (layout == SourceLayout::SfPro) {
        switch (mode) {
        case ConvertMode::Normal:
            // The naming rule gets the full total, but the piece count leaves out 512 bytes for
            // each source piece: three pieces take off 1536.
            return pieces_of(mgd_name_normal(whole, total32, k),
                             pieces_for(total - 512 * int64_t{k}, MGD_PIECE_SIZE));
        case ConvertMode::Single:
            return {ascii_lowered(mgd_name_single(chosen, static_cast<int32_t>(sizes.front())))};
        case ConvertMode::Protected:
            return {ascii_lowered(mgd_name_protected(whole, 'A')),
                    ascii_lowered(mgd_name_protected(whole, 'B'))};
        }
        return {};
    }
    switch (mode) {
    case ConvertMode::Normal:
        // Nothing is taken off the total in this direction.
        return pieces_of(sfpro_name_normal(whole, total32), pieces_for(total, SFPRO_PIECE_SIZE));
    case ConvertMode::Single:
        return {ascii_lowered(sfpro_name_single(chosen))};
    case ConvertMode::Protected:
        return pieces_of(sfpro_name_protected(whole, total32), pieces_for(total, SFPRO_PIECE_SIZE));
    }
    return {};
}
