// SPDX-License-Identifier: GPL-3.0-or-later
// IPS patches read and made: every record kind, the cut length, and damaged patches.
#include <gtest/gtest.h>

#include "patches/ips.h"
#include "tests/patches/patch_bytes.h"

namespace {

// Applies hand-built IPS patches with apply_ips and checks either the resulting bytes or a part of
// the error message, then checks make_ips by walking the records it made and by applying its patch
// back to the original. An IpsCase with an empty error text takes the success path, the others the
// failure path. Patches are joined from HEAD, raw record bytes and END, so every field can be read
// in place. records() is a small second reader, apart from apply_ips, that shows how the maker
// split its changes.
struct IpsCase {
    const char* what;
    PatchBytes source;
    PatchBytes patch;
    PatchBytes result; // when error is empty
    const char* error; // a part of the message, or "" when the patch applies
};

// Six different letters, so a byte written at a wrong offset shows in the result.
const PatchBytes ABCDEF = text_bytes("ABCDEF");
const PatchBytes HEAD = text_bytes("PATCH");
const PatchBytes END = text_bytes("EOF");

TEST(Ips, AppliesEveryRecordKindAndRefusesDamagedPatches) {
    // A plain record is three offset bytes, two length bytes and the data: {0, 0, 2, 0, 2, 'x',
    // 'y'} puts "xy" at offset 2. A length of zero marks a run instead, followed by a two-byte
    // count and the byte to repeat. Three bytes after the end marker are a cut length, applied
    // after the records: 'Z' at offset 0 makes ZBCDEF, and a cut length of 2 leaves ZB.
    const IpsCase cases[] = {
        {"no records", ABCDEF, cat({HEAD, END}), ABCDEF, ""},
        {"one plain record", ABCDEF, cat({HEAD, {0, 0, 2, 0, 2, 'x', 'y'}, END}),
         text_bytes("ABxyEF"), ""},
        {"RLE record", ABCDEF, cat({HEAD, {0, 0, 1, 0, 0, 0, 3, 'z'}, END}), text_bytes("AzzzEF"),
         ""},
        {"later record wins", ABCDEF,
         cat({HEAD, {0, 0, 0, 0, 2, 'p', 'q'}, {0, 0, 1, 0, 1, 'r'}, END}), text_bytes("prCDEF"),
         ""},
        {"record past the end grows, gap zero",
         text_bytes("AB"),
         cat({HEAD, {0, 0, 4, 0, 1, 'E'}, END}),
         {'A', 'B', 0, 0, 'E'},
         ""},
        {"RLE past the end",
         text_bytes("AB"),
         cat({HEAD, {0, 0, 2, 0, 0, 0, 2, 7}, END}),
         {'A', 'B', 7, 7},
         ""},
        {"cut length", ABCDEF, cat({HEAD, END, {0, 0, 3}}), text_bytes("ABC"), ""},
        {"cut length after a record", ABCDEF, cat({HEAD, {0, 0, 0, 0, 1, 'Z'}, END, {0, 0, 2}}),
         text_bytes("ZB"), ""},
        {"wrong magic", ABCDEF, cat({text_bytes("PATCX"), END}), {}, "does not start with"},
        {"empty file", ABCDEF, {}, {}, "does not start with"},
        {"no EOF marker", ABCDEF, HEAD, {}, "ends before its \"EOF\""},
        {"cut inside a record's offset and length",
         ABCDEF,
         cat({HEAD, {0, 0, 1, 0}}),
         {},
         "ends inside a record (at byte 5)"},
        {"cut inside a record's bytes",
         ABCDEF,
         cat({HEAD, {0, 0, 1, 0, 4, 'a', 'b'}}),
         {},
         "ends inside a record"},
        {"cut inside an RLE record",
         ABCDEF,
         cat({HEAD, {0, 0, 1, 0, 0, 0, 4}}),
         {},
         "ends inside an RLE record"},
        {"RLE of no bytes",
         ABCDEF,
         cat({HEAD, {0, 0, 1, 0, 0, 0, 0, 'q'}, END}),
         {},
         "repeats its byte 0 times"},
        {"cut length past the end",
         ABCDEF,
         cat({HEAD, END, {0, 0, 7}}),
         {},
         "cut length 7 lies past the end of the 6 bytes"},
        {"two stray bytes after EOF",
         ABCDEF,
         cat({HEAD, END, {1, 2}}),
         {},
         "2 bytes follow its \"EOF\""},
    };
    for (const IpsCase& c : cases) {
        const auto out = patches::apply_ips(c.source, c.patch);
        if (std::string(c.error).empty()) {
            ASSERT_TRUE(out) << c.what << ": " << out.error;
            if (!c.result.empty()) {
                EXPECT_EQ(*out.value, c.result) << c.what;
            }
        } else {
            ASSERT_FALSE(out) << c.what;
            EXPECT_NE(out.error.find(c.error), std::string::npos) << c.what << ": " << out.error;
        }
    }
}

TEST(Ips, ABigEndianOffsetLandsWhereItSays) {
    // The offset bytes 01 00 01 give 0x10001, the last index of a source of 0x10002 bytes, so the
    // record changes one byte and the size stays the same.
    PatchBytes source(0x10002, 0);
    const auto out = patches::apply_ips(source, cat({HEAD, {0x01, 0x00, 0x01, 0, 1, 9}, END}));
    ASSERT_TRUE(out);
    source[0x10001] = 9;
    EXPECT_EQ(*out.value, source);
}

TEST(Ips, AResultPastTheLimitIsRefused) {
    // The run starts at 8 and is 8 bytes long, so the result would reach 16 bytes, over the limit
    // of 10 passed as the last argument. The source, at 6 bytes, is within that limit.
    const auto out = patches::apply_ips(ABCDEF, cat({HEAD, {0, 0, 8, 0, 0, 0, 8, 1}, END}), 10);
    ASSERT_FALSE(out);
    EXPECT_NE(out.error.find("past the largest file"), std::string::npos);
}

// The records of a made patch, as (offset, length, rle) triples.
struct Record {
    uint32_t offset;
    uint32_t length;
    bool rle;
};
std::vector<Record> records(const PatchBytes& patch) {
    std::vector<Record> found;
    // The first record follows the five bytes of "PATCH".
    std::size_t at = 5;
    while (at + 3 <= patch.size() &&
           !(patch[at] == 'E' && patch[at + 1] == 'O' && patch[at + 2] == 'F')) {
        const uint32_t offset = patch[at] << 16 | patch[at + 1] << 8 | patch[at + 2];
        const uint32_t length = patch[at + 3] << 8 | patch[at + 4];
        if (length == 0) {
            found.push_back(
                {offset, static_cast<uint32_t>(patch[at + 5] << 8 | patch[at + 6]), true});
            // Three offset bytes, two zero length bytes, two count bytes and the repeated byte.
            at += 8;
        } else {
            found.push_back({offset, length, false});
            at += 5 + length;
        }
    }
    return found;
}

TEST(Ips, MadePatchesUseRleForLongRunsAndNeverStartARecordAtTheEofOffset) {
    PatchBytes original(0x454F60, 0x11);
    PatchBytes modified = original;
    std::fill_n(modified.begin() + 0x100, 40, 0x22);      // a long run: one RLE record
    modified[0x454F46] = 0x33;                            // the offset that reads "EOF"
    // 0x454F30 + 0x16 is 0x454F46, so the run of 0x44 stops just before the single 0x33. Starting
    // a new record where the value changes would put it exactly at 0x454F46, whose bytes 45 4F 46
    // a reader takes for the end marker.
    std::fill_n(modified.begin() + 0x454F30, 0x16, 0x44); // a run ending right before it
    const auto patch = patches::make_ips(original, modified);
    ASSERT_TRUE(patch);
    bool saw_rle = false;
    for (const Record& r : records(*patch.value)) {
        EXPECT_NE(r.offset, patches::IPS_EOF_OFFSET);
        // Holds only if the whole run of 40 went into a single record; a run split in two would
        // not count.
        saw_rle = saw_rle || (r.rle && r.offset == 0x100 && r.length == 40);
    }
    EXPECT_TRUE(saw_rle);
    // The round trip checks the bytes themselves, however the maker chose to divide them into
    // records.
    const auto back = patches::apply_ips(original, *patch.value);
    ASSERT_TRUE(back) << back.error;
    EXPECT_EQ(*back.value, modified);
}

TEST(Ips, MakingRefusesResultsBeyondSixteenMebibytes) {
    // One byte more than 0x1000000, which is 16 MiB; three offset bytes reach no further than
    // 0xFFFFFF.
    const PatchBytes big(0x1000001, 0);
    const auto patch = patches::make_ips({}, big);
    ASSERT_FALSE(patch);
    EXPECT_NE(patch.error.find("16 MiB"), std::string::npos);
}

} // namespace
