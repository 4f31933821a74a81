// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the files of an image as ROM data in fixed blocks through one buffer, so that memory
// stays the same whatever the size of the image.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "romid/outcome.h"

namespace romid {

struct RomFile {
    std::filesystem::path path;
    std::uint64_t skip;  // the copier header's bytes, not ROM data
    std::uint64_t bytes; // of ROM data
    bool copier_header;
};

// Each file's size and copier header, in order. An error names a file whose size cannot be
// read or that is too large to be a ROM image (see MAX_FILE_BYTES).
Outcome<std::vector<RomFile>> measure_files(const std::vector<std::filesystem::path>& paths);

// A run of one file's ROM data: bytes from the data offset from of file number file.
struct RomRun {
    std::size_t file;
    std::uint64_t from;
    std::uint64_t bytes;
};

// The files' ROM data end to end.
std::vector<RomRun> joined_runs(const std::vector<RomFile>& files);
// A Protected pair of equal files (A first) dealt back into order: 32 KiB blocks taken in turn
// from the B file and the A file, starting with the B file.
std::vector<RomRun> dealt_runs(const std::vector<RomFile>& files);
// Where the byte at data offset of file (0 the A file, 1 the B file) of a pair of files of
// file_bytes each lands once dealt back.
std::uint64_t dealt_position(std::size_t file, std::uint64_t offset, std::uint64_t file_bytes);
// The size of the blocks a Protected pair is dealt in.
inline constexpr std::uint64_t DEALT_BLOCK = 0x8000;

// What each block read is handed to: the run it belongs to, its data offset in the run's file,
// its position in the ROM data and its bytes.
using BlockSink = std::function<void(const RomRun& run, std::uint64_t offset,
                                     std::uint64_t position, std::span<const std::uint8_t>)>;

// Reads the runs in order, in blocks of at most READ_BLOCK bytes, handing each to sink. An
// error (empty when all was read) names a file that cannot be opened or read whole.
std::string stream_runs(const std::vector<RomFile>& files, const std::vector<RomRun>& runs,
                        const BlockSink& sink);
inline constexpr std::size_t READ_BLOCK = std::size_t{1} << 20;

} // namespace romid
