// SPDX-License-Identifier: GPL-3.0-or-later
// Logiqx XML DATs: the lists of known dumps that ROM preservation sets are published in.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "romid/outcome.h"

namespace romid {

struct DatEntry {
    std::string game;     // the <game> (or <machine>) element's name
    std::string rom_name; // the <rom> element's name
    std::uint64_t size;
    std::optional<std::uint32_t> crc32;
    std::string sha1; // lower-case hex, empty when the DAT gives none
};

struct Dat {
    std::string name; // the header's <name>, when there is one
    std::vector<DatEntry> entries;
    // Indices into entries; the first entry wins where several share a key.
    std::unordered_map<std::string, std::size_t> by_sha1;
    std::unordered_map<std::uint32_t, std::vector<std::size_t>> by_crc32;
};

// Reads a DAT from its text. A file that is not well-formed XML, has no <datafile> root, or
// holds a <rom> whose size, crc or sha1 is not a number of the right form, gives an error that
// says where. A <rom> with neither crc nor sha1 (a missing dump) is left out.
Outcome<Dat> parse_dat(std::string_view xml);
// The same, from a file; a file that cannot be read is an error naming it.
Outcome<Dat> load_dat(const std::filesystem::path& path);

// How a dump was found in a DAT.
enum class MatchedBy { sha1, crc32_and_size };

// The entry a dump was found as: its game, its <rom> element's name, and how.
struct DatMatch {
    std::string game;
    std::string rom;
    MatchedBy by;
};

// The entry of the same dump: the same SHA-1, else the same CRC32 and size among entries that
// give no SHA-1 (one that gives another SHA-1 is another dump). None when there is none.
std::optional<DatMatch> match_dat(const Dat& dat, std::string_view sha1, std::uint32_t crc32,
                                  std::uint64_t size);

// "sha1" or "crc32+size".
const char* matched_by_name(MatchedBy by);

} // namespace romid
