// SPDX-License-Identifier: GPL-3.0-or-later
// Reading an image's files and laying changed ROM data out in the image's own layout.
#include "patches/image_files.h"

#include <algorithm>
#include <fstream>

#include "engine/copier_header.h"
#include "engine/image_format.h"
#include "engine/names.h"
#include "platform/ascii_case.h"
#include "romid/copier_header.h"

namespace patches {

namespace fs = std::filesystem;

namespace {

// Has to match DEAL_BLOCK in gold_plan.cpp, where rom_offset_in turns positions in a dealt pair
// back into ROM offsets.
constexpr std::size_t IMAGE_DEAL_BLOCK = 0x8000;
constexpr std::size_t SIZE_FIELD_BLOCK = 8192; // the copier header counts 8 KiB blocks

// The buffer iterators do not touch the stream's state, so ok tells whether the file could be
// opened; an empty file gives ok with no bytes.
Bytes read_whole(const fs::path& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ok = static_cast<bool>(in) || in.eof();
    return bytes;
}

// The name of piece k, from the image's own names and, past them, by raising the piece
// character of the last one.
std::string piece_name(const Image& image, std::size_t k, int index) {
    if (k < image.files.size()) {
        return image.files[k].path.filename().string();
    }
    // Starts from the last existing name and raises it once for each piece past it: with two
    // files, k = 3 takes two steps. index is the place of the piece character in the name.
    std::string name = image.files.back().path.filename().string();
    for (std::size_t i = image.files.size() - 1; i < k; ++i) {
        name = next_piece_name(name, index);
    }
    return name;
}

// The header may be empty; at + n must not pass the end of rom.
Bytes joined(const Bytes& header, ByteView rom, std::size_t at, std::size_t n) {
    Bytes bytes(header);
    bytes.insert(bytes.end(), rom.begin() + static_cast<std::ptrdiff_t>(at),
                 rom.begin() + static_cast<std::ptrdiff_t>(at + n));
    return bytes;
}

// Deals ROM data into a Protected pair: 32 KiB blocks in turn to the B file and the A file.
void deal(ByteView rom, Bytes& a, Bytes& b) {
    // Blocks are appended behind whatever a and b already hold, their headers. The turn depends on
    // the place in rom, so the headers do not shift it: of four blocks, 0 and 2 go to b, 1 and 3
    // to a.
    for (std::size_t at = 0; at < rom.size(); at += IMAGE_DEAL_BLOCK) {
        Bytes& to = (at / IMAGE_DEAL_BLOCK) % 2 == 0 ? b : a;
        const std::size_t n = std::min(IMAGE_DEAL_BLOCK, rom.size() - at);
        to.insert(to.end(), rom.begin() + static_cast<std::ptrdiff_t>(at),
                  rom.begin() + static_cast<std::ptrdiff_t>(at + n));
    }
}

Outcome<Layout> protected_pair(const Image& image, ByteView rom, const fs::path& dir) {
    // Only a multiple of 64 KiB gives both files the same number of full blocks; 0x18000 bytes
    // would give the B file two and the A file one.
    if (rom.size() % (2 * IMAGE_DEAL_BLOCK) != 0) {
        return Outcome<Layout>::fail(
            "the patched ROM data (" + std::to_string(rom.size()) +
            " bytes) cannot be dealt into a Protected pair of two equal files of whole 32 KiB "
            "blocks");
    }
    Layout layout;
    Bytes a = image.files[0].header;
    Bytes b = image.files[1].header;
    deal(rom, a, b);
    layout.files.push_back({dir / image.files[0].path.filename(), std::move(a)});
    layout.files.push_back({dir / image.files[1].path.filename(), std::move(b)});
    return Outcome<Layout>::ok(std::move(layout));
}

// Cut again as the conversions cut a split image of this kind.
Layout cut_again(const Image& image, ByteView rom, const fs::path& dir) {
    // A copier header on the first piece marks the SFPro kind, whose names carry a piece digit;
    // without one the image is cut as MGD, with a piece letter.
    const bool sfpro = !image.files[0].header.empty();
    const std::string first = ascii_lowered(image.files[0].path.filename().string());
    const int index = sfpro ? piece_digit_index(first) : piece_letter_index(first);
    const std::size_t piece = sfpro ? SFPRO_PIECE_SIZE : MGD_PIECE_SIZE;
    Layout layout;
    std::size_t k = 0;
    // The k == 0 test makes an empty ROM still yield one file. The last piece takes what is left:
    // 20 Mbit becomes 12 + 8 for SFPro and 8 + 8 + 4 for MGD.
    for (std::size_t at = 0; at < rom.size() || k == 0; at += piece, ++k) {
        const std::size_t n = std::min(piece, rom.size() - at);
        Bytes header;
        if (sfpro) {
            // The header is made for all the data from this piece to the end, not for the piece
            // alone: with 20 Mbit the first is given 20 Mbit and the second 8.
            const CopierHeader h = copier_header(static_cast<int32_t>(rom.size() - at), 0, 0);
            header.assign(h.begin(), h.end());
        }
        layout.files.push_back({dir / piece_name(image, k, index), joined(header, rom, at, n)});
    }
    return layout;
}

} // namespace

Outcome<Image> read_image(const fs::path& file) {
    // With an error code the test does not throw; a path that cannot be examined is reported like
    // a missing file.
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        return Outcome<Image>::fail(file.string() + ": no such file");
    }
    const romid::PieceSet pieces = romid::find_pieces(file);
    Outcome<romid::RomData> rom = romid::read_rom(pieces.files, romid::PieceOrder::automatic);
    if (!rom) {
        return Outcome<Image>::fail(rom.error);
    }
    Image image{{}, rom.value->assembly, std::move(rom.value->bytes)};
    // read_rom gives only the assembled data, so each file is read again to record its own header
    // and its share of the ROM.
    for (const fs::path& path : pieces.files) {
        bool ok = false;
        const Bytes bytes = read_whole(path, ok);
        if (!ok) {
            return Outcome<Image>::fail(path.string() + ": could not be read");
        }
        ImageFile f{path, {}, bytes.size()};
        // Whether there is a header is judged from the file's size alone. rom_bytes starts as the
        // whole size and loses the header's part here.
        if (romid::has_copier_header(bytes.size())) {
            f.header.assign(bytes.begin(), bytes.begin() + romid::COPIER_HEADER_BYTES);
            f.rom_bytes -= romid::COPIER_HEADER_BYTES;
        }
        image.files.push_back(std::move(f));
    }
    return Outcome<Image>::ok(std::move(image));
}

Outcome<Layout> lay_out(const Image& image, ByteView rom, const fs::path& dir) {
    Layout layout;
    // The pair has to be handled before the equal-size case: its ROM data alternates between the
    // files, so cutting rom into two consecutive runs would put blocks in the wrong file.
    if (image.assembly == romid::Assembly::protected_pair) {
        Outcome<Layout> pair = protected_pair(image, rom, dir);
        if (!pair) {
            return pair;
        }
        layout = std::move(*pair.value);
    } else if (rom.size() == image.rom.size()) {
        // The files' ROM shares add up to the unchanged size, so taking them one after another
        // uses up rom exactly.
        std::size_t at = 0;
        for (const ImageFile& f : image.files) {
            layout.files.push_back(
                {dir / f.path.filename(), joined(f.header, rom, at, f.rom_bytes)});
            at += f.rom_bytes;
        }
    } else if (image.files.size() == 1) {
        Bytes header = image.files[0].header;
        if (!header.empty()) {
            // Rounded up, so a partly filled block counts, and stored low byte first: 4 MiB is 512
            // blocks, bytes 00 02. The rest of the header stays as it was.
            const std::size_t blocks = (rom.size() + SIZE_FIELD_BLOCK - 1) / SIZE_FIELD_BLOCK;
            header[0] = static_cast<std::uint8_t>(blocks & 0xFF);
            header[1] = static_cast<std::uint8_t>((blocks >> 8) & 0xFF);
        }
        layout.files.push_back(
            {dir / image.files[0].path.filename(), joined(header, rom, 0, rom.size())});
    } else {
        layout = cut_again(image, rom, dir);
    }
    // A piece is listed as gone only when dir is the directory it came from; written elsewhere,
    // the image leaves nothing stale behind. fs::equivalent compares the real directories, so two
    // spellings of one path match, and an error, such as dir not existing yet, counts as
    // different. An empty path stands for the current directory.
    for (const ImageFile& f : image.files) {
        const fs::path there = dir / f.path.filename();
        const bool kept = std::any_of(layout.files.begin(), layout.files.end(),
                                      [&](const OutputFile& o) { return o.path == there; });
        std::error_code ec;
        if (!kept && fs::equivalent(f.path.parent_path().empty() ? "." : f.path.parent_path(),
                                    dir.empty() ? "." : dir, ec)) {
            layout.gone.push_back(there);
        }
    }
    return Outcome<Layout>::ok(std::move(layout));
}

std::vector<OutputFile> changed_files(const Layout& layout) {
    std::vector<OutputFile> changed;
    for (const OutputFile& f : layout.files) {
        bool ok = false;
        const Bytes there = read_whole(f.path, ok);
        // A file that cannot be opened counts as changed, so pieces that do not exist yet are
        // included.
        if (!ok || there != f.bytes) {
            changed.push_back(f);
        }
    }
    return changed;
}

} // namespace patches
