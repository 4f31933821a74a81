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
// The lowest score a candidate needs to be taken for the header.
inline constexpr int MIN_HEADER_SCORE = 4;

struct CandidateScore {
    Mapping mapping;
    std::uint32_t offset;
    int score;
};

struct HeaderLocation {
    Mapping mapping;      // unknown when no candidate reaches MIN_HEADER_SCORE
    std::uint32_t offset; // 0 when unknown
    int score;            // of the winner; the best score seen when unknown
};

// The score of each candidate that fits inside the ROM, in the order LoROM, HiROM, ExHiROM.
// computed_checksum is rom_checksum() of the same data: a stored checksum that equals it is the
// strongest evidence there is.
std::vector<CandidateScore> score_candidates(std::span<const std::uint8_t> rom,
                                             std::uint16_t computed_checksum);
// The best candidate; on equal scores the earlier one in the order above.
HeaderLocation locate_header(std::span<const std::uint8_t> rom, std::uint16_t computed_checksum);
// The same, computing the checksum itself.
HeaderLocation locate_header(std::span<const std::uint8_t> rom);

// Whether a map mode byte names a memory map whose header sits where mapping looks.
bool map_mode_agrees(Mapping mapping, std::uint8_t map_mode);

// "lorom", "hirom", "exhirom" or "unknown".
const char* mapping_name(Mapping mapping);

} // namespace romid
