// SPDX-License-Identifier: GPL-3.0-or-later
// Walking a split image's pieces through the engine's piece rules.
#include "romid/pieces.h"

#include <map>
#include <string>
#include <system_error>

#include "engine/names.h"
#include "platform/ascii_case.h"
#include "romid/copier_header.h"

namespace romid {

namespace fs = std::filesystem;

namespace {

// The names of the regular files of dir, by their lower-case form; names that differ only in
// case are all kept.
std::multimap<std::string, std::string> files_by_lower_name(const fs::path& dir) {
    std::multimap<std::string, std::string> found;
    std::error_code ec;
    for (fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code type_ec;
        if (it->is_regular_file(type_ec)) {
            const std::string name = it->path().filename().string();
            found.emplace(ascii_lowered(name), name);
        }
    }
    return found;
}

// The name in files that is lower_name apart from case, spelled as asked for when that one
// exists; empty when there is none.
std::string lookup(const std::multimap<std::string, std::string>& files,
                   const std::string& lower_name, const std::string& spelled) {
    const auto [first, last] = files.equal_range(lower_name);
    for (auto it = first; it != last; ++it) {
        if (it->second == spelled) {
            return it->second;
        }
    }
    return first == last ? std::string() : first->second;
}

std::uintmax_t size_or_zero(const fs::path& path) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

} // namespace

PieceSet find_pieces(const fs::path& file) {
    const PieceSet alone{PieceKind::none, {file}};
    const std::string name = file.filename().string();
    const std::string lower = ascii_lowered(name);
    const bool headed = has_copier_header(size_or_zero(file));
    const int index = headed ? piece_digit_index(lower) : piece_letter_index(lower);
    if (index < 0) {
        return alone;
    }
    const char first = headed ? '1' : 'a';
    const auto files = files_by_lower_name(file.parent_path());
    PieceSet set{headed ? PieceKind::digit : PieceKind::letter, {}};
    bool holds_file = false;
    std::string piece = first_piece_name(lower, index, first);
    for (;;) {
        const std::string found = lookup(files, piece, piece == lower ? name : piece);
        const fs::path path = file.parent_path() / found;
        if (found.empty() || size_or_zero(path) == 0) {
            break;
        }
        set.files.push_back(path);
        holds_file = holds_file || piece == lower;
        if (static_cast<unsigned char>(piece[static_cast<std::size_t>(index)]) == 0xFF) {
            break;
        }
        piece = next_piece_name(piece, index);
    }
    return holds_file ? set : alone;
}

} // namespace romid
