// SPDX-License-Identifier: GPL-3.0-or-later
// The ROM data of an image: its files read, copier headers removed, pieces put in order.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "romid/outcome.h"

namespace romid {

enum class Assembly {
    single,         // one file
    split,          // pieces joined end to end
    protected_pair, // an A file and a B file dealt back into order
};

// How to put two or more pieces together.
enum class PieceOrder {
    automatic, // a Protected pair when two equal MGD pieces read dealt back show the better header
    split,
    protected_pair,
};

struct RomData {
    std::vector<std::uint8_t> bytes;
    std::vector<std::filesystem::path> files;
    Assembly assembly;
    bool copier_header; // some file carried one, which is not in bytes
};

// Reads files (one file, or the pieces of one image in piece order) as one ROM. Each file loses
// its copier header where its size says it has one. A Protected pair must be two files of
// equal size, the A file first. An error names a file that cannot be read.
Outcome<RomData> read_rom(const std::vector<std::filesystem::path>& files, PieceOrder order);

// Deals a Protected pair back into order: 32 KiB blocks taken in turn from the B file and the A
// file, starting with the B file, until both are used up.
std::vector<std::uint8_t> deal_back(std::span<const std::uint8_t> a,
                                    std::span<const std::uint8_t> b);

// The largest file read: the program opens no file of 2 GiB or more either.
inline constexpr std::uintmax_t MAX_FILE_BYTES = 0x7FFFFFFF;

} // namespace romid
