// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing what a patch applies to, applying it, and taking the result apart again.
#include "patches/apply_patch.h"

#include <cstdio>

#include "patches/bps.h"
#include "patches/crc32.h"
#include "patches/ips.h"
#include "patches/ups.h"
#include "romid/copier_header.h"

namespace patches {

namespace {

// Decides which bytes a patch is run over, runs it, and returns the new ROM data with a note
// saying what was chosen. The format comes from the patch's first bytes. An IPS patch follows the
// caller's option, while a BPS or UPS patch is matched by CRC32 and size, first against the bare
// ROM data and then against the ROM data behind the image's own header. Results made with a header
// in front go through split_header, so that the header never ends up in the ROM data.
constexpr std::size_t HEADER = romid::COPIER_HEADER_BYTES;

// Pads to eight digits, so 0x1a2b becomes "00001a2b"; the buffer has room for those and the
// terminator.
std::string crc_hex(std::uint32_t crc) {
    char text[12];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(crc));
    return text;
}

// The one-file image's copier header, when it has one.
const Bytes* own_header(const Image& image) {
    // The pointer leads into image, so it must not outlive it. An image of several files gives
    // null even if its first file has a header.
    return image.files.size() == 1 && !image.files[0].header.empty() ? &image.files[0].header
                                                                     : nullptr;
}

Bytes with_header(const Bytes& header, ByteView rom) {
    Bytes bytes(header);
    bytes.insert(bytes.end(), rom.begin(), rom.end());
    return bytes;
}

// Splits a result made with a header in front back into header and ROM data.
Outcome<Applied> split_header(Bytes out, bool keep_header, std::string note) {
    // A patch may set a shorter target, and the iterators below would then pass the end. Exactly
    // HEADER bytes is accepted and gives empty ROM data.
    if (out.size() < HEADER) {
        return Outcome<Applied>::fail("the patched file is shorter than a copier header");
    }
    Applied applied{Bytes(out.begin() + HEADER, out.end()), std::nullopt, std::move(note)};
    if (keep_header) {
        applied.header = Bytes(out.begin(), out.begin() + HEADER);
    }
    return Outcome<Applied>::ok(std::move(applied));
}

Outcome<Applied> apply_ips_to(const Image& image, ByteView patch, const ApplyOptions& options) {
    if (!options.patch_has_header) {
        Outcome<Bytes> out = apply_ips(image.rom, patch);
        if (!out) {
            return Outcome<Applied>::fail(out.error);
        }
        return Outcome<Applied>::ok(
            {std::move(*out.value), std::nullopt, "IPS patch applied to the ROM data"});
    }
    // Made for the file with a header in front: the image's own header, else a blank one.
    const Bytes* header = own_header(image);
    // The blank header only shifts the ROM data to where the patch expects it: an IPS record for
    // file offset 0x210 then changes ROM byte 0x10.
    const Bytes blank(HEADER, 0);
    Outcome<Bytes> out = apply_ips(with_header(header ? *header : blank, image.rom), patch);
    if (!out) {
        return Outcome<Applied>::fail(out.error);
    }
    std::string note = "IPS patch applied to the ROM data behind a 512-byte copier header";
    // The size is tested before the comparison, which reads HEADER bytes of the result. A shorter
    // result gets no addition here and is refused by split_header.
    if (!header && out.value->size() >= HEADER &&
        !std::equal(blank.begin(), blank.end(), out.value->begin())) {
        note += " (its changes to that header are not kept: the image has none)";
    }
    return split_header(std::move(*out.value), header != nullptr, note);
}

Outcome<Applied> apply_checked(const Image& image, ByteView patch, PatchFormat format,
                               const ApplyOptions& options) {
    const char* name = patch_format_name(format);
    // Read before any choice is made, so a patch whose ends cannot be read is refused even with
    // force.
    const Outcome<PatchEnds> ends = format == PatchFormat::bps ? bps_ends(patch) : ups_ends(patch);
    if (!ends) {
        return Outcome<Applied>::fail(ends.error);
    }
    // Everything that is not BPS counts as UPS here; apply_to_image has already sent IPS
    // elsewhere.
    auto apply = [&](ByteView source) {
        return format == PatchFormat::bps ? apply_bps(source, patch) : apply_ups(source, patch);
    };
    const std::uint32_t wanted = ends.value->source_crc32;
    const std::uint32_t rom_crc = crc32_of(image.rom);
    const Bytes* header = own_header(image);
    Bytes headed;
    std::uint32_t headed_crc = 0;
    // Without a header both values keep their defaults, so each later use of headed_crc tests
    // header first.
    if (header) {
        headed = with_header(*header, image.rom);
        headed_crc = crc32_of(headed);
    }
    const std::string patch_text = std::string(name) + " patch";
    // Both CRC32 and size must agree. The header of the result stays empty, since the patch ran
    // over the ROM data alone.
    if (rom_crc == wanted && image.rom.size() == ends.value->source_size) {
        Outcome<Bytes> out = apply(image.rom);
        if (!out) {
            return Outcome<Applied>::fail(out.error);
        }
        return Outcome<Applied>::ok(
            {std::move(*out.value), std::nullopt,
             patch_text + " applied: its source CRC32 " + crc_hex(wanted) + " is the ROM data's"});
    }
    // The source included the image's own header, so the target does too, and the header is
    // returned as the patch left it.
    if (header && headed_crc == wanted && headed.size() == ends.value->source_size) {
        Outcome<Bytes> out = apply(headed);
        if (!out) {
            return Outcome<Applied>::fail(out.error);
        }
        return split_header(std::move(*out.value), true,
                            patch_text + " applied: its source CRC32 " + crc_hex(wanted) +
                                " is the file's with its copier header");
    }
    std::string found = "the ROM data's is " + crc_hex(rom_crc);
    if (header) {
        found += ", with the copier header " + crc_hex(headed_crc);
    }
    // Tested before force, so that forcing cannot run a patch a second time over its own result.
    if (rom_crc == ends.value->target_crc32) {
        return Outcome<Applied>::fail("the ROM data is already this " + patch_text +
                                      "'s result (CRC32 " + crc_hex(rom_crc) + ")");
    }
    if (!options.force) {
        return Outcome<Applied>::fail(
            "the " + patch_text + " is for another ROM: its source CRC32 is " + crc_hex(wanted) +
            ", " + found + " (--force applies it anyway)");
    }
    // Force lifts only the source check and uses the bare ROM data, even when the image has a
    // header. apply_bps still compares the result's CRC32 with the patch's, so this can end in an
    // error.
    Outcome<Bytes> out = apply(image.rom);
    if (!out) {
        return Outcome<Applied>::fail(out.error);
    }
    return Outcome<Applied>::ok({std::move(*out.value), std::nullopt,
                                 patch_text +
                                     " applied to the ROM data although its source CRC32 " +
                                     crc_hex(wanted) + " does not match (" + found + ")"});
}

} // namespace

std::optional<PatchFormat> patch_format(ByteView patch) {
    if (looks_like_ips(patch)) {
        return PatchFormat::ips;
    }
    if (looks_like_bps(patch)) {
        return PatchFormat::bps;
    }
    if (looks_like_ups(patch)) {
        return PatchFormat::ups;
    }
    return std::nullopt;
}

const char* patch_format_name(PatchFormat format) {
    switch (format) {
    case PatchFormat::ips:
        return "IPS";
    case PatchFormat::bps:
        return "BPS";
    case PatchFormat::ups:
        // UPS leaves the switch for the return below, which gives every path a string. With no
        // default label, compilers can warn when a new format is not handled.
        break;
    }
    return "UPS";
}

// Of the options, patch_has_header matters only to IPS patches and force only to BPS and UPS
// patches.
Outcome<Applied> apply_to_image(const Image& image, ByteView patch, const ApplyOptions& options) {
    const std::optional<PatchFormat> format = patch_format(patch);
    if (!format) {
        return Outcome<Applied>::fail("not an IPS, BPS or UPS patch (it starts with none of "
                                      "\"PATCH\", \"BPS1\", \"UPS1\")");
    }
    if (*format == PatchFormat::ips) {
        return apply_ips_to(image, patch, options);
    }
    return apply_checked(image, patch, *format, options);
}

// The original goes in as given: no header is looked for or removed here, so both views must agree
// on having one.
Outcome<Bytes> make_patch(PatchFormat format, ByteView original, ByteView modified) {
    if (format == PatchFormat::ips) {
        return make_ips(original, modified);
    }
    if (format == PatchFormat::bps) {
        return Outcome<Bytes>::ok(make_bps(original, modified));
    }
    return Outcome<Bytes>::fail("UPS patches are read, not made: make an IPS or BPS patch");
}

} // namespace patches
