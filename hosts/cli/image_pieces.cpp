// SPDX-License-Identifier: GPL-3.0-or-later
// The pieces of an image found in its directory, and whether they make the whole image.
#include "hosts/cli/image_pieces.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>

#include "engine/names.h"
#include "platform/ascii_case.h"
#include "platform/host_services.h"

namespace {

// "" when the file can be opened for reading, else why not.
std::string unreadable(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::strerror(errno);
    }
    ::close(fd);
    return "";
}

} // namespace

DosListing dos_listing_of(const std::string& host_dir) {
    DosListing names;
    std::vector<ListedName> listing;
    if (dos_listing(host_dir, &listing)) {
        for (const ListedName& listed : listing) {
            if (!listed.directory) {
                names[ascii_lowered(listed.dos)] = listed.host;
            }
        }
    }
    return names;
}

ImagePieces image_pieces(const std::string& host_dir, const DosListing& listing,
                         const std::string& host_name, const std::string& entry, PieceRule rule) {
    ImagePieces image;
    const int at = rule == PieceRule::Digit    ? piece_digit_index(entry)
                   : rule == PieceRule::Letter ? piece_letter_index(entry)
                                               : -1;
    if (at < 0) {
        image.first_entry = entry;
        image.entries = {entry};
        image.hosts = {host_name};
        return image;
    }
    const char first = rule == PieceRule::Digit ? '1' : 'a';
    const char last = rule == PieceRule::Digit ? '9' : 'z';
    const auto index = static_cast<std::size_t>(at);
    image.first_entry = first_piece_name(entry, at, first);
    // The program reads pieces from the first while they are there and not empty; a piece
    // found after the first gap would be left out without a word.
    std::string gap;
    std::string name = image.first_entry;
    for (char c = first; c <= last; ++c) {
        name[index] = c;
        const auto found = listing.find(name);
        hostfs::Status st;
        const bool listed = found != listing.end() &&
                            hostfs::status(host_child(host_dir, found->second), &st) && st.regular;
        if (!listed || st.size == 0) {
            if (gap.empty()) {
                gap = !listed ? name + " is missing" : name + " is empty";
            }
            continue;
        }
        if (!gap.empty()) {
            image.incomplete = "the image is not whole: its piece " + gap + " (" + found->second +
                               " comes after it)";
            return image;
        }
        const std::string why = unreadable(host_child(host_dir, found->second));
        if (!why.empty()) {
            image.incomplete = "cannot read its piece " + found->second + ": " + why;
            return image;
        }
        image.hosts.push_back(found->second);
        image.entries.push_back(name);
    }
    if (image.hosts.empty()) {
        image.incomplete =
            "the image is not whole: its first piece " + image.first_entry + " is missing";
    }
    return image;
}
