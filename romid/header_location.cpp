// SPDX-License-Identifier: GPL-3.0-or-later
// Scoring the three places a cartridge header can be.
#include "romid/header_location.h"

#include <array>

#include "romid/checksum.h"
#include "romid/header_layout.h"

namespace romid {

namespace {

struct Candidate {
    Mapping mapping;
    std::uint32_t offset;
};
constexpr std::array<Candidate, 3> CANDIDATES = {{
    {Mapping::lorom, LOROM_HEADER},
    {Mapping::hirom, HIROM_HEADER},
    {Mapping::exhirom, EXHIROM_HEADER},
}};

// Weights of each piece of evidence.
constexpr int MAP_MODE_AGREES = 4;
constexpr int COMPLEMENT_HOLDS = 4;
constexpr int CHECKSUM_MATCHES = 2;
constexpr int TITLE_PRINTABLE = 2;
constexpr int ROM_SIZE_AGREES = 1;
constexpr int ROM_SIZE_PLAUSIBLE = 1;
constexpr int RAM_SIZE_PLAUSIBLE = 1;
constexpr int RESET_IN_ROM = 2;

// Printable ASCII or half-width katakana, padded at the end with spaces or zero bytes, and at
// least one character that is not padding.
bool title_printable(const std::uint8_t* title) {
    bool any = false;
    bool padding = false;
    for (std::uint32_t i = 0; i < TITLE_BYTES; ++i) {
        const std::uint8_t c = title[i];
        if (c == 0x00) {
            padding = true;
            continue;
        }
        if (padding) {
            return false; // text after a zero byte
        }
        const bool ascii = c >= 0x20 && c <= 0x7E;
        const bool katakana = c >= 0xA1 && c <= 0xDF;
        if (!ascii && !katakana) {
            return false;
        }
        any = any || c != ' ';
    }
    return any;
}

CandidateScore score_at(std::span<const std::uint8_t> start, std::uint64_t rom_bytes,
                        const Candidate& candidate, std::uint16_t computed_checksum) {
    const std::uint8_t* h = start.data() + candidate.offset;
    CandidateScore result{candidate.mapping, candidate.offset, 0, 0};
    const auto sign = [&result](bool holds, int weight, bool strong) {
        if (holds) {
            result.score += weight;
            result.evidence += strong ? 1 : 0;
        }
    };
    sign(map_mode_agrees(candidate.mapping, h[MAP_MODE]), MAP_MODE_AGREES, true);
    const std::uint16_t complement = read_le16(h + COMPLEMENT);
    const std::uint16_t checksum = read_le16(h + CHECKSUM);
    sign(complement_holds(checksum, complement), COMPLEMENT_HOLDS, true);
    sign(checksum == computed_checksum, CHECKSUM_MATCHES, true);
    sign(title_printable(h + TITLE), TITLE_PRINTABLE, true);
    sign(rom_size_agrees(h[ROM_SIZE], rom_bytes), ROM_SIZE_AGREES, true);
    // 32 KiB to 8 MiB; RAM none to 256 KiB.
    sign(h[ROM_SIZE] >= 0x05 && h[ROM_SIZE] <= 0x0D, ROM_SIZE_PLAUSIBLE, false);
    sign(h[RAM_SIZE] <= 0x08, RAM_SIZE_PLAUSIBLE, false);
    // Every map shows the header's bank at 0x8000-0xFFFF of bank 0, so execution must start
    // there.
    sign(read_le16(h + RESET_VECTOR) >= 0x8000, RESET_IN_ROM, false);
    return result;
}

} // namespace

// The map mode byte is 001S MMMM: S the speed, MMMM the memory map. Each candidate accepts the
// maps that place the header where it looks: LoROM (0), LoROM with S-DD1 (2) or SA-1 (3) at
// 0x7FC0; HiROM (1) or HiROM with SPC7110 (0xA) at 0xFFC0; ExHiROM (5) at 0x40FFC0.
bool map_mode_agrees(Mapping mapping, std::uint8_t map_mode) {
    if ((map_mode & 0xE0) != 0x20) {
        return false;
    }
    const std::uint8_t map = map_mode & 0x0F;
    switch (mapping) {
    case Mapping::lorom:
        return map == 0x0 || map == 0x2 || map == 0x3;
    case Mapping::hirom:
        return map == 0x1 || map == 0xA;
    case Mapping::exhirom:
        return map == 0x5;
    case Mapping::unknown:
        break;
    }
    return false;
}

std::vector<CandidateScore> score_candidates(std::span<const std::uint8_t> start,
                                             std::uint64_t rom_bytes,
                                             std::uint16_t computed_checksum) {
    std::vector<CandidateScore> scores;
    for (const Candidate& candidate : CANDIDATES) {
        const std::uint64_t needed = std::uint64_t{candidate.offset} + HEADER_SPAN;
        if (rom_bytes < needed || start.size() < needed) {
            continue;
        }
        scores.push_back(score_at(start, rom_bytes, candidate, computed_checksum));
    }
    return scores;
}

std::vector<CandidateScore> score_candidates(std::span<const std::uint8_t> rom,
                                             std::uint16_t computed_checksum) {
    return score_candidates(rom, rom.size(), computed_checksum);
}

HeaderLocation locate_header(std::span<const std::uint8_t> start, std::uint64_t rom_bytes,
                             std::uint16_t computed_checksum) {
    HeaderLocation best{Mapping::unknown, 0, 0};
    int best_seen = 0;
    for (const CandidateScore& c : score_candidates(start, rom_bytes, computed_checksum)) {
        best_seen = c.score > best_seen ? c.score : best_seen;
        if (c.evidence >= MIN_HEADER_EVIDENCE &&
            (best.mapping == Mapping::unknown || c.score > best.score)) {
            best = {c.mapping, c.offset, c.score};
        }
    }
    if (best.mapping == Mapping::unknown) {
        best.score = best_seen;
    }
    return best;
}

HeaderLocation locate_header(std::span<const std::uint8_t> rom, std::uint16_t computed_checksum) {
    return locate_header(rom, rom.size(), computed_checksum);
}

HeaderLocation locate_header(std::span<const std::uint8_t> rom) {
    return locate_header(rom, rom_checksum(rom));
}

bool rom_size_agrees(std::uint8_t size_byte, std::uint64_t rom_bytes) {
    constexpr std::uint8_t LARGEST = 40; // 2^40 KiB: far beyond any file that can be read
    if (size_byte > LARGEST || rom_bytes == 0) {
        return false;
    }
    const std::uint64_t declared = std::uint64_t{1024} << size_byte;
    return rom_bytes <= declared && rom_bytes > declared / 2;
}

const char* mapping_name(Mapping mapping) {
    switch (mapping) {
    case Mapping::lorom:
        return "lorom";
    case Mapping::hirom:
        return "hirom";
    case Mapping::exhirom:
        return "exhirom";
    case Mapping::unknown:
        break;
    }
    return "unknown";
}

} // namespace romid
