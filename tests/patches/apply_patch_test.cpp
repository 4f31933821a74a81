// SPDX-License-Identifier: GPL-3.0-or-later
// What a patch is applied to: the ROM data, or the file with its copier header when the
// patch's source CRC32 says so; a patch for another ROM refused unless forced.
#include <gtest/gtest.h>

#include "patches/apply_patch.h"
#include "patches/bps.h"
#include "patches/crc32.h"
#include "patches/varint.h"
#include "tests/patches/patch_bytes.h"
#include "tests/support/image_bytes.h"

namespace {

patches::Image one_file(const Bytes& header, const Bytes& rom) {
    return {{{"game.smc", header, rom.size()}}, romid::Assembly::single, rom};
}

// A UPS patch from source to target, written out by the format: one hunk per changed run.
Bytes ups_between(const Bytes& source, const Bytes& target) {
    Bytes body = text_bytes("UPS1");
    patches::put_varint(body, source.size());
    patches::put_varint(body, target.size());
    std::size_t last = 0;
    for (std::size_t i = 0; i < target.size();) {
        const uint8_t s = i < source.size() ? source[i] : 0;
        if (s == target[i]) {
            ++i;
            continue;
        }
        patches::put_varint(body, i - last);
        while (i < target.size() && (i < source.size() ? source[i] : 0) != target[i]) {
            body.push_back(static_cast<uint8_t>((i < source.size() ? source[i] : 0) ^ target[i]));
            ++i;
        }
        body.push_back(0);
        last = ++i;
    }
    return with_footer(body, source, target);
}

TEST(ApplyPatch, TheSourceCrcDecidesWhatThePatchIsAppliedTo) {
    const Bytes header = foreign_header();
    const Bytes rom = patterned(4096, 1);
    Bytes target = rom;
    target[100] ^= 0x5A;
    const Bytes headed_rom = concat(header, rom);
    Bytes headed_target = concat(header, target);
    headed_target[3] = 0x77; // the patch for the headered file changes the header too
    const patches::Image image = one_file(header, rom);
    const patches::Image bare = one_file({}, rom);
    // For 4096 zero bytes, and made of literal bytes only: forced onto any source it applies.
    Bytes literal = text_bytes("BPS1");
    patches::put_varint(literal, 4096);
    patches::put_varint(literal, 2);
    patches::put_varint(literal, 0);
    literal.insert(literal.end(), {0x85, 'X', 'Y'});
    const Bytes literal_bps = with_footer(literal, Bytes(4096, 0), text_bytes("XY"));
    const struct {
        const char* what;
        const patches::Image& image;
        Bytes patch;
        bool force;
        const char* said; // a part of the note, or of the error when refused
        bool applied;
    } cases[] = {
        {"BPS for the ROM data", image, patches::make_bps(rom, target), false, "is the ROM data's",
         true},
        {"BPS for the file with its header", image, patches::make_bps(headed_rom, headed_target),
         false, "is the file's with its copier header", true},
        {"UPS for the ROM data", bare, ups_between(rom, target), false, "is the ROM data's", true},
        {"UPS for the file with its header", image, ups_between(headed_rom, headed_target), false,
         "with its copier header", true},
        {"BPS for another ROM", image, patches::make_bps(patterned(4096, 9), target), false,
         "is for another ROM", false},
        {"BPS for another ROM, forced", bare, literal_bps, true, "although", true},
        {"already patched", image, patches::make_bps(target, rom), false,
         "already this BPS patch's result", false},
        {"not a patch", image, text_bytes("PK\3\4"), false, "not an IPS, BPS or UPS patch", false},
    };
    for (const auto& c : cases) {
        const auto out = patches::apply_to_image(c.image, c.patch, {c.force, false});
        if (!c.applied) {
            ASSERT_FALSE(out) << c.what;
            EXPECT_NE(out.error.find(c.said), std::string::npos) << c.what << ": " << out.error;
            continue;
        }
        ASSERT_TRUE(out) << c.what << ": " << out.error;
        EXPECT_NE(out.value->note.find(c.said), std::string::npos)
            << c.what << ": " << out.value->note;
        EXPECT_TRUE(out.value->rom == (c.force ? text_bytes("XY") : target)) << c.what;
        if (std::string(c.said).find("header") != std::string::npos) {
            ASSERT_TRUE(out.value->header) << c.what;
            EXPECT_EQ((*out.value->header)[3], 0x77) << c.what;
        }
    }
}

TEST(ApplyPatch, AnIpsPatchForAHeaderedFileIsMovedBackByItsHeader) {
    const Bytes rom = patterned(1024, 2);
    // One record at file offset 512 + 5 and one inside the header, at 3.
    const Bytes patch = cat({text_bytes("PATCH"),
                             {0, 0x02, 0x05, 0, 1, 0xEE},
                             {0, 0, 3, 0, 1, 0x99},
                             text_bytes("EOF")});
    const auto bare = patches::apply_to_image(one_file({}, rom), patch, {false, true});
    ASSERT_TRUE(bare) << bare.error;
    EXPECT_EQ(bare.value->rom[5], 0xEE);
    EXPECT_EQ(bare.value->rom.size(), rom.size());
    EXPECT_NE(bare.value->note.find("not kept"), std::string::npos);
    const auto headed =
        patches::apply_to_image(one_file(foreign_header(), rom), patch, {false, true});
    ASSERT_TRUE(headed);
    EXPECT_EQ(headed.value->rom[5], 0xEE);
    ASSERT_TRUE(headed.value->header);
    EXPECT_EQ((*headed.value->header)[3], 0x99);
    // Taken as made for the ROM data, the same patch lands 512 bytes further on.
    const auto plain = patches::apply_to_image(one_file({}, rom), patch, {false, false});
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain.value->rom[512 + 5], 0xEE);
}

} // namespace
