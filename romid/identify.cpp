// SPDX-License-Identifier: GPL-3.0-or-later
// Putting the header, the checksum, the hashes and the DAT lookup together.
#include "romid/identify.h"

#include <algorithm>
#include <system_error>

#include "romid/checksum.h"
#include "romid/header_layout.h"
#include "romid/pieces.h"
#include "romid/rom_stream.h"

namespace romid {

namespace fs = std::filesystem;

namespace {

// A number of bytes in the largest unit that holds it whole: "1 MiB", "96 KiB", "1000 bytes".
std::string bytes_text(std::uint64_t bytes) {
    constexpr std::uint64_t KIB = 1024;
    if (bytes != 0 && bytes % (KIB * KIB) == 0) {
        return std::to_string(bytes / (KIB * KIB)) + " MiB";
    }
    if (bytes != 0 && bytes % KIB == 0) {
        return std::to_string(bytes / KIB) + " KiB";
    }
    return std::to_string(bytes) + " bytes";
}

std::string hex_byte(std::uint8_t value) {
    static constexpr char DIGITS[] = "0123456789ABCDEF";
    return std::string("0x") + DIGITS[value >> 4] + DIGITS[value & 0x0F];
}

} // namespace

namespace {

// What identification needs of ROM data, however it was read: its first HEADER_AREA_BYTES (or
// all of it when shorter), its size, checksum and hashes.
struct RomSummary {
    std::vector<fs::path> files;
    Assembly assembly;
    bool copier_header;
    std::span<const std::uint8_t> start;
    std::uint64_t rom_bytes;
    std::uint16_t checksum;
    Hashes hashes;
};

Identification identified(const RomSummary& rom, std::string path, Layout layout, const Dat* dat) {
    Identification id{};
    id.path = std::move(path);
    for (const fs::path& file : rom.files) {
        id.pieces.push_back(file.string());
    }
    id.assembly = rom.assembly;
    id.layout = layout;
    id.copier_header = rom.copier_header;
    id.rom_bytes = rom.rom_bytes;
    id.computed_checksum = rom.checksum;
    id.location = locate_header(rom.start, rom.rom_bytes, id.computed_checksum);
    if (id.location.mapping != Mapping::unknown) {
        id.header = read_header_fields(rom.start, id.location.offset);
        id.checksum_ok = id.header->checksum == id.computed_checksum &&
                         complement_holds(id.header->checksum, id.header->complement);
        if (!rom_size_agrees(id.header->rom_size_byte, id.rom_bytes)) {
            id.warnings.push_back("the ROM size byte " + hex_byte(id.header->rom_size_byte) +
                                  " declares " + rom_size_text(id.header->rom_size_byte) +
                                  ", but the ROM data is " + bytes_text(id.rom_bytes));
        }
    }
    id.hashes = rom.hashes;
    id.dat_checked = dat != nullptr;
    if (dat != nullptr) {
        id.dat_match = match_dat(*dat, id.hashes.sha1, id.hashes.crc32, id.rom_bytes);
    }
    return id;
}

// The first HEADER_AREA_BYTES of ROM data, filled from blocks at their ROM positions.
struct HeaderArea {
    std::vector<std::uint8_t> bytes;
    explicit HeaderArea(std::uint64_t rom_bytes)
        : bytes(static_cast<std::size_t>(std::min<std::uint64_t>(rom_bytes, HEADER_AREA_BYTES))) {}
    void add(std::uint64_t position, std::span<const std::uint8_t> block) {
        if (position < bytes.size()) {
            const std::size_t n =
                std::min(block.size(), bytes.size() - static_cast<std::size_t>(position));
            std::copy_n(block.begin(), n, bytes.begin() + static_cast<std::ptrdiff_t>(position));
        }
    }
};

// One arrangement of the files' ROM data read through: its header area and checksum, and its
// hashes when hashing.
struct Scanned {
    HeaderArea area;
    ChecksumSum checksum;
    explicit Scanned(std::uint64_t rom_bytes) : area(rom_bytes), checksum(rom_bytes) {}
    void add(std::uint64_t position, std::span<const std::uint8_t> block) {
        area.add(position, block);
        checksum.add(position, block);
    }
};

std::uint64_t total_bytes(const std::vector<RomFile>& files) {
    std::uint64_t total = 0;
    for (const RomFile& f : files) {
        total += f.bytes;
    }
    return total;
}

// Two MGD files of equal size could be a Protected pair as much as two pieces of a split image.
bool could_be_pair(const std::vector<RomFile>& files) {
    return files.size() == 2 && !files[0].copier_header && !files[1].copier_header &&
           files[0].bytes == files[1].bytes && files[0].bytes != 0;
}

// Reads the files once in the order of runs, hashing them and filling scanned; when also is
// given, fills it too with each byte at its place in a Protected pair dealt back.
std::string scan(const std::vector<RomFile>& files, const std::vector<RomRun>& runs,
                 Scanned& scanned, HashStream* hashes, Scanned* dealt) {
    return stream_runs(
        files, runs,
        [&](const RomRun& run, std::uint64_t offset, std::uint64_t position,
            std::span<const std::uint8_t> block) {
            scanned.add(position, block);
            if (hashes != nullptr) {
                hashes->add(block);
            }
            // Each 32 KiB block of a file lands whole in the dealt order.
            while (dealt != nullptr && !block.empty()) {
                const std::size_t n = static_cast<std::size_t>(
                    std::min<std::uint64_t>(block.size(), DEALT_BLOCK - offset % DEALT_BLOCK));
                dealt->add(dealt_position(run.file, offset, files[run.file].bytes), block.first(n));
                block = block.subspan(n);
                offset += n;
            }
        });
}

Outcome<Identification> identify_files(const fs::path& asked, const std::vector<fs::path>& paths,
                                       const IdentifyOptions& options) {
    if (paths.empty()) {
        return Outcome<Identification>::fail("no file to read");
    }
    Outcome<std::vector<RomFile>> measured = measure_files(paths);
    if (!measured) {
        return Outcome<Identification>::fail(measured.error);
    }
    const std::vector<RomFile>& files = *measured.value;
    const std::uint64_t rom_bytes = total_bytes(files);
    const bool pair = options.order == PieceOrder::protected_pair;
    if (pair && (files.size() != 2 || files[0].bytes != files[1].bytes)) {
        return Outcome<Identification>::fail(
            paths[0].string() + ": a Protected pair is an A file and a B file of equal size");
    }
    const bool either = options.order == PieceOrder::automatic && could_be_pair(files);
    // Only an order that may be chosen needs its header area and checksum.
    Scanned joined(pair ? 0 : rom_bytes);
    Scanned dealt(pair || either ? rom_bytes : 0);
    HashStream hashes;
    std::string error =
        pair ? scan(files, dealt_runs(files), dealt, &hashes, nullptr)
             : scan(files, joined_runs(files), joined, &hashes, either ? &dealt : nullptr);
    bool use_dealt = pair;
    Hashes hashed;
    if (error.empty() && either) {
        const HeaderLocation as_split =
            locate_header(joined.area.bytes, rom_bytes, joined.checksum.value());
        const HeaderLocation as_pair =
            locate_header(dealt.area.bytes, rom_bytes, dealt.checksum.value());
        if (as_pair.score > as_split.score) {
            // The pair reads better dealt back: hash it again in that order.
            use_dealt = true;
            HashStream again;
            Scanned unused(0);
            error = scan(files, dealt_runs(files), unused, &again, nullptr);
            hashed = again.finish();
        }
    }
    if (!error.empty()) {
        return Outcome<Identification>::fail(error);
    }
    if (!use_dealt || pair) {
        hashed = hashes.finish();
    }
    const Scanned& chosen = use_dealt ? dealt : joined;
    const RomSummary rom{
        paths,
        use_dealt ? Assembly::protected_pair
                  : (paths.size() == 1 ? Assembly::single : Assembly::split),
        std::any_of(files.begin(), files.end(), [](const RomFile& f) { return f.copier_header; }),
        chosen.area.bytes,
        rom_bytes,
        chosen.checksum.value(),
        hashed};
    std::error_code ec;
    const std::uintmax_t length = fs::file_size(asked, ec);
    const Layout layout = ec ? Layout::neither : program_layout(length);
    Identification id = identified(rom, asked.string(), layout, options.dat);
    if (id.hashes.sha1.empty() || id.hashes.sha256.empty()) {
        return Outcome<Identification>::fail(asked.string() + ": the hashes could not be computed");
    }
    return Outcome<Identification>::ok(std::move(id));
}

} // namespace

Identification identify_rom(const RomData& rom, std::string path, Layout layout, const Dat* dat) {
    const RomSummary summary{rom.files,          rom.assembly,     rom.copier_header,
                             rom.bytes,          rom.bytes.size(), rom_checksum(rom.bytes),
                             hash_rom(rom.bytes)};
    return identified(summary, std::move(path), layout, dat);
}

Outcome<Identification> identify(const fs::path& file, const IdentifyOptions& options) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        const std::string why =
            ec ? ec.message() : (fs::exists(file, ec) ? "not a regular file" : "no such file");
        return Outcome<Identification>::fail(file.string() + ": " + why);
    }
    return identify_files(file, find_pieces(file).files, options);
}

Outcome<Identification> identify_pieces(const std::vector<fs::path>& files,
                                        const IdentifyOptions& options) {
    if (files.empty()) {
        return Outcome<Identification>::fail("no file to identify");
    }
    return identify_files(files.front(), files, options);
}

} // namespace romid
