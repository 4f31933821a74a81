// SPDX-License-Identifier: GPL-3.0-or-later
// The driver's frame: the outputs created, the first header, the frame start, the sources that
// are opened first, the transfer buffer and the headline, the block loop, the floppy follow-up
// and the one clean-up sequence.
#include "engine/operation.h"

#include <iterator>

#include "engine/block_routes.h"
#include "engine/frame.h"
#include "engine/target_files.h"
#include "engine/target_guard.h"
#include "engine/texts.h"
#include "resources/texts.h"

namespace {

// Creates every output of the plan in order; false when one could not be, the ones before it
// closed again (they stay on disk, empty).
bool create_outputs(Frame& frame, const OperationPlan& plan) {
    if (plan.outputs.empty() || plan.outputs.size() > std::size(frame.targets)) {
        return false;
    }
    for (std::size_t i = 0; i < plan.outputs.size(); ++i) {
        frame.targets[i] =
            create_target(frame.dialog, frame.target_path, plan.outputs[i].name.c_str());
        if (frame.targets[i].handle == HFILE_ERROR) {
            for (std::size_t before = 0; before < i; ++before) {
                close_file(frame.targets[before].handle);
            }
            return false;
        }
    }
    return true;
}

// Opens every source of the plan before the buffer; false after the first that fails.
bool open_sources_first(Frame& frame, const OperationRow& row, const OperationPlan& plan) {
    if (plan.sources.size() > std::size(frame.sources)) {
        return false;
    }
    for (std::size_t i = 0; i < plan.sources.size(); ++i) {
        frame.sources[i] = open_source(frame.dialog, plan.sources[i].name.c_str(), row.open);
        if (frame.sources[i] == HFILE_ERROR) {
            return false;
        }
    }
    return true;
}

// Every name the outputs take for the data of the sources: a split output's later pieces too.
std::vector<std::string> output_names(const OperationRow& row, const OperationPlan& plan) {
    const uint32_t data = source_data(plan.sources, row.skipped);
    std::vector<std::string> names;
    for (const OutputName& output : plan.outputs) {
        for (std::string& name : output_piece_names(output, data, row.cut.limit)) {
            names.push_back(std::move(name));
        }
    }
    return names;
}

std::string headline_text(const Frame& frame, const OperationPlan& plan) {
    if (plan.headline_names) {
        return format_text(plan.headline, plan.sources[0].name.c_str(),
                           frame.targets[0].full.c_str());
    }
    return format_text(plan.headline, plan.mbits);
}

} // namespace

void run_operation(HWND dialog, const std::string& target_path, const OperationRow& row,
                   const OperationPlan& plan) {
    if (refuse_unreadable_source(dialog, plan)) {
        return;
    }
    Frame frame = frame_for(dialog, target_path);
    if (!create_outputs(frame, plan)) {
        return;
    }
    if (row.first_header &&
        write_copier_header(plan.header_remaining, dialog, frame.targets[0].handle,
                            frame.targets[0].full.c_str(), plan.continuation,
                            row.protected_marker) == -1) {
        close_file(frame.targets[0].handle);
        return;
    }
    frame_start(frame);
    if ((!row.open_first || open_sources_first(frame, row, plan)) &&
        obtain_transfer_buffer(frame, row.buffer, plan.total)) {
        show_headline(frame, headline_text(frame, plan));
        PieceOutput output{plan.outputs[0], 0};
        // The outputs are closed before the run counts as done: a close may be the moment
        // a medium reports that the data was not stored.
        if (transfer_blocks(frame, row, plan, output) && close_outputs(frame) &&
            row.floppy_follow_up) {
            floppy_follow_up(frame);
        }
    }
    frame_clean_up(frame);
}

void run_conversion_of(HWND dialog, const char* name, const std::string& target_path,
                       const OperationRow& row, PlanConversion plan_conversion) {
    if (!source_name_fits(dialog, name)) {
        return;
    }
    OperationPlan plan;
    if (!plan_conversion(dialog, parse_selected_name(name), plan) ||
        refuse_unreadable_source(dialog, plan)) {
        return;
    }
    if (refuse_outputs_over_sources(dialog, target_path, output_names(row, plan), plan.sources)) {
        return;
    }
    run_operation(dialog, target_path, row, plan);
}

PieceCount plan_image_sources(OperationPlan& plan, const SelectedName& selected, int piece_index,
                              char first) {
    const ImageSources image = image_sources(selected.text, piece_index, first, file_length);
    plan.sources = source_files(image.first_name, piece_index, image.pieces.count);
    plan.unreadable = image.pieces.unreadable;
    return image.pieces;
}

bool refuse_unreadable_source(HWND dialog, const OperationPlan& plan) {
    std::string name = plan.unreadable;
    for (const SourceFile& source : plan.sources) {
        if (name.empty() && source.length < 0) {
            name = source.name;
        }
    }
    if (name.empty()) {
        return false;
    }
    show_named_message(dialog, TEXT_CANT_OPEN_SOURCE, name.c_str(), CAPTION_READING_ERROR,
                       MB_ICONEXCLAMATION);
    return true;
}
