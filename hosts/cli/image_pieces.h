// SPDX-License-Identifier: GPL-3.0-or-later
// The files one image is made of, found beside a FILE by the program's own piece rules: the
// pieces of a split SFPro image (NAME.1, NAME.2, ...), of a split MGD image or a Protected pair
// (NAMEa.078, NAMEb.078, ...), or the FILE alone.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct ImagePieces {
    // The piece the program is to be given (the first one), as its list shows it (lower case).
    std::string first_entry;
    // The host names of the pieces, in order; the FILE alone for an image of one file.
    std::vector<std::string> hosts;
    // The lower-case DOS names of the pieces, in the same order.
    std::vector<std::string> entries;
    // Why the image cannot be converted whole: a missing or empty piece that comes before one
    // that is there, or a piece that cannot be read; "" when the image is whole.
    std::string incomplete;
};

// How the program takes the pieces of an image apart: by the piece digit (its source is an
// SFPro image), by the piece letter (an MGD image), or not at all.
enum class PieceRule { None, Digit, Letter };

// A directory's entries as the program lists them: host name by lower-case 8.3 name.
using DosListing = std::map<std::string, std::string>;
DosListing dos_listing_of(const std::string& host_dir);

// The pieces of the image whose FILE, host_name in host_dir, has the lower-case 8.3 name entry;
// listing is host_dir's.
ImagePieces image_pieces(const std::string& host_dir, const DosListing& listing,
                         const std::string& host_name, const std::string& entry, PieceRule rule);
