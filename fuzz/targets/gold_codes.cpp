// SPDX-License-Identifier: GPL-3.0-or-later
// Gold Finger codes: validation and the byte walk over an image of up to four pieces. Every
// write target lies inside a piece that exists, at most three come from one code, and neither
// the check nor the walk changes when the code is written in upper case (hexadecimal digits
// and the unchanged mark 'x' have one value in either case).
//
// Input: the layout, which first name, four piece lengths of three bytes each, then the code.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/support/fuzz_check.h"
#include "goldfinger/byte_walk.h"
#include "goldfinger/gold_code.h"
#include "platform/ascii_case.h"

namespace {

constexpr std::array<const char*, 8> first_names = {
    "sfgame.smc", "sfgamea.078", "sfgame.1", "sfgamea", "a", ".1", "sfgame.", "b.078"};
constexpr std::size_t prefix = 2 + 4 * 3;

// A length of up to 8 MiB, or with the top bit set a large one up to the 2 GiB limit.
int32_t piece_length(const uint8_t* bytes) {
    const uint32_t n = bytes[0] | (bytes[1] << 8) | (static_cast<uint32_t>(bytes[2]) << 16);
    return static_cast<int32_t>((n & 0x800000u) != 0 ? (n << 8) & 0x7FFFFFFFu : n);
}

bool same_targets(const std::vector<CodeByteTarget>& a, const std::vector<CodeByteTarget>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].piece != b[i].piece || a[i].position != b[i].position ||
            a[i].unchanged != b[i].unchanged || a[i].value != b[i].value) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < prefix) {
        return 0;
    }
    const auto layout = static_cast<ImageLayout>(data[0] % 3);
    const std::string first = first_names[data[1] % first_names.size()];
    std::array<int32_t, 4> lengths{};
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        lengths[i] = piece_length(data + 2 + 3 * i);
    }
    const std::string_view code(reinterpret_cast<const char*>(data + prefix), size - prefix);

    // Piece k is the first name with one character raised by k; any other name is missing.
    const LengthLookup length_of = [&](const char* name) -> int32_t {
        const std::string n(name);
        if (n.size() != first.size()) {
            return 0;
        }
        int differing = 0;
        int k = 0;
        for (std::size_t i = 0; i < n.size(); ++i) {
            if (n[i] != first[i]) {
                ++differing;
                k = static_cast<unsigned char>(n[i]) - static_cast<unsigned char>(first[i]);
            }
        }
        if (differing > 1 || k < 0 || k >= static_cast<int>(lengths.size())) {
            return 0;
        }
        return lengths[static_cast<std::size_t>(k)];
    };

    const bool valid = validate_gold_code(code);
    fuzz_check(valid == validate_gold_code(ascii_uppered(code)),
               "the check depends on the case of the code");
    std::string other_last(code);
    if (other_last.size() >= GOLD_CODE_LENGTH) {
        other_last[GOLD_CODE_LENGTH - 1] ^= 0x01;
        fuzz_check(valid == validate_gold_code(other_last), "the check reads position 14");
    }

    const std::vector<CodeByteTarget> targets = code_byte_targets(code, first, layout, length_of);
    fuzz_check(layout != ImageLayout::Neither || targets.empty(),
               "an undecided layout gives targets");
    fuzz_check(targets.size() <= 3, "more than three bytes from one code");
    for (const CodeByteTarget& target : targets) {
        const int32_t length = length_of(target.piece.c_str());
        fuzz_check(length > 0, "a byte lands in a missing piece: " + target.piece);
        fuzz_check(target.position >= 0 && target.position < length,
                   "a byte lands outside its piece " + target.piece + " at " +
                       std::to_string(target.position) + " of " + std::to_string(length));
    }
    fuzz_check(
        same_targets(targets, code_byte_targets(ascii_uppered(code), first, layout, length_of)),
        "the walk depends on the case of the code");
    return 0;
}
