// SPDX-License-Identifier: GPL-3.0-or-later
// Piece sets on the scratch drives, from the fuzzer's bytes.
#include "fuzz/support/piece_sets.h"

#include <array>

#include "fuzz/support/patterned_bytes.h"
#include "fuzz/support/scratch_drives.h"

namespace {

// Turns fuzz input into a directory of files: one byte gives the count, then one byte per file
// picks from these names and the sizes below and seeds the contents. take_byte advances the
// caller's data and size, so what is left can drive the rest of a target.
constexpr std::array<const char*, 16> names = {
    "sfgame.1",       "sfgame.2",       "SFGAME.2",    "sfgame.3",    "sfgamea.078", "sfgameb.078",
    "SFGAMEB.078",    "sfgamec.078",    "sfgame.smc",  "SFGAME.SMC",  "sfgame.tmc",  "sfgamf.078",
    "SF Game Long.1", "SF Game Long.2", "sfgameA.078", "sfgameB.078",
};
constexpr std::size_t MBIT = 131072;
constexpr std::array<std::size_t, 6> sizes = {0, 512, MBIT, MBIT + 512, 1000, 2 * MBIT};

} // namespace

uint8_t take_byte(const uint8_t*& data, std::size_t& size) {
    if (size == 0) {
        return 0;
    }
    --size;
    return *data++;
}

std::vector<std::string> make_piece_set(const std::filesystem::path& dir, const uint8_t*& data,
                                        std::size_t& size) {
    std::error_code error;
    std::filesystem::remove_all(dir, error);
    std::filesystem::create_directories(dir, error);
    std::vector<std::string> made;
    const std::size_t count = take_byte(data, size) % 9;
    for (std::size_t i = 0; i < count; ++i) {
        // Pick 37 gives name 37 % 16 = 5, sfgameb.078, and size 37 / 16 = 2, 131072 bytes. Once
        // input runs out, each pick is 0: an empty sfgame.1.
        const uint8_t pick = take_byte(data, size);
        const std::string name = names[pick % names.size()];
        const std::size_t bytes = sizes[(pick / names.size()) % sizes.size()];
        scratch_write(dir / name, patterned_bytes(bytes, pick));
        // A name picked twice is listed twice, though the later write replaces the file.
        made.push_back(name);
    }
    return made;
}
