// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing IPS patches.
#include "patches/ips.h"

#include <algorithm>
#include <string>

namespace patches {

namespace {

// Applies IPS patches and makes them, on whole files held in memory. apply_ips copies the source,
// then walks the patch with one position, checking that a record's bytes are there before writing
// them over the copy. make_ips goes the other way: it scans for changed runs, joins near ones and
// hands each to put_record, which chooses between plain and RLE records and splits at the length
// limit. The reader takes an offset that spells "EOF" as the end of the patch, so the writer must
// keep records from starting there.
constexpr std::uint8_t IPS_MAGIC[] = {'P', 'A', 'T', 'C', 'H'};
constexpr std::uint8_t END[] = {'E', 'O', 'F'};
constexpr std::size_t MAX_RECORD = 0xFFFF;
// A record costs five bytes of offset and length: equal bytes between two changed runs are
// cheaper carried inside one record than paid for with a second.
constexpr std::size_t MERGE_GAP = 5;
// An RLE record costs eight bytes; a run shorter than this is cheaper as plain bytes.
constexpr std::size_t MIN_RLE_RUN = 9;

// Shifts in one byte at a time, so 01 02 03 gives 0x010203. Nothing is bounds-checked here: the
// caller must know that width bytes are there.
std::uint32_t be(ByteView bytes, std::size_t at, int width) {
    std::uint32_t v = 0;
    for (int i = 0; i < width; ++i) {
        v = v << 8 | bytes[at + static_cast<std::size_t>(i)];
    }
    return v;
}

void put_be(Bytes& out, std::uint32_t v, int width) {
    for (int i = width - 1; i >= 0; --i) {
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
}

Outcome<Bytes> fail(const std::string& why) {
    return Outcome<Bytes>::fail("IPS patch: " + why);
}

std::string ips_at_byte(std::size_t at) {
    return " (at byte " + std::to_string(at) + ")";
}

// Grows out with zeros to hold end bytes; false when that passes the limit.
bool reach(Bytes& out, std::size_t end, std::size_t max_bytes) {
    // Testing the limit before the resize keeps a few bytes of patch from forcing a huge
    // allocation.
    if (end > max_bytes) {
        return false;
    }
    if (out.size() < end) {
        out.resize(end, 0);
    }
    return true;
}

// Bytes past the end of original count as changed even when they are zero, so growth is written
// out in records and the patched file reaches its full length.
bool differs(ByteView original, ByteView modified, std::size_t i) {
    return i >= original.size() || original[i] != modified[i];
}

// The length of the run of equal bytes starting at i, up to end.
std::size_t run_length(ByteView bytes, std::size_t i, std::size_t end) {
    std::size_t n = 1;
    while (i + n < end && bytes[i + n] == bytes[i]) {
        ++n;
    }
    return n;
}

// Covers begin to end with back-to-back records. The caller must not pass IPS_EOF_OFFSET as begin,
// since only later starts are adjusted here.
void put_record(Bytes& out, ByteView modified, std::size_t begin, std::size_t end) {
    std::size_t at = begin;
    while (at < end) {
        // No record may start at the offset that reads "EOF": a chunk never ends right before it.
        std::size_t run = std::min(run_length(modified, at, end), MAX_RECORD);
        // The byte given up starts the next record, one before the forbidden offset. A run of 9
        // cut to 8 falls through to the plain bytes below.
        if (at + run == IPS_EOF_OFFSET && at + run < end) {
            --run;
        }
        if (run >= MIN_RLE_RUN) {
            put_be(out, static_cast<std::uint32_t>(at), 3);
            // The zero length is what marks an RLE record; a plain one holds at least one byte
            // because stop starts at at + 1.
            put_be(out, 0, 2);
            put_be(out, static_cast<std::uint32_t>(run), 2);
            out.push_back(modified[at]);
            at += run;
            continue;
        }
        // Plain bytes up to the next run worth an RLE record.
        std::size_t stop = at + 1;
        // At the forbidden offset even a long run is carried on as plain bytes: of 20 equal bytes
        // starting there, the first joins this record and the other 19 become an RLE record one
        // offset later.
        while (stop < end && stop - at < MAX_RECORD &&
               (stop == IPS_EOF_OFFSET || run_length(modified, stop, end) < MIN_RLE_RUN)) {
            ++stop;
        }
        // With bytes still to come, only the length limit can have stopped the loop here, so the
        // record gives its last byte to the next one.
        if (stop == IPS_EOF_OFFSET && stop < end) {
            if (stop - at > 1) {
                --stop;
            } else {
                ++stop;
            }
        }
        put_be(out, static_cast<std::uint32_t>(at), 3);
        put_be(out, static_cast<std::uint32_t>(stop - at), 2);
        out.insert(out.end(), modified.begin() + static_cast<std::ptrdiff_t>(at),
                   modified.begin() + static_cast<std::ptrdiff_t>(stop));
        at = stop;
    }
}

} // namespace

bool looks_like_ips(ByteView patch) {
    return patch.size() >= sizeof IPS_MAGIC &&
           std::equal(IPS_MAGIC, IPS_MAGIC + sizeof IPS_MAGIC, patch.begin());
}

Outcome<Bytes> apply_ips(ByteView source, ByteView patch, std::size_t max_bytes) {
    if (!looks_like_ips(patch)) {
        return fail("it does not start with \"PATCH\"");
    }
    if (source.size() > max_bytes) {
        return fail("the file is too large to patch");
    }
    Bytes out(source.begin(), source.end());
    std::size_t at = sizeof IPS_MAGIC;
    for (;;) {
        // at never passes patch.size(), because each advance follows a length check; that keeps
        // these unsigned subtractions from wrapping.
        if (patch.size() - at < 3) {
            return fail("it ends before its \"EOF\" marker" + ips_at_byte(at));
        }
        if (std::equal(END, END + 3, patch.begin() + static_cast<std::ptrdiff_t>(at))) {
            at += 3;
            break;
        }
        const std::size_t record = at;
        if (patch.size() - at < 5) {
            return fail("it ends inside a record" + ips_at_byte(record));
        }
        const std::size_t offset = be(patch, at, 3);
        const std::size_t length = be(patch, at + 3, 2);
        at += 5;
        if (length == 0) {
            if (patch.size() - at < 3) {
                return fail("it ends inside an RLE record" + ips_at_byte(record));
            }
            const std::size_t run = be(patch, at, 2);
            const std::uint8_t value = patch[at + 2];
            at += 3;
            if (run == 0) {
                return fail("an RLE record repeats its byte 0 times" + ips_at_byte(record));
            }
            if (!reach(out, offset + run, max_bytes)) {
                return fail("a record reaches past the largest file" + ips_at_byte(record));
            }
            std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(offset), run, value);
            continue;
        }
        if (patch.size() - at < length) {
            return fail("it ends inside a record" + ips_at_byte(record));
        }
        // Records are applied in patch order, so where two overlap the later one wins.
        if (!reach(out, offset + length, max_bytes)) {
            return fail("a record reaches past the largest file" + ips_at_byte(record));
        }
        std::copy_n(patch.begin() + static_cast<std::ptrdiff_t>(at), length,
                    out.begin() + static_cast<std::ptrdiff_t>(offset));
        at += length;
    }
    const std::size_t tail = patch.size() - at;
    if (tail == 3) {
        const std::size_t cut = be(patch, at, 3);
        // The resize below may only shorten: a larger length would silently add zeros.
        if (cut > out.size()) {
            return fail("its cut length " + std::to_string(cut) + " lies past the end of the " +
                        std::to_string(out.size()) + " bytes it would cut");
        }
        out.resize(cut);
    } else if (tail != 0) {
        return fail(std::to_string(tail) + " bytes follow its \"EOF\" marker, where only a " +
                    "3-byte length may");
    }
    return Outcome<Bytes>::ok(std::move(out));
}

Outcome<Bytes> make_ips(ByteView original, ByteView modified) {
    if (modified.size() > IPS_MAX_OFFSET + 1) {
        return Outcome<Bytes>::fail("IPS cannot describe a result larger than 16 MiB: make a BPS "
                                    "patch instead");
    }
    Bytes out(IPS_MAGIC, IPS_MAGIC + sizeof IPS_MAGIC);
    std::size_t i = 0;
    while (i < modified.size()) {
        if (!differs(original, modified, i)) {
            ++i;
            continue;
        }
        // A record may not start at the offset that reads "EOF": start it one byte earlier.
        std::size_t begin = i == IPS_EOF_OFFSET ? i - 1 : i;
        // An extra byte taken in at the front does no harm, as the record carries modified's own
        // value for it.
        std::size_t end = i + 1;
        // Extends end over changed bytes, then looks across the equal ones. With changes at 10 and
        // 16, end is 11 and next stops at 16, a gap of 5, so both share a record; a change at 17
        // instead would leave a gap of 6 and get its own.
        for (;;) {
            while (end < modified.size() && differs(original, modified, end)) {
                ++end;
            }
            std::size_t next = end;
            while (next < modified.size() && next - end <= MERGE_GAP &&
                   !differs(original, modified, next)) {
                ++next;
            }
            if (next < modified.size() && next - end <= MERGE_GAP) {
                end = next;
                continue;
            }
            break;
        }
        put_record(out, modified, begin, end);
        i = end;
    }
    out.insert(out.end(), END, END + 3);
    // Only a shorter result needs the cut length; a longer one is reached by its records.
    if (modified.size() < original.size()) {
        put_be(out, static_cast<std::uint32_t>(modified.size()), 3);
    }
    return Outcome<Bytes>::ok(std::move(out));
}

} // namespace patches
