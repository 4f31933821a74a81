// SPDX-License-Identifier: GPL-3.0-or-later
// FAT12 disk images through Debian's mtools: make, list, copy in and out, delete, check. Every
// call runs the tool with a private configuration, so the user's ~/.mtoolsrc or MTOOLS_*
// settings change nothing; names written are plain 8.3 names, without long-name entries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "disks/formats.h"

namespace disks {

// A file or directory of an image, by its 8.3 names from the root: "GAMEA.078", "SUB/R.TXT".
struct ImageEntry {
    std::string path;
    bool directory = false;
    int64_t size = 0;
};

struct ImageListing {
    std::vector<ImageEntry> entries; // directories before what they hold, as mdir lists them
    int64_t free_bytes = 0;
};

// Each returns false with why set (the tool's own words) when the tool fails.
bool make_image(const std::string& image, const DiskFormat& format, std::string* why);
bool list_image(const std::string& image, ImageListing* listing, std::string* why);
// The bytes of one cluster of the image's file system.
bool image_cluster_bytes(const std::string& image, int64_t* bytes, std::string* why);
// The free bytes of the image: its free clusters times the cluster size.
bool image_free_bytes(const std::string& image, int64_t* bytes, std::string* why);
bool copy_from_image(const std::string& image, const std::string& inner,
                     const std::string& host_file, std::string* why);
// Copies host files into one directory of the image ("" for the root), replacing files of the
// same names; each keeps its host name, which must be an 8.3 name.
bool copy_into_image(const std::string& image, const std::vector<std::string>& host_files,
                     const std::string& inner_dir, std::string* why);
// Copies one host file to inner, replacing what was there.
bool copy_file_into_image(const std::string& image, const std::string& host_file,
                          const std::string& inner, std::string* why);
bool delete_from_image(const std::string& image, const std::string& inner, std::string* why);
// fsck.fat -n: true when it finds nothing wrong; why holds its report otherwise.
bool check_image(const std::string& image, std::string* why);

// Parses mdir's listing of one directory (the private configuration's date form): the entries
// other than "." and "..", with their 8.3 names, and the free bytes of the last line.
void parse_directory_listing(const std::string& text, std::vector<ImageEntry>* entries,
                             int64_t* free_bytes);

} // namespace disks
