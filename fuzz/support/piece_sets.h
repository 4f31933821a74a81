// SPDX-License-Identifier: GPL-3.0-or-later
// Directories of image pieces for the fuzz targets: split SFPro and MGD images, their case
// twins, long names that need aliases and files whose names merely look like a next piece, of
// sizes that are images, headers only, empty or neither.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Empties dir and fills it with up to 8 files, one for each input byte taken from data (which
// moves past them): the byte picks a name and a size. The host names made, in order.
std::vector<std::string> make_piece_set(const std::filesystem::path& dir, const uint8_t*& data,
                                        std::size_t& size);
// The next input byte, or 0 when there is none.
uint8_t take_byte(const uint8_t*& data, std::size_t& size);
