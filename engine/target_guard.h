// SPDX-License-Identifier: GPL-3.0-or-later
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

// Every name that an output takes for data bytes when it is cut every limit bytes: the first
// name and the next piece names after it; the name alone for an output in one file or one
// that is never cut (a limit of 0).
std::vector<std::string> output_piece_names(const OutputName& first, uint32_t data, uint32_t limit);
// A run whose output (target path + name) leads to one of its own sources (game.058 converted
// to game.058, a later piece sfgame.2 of an MGD image sfgame.2) is refused with "Can't open
// target file: %s." before anything is opened for writing: every output is compared with every
// source, and the message names the first output that leads to a source. True when refused.
bool refuse_outputs_over_sources(HWND dialog, const std::string& target_path,
                                 const std::vector<std::string>& outputs,
                                 const std::vector<SourceFile>& sources);
