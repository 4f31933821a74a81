// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the files of an image into one block of ROM data.
#include "romid/rom_data.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "romid/copier_header.h"
#include "romid/header_location.h"

namespace romid {

namespace fs = std::filesystem;

namespace {

// DEALT_BLOCK in rom_stream.h holds the same size for streamed reading; changing only one would
// make deal_back and dealt_runs order a pair differently.
constexpr std::size_t PROTECTED_BLOCK = 0x8000;

struct FileData {
    std::vector<std::uint8_t> bytes; // without the copier header
    bool copier_header;
};

Outcome<FileData> read_file(const fs::path& path) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) {
        return Outcome<FileData>::fail(path.string() + ": " + ec.message());
    }
    // Checked before the buffer is sized, so an oversized file never causes a huge allocation.
    if (size > MAX_FILE_BYTES) {
        return Outcome<FileData>::fail(path.string() + ": too large for a ROM image (" +
                                       std::to_string(size) + " bytes)");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Outcome<FileData>::fail(path.string() +
                                       ": cannot be opened: " + std::strerror(errno));
    }
    // The header is judged from the file size alone, so the number of bytes to skip is known
    // before anything is read.
    FileData file{{}, has_copier_header(size)};
    const std::uintmax_t skip = file.copier_header ? COPIER_HEADER_BYTES : 0;
    in.seekg(static_cast<std::streamoff>(skip));
    file.bytes.resize(static_cast<std::size_t>(size - skip));
    in.read(reinterpret_cast<char*>(file.bytes.data()),
            static_cast<std::streamsize>(file.bytes.size()));
    // Catches a file that became shorter after it was measured, and a failed seek or read. An
    // empty file passes, since 0 bytes were wanted and 0 read.
    if (static_cast<std::uintmax_t>(in.gcount()) != file.bytes.size()) {
        return Outcome<FileData>::fail(path.string() + ": could not be read whole");
    }
    return Outcome<FileData>::ok(std::move(file));
}

std::vector<std::uint8_t> joined(const std::vector<FileData>& files) {
    std::vector<std::uint8_t> bytes;
    for (const FileData& f : files) {
        bytes.insert(bytes.end(), f.bytes.begin(), f.bytes.end());
    }
    return bytes;
}

// Two MGD files of equal size could be a Protected pair as much as two pieces of a split image.
bool could_be_pair(const std::vector<FileData>& files) {
    // A copier header on either file rules a pair out here, and two empty files give no header to
    // compare.
    return files.size() == 2 && !files[0].copier_header && !files[1].copier_header &&
           files[0].bytes.size() == files[1].bytes.size() && !files[0].bytes.empty();
}

} // namespace

std::vector<std::uint8_t> deal_back(std::span<const std::uint8_t> a,
                                    std::span<const std::uint8_t> b) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(a.size() + b.size());
    // With 0x10000 bytes in each file, at takes 0 and 0x8000, giving B's first block, A's first,
    // B's second, A's second. The loop goes on while either file has data, so the longer of two
    // unequal files finishes alone.
    for (std::size_t at = 0; at < a.size() || at < b.size(); at += PROTECTED_BLOCK) {
        for (const std::span<const std::uint8_t> from : {b, a}) {
            if (at < from.size()) {
                // A last block shorter than 32 KiB is taken at its real length, with no padding.
                const std::size_t n = std::min(PROTECTED_BLOCK, from.size() - at);
                bytes.insert(bytes.end(), from.begin() + static_cast<std::ptrdiff_t>(at),
                             from.begin() + static_cast<std::ptrdiff_t>(at + n));
            }
        }
    }
    return bytes;
}

Outcome<RomData> read_rom(const std::vector<fs::path>& paths, PieceOrder order) {
    // Without this test an empty list would come back as a successful, empty ROM marked split.
    if (paths.empty()) {
        return Outcome<RomData>::fail("no file to read");
    }
    std::vector<FileData> files;
    for (const fs::path& path : paths) {
        Outcome<FileData> file = read_file(path);
        if (!file) {
            // The first unreadable file ends the whole read, so a ROM with a piece left out is
            // never returned.
            return Outcome<RomData>::fail(file.error);
        }
        files.push_back(std::move(*file.value));
    }
    RomData rom{{}, paths, paths.size() == 1 ? Assembly::single : Assembly::split, false};
    rom.copier_header =
        std::any_of(files.begin(), files.end(), [](const FileData& f) { return f.copier_header; });
    if (order == PieceOrder::protected_pair) {
        // Sizes are compared after the copier headers are removed. Unlike could_be_pair, an
        // explicit request accepts files that had headers, and it skips the scoring.
        if (files.size() != 2 || files[0].bytes.size() != files[1].bytes.size()) {
            return Outcome<RomData>::fail(
                paths[0].string() + ": a Protected pair is an A file and a B file of equal size");
        }
        rom.bytes = deal_back(files[0].bytes, files[1].bytes);
        rom.assembly = Assembly::protected_pair;
        return Outcome<RomData>::ok(std::move(rom));
    }
    rom.bytes = joined(files);
    // Only automatic order tries the pair; PieceOrder::split keeps the joined bytes even for two
    // equal files.
    if (order == PieceOrder::automatic && could_be_pair(files)) {
        std::vector<std::uint8_t> dealt = deal_back(files[0].bytes, files[1].bytes);
        // The comparison is strict, so on equal scores the files stay joined end to end.
        if (locate_header(dealt).score > locate_header(rom.bytes).score) {
            rom.bytes = std::move(dealt);
            rom.assembly = Assembly::protected_pair;
        }
    }
    return Outcome<RomData>::ok(std::move(rom));
}

} // namespace romid
