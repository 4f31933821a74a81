// SPDX-License-Identifier: GPL-3.0-or-later
// ROM identification over piece sets: the pieces found for any file of a directory of split
// images, case twins and look-alike names are files of that directory, without repeats, the
// file itself among them; an image of one file is that file alone.
#include <algorithm>
#include <filesystem>
#include <string>

#include "fuzz/support/fuzz_check.h"
#include "fuzz/support/piece_sets.h"
#include "fuzz/support/scratch_drives.h"
#include "romid/pieces.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path dir = scratch_d() / "pieces";
    const std::vector<std::string> made = make_piece_set(dir, data, size);
    if (made.empty()) {
        return 0;
    }
    const std::filesystem::path file = dir / made[take_byte(data, size) % made.size()];
    const romid::PieceSet set = romid::find_pieces(file);
    fuzz_check(!set.files.empty(), "no pieces for " + file.string());
    fuzz_check(set.kind != romid::PieceKind::none || set.files.size() == 1,
               "an image of one file with several pieces");
    std::error_code error;
    bool has_file = false;
    for (std::size_t i = 0; i < set.files.size(); ++i) {
        const std::filesystem::path& piece = set.files[i];
        fuzz_check(piece.parent_path() == dir, "a piece outside the directory: " + piece.string());
        fuzz_check(std::filesystem::is_regular_file(piece, error), "a piece that is no file");
        fuzz_check(std::count(set.files.begin(), set.files.end(), piece) == 1,
                   "a piece twice: " + piece.string());
        has_file = has_file || std::filesystem::equivalent(piece, file, error);
    }
    fuzz_check(has_file, "the pieces of " + file.string() + " do not hold it");
    return 0;
}
