// SPDX-License-Identifier: GPL-3.0-or-later
// What an image really is: the entry point of ROM identification.
//
// A command that shows it does, per file:
//   const romid::Outcome<romid::Dat> dat = romid::load_dat(dat_file); // !dat: dat.error
//   const auto id = romid::identify(file, {romid::PieceOrder::automatic, &*dat.value});
//   if (!id) { report(id.error); }
//   text:  get_info_text, then romid::to_text(*id.value)
//   JSON:  romid::to_json(*id.value, get_info_text)
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "romid/dat.h"
#include "romid/hashes.h"
#include "romid/header_fields.h"
#include "romid/header_location.h"
#include "romid/layout.h"
#include "romid/outcome.h"
#include "romid/rom_data.h"

namespace romid {

struct Identification {
    std::string path;                // the file asked about, as given
    std::vector<std::string> pieces; // every file read, in order
    Assembly assembly;
    Layout layout;      // of the file asked about, by the program's length rule
    bool copier_header; // some file read carried one
    std::uint64_t rom_bytes;
    HeaderLocation location;
    std::optional<HeaderFields> header; // absent when the mapping is unknown
    std::uint16_t computed_checksum;
    bool checksum_ok; // computed equals stored, and stored plus complement is 0xFFFF
    Hashes hashes;
    bool dat_checked;                  // a DAT was given
    std::optional<DatMatch> dat_match; // the matching entry, when one matched
    // What the header says that the data contradicts (a ROM size byte declaring another size),
    // one sentence each.
    std::vector<std::string> warnings;
};

struct IdentifyOptions {
    PieceOrder order = PieceOrder::automatic;
    const Dat* dat = nullptr; // no DAT lookup when null
};

// Identifies the ROM data of rom: pure, over bytes. path and layout describe the file asked
// about.
Identification identify_rom(const RomData& rom, std::string path, Layout layout, const Dat* dat);

// Identifies the image that file belongs to: the file alone, or the pieces of its split image
// (see find_pieces). An error says which file could not be read.
Outcome<Identification> identify(const std::filesystem::path& file,
                                 const IdentifyOptions& options = {});
// Identifies the given files, in this order, as the pieces of one image.
Outcome<Identification> identify_pieces(const std::vector<std::filesystem::path>& files,
                                        const IdentifyOptions& options = {});

} // namespace romid
