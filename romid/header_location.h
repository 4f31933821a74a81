// SPDX-License-Identifier: GPL-3.0-or-later
// Where the cartridge header sits in ROM data, found by what the bytes say rather than by the
// image's length.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace romid {

enum class Mapping { unknown, lorom, hirom, exhirom };

// Header offsets in the ROM data (no copier header) of the three memory maps.
inline constexpr std::uint32_t LOROM_HEADER = 0x7FC0;
inline constexpr std::uint32_t HIROM_HEADER = 0xFFC0;
inline constexpr std::uint32_t EXHIROM_HEADER = 0x40FFC0;
// The header and the vectors after it, up to the end of the bank.
inline constexpr std::uint32_t HEADER_SPAN = 0x40;
// The start of the ROM data that holds every place a header can be, and all it reads.
inline constexpr std::uint32_t HEADER_AREA_BYTES = EXHIROM_HEADER + HEADER_SPAN;
// A candidate is taken for the header only when at least this many independent signs agree
// that it is one (see score_candidates): any one sign alone turns up in random data.
inline constexpr int MIN_HEADER_EVIDENCE = 2;

struct CandidateScore {
    Mapping mapping;
    std::uint32_t offset;
    int score;    // every sign weighed, for choosing between candidates
    int evidence; // how many of the strong signs hold
};

struct HeaderLocation {
    Mapping mapping;      // unknown when no candidate has MIN_HEADER_EVIDENCE signs
    std::uint32_t offset; // 0 when unknown
    int score;            // of the winner; the best score seen when unknown
};

// The score of each candidate that fits inside the ROM, in the order LoROM, HiROM, ExHiROM.
// computed_checksum is rom_checksum() of the same data: a stored checksum that equals it is the
// strongest evidence there is. The strong signs, each rare in random data, are: the map mode
// names this place's map, the checksum and its complement add up to 0xFFFF, the stored checksum
// equals the computed one, the title is printable, and the ROM size byte declares the size of
// the data (see rom_size_agrees). Plausible RAM size and reset vector only weigh in the score.
std::vector<CandidateScore> score_candidates(std::span<const std::uint8_t> rom,
                                             std::uint16_t computed_checksum);
// The same from the first bytes of ROM data of rom_bytes bytes: at least its first
// HEADER_AREA_BYTES, or all of it when it is shorter.
std::vector<CandidateScore> score_candidates(std::span<const std::uint8_t> start,
                                             std::uint64_t rom_bytes,
                                             std::uint16_t computed_checksum);
// The best candidate with enough evidence; on equal scores the earlier one in the order above.
HeaderLocation locate_header(std::span<const std::uint8_t> rom, std::uint16_t computed_checksum);
// The same from the first bytes of the ROM data, as score_candidates takes them.
HeaderLocation locate_header(std::span<const std::uint8_t> start, std::uint64_t rom_bytes,
                             std::uint16_t computed_checksum);
// The same, computing the checksum itself.
HeaderLocation locate_header(std::span<const std::uint8_t> rom);

// Whether a map mode byte names a memory map whose header sits where mapping looks.
bool map_mode_agrees(Mapping mapping, std::uint8_t map_mode);

// Whether a ROM size byte n, which declares 2^n KiB, declares rom_bytes: the smallest power of
// two that holds them, as the size byte of a ROM whose size is no power of two is rounded up.
bool rom_size_agrees(std::uint8_t size_byte, std::uint64_t rom_bytes);

// "lorom", "hirom", "exhirom" or "unknown".
const char* mapping_name(Mapping mapping);

} // namespace romid
