// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and applying BPS patches, every command checked against the bytes it touches.
#include "patches/bps.h"

#include <algorithm>
#include <string>

#include "patches/crc32.h"
#include "patches/varint.h"

namespace patches {

namespace {

// Checks a BPS patch and builds its target from a source. read_bps_header verifies the patch's own
// CRC32 and finds the first command; bps_ends returns just the sizes and CRC32s from it, while
// apply_bps goes on to run the commands. Three positions drive that run: the next target byte to
// write, and one moving offset each for source and target copies. Each command is checked before
// it touches any bytes, and the finished target must have the promised size and CRC32.
constexpr std::uint8_t BPS_MAGIC[] = {'B', 'P', 'S', '1'};
// Three CRC32s of four bytes each: source, target, patch.
constexpr std::size_t BPS_FOOTER = 12;
// Indexed by a command's low two bits, so the order must follow BpsCommand.
const char* const COMMAND_NAMES[] = {"SourceRead", "TargetRead", "SourceCopy", "TargetCopy"};

template <typename T> Outcome<T> bps_fail(const std::string& why) {
    return Outcome<T>::fail("BPS patch: " + why);
}

std::string bps_at_byte(std::size_t at) {
    return " (at byte " + std::to_string(at) + ")";
}

struct BpsHeader {
    PatchEnds ends;
    std::size_t commands_at; // where the first command starts
};

Outcome<BpsHeader> read_bps_header(ByteView patch) {
    if (!looks_like_bps(patch)) {
        return bps_fail<BpsHeader>("it does not start with \"BPS1\"");
    }
    // The least is 4 magic bytes, one byte for each of 3 sizes and 12 footer bytes, 19 in all. The
    // subtractions below rely on this check, as they would wrap on a shorter patch.
    if (patch.size() < sizeof BPS_MAGIC + 3 + BPS_FOOTER) {
        return bps_fail<BpsHeader>("it is too short to hold its sizes and CRC32s");
    }
    const std::size_t end = patch.size() - BPS_FOOTER;
    const std::uint32_t stored = read_le32(patch, patch.size() - 4);
    // Covers everything but its own four bytes, so the source and target CRC32s are protected as
    // well.
    if (crc32_of(patch.first(patch.size() - 4)) != stored) {
        return bps_fail<BpsHeader>("its own CRC32 does not hold: it is damaged or cut short");
    }
    // The reader ends at the footer, so that no size or command can take CRC32 bytes for its own.
    PatchReader in(patch, end);
    for (std::size_t i = 0; i < sizeof BPS_MAGIC; ++i) {
        in.byte();
    }
    const auto source_size = in.varint();
    const auto target_size = in.varint();
    const auto metadata_size = in.varint();
    if (!source_size || !target_size || !metadata_size) {
        return bps_fail<BpsHeader>("its sizes are cut short");
    }
    // Compared while still 64 bits wide, so that a huge size can neither be cut by the cast nor
    // wrap the sum below.
    if (*metadata_size > in.left()) {
        return bps_fail<BpsHeader>("its metadata runs past the end" + bps_at_byte(in.at()));
    }
    // With one-byte sizes and 5 bytes of metadata, the commands start at 4 + 3 + 5 = 12.
    BpsHeader header{{*source_size, *target_size, read_le32(patch, end), read_le32(patch, end + 4)},
                     in.at() + static_cast<std::size_t>(*metadata_size)};
    return Outcome<BpsHeader>::ok(header);
}

// Moves a relative offset by the signed step a copy command encodes; false when it would
// leave [0, limit].
bool step(std::uint64_t& offset, std::uint64_t encoded, std::uint64_t limit) {
    // The low bit is the sign and the rest the distance: from offset 10, an encoded 6 leads to 13
    // and an encoded 7 to 7. Distances are compared before moving because the offsets are
    // unsigned, and the caller must pass an offset no larger than limit.
    const std::uint64_t distance = encoded >> 1;
    if (encoded & 1) {
        if (distance > offset) {
            return false;
        }
        offset -= distance;
    } else {
        if (distance > limit - offset) {
            return false;
        }
        offset += distance;
    }
    return true;
}

} // namespace

bool looks_like_bps(ByteView patch) {
    return patch.size() >= sizeof BPS_MAGIC &&
           std::equal(BPS_MAGIC, BPS_MAGIC + sizeof BPS_MAGIC, patch.begin());
}

Outcome<PatchEnds> bps_ends(ByteView patch) {
    Outcome<BpsHeader> header = read_bps_header(patch);
    if (!header) {
        return Outcome<PatchEnds>::fail(header.error);
    }
    return Outcome<PatchEnds>::ok(header.value->ends);
}

Outcome<Bytes> apply_bps(ByteView source, ByteView patch, std::size_t max_bytes) {
    Outcome<BpsHeader> header = read_bps_header(patch);
    if (!header) {
        return Outcome<Bytes>::fail(header.error);
    }
    const PatchEnds& ends = header.value->ends;
    // The size is the patch's own claim, so it is limited before it is narrowed and memory is
    // allocated for it.
    if (ends.target_size > max_bytes) {
        return bps_fail<Bytes>("its target of " + std::to_string(ends.target_size) +
                               " bytes is larger than any file this can write");
    }
    const auto target_size = static_cast<std::size_t>(ends.target_size);
    Bytes target(target_size);
    PatchReader in(patch, patch.size() - BPS_FOOTER);
    // Skips the magic, sizes and metadata, which read_bps_header has already checked.
    while (in.at() < header.value->commands_at) {
        in.byte();
    }
    std::size_t out = 0;
    // Both offsets persist from one command to the next, since each copy encodes a step from where
    // the last copy of its kind ended.
    std::uint64_t source_at = 0;
    std::uint64_t target_at = 0;
    while (!in.done()) {
        const std::size_t command_at = in.at();
        const auto data = in.varint();
        if (!data) {
            return bps_fail<Bytes>("a command is cut short" + bps_at_byte(command_at));
        }
        const auto command = static_cast<BpsCommand>(*data & 3);
        // A number of 15 means command 3, TargetCopy, and length (15 >> 2) + 1 = 4. Storing the
        // length less one leaves no way to write an empty command.
        const std::uint64_t length = (*data >> 2) + 1;
        const auto what = [&] {
            return std::string(COMMAND_NAMES[command]) + bps_at_byte(command_at);
        };
        // out never exceeds target_size, so the subtraction cannot wrap; once this holds, length
        // also fits size_t.
        if (length > target_size - out) {
            return bps_fail<Bytes>(what() + " writes past the target's " +
                                   std::to_string(target_size) + " bytes");
        }
        const auto n = static_cast<std::size_t>(length);
        switch (command) {
        case SOURCE_READ:
            // SourceRead takes the bytes at the target's own position and leaves source_at alone.
            // It fails where the target has grown past the source.
            if (out + n > source.size()) {
                return bps_fail<Bytes>(what() + " reads past the end of the source");
            }
            std::copy_n(source.begin() + static_cast<std::ptrdiff_t>(out), n,
                        target.begin() + static_cast<std::ptrdiff_t>(out));
            break;
        case TARGET_READ:
            // The literal bytes follow in the patch itself. Checking the count first is what lets
            // the loop use each byte without testing it.
            if (n > in.left()) {
                return bps_fail<Bytes>(what() + " runs past the end of the patch");
            }
            for (std::size_t k = 0; k < n; ++k) {
                target[out + k] = *in.byte();
            }
            break;
        case SOURCE_COPY: {
            const auto offset = in.varint();
            if (!offset) {
                return bps_fail<Bytes>(what() + " is cut short");
            }
            // step must come first: it moves source_at and keeps it within the source, so the
            // subtraction after it cannot wrap.
            if (!step(source_at, *offset, source.size()) || n > source.size() - source_at) {
                return bps_fail<Bytes>(what() + " copies from outside the source");
            }
            std::copy_n(source.begin() + static_cast<std::ptrdiff_t>(source_at), n,
                        target.begin() + static_cast<std::ptrdiff_t>(out));
            source_at += n;
            break;
        }
        case TARGET_COPY: {
            const auto offset = in.varint();
            if (!offset) {
                return bps_fail<Bytes>(what() + " is cut short");
            }
            // Only bytes already written can be copied; a copy may run into its own output.
            if (!step(target_at, *offset, target_size) || target_at >= out) {
                return bps_fail<Bytes>(what() +
                                       " copies from a part of the target not yet written");
            }
            // Must go forward one byte at a time, because source and destination may overlap. With
            // out 5, target_at 4 and n 3, byte 4 is repeated into 5, 6 and 7; a block copy would
            // not repeat it.
            for (std::size_t k = 0; k < n; ++k) {
                target[out + k] = target[static_cast<std::size_t>(target_at) + k];
            }
            target_at += n;
            break;
        }
        }
        out += n;
    }
    // Writing too much was refused above, so this catches too little, which would leave zeros at
    // the end of the target.
    if (out != target_size) {
        return bps_fail<Bytes>("its commands build " + std::to_string(out) + " of the " +
                               std::to_string(target_size) + " bytes of its target");
    }
    // The source's CRC32 is not tested in this function, so a wrong source that passes every range
    // check is caught here.
    if (crc32_of(target) != ends.target_crc32) {
        return bps_fail<Bytes>("the result's CRC32 is not the one the patch gives for its target");
    }
    return Outcome<Bytes>::ok(std::move(target));
}

} // namespace patches
