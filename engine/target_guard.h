// Keeping an operation from creating its output over the very file it is about to read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/output_names.h"
#include "engine/source_file.h"
#include "platform/win16.h"

// True when the full target name leads to the existing source file itself, however either is
// written (case, "..", aliases, links). Creating that target would empty the source first.
bool target_is_source(const std::string& full_target, const char* source);

// A conversion whose output name leads to its own source (game.058 converted to game.058, an
// MGD image game.1 to the SFPro piece game.1) is refused with "Can't open target file: %s."
// before anything is opened for writing; true when it was refused.
bool refuse_output_over_source(HWND dialog, const std::string& output, const char* source);

// Every name that an output takes for data bytes when it is cut every limit bytes: the first
// name and the next piece names after it; the name alone for an output in one file.
std::vector<std::string> output_piece_names(const OutputName& first, uint32_t data, uint32_t limit);
// The same refusal for a run that creates several outputs and reads several sources: every
// output is compared with every source before anything is created, and the message names the
// first output that leads to a source. True when it was refused.
bool refuse_outputs_over_sources(HWND dialog, const std::vector<std::string>& outputs,
                                 const std::vector<SourceFile>& sources);
