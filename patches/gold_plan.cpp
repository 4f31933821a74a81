// SPDX-License-Identifier: GPL-3.0-or-later
// Turning codes into Gold Finger codes and walking them over an image's pieces.
#include "patches/gold_plan.h"

#include <cstdio>

#include "engine/image_format.h"
#include "engine/image_layout.h"
#include "goldfinger/byte_walk.h"
#include "patches/cpu_address.h"
#include "platform/ascii_case.h"
#include "romid/copier_header.h"

namespace patches {

namespace fs = std::filesystem;

namespace {

// Has to equal the block size with which deal() in image_files.cpp splits a Protected pair, or
// offsets computed here would name other bytes than the files hold.
constexpr std::size_t DEAL_BLOCK = 0x8000;

std::string hex24(std::uint32_t v) {
    char text[12];
    std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(v));
    return text;
}

// The index of the image file the walk calls name (the program lists names in lower case).
int file_index(const Image& image, const std::string& name) {
    // Only the file's side is lowered, so name must already be in lower case. The result is -1
    // when no file of the image matches.
    for (std::size_t k = 0; k < image.files.size(); ++k) {
        if (ascii_lowered(image.files[k].path.filename().string()) == name) {
            return static_cast<int>(k);
        }
    }
    return -1;
}

// The ROM data offset of a byte at position of file k.
std::optional<std::uint32_t> rom_offset_in(const Image& image, std::size_t k,
                                           std::uint32_t position) {
    const ImageFile& f = image.files[k];
    // position counts from the start of the file, copier header included. Testing against the
    // header first keeps the unsigned subtraction from wrapping; a byte inside the header has no
    // ROM offset.
    if (position < f.header.size() || position - f.header.size() >= f.rom_bytes) {
        return std::nullopt;
    }
    const std::size_t in_file = position - f.header.size();
    if (image.assembly == romid::Assembly::protected_pair) {
        // Dealt back, block n of the B file comes first, then block n of the A file.
        const std::size_t block = in_file / DEAL_BLOCK;
        // File 0 is the A file and file 1 the B file. Position 0x9000 past the header is block 1:
        // in the B file that is dealt block 2, offset 0x11000, and in the A file dealt block 3,
        // offset 0x19000.
        const std::size_t dealt = 2 * block + (k == 0 ? 1 : 0);
        return static_cast<std::uint32_t>(dealt * DEAL_BLOCK + in_file % DEAL_BLOCK);
    }
    // In the other assemblies the pieces' ROM data simply follow one another, so the offset is the
    // ROM bytes of the earlier files plus the place in this one.
    std::size_t before = 0;
    for (std::size_t i = 0; i < k; ++i) {
        before += image.files[i].rom_bytes;
    }
    return static_cast<std::uint32_t>(before + in_file);
}

} // namespace

Outcome<std::uint32_t> rom_offset_of(CpuWrite write, romid::Mapping mapping, std::size_t rom_size) {
    const std::string where = "address " + hex24(write.address);
    if (mapping == romid::Mapping::unknown) {
        return Outcome<std::uint32_t>::fail(where + ": the image's memory map is not known, so "
                                                    "its ROM offset is not either");
    }
    const AddressTarget target = cpu_to_rom(write.address, mapping);
    if (target.kind != AddressKind::rom) {
        return Outcome<std::uint32_t>::fail(
            where + " writes " + address_kind_text(target.kind) +
            ", not ROM: it cannot become a ROM patch or a Gold Finger code");
    }
    // An offset past the data is refused, not folded back onto a mirror: LoROM address 208000 maps
    // to offset 0x100000, which a 1 MiB ROM does not have.
    if (target.rom_offset >= rom_size) {
        return Outcome<std::uint32_t>::fail(where + " reads ROM offset 0x" +
                                            hex24(target.rom_offset) + ", beyond the " +
                                            std::to_string(rom_size) + " bytes of ROM data");
    }
    return Outcome<std::uint32_t>::ok(target.rom_offset);
}

Outcome<std::string> as_gold_finger(const CheatCode& code, romid::Mapping mapping,
                                    std::size_t rom_size) {
    // A Gold Finger code already holds a ROM offset, so its text passes through as it stands and
    // works even when the mapping is unknown.
    if (code.form == CodeForm::gold_finger) {
        return Outcome<std::string>::ok(code.text);
    }
    const Outcome<std::uint32_t> offset = rom_offset_of(code.cpu, mapping, rom_size);
    if (!offset) {
        return Outcome<std::string>::fail(offset.error);
    }
    // Only the first of the three data bytes is set; the other two become "xx". This step can
    // still fail, for an offset past the 20 bits of a Gold Finger address.
    return gold_finger_text(*offset.value, {code.cpu.value, std::nullopt, std::nullopt});
}

Outcome<std::vector<RomWrite>> walk_codes(const Image& image,
                                          const std::vector<std::string>& gold_codes) {
    const std::string first = ascii_lowered(image.files[0].path.filename().string());
    // The length includes the copier header, because the walk works with positions in whole files.
    // The layout is then chosen from the first piece alone, so image must have at least one file.
    const auto first_length =
        static_cast<int32_t>(image.files[0].header.size() + image.files[0].rom_bytes);
    const ImageLayout layout = layout_from_size(first_length);
    if (layout == ImageLayout::Neither) {
        return Outcome<std::vector<RomWrite>>::fail(
            image.files[0].path.string() +
            ": its size is not a multiple of 1 Mbit, with or without a copier header");
    }
    // Answers the walk from the sizes recorded in image, not from the disk, and gives 0 for a name
    // that is not one of its files.
    const LengthLookup length_of = [&](const char* name) -> int32_t {
        const int k = file_index(image, name);
        if (k < 0) {
            return 0;
        }
        const ImageFile& f = image.files[static_cast<std::size_t>(k)];
        return static_cast<int32_t>(f.header.size() + f.rom_bytes);
    };
    std::vector<RomWrite> writes;
    for (const std::string& code : gold_codes) {
        WalkEnd end;
        const std::vector<CodeByteTarget> targets =
            code_byte_targets(code, first, layout, length_of, &end);
        // One bad code fails the whole call, and the writes gathered from earlier codes are
        // dropped with it, so a caller gets all the changes or none.
        if (end.beyond_image) {
            return Outcome<std::vector<RomWrite>>::fail(
                code + ": a byte it writes lies beyond the end of the image");
        }
        for (const CodeByteTarget& t : targets) {
            // An "xx" byte has no value to write, so it must not reach the list.
            if (t.unchanged) {
                continue;
            }
            const int k = file_index(image, t.piece);
            // The test for -1 comes before the cast to an unsigned index. A piece the image lacks
            // and a position in a copier header both end up as no offset and so as the error
            // below.
            const auto offset = k < 0 ? std::nullopt
                                      : rom_offset_in(image, static_cast<std::size_t>(k),
                                                      static_cast<std::uint32_t>(t.position));
            if (!offset) {
                return Outcome<std::vector<RomWrite>>::fail(code + ": a byte lands in " + t.piece +
                                                            " at " + std::to_string(t.position) +
                                                            ", outside the image's ROM data");
            }
            // Writes are neither sorted nor merged: two codes that hit the same byte leave two
            // entries, in the order of the codes.
            writes.push_back({*offset, t.value});
        }
    }
    return Outcome<std::vector<RomWrite>>::ok(std::move(writes));
}

} // namespace patches
