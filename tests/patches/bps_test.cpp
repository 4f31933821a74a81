// SPDX-License-Identifier: GPL-3.0-or-later
// BPS patches read from hand-written fixtures: each command, metadata, and damaged patches.
#include <gtest/gtest.h>

#include "patches/bps.h"
#include "patches/varint.h"
#include "tests/patches/patch_bytes.h"

namespace {

// Runs hand-assembled BPS patches against one fixed eight-byte source, checking both the bytes
// built and the error texts. A good patch is a header from head(), or a literal one, then command
// bytes, closed by with_footer() with checksums for the source and the expected target. That body
// goes through apply_bps, and bps_ends reads sizes and checksums from a patch alone. The last test
// takes the number encoding by itself, writing with put_varint and reading back with PatchReader.
const PatchBytes SOURCE = text_bytes("ABCDEFGH");

// "BPS1", one-byte source, target and metadata sizes (values below 128 end in the top bit).
PatchBytes head(uint8_t source, uint8_t target) {
    // The result is seven bytes long, so the first command sits at byte 7, the position the error
    // texts below quote. Sizes must stay below 128, since a larger one would need a second byte.
    // The closing 0x80 is a metadata size of zero.
    return {'B',
            'P',
            'S',
            '1',
            static_cast<uint8_t>(0x80 | source),
            static_cast<uint8_t>(0x80 | target),
            0x80};
}

struct BpsCase {
    const char* what;
    PatchBytes target;   // what the commands build
    PatchBytes commands; // after the sizes
};

// Worked example: 0x86 holds 6, which is kind 2 with length 2, and 0x8A holds 10, so the source
// offset moves forward 5 and copies "FG", ending at 7. The next offset byte 0x8D holds 13, which
// is 6 backwards to 1, giving "BC". In the "AAAAA" row, 0x8F copies four bytes from target offset
// 0 when only one is written, so the copy must go byte by byte.
TEST(Bps, EachCommandBuildsItsPartOfTheTarget) {
    // A command is ((length - 1) << 2 | kind) as one varint; a copy's offset moves by
    // (distance << 1 | sign). Kinds: 0 SourceRead, 1 TargetRead, 2 SourceCopy, 3 TargetCopy.
    const BpsCase cases[] = {
        {"SourceRead", text_bytes("ABC"), {0x88}},
        {"TargetRead", text_bytes("xy"), {0x85, 'x', 'y'}},
        {"SourceCopy forward, then back", text_bytes("FGBC"), {0x86, 0x8A, 0x86, 0x8D}},
        {"TargetCopy running into its own output", text_bytes("AAAAA"), {0x80, 0x8F, 0x80}},
        {"all four", text_bytes("ABxyEFAB"), {0x84, 0x85, 'x', 'y', 0x84, 0x87, 0x80}},
        {"no commands, empty target", {}, {}},
    };
    for (const BpsCase& c : cases) {
        const PatchBytes body =
            cat({head(static_cast<uint8_t>(SOURCE.size()), static_cast<uint8_t>(c.target.size())),
                 c.commands});
        // The footer's target checksum comes from the expected bytes, so a wrong result is refused
        // by apply_bps before the comparison below is reached.
        const auto out = patches::apply_bps(SOURCE, with_footer(body, SOURCE, c.target));
        ASSERT_TRUE(out) << c.what << ": " << out.error;
        EXPECT_EQ(*out.value, c.target) << c.what;
    }
}

TEST(Bps, MetadataIsSkippedAndTheEndsAreRead) {
    const PatchBytes target = text_bytes("AB");
    // 0x83 gives three bytes of metadata, "met". The command 0x84 after them reads two source
    // bytes, so a reader that did not skip the metadata would take 'm' as a command.
    const PatchBytes body = {'B', 'P', 'S', '1', 0x88, 0x82, 0x83, 'm', 'e', 't', 0x84};
    const PatchBytes patch = with_footer(body, SOURCE, target);
    const auto out = patches::apply_bps(SOURCE, patch);
    ASSERT_TRUE(out) << out.error;
    EXPECT_EQ(*out.value, target);
    const auto ends = patches::bps_ends(patch);
    ASSERT_TRUE(ends);
    EXPECT_EQ(ends.value->source_size, 8u);
    EXPECT_EQ(ends.value->target_size, 2u);
    EXPECT_EQ(ends.value->source_crc32, zlib_crc(SOURCE));
    EXPECT_EQ(ends.value->target_crc32, zlib_crc(target));
}

struct BadCase {
    const char* what;
    PatchBytes patch;
    const char* error;
};

TEST(Bps, DamagedAndMalformedPatchesAreClearErrors) {
    const PatchBytes ab = text_bytes("AB");
    PatchBytes bad_crc = with_footer(cat({head(8, 2), {0x84}}), SOURCE, ab);
    // Flipping a bit in the last byte touches the patch's own checksum and leaves the commands and
    // the other two checksums intact.
    bad_crc.back() ^= 1;
    PatchBytes wrong_magic = with_footer(cat({head(8, 2), {0x84}}), SOURCE, ab);
    // The footer was made before this byte changed, so the patch's own checksum no longer holds
    // either. The expected message shows that the magic is judged first.
    wrong_magic[3] = '2';
    // Each row otherwise stays valid so that the intended check is the one that speaks. The long
    // SourceRead, for example, declares a ten-byte target: 0xA4 asks for ten bytes, which fit the
    // target but not the eight-byte source. In the row past the source, 0x8E moves to offset 7 and
    // two bytes are wanted, so only the second falls outside.
    const BadCase cases[] = {
        {"wrong magic", wrong_magic, "does not start with \"BPS1\""},
        {"too short", text_bytes("BPS1\x80\x80"), "too short"},
        {"its own CRC32 broken", bad_crc, "own CRC32 does not hold"},
        {"target CRC32 not the result's",
         with_footer(cat({head(8, 2), {0x84}}), SOURCE, text_bytes("AC")), "result's CRC32"},
        {"SourceRead past the source",
         with_footer(cat({head(8, 10), {0xA4}}), SOURCE, PatchBytes(10, 0)),
         "SourceRead (at byte 7) reads past the end of the source"},
        {"SourceCopy before the source", with_footer(cat({head(8, 2), {0x86, 0x83}}), SOURCE, ab),
         "SourceCopy (at byte 7) copies from outside the source"},
        {"SourceCopy past the source", with_footer(cat({head(8, 2), {0x86, 0x8E}}), SOURCE, ab),
         "copies from outside the source"},
        {"TargetCopy of bytes not yet written",
         with_footer(cat({head(8, 1), {0x83, 0x80}}), SOURCE, text_bytes("A")),
         "TargetCopy (at byte 7) copies from a part of the target not yet written"},
        {"a command past the target's size",
         with_footer(cat({head(8, 2), {0x89, 'a', 'b', 'c'}}), SOURCE, ab),
         "writes past the target's 2 bytes"},
        {"too few commands", with_footer(cat({head(8, 4), {0x84}}), SOURCE, text_bytes("ABCD")),
         "build 2 of the 4 bytes"},
        {"a copy's offset cut off", with_footer(cat({head(8, 2), {0x86}}), SOURCE, ab),
         "SourceCopy (at byte 7) is cut short"},
        {"a command cut inside its number", with_footer(cat({head(8, 2), {0x05}}), SOURCE, ab),
         "a command is cut short (at byte 7)"},
        {"TargetRead past the patch", with_footer(cat({head(8, 2), {0x85, 'a'}}), SOURCE, ab),
         "TargetRead (at byte 7) runs past the end of the patch"},
        {"metadata past the end", with_footer(text_bytes("BPS1\x88\x82\xA0"), SOURCE, ab),
         "metadata runs past the end"},
    };
    for (const BadCase& c : cases) {
        const auto out = patches::apply_bps(SOURCE, c.patch);
        ASSERT_FALSE(out) << c.what;
        EXPECT_NE(out.error.find(c.error), std::string::npos) << c.what << ": " << out.error;
    }
}

TEST(Bps, AHugeDeclaredTargetIsRefusedBeforeAnythingIsAllocated) {
    // The five bytes from 0x7F to the first 0x80 spell 538984575 as the target size, far above the
    // 1 MiB passed as the last argument.
    const PatchBytes body = {'B', 'P', 'S', '1', 0x88, 0x7F, 0x7F, 0x7F, 0x7F, 0x80, 0x80};
    const auto out = patches::apply_bps(SOURCE, with_footer(body, SOURCE, {}), 1 << 20);
    ASSERT_FALSE(out);
    EXPECT_NE(out.error.find("larger than any file"), std::string::npos);
}

// Every continued byte adds an extra power of 128, which leaves no second way to write a small
// number: 0x00 0x80 is 0 + 128 + 0 = 128, and 0x7F 0xFF is 127 + 128 + 127 * 128 = 16511.
TEST(Varint, EachNumberHasOneSpelling) {
    const std::pair<uint64_t, PatchBytes> rows[] = {
        {0, {0x80}},
        {1, {0x81}},
        {127, {0xFF}},
        {128, {0x00, 0x80}},
        {129, {0x01, 0x80}},
        {16511, {0x7F, 0xFF}},
        {16512, {0x00, 0x00, 0x80}},
    };
    for (const auto& [value, spelled] : rows) {
        PatchBytes out;
        patches::put_varint(out, value);
        EXPECT_EQ(out, spelled) << value;
        patches::PatchReader in(spelled, spelled.size());
        EXPECT_EQ(in.varint(), value);
        // The reader must stop exactly at the end of the number, or whatever follows it in a patch
        // would be misread.
        EXPECT_TRUE(in.done());
    }
    const PatchBytes endless(12, 0x7F); // never ends, and overflows 64 bits first
    patches::PatchReader in(endless, endless.size());
    EXPECT_FALSE(in.varint());
}

} // namespace
