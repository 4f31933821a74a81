// Keeping an operation from creating its output over the very file it is about to read.
#pragma once

#include <string>

#include "platform/win16.h"

// True when the full target name leads to the existing source file itself, however either is
// written (case, "..", aliases, links). Creating that target would empty the source first.
bool target_is_source(const std::string& full_target, const char* source);

// A conversion whose output name leads to its own source (game.058 converted to game.058, an
// MGD image game.1 to the SFPro piece game.1) is refused with "Can't open target file: %s."
// before anything is opened for writing; true when it was refused.
bool refuse_output_over_source(HWND dialog, const std::string& output, const char* source);
