// SPDX-License-Identifier: GPL-3.0-or-later
// Finding the files of an image in pieces on the host, by the conversions' naming rules.
#pragma once

#include <filesystem>
#include <vector>

namespace romid {

enum class PieceKind {
    none,   // one file
    digit,  // SFPro pieces NAME.1, NAME.2, ...
    letter, // MGD pieces NAMEa.EXT, NAMEb.EXT, ... (or a Protected pair)
};

struct PieceSet {
    PieceKind kind;
    std::vector<std::filesystem::path> files; // in piece order
};

// The pieces of the image that file belongs to. The name is taken as the program lists it, in
// lower case: a file that carries a copier header is looked at for a piece digit, any other for
// a piece letter. The sequence starts from the first piece ('1' or 'a') and runs while the next
// piece exists and is not empty; the other pieces are found in the file's directory without
// regard to case. When that sequence does not hold file itself (its first piece is missing, or
// an earlier piece ends it), file stands alone.
PieceSet find_pieces(const std::filesystem::path& file);

} // namespace romid
