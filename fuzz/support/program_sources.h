// SPDX-License-Identifier: GPL-3.0-or-later
// The source files that the whole-program targets put on the scratch drives, and the check
// that a run left them as they were: byte-identical, unless the run answered Yes to deleting
// or overwriting that very file, or cracked Gold Finger codes into an image (at the codes'
// positions in that image's pieces only).
#pragma once

#include <string>
#include <string_view>

#include "hosts/script/script_host.h"

// Every source back on the scratch drives as at the start, and nothing else.
void restore_sources();
// "" when every source is as the run may leave it, else what changed. A Gold Finger run may
// change only the pieces of the image it was opened on, and only the bytes at the positions
// that a code typed in script reaches.
std::string unexplained_source_change(const ScriptResult& run, std::string_view script);
