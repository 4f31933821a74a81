// SPDX-License-Identifier: GPL-3.0-or-later
// The files a conversion will create, named by the program's own rules before it runs, so a
// run can refuse a job whose output would land on something the run still needs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/cli/cli_options.h"

enum class SourceLayout { SfPro, Mgd, Neither };

// The layout the Convert dialog sees in a file of this size.
SourceLayout source_layout(int64_t size);

// The lower-case 8.3 names of the outputs that converting the image makes: selected is the
// entry the program is given, first the image's first piece, sizes those of its pieces, and
// layout the source's layout (for a file of neither layout, the one the format answer gives
// it). Empty when the program will not convert it.
std::vector<std::string> conversion_outputs(ConvertMode mode, SourceLayout layout,
                                            const std::string& selected, const std::string& first,
                                            const std::vector<int64_t>& sizes);
