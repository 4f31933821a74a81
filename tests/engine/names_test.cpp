// SPDX-License-Identifier: GPL-3.0-or-later
// The piece and name rules of the two image layouts.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/names.h"

namespace {

// Feeds literal names to the naming helpers and compares the positions, base names and
// neighbouring piece names they return, then counts the pieces of split images. The counting tests
// hand count_pieces a length function, so no file has to exist on disk. One such function looks
// names up in g_lengths, which has to be filled before the count starts; the other gives one byte
// for whatever name it is asked about.
TEST(Names, LastDotBaseNameAndPieceCharacters) {
    struct Row {
        const char* name;
        // 0 means no usable '.', since a '.' at index 0 is not counted either.
        int dot;
        const char* base;
        // Index of a digit 1 to 9 right after the last '.', else -1: "game.12" gives 5, "game.0"
        // gives -1.
        int digit;
        // Index of a letter a to d that ends the base name, else -1; without a '.', that is the
        // name's last character.
        int letter;
    };
    const Row rows[] = {
        {"game.smc", 4, "game", -1, -1},
        {"game", 0, "game", -1, -1},
        {".hidden", 0, ".hidden", -1, -1}, // a '.' at index 0 counts as none
        {"my.game.smc", 7, "my.game", -1, -1},
        {"game.", 4, "game", -1, -1},
        {"", 0, "", -1, -1},
        {"game.1", 4, "game", 5, -1},
        {"game.9", 4, "game", 5, -1},
        {"game.0", 4, "game", -1, -1},
        {"game.12", 4, "game", 5, -1},
        {".1", 0, ".1", -1, -1},
        {"gamea.078", 5, "gamea", -1, 4},
        {"gamed.078", 5, "gamed", -1, 4},
        {"gamee.078", 5, "gamee", -1, -1},
        {"GAMEA.078", 5, "GAMEA", -1, -1}, // upper case is no piece letter
        {"demo8.078", 5, "demo8", -1, -1},
        {"romfila", 0, "romfila", -1, 6},
        {"a", 0, "a", -1, 0},
        {".a", 0, ".a", -1, 1},
        {"data.1", 4, "data", 5, 3}, // both kinds of piece character
        {"x\xE1.078", 2, "x\xE1", -1, -1},
        {"averyveryverylongname.smc", 21, "averyveryverylongname", -1, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(last_dot_position(row.name), row.dot);
        EXPECT_EQ(base_name(row.name), row.base);
        EXPECT_EQ(piece_digit_index(row.name), row.digit);
        EXPECT_EQ(piece_letter_index(row.name), row.letter);
    }
}

TEST(Names, NextAndFirstPieceNames) {
    struct Row {
        const char* name;
        // Position of the character to raise by one. -1 and 6, the length of "game.1", lie outside
        // the name and leave it unchanged.
        int index;
        const char* next;
    };
    const Row rows[] = {
        {"game.1", 5, "game.2"},       {"game.8", 5, "game.9"},   {"gameA.078", 4, "gameB.078"},
        {"gamea.078", 4, "gameb.078"}, {"romfila", 6, "romfilb"}, {"game.1", 6, "game.1"},
        {"game.1", -1, "game.1"},      {"x\xFE", 1, "x\xFF"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(next_piece_name(row.name, row.index), row.next);
    }
    EXPECT_EQ(first_piece_name("game.3", 5, '1'), "game.1");
    EXPECT_EQ(first_piece_name("gamec.078", 4, 'a'), "gamea.078");
}

// Lengths of a pretend directory, for the piece count.
std::map<std::string, int32_t> g_lengths;
// An unlisted name gives 0, just like a listed empty file, so count_pieces cannot tell the two
// apart.
int32_t pretend_length(const char* name) {
    const auto found = g_lengths.find(name);
    return found == g_lengths.end() ? 0 : found->second;
}

TEST(Names, CountPiecesStopsAtTheFirstAbsentOrEmptyPiece) {
    struct Row {
        std::map<std::string, int32_t> files;
        const char* first;
        // Position of the piece character; 7 lies past the end of "g.1" and gives a count of 0
        // although that file is listed.
        int index;
        uint16_t count;
        int32_t total;
    };
    const Row rows[] = {
        {{{"g.1", 524800}, {"g.2", 524800}, {"g.3", 524800}}, "g.1", 2, 3, 1574400},
        {{{"g.2", 524800}, {"g.3", 524800}}, "g.1", 2, 0, 0},
        {{{"g.1", 100}, {"g.2", 0}, {"g.3", 100}}, "g.1", 2, 1, 100},
        {{{"g.1", 100}, {"g.2", 200}, {"g.4", 100}}, "g.1", 2, 2, 300},
        {{{"ga.078", 0x100000}, {"gb.078", 0x100000}}, "ga.078", 1, 2, 0x200000},
        {{{"g.1", 100}}, "g.1", 7, 0, 0},
        // Lengths add up with wrap-around, never overflow.
        {{{"g.1", 0x7FFFFFFF}, {"g.2", 2}}, "g.1", 2, 2, static_cast<int32_t>(0x80000001u)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.first);
        // Replaces the whole map, so no name from the row before can lengthen this count.
        g_lengths = row.files;
        const PieceCount found = count_pieces(row.first, row.index, pretend_length);
        EXPECT_EQ(found.count, row.count);
        EXPECT_EQ(found.total, row.total);
    }
}

// Every name exists: the count ends when the character cannot be raised any further.
int32_t every_name_exists(const char*) {
    return 1;
}

TEST(Names, CountPiecesEndsWhereThePieceCharacterEnds) {
    // The character runs from 0xF0 to 0xFF, which makes 16 names of one byte each.
    const PieceCount found = count_pieces("g.\xF0", 2, every_name_exists);
    EXPECT_EQ(found.count, 16);
    EXPECT_EQ(found.total, 16);
}

} // namespace
