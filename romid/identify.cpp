// Putting the header, the checksum, the hashes and the DAT lookup together.
#include "romid/identify.h"

#include <system_error>

#include "romid/checksum.h"
#include "romid/header_layout.h"
#include "romid/pieces.h"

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

Identification identify_rom(const RomData& rom, std::string path, Layout layout, const Dat* dat) {
    Identification id{};
    id.path = std::move(path);
    for (const fs::path& file : rom.files) {
        id.pieces.push_back(file.string());
    }
    id.assembly = rom.assembly;
    id.layout = layout;
    id.copier_header = rom.copier_header;
    id.rom_bytes = rom.bytes.size();
    id.computed_checksum = rom_checksum(rom.bytes);
    id.location = locate_header(rom.bytes, id.computed_checksum);
    if (id.location.mapping != Mapping::unknown) {
        id.header = read_header_fields(rom.bytes, id.location.offset);
        id.checksum_ok = id.header->checksum == id.computed_checksum &&
                         complement_holds(id.header->checksum, id.header->complement);
        if (!rom_size_agrees(id.header->rom_size_byte, id.rom_bytes)) {
            id.warnings.push_back("the ROM size byte " + hex_byte(id.header->rom_size_byte) +
                                  " declares " + rom_size_text(id.header->rom_size_byte) +
                                  ", but the ROM data is " + bytes_text(id.rom_bytes));
        }
    }
    id.hashes = hash_rom(rom.bytes);
    id.dat_checked = dat != nullptr;
    if (dat != nullptr) {
        id.dat_match = match_dat(*dat, id.hashes.sha1, id.hashes.crc32, id.rom_bytes);
    }
    return id;
}

namespace {

Outcome<Identification> identify_files(const fs::path& asked, const std::vector<fs::path>& files,
                                       const IdentifyOptions& options) {
    Outcome<RomData> rom = read_rom(files, options.order);
    if (!rom) {
        return Outcome<Identification>::fail(rom.error);
    }
    std::error_code ec;
    const std::uintmax_t length = fs::file_size(asked, ec);
    const Layout layout = ec ? Layout::neither : program_layout(length);
    Identification id = identify_rom(*rom.value, asked.string(), layout, options.dat);
    if (id.hashes.sha1.empty() || id.hashes.sha256.empty()) {
        return Outcome<Identification>::fail(asked.string() + ": the hashes could not be computed");
    }
    return Outcome<Identification>::ok(std::move(id));
}

} // namespace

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
