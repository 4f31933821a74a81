// SPDX-License-Identifier: GPL-3.0-or-later
// UPS patches read from hand-written fixtures: hunks, growing and cutting, damaged patches.
#include <gtest/gtest.h>

#include "patches/ups.h"
#include "tests/patches/patch_bytes.h"

namespace {

// Builds small UPS patches by hand and checks that apply_ups gives the expected target, or an
// error that names the damage. ups_head writes the magic and both sizes, hunks are added as raw
// bytes, and with_footer closes the patch with matching CRC32s, so a malformed hunk is not hidden
// behind a checksum error.
const PatchBytes UPS_SOURCE = text_bytes("ABCDEFGH");

PatchBytes ups_head(uint8_t source, uint8_t target) {
    // A set high bit ends a UPS number, so each size fits one byte as long as it is below 0x80: 10
    // becomes 0x8A.
    return {'U',
            'P',
            'S',
            '1',
            static_cast<uint8_t>(0x80 | source),
            static_cast<uint8_t>(0x80 | target)};
}

uint8_t x(char from, char to) {
    return static_cast<uint8_t>(from ^ to);
}

struct UpsCase {
    const char* what;
    PatchBytes target;
    PatchBytes hunks;
};

TEST(Ups, HunksXorTheirBytesInAfterTheDistanceTheySkip) {
    // 0x82 skips two bytes to C, and the closing zero passes over D. The next skip of 1 therefore
    // counts from E and lands on F. Past the source's end the bytes count as zero, so 'I' and 'J'
    // stand as themselves.
    const UpsCase cases[] = {
        {"one hunk", text_bytes("ABxDEFGH"), {0x82, x('C', 'x'), 0x00}},
        // the closing zero takes a place too: the second hunk counts from F
        {"two hunks", text_bytes("ABxDEyGH"), {0x82, x('C', 'x'), 0x00, 0x81, x('F', 'y'), 0x00}},
        {"grown past the source", text_bytes("ABCDEFGHIJ"), {0x88, 'I', 'J', 0x00}},
        {"cut", text_bytes("ABCD"), {}},
    };
    for (const UpsCase& c : cases) {
        const PatchBytes body = cat({ups_head(8, static_cast<uint8_t>(c.target.size())), c.hunks});
        const auto out = patches::apply_ups(UPS_SOURCE, with_footer(body, UPS_SOURCE, c.target));
        ASSERT_TRUE(out) << c.what << ": " << out.error;
        EXPECT_EQ(*out.value, c.target) << c.what;
    }
}

TEST(Ups, DamagedAndMalformedPatchesAreClearErrors) {
    const PatchBytes same = UPS_SOURCE;
    PatchBytes bad_crc = with_footer(ups_head(8, 8), UPS_SOURCE, same);
    // The last four bytes are the patch's own CRC32; flipping one bit there leaves everything
    // before it intact.
    bad_crc[bad_crc.size() - 2] ^= 0x40;
    // With a target of 8 bytes, a skip of 8 (0x88) writes just past the end, while a skip of 10
    // (0x8A) already starts beyond it. The lone 0x01 lacks the high bit, so its number never ends.
    // In the last case the hunk turns A into another byte, but the footer still carries the CRC32
    // of the unchanged source.
    const struct {
        const char* what;
        PatchBytes patch;
        const char* error;
    } cases[] = {
        {"wrong magic", with_footer(text_bytes("UPS2\x88\x88"), UPS_SOURCE, same), "\"UPS1\""},
        {"its own CRC32 broken", bad_crc, "own CRC32 does not hold"},
        {"no closing zero", with_footer(cat({ups_head(8, 8), {0x81, 0x01}}), UPS_SOURCE, same),
         "no closing zero byte (at byte 6)"},
        {"a hunk past the target",
         with_footer(cat({ups_head(8, 8), {0x88, 0x01, 0x00}}), UPS_SOURCE, same),
         "writes past the end of the target"},
        {"a skip past the target",
         with_footer(cat({ups_head(8, 8), {0x8A, 0x01, 0x00}}), UPS_SOURCE, same),
         "starts past the end of the target"},
        {"a skip cut short", with_footer(cat({ups_head(8, 8), {0x01}}), UPS_SOURCE, same),
         "a hunk is cut short"},
        {"target CRC32 not the result's",
         with_footer(cat({ups_head(8, 8), {0x80, 0x01, 0x00}}), UPS_SOURCE, same),
         "result's CRC32"},
    };
    for (const auto& c : cases) {
        const auto out = patches::apply_ups(UPS_SOURCE, c.patch);
        ASSERT_FALSE(out) << c.what;
        EXPECT_NE(out.error.find(c.error), std::string::npos) << c.what << ": " << out.error;
    }
}

} // namespace
