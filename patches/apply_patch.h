// SPDX-License-Identifier: GPL-3.0-or-later
// Applying an IPS, BPS or UPS patch to an image's ROM data, taking the copier header into
// account: BPS and UPS name the CRC32 of their source, IPS is taken as made for ROM data
// without a header unless told otherwise.
#pragma once

#include <optional>
#include <string>

#include "patches/bytes.h"
#include "patches/image_files.h"

namespace patches {

enum class PatchFormat { ips, bps, ups };

// The format a patch's first bytes announce; nothing when none.
std::optional<PatchFormat> patch_format(ByteView patch);
const char* patch_format_name(PatchFormat format);

struct ApplyOptions {
    bool force = false;            // apply a BPS or UPS patch whose source CRC32 does not match
    bool patch_has_header = false; // an IPS patch made for the file with a 512-byte header
};

struct Applied {
    Bytes rom;
    std::optional<Bytes> header; // the copier header of a one-file image, as the patch left it
    std::string note;            // what the patch was applied to
};

Outcome<Applied> apply_to_image(const Image& image, ByteView patch, const ApplyOptions& options);

// A patch in format (IPS or BPS) that turns original into modified.
Outcome<Bytes> make_patch(PatchFormat format, ByteView original, ByteView modified);

} // namespace patches
