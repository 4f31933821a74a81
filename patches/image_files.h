// SPDX-License-Identifier: GPL-3.0-or-later
// An image on the host as the patch commands see it: its ROM data, and the files it came from
// (each with its copier header, when it has one), so a changed ROM goes back in the same layout.
#pragma once

#include <filesystem>
#include <vector>

#include "patches/bytes.h"
#include "romid/pieces.h"
#include "romid/rom_data.h"

namespace patches {

struct ImageFile {
    std::filesystem::path path;
    Bytes header;          // the 512-byte copier header, empty when the file has none
    std::size_t rom_bytes; // ROM data in this file
};

struct Image {
    std::vector<ImageFile> files; // in piece order
    romid::Assembly assembly;
    Bytes rom;
};

// The image that file belongs to: the file alone or its split image's pieces, the pieces put
// together as identification puts them.
Outcome<Image> read_image(const std::filesystem::path& file);

struct OutputFile {
    std::filesystem::path path;
    Bytes bytes;
};

struct Layout {
    std::vector<OutputFile> files;
    std::vector<std::filesystem::path> gone; // pieces of the image in dir that no longer belong
};

// rom laid out as image is, into dir under the image's own names. When the size is unchanged
// every file keeps its size and header. Otherwise one file keeps its copier header, with the
// header's size in 8 KiB blocks updated; a split image is cut again as the conversions cut
// it (SFPro pieces of 12 Mbit, each behind the header the conversions write; MGD pieces of
// 8 Mbit), new pieces named by raising the piece character; a Protected pair is dealt again
// into an A file and a B file, refused when the size does not split into two equal halves of
// whole 32 KiB blocks.
Outcome<Layout> lay_out(const Image& image, ByteView rom, const std::filesystem::path& dir);

// The files of layout whose bytes differ from what is there now.
std::vector<OutputFile> changed_files(const Layout& layout);

} // namespace patches
