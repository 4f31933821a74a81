// SPDX-License-Identifier: GPL-3.0-or-later
// The file copy: the selected file, byte for byte and under the same bare name, into the
// directory of the target path.
#include <string>

#include "engine/conversions.h"
#include "engine/operation.h"
#include "engine/target_files.h"
#include "engine/target_guard.h"
#include "engine/target_path.h"
#include "resources/texts.h"

namespace {

// The source is opened before the buffer, whose read size is reduced to its length.
constexpr OperationRow COPY{
    .buffer = {.requested = 65280,
               .small_total = SmallTotal::ReduceReadSize,
               .compact_retry = true,
               .message = TEXT_NO_MEMORY,
               .caption = CAPTION_ERROR},
    .open = SourceOpen::RunTime,
    .open_first = true,
};

} // namespace

void copy_file(HWND dialog, const char* name, const std::string& target_path) {
    if (!source_name_fits(dialog, name)) {
        return;
    }
    // A target path that names the source's own directory would have the target creation
    // empty the source before a byte of it is read.
    if (target_is_source(full_target_name(target_path, name), name)) {
        MessageBox(dialog, TEXT_COPY_TO_ITSELF, CAPTION_ERROR_BANG, MB_ICONEXCLAMATION);
        return;
    }
    OperationPlan plan;
    plan.sources = {{name, file_length(name)}};
    plan.outputs = {{name, -1}};
    plan.total = static_cast<uint32_t>(plan.sources[0].length);
    plan.headline = HEADLINE_COPY;
    plan.headline_names = true;
    run_operation(dialog, target_path, COPY, plan);
}
