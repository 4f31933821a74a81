// SPDX-License-Identifier: GPL-3.0-or-later
// Keeping an operation from creating its output over the very file it is about to read.
#include "engine/target_guard.h"

#include "engine/names.h"
#include "engine/target_path.h"
#include "engine/texts.h"
#include "platform/dos.h"
#include "resources/texts.h"

bool target_is_source(const std::string& full_target, const char* source) {
    // Only a result of exactly 1 counts as the same file; with any other result the target is not
    // refused here.
    return dos::same_file(full_target.c_str(), source) == 1;
}

std::vector<std::string> output_piece_names(const OutputName& first, uint32_t data,
                                            uint32_t limit) {
    std::vector<std::string> names{first.name};
    if (first.piece_index < 0 || limit == 0) {
        return names;
    }
    // A name is added only while data remains beyond what the earlier pieces cover: with a limit
    // of 8, data of 20 gives three names and data of 16 gives two.
    for (uint32_t covered = limit; covered < data; covered += limit) {
        names.push_back(next_piece_name(names.back(), first.piece_index));
        // The next addition would pass 32 bits and wrap to a small value, restarting the count;
        // the names so far already cover any possible data.
        if (covered > UINT32_MAX - limit) {
            break;
        }
    }
    return names;
}

bool refuse_outputs_over_sources(HWND dialog, const std::string& target_path,
                                 const std::vector<std::string>& outputs,
                                 const std::vector<SourceFile>& sources) {
    for (const std::string& output : outputs) {
        // Outputs are bare names, so they need the target path before the comparison, while source
        // names are used as they stand.
        const std::string full = full_target_name(target_path, output);
        for (const SourceFile& source : sources) {
            if (target_is_source(full, source.name.c_str())) {
                show_named_message(dialog, TEXT_CANT_OPEN_TARGET, full.c_str(),
                                   CAPTION_WRITING_ERROR, MB_ICONEXCLAMATION);
                return true;
            }
        }
    }
    return false;
}
