// The source files that the whole-program targets put on the scratch drives, and the check
// that a run left them as they were: byte-identical, unless the run answered Yes to deleting
// or overwriting that very file, or cracked Gold Finger codes into an image (same size).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/script/script_host.h"

// Every source back on the scratch drives as at the start, and nothing else.
void restore_sources();
// "" when every source is as the run may leave it, else what changed.
std::string unexplained_source_change(const ScriptResult& run);
// Data that repeats within no size used here, different for each seed.
std::vector<uint8_t> patterned_bytes(std::size_t size, uint32_t seed);
