// SPDX-License-Identifier: GPL-3.0-or-later
// The image drives: which letter stands for which image and its staging directory, the
// descriptors open on them, and the mtools calls that keep the image current.
#include "platform/dos/image_drive.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <random>
#include <vector>

#include "disks/fat_image.h"
#include "platform/dos/host_fs.h"
#include "platform/drives.h"

namespace {

namespace fs = std::filesystem;

// The staging path doubles as the key: drive_holding compares its text with the paths of open
// files, so it must stay exactly what drives_host_dir gives for the letter.
struct ImageDrive {
    char letter = 0;
    std::string image;
    std::string staging; // canonical
    int64_t cluster = 512;
    // As of the last successful query of the image. Growth of files still open is not in it;
    // image_drive_room subtracts that itself.
    int64_t free_bytes = 0;
    std::map<std::string, int64_t> sizes; // each file's size on the image, by staging path
};

// One open descriptor. It keeps the path, not a pointer to its ImageDrive, because replace_letter
// erases and appends elements of the vector; each call finds the drive again through
// drive_holding.
struct OpenOnImage {
    std::string host_path;
    bool writing = false;
    bool written = false;
    int64_t clusters_in_image = 0; // what the file held on the image when it was opened
};

// Lives until the process ends, when its destructor deletes the staging directories. The
// error_code overload makes a failed deletion pass silently instead of throwing out of the
// destructor.
struct ImageDrives {
    std::vector<ImageDrive> drives;
    std::map<int, OpenOnImage> open;
    ~ImageDrives() {
        std::error_code error;
        for (const ImageDrive& drive : drives)
            fs::remove_all(drive.staging, error);
    }
};

ImageDrives& image_drives() {
    static ImageDrives state;
    return state;
}

// The drive whose staging directory holds host_path, while its letter still stands for it.
ImageDrive* drive_holding(const std::string& host_path, std::string* inner) {
    // The length test asks for at least one character after the slash, and the slash test keeps a
    // root "/tmp/d1" from claiming "/tmp/d12/A.TXT". A drive whose letter now stands for another
    // directory is passed over. The pointer returned holds only until the list of drives changes.
    for (ImageDrive& drive : image_drives().drives) {
        const std::string& root = drive.staging;
        if (host_path.size() > root.size() + 1 && host_path.compare(0, root.size(), root) == 0 &&
            host_path[root.size()] == '/' && drives_host_dir(drive.letter) == root) {
            if (inner != nullptr)
                *inner = host_path.substr(root.size() + 1);
            return &drive;
        }
    }
    return nullptr;
}

// Rounds up to whole clusters: with 512-byte clusters, 513 bytes give (513 + 511) / 512 = 2, 512
// bytes give 1 and an empty file 0.
int64_t clusters_of(int64_t size, int64_t cluster) {
    return (size + cluster - 1) / cluster;
}

int64_t host_size(const std::string& path) {
    hostfs::Status st;
    return hostfs::status(path, &st) ? st.size : 0;
}

// A failed query leaves the previous figure standing.
void refresh_free(ImageDrive& drive) {
    std::string why;
    int64_t bytes = 0;
    if (disks::image_free_bytes(drive.image, &bytes, &why))
        drive.free_bytes = bytes;
}

std::string fresh_staging_dir() {
    std::error_code error;
    fs::path base = fs::temp_directory_path(error);
    if (error)
        base = "/tmp";
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path dir = base / ("kestrova-drive-" + std::to_string(random()));
        // True only when this call made the directory, so a name already taken leads to another
        // attempt and never to sharing a directory. After 100 attempts the result is "".
        if (fs::create_directory(dir, error))
            return dir.string();
    }
    return "";
}

// Copies every file and directory of the image into staging, by their 8.3 names.
bool mirror(const std::string& image, const std::string& staging,
            const disks::ImageListing& listing, std::map<std::string, int64_t>& sizes,
            std::string* why) {
    // Stops at the first failure and leaves what was copied so far; map_image then deletes the
    // whole staging directory. Only files get a size, under the same relative path that
    // drive_holding yields as inner.
    for (const disks::ImageEntry& entry : listing.entries) {
        const fs::path target = fs::path(staging) / entry.path;
        std::error_code error;
        if (entry.directory) {
            fs::create_directories(target, error);
            if (error) {
                *why = "cannot make " + target.string();
                return false;
            }
        } else if (!disks::copy_from_image(image, entry.path, target.string(), why)) {
            return false;
        } else {
            sizes[entry.path] = entry.size;
        }
    }
    return true;
}

bool replace_letter(char letter, ImageDrive drive) {
    auto& drives = image_drives().drives;
    if (!drives_set(letter, drive.staging))
        return false;
    // Takes the path back in the form the drive table reports, since drive_holding compares
    // against that. The drive is a copy, so the caller's staging path is unchanged.
    drive.staging = drives_host_dir(letter);
    std::error_code error;
    for (auto it = drives.begin(); it != drives.end();) {
        // Drops the former image of this letter, and also drives whose letter has since been
        // pointed elsewhere, together with their staging directories.
        if (it->letter == drive.letter || drives_host_dir(it->letter) != it->staging) {
            fs::remove_all(it->staging, error);
            it = drives.erase(it);
        } else {
            ++it;
        }
    }
    drives.push_back(drive);
    return true;
}

} // namespace

namespace {

// The letter is switched last, after the image has been checked and fully mirrored, so a failure
// before that leaves the list of drives untouched.
bool map_image(char letter, const std::string& image, std::string* why) {
    std::string unused;
    std::string& reason = why != nullptr ? *why : unused;
    const bool letter_ok = (letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z');
    if (!letter_ok) {
        reason = std::string("\"") + letter + "\" is not a drive letter";
        return false;
    }
    hostfs::Status st;
    if (!hostfs::status(image, &st)) {
        reason = "disk image \"" + image + "\" does not exist";
        return false;
    }
    if (!st.regular) {
        reason = "\"" + image + "\" is not a disk image file";
        return false;
    }
    hostfs::OpenRequest both;
    both.access = hostfs::Access::read_write;
    // A file without write permission is read-only even for a user whom the host would let
    // write it.
    const int probe = st.owner_writable ? hostfs::open_file(image, both) : -1;
    if (probe < 0) {
        reason = "disk image \"" + image + "\" is read-only";
        return false;
    }
    hostfs::close(probe);
    ImageDrive drive;
    // Setting bit 0x20 turns 'A' (0x41) into 'a' (0x61) and leaves lower case alone, so
    // replace_letter can compare letters directly.
    drive.letter = static_cast<char>(letter | 0x20);
    drive.image = hostfs::canonical(image);
    disks::ImageListing listing;
    std::string tool_why;
    if (!disks::image_cluster_bytes(drive.image, &drive.cluster, &tool_why) ||
        !disks::list_image(drive.image, &listing, &tool_why)) {
        reason = "\"" + image + "\" is not a FAT disk image";
        return false;
    }
    drive.free_bytes = listing.free_bytes;
    drive.staging = fresh_staging_dir();
    std::error_code error;
    if (drive.staging.empty() ||
        !mirror(drive.image, drive.staging, listing, drive.sizes, &tool_why) ||
        !replace_letter(drive.letter, drive)) {
        if (!drive.staging.empty())
            fs::remove_all(drive.staging, error);
        reason = "\"" + image + "\" cannot be read: " + tool_why;
        return false;
    }
    return true;
}

} // namespace

bool drives_set_image(char letter, const std::string& image, std::string* why) {
    if (map_image(letter, image, why))
        return true;
    // A failed mapping also takes the letter away, so it does not go on standing for what it meant
    // before.
    drives_remove(letter);
    return false;
}

bool drives_on_image(const std::string& host_dir) {
    // drive_holding wants something below the root; the added "/." lets the staging directory
    // itself match too.
    return drive_holding(host_dir + "/.", nullptr) != nullptr;
}

bool image_drive_opened(int fd, const std::string& host_path, bool writing, bool created,
                        bool truncated) {
    std::string inner;
    ImageDrive* drive = drive_holding(host_path, &inner);
    if (drive == nullptr)
        return true;
    OpenOnImage open;
    open.host_path = host_path;
    open.writing = writing;
    open.written = truncated;
    // The new host file is copied at once to give the image its entry. On false no descriptor is
    // recorded, and dos_open_file closes and removes the host file.
    if (created) {
        std::string why;
        if (!disks::copy_file_into_image(drive->image, host_path, inner, &why)) {
            errno = ENOSPC;
            return false;
        }
        drive->sizes[inner] = 0;
        refresh_free(*drive);
    } else {
        // The size comes from the image's side, not from the host file, which another descriptor
        // may already have lengthened.
        const auto size = drive->sizes.find(inner);
        open.clusters_in_image =
            clusters_of(size != drive->sizes.end() ? size->second : 0, drive->cluster);
    }
    image_drives().open[fd] = open;
    return true;
}

bool image_drive_file(int fd) {
    return image_drives().open.count(fd) != 0;
}

// With 512-byte clusters, 1024 bytes free and a file that held 600 bytes (2 clusters), 2 + 2 = 4
// clusters are available. Another open file grown from 1 to 2 clusters leaves 3, or 1536 bytes, so
// a write at 600 may put in 936.
int64_t image_drive_room(int fd, int64_t at) {
    auto& state = image_drives();
    const auto found = state.open.find(fd);
    if (found == state.open.end())
        return -1;
    ImageDrive* drive = drive_holding(found->second.host_path, nullptr);
    if (drive == nullptr)
        return -1;
    // Asking for room counts as writing: this flag is what makes image_drive_closed copy the file
    // back.
    found->second.written = true;
    // The clusters free on the image, less what other files open on it have grown by since.
    int64_t clusters = drive->free_bytes / drive->cluster + found->second.clusters_in_image;
    for (const auto& [other_fd, other] : state.open) {
        if (other_fd == fd || !other.writing || drive_holding(other.host_path, nullptr) != drive)
            continue;
        // A file that shrank counts as no growth; its clusters are not lent out before the image
        // has taken the shorter file.
        const int64_t now = clusters_of(hostfs::length(other_fd), drive->cluster);
        clusters -= std::max<int64_t>(0, now - other.clusters_in_image);
    }
    return std::max<int64_t>(0, clusters * drive->cluster - at);
}

bool image_drive_closed(int fd) {
    auto& state = image_drives();
    const auto found = state.open.find(fd);
    if (found == state.open.end())
        return true;
    const OpenOnImage open = found->second;
    // The record goes before the copy is tried, so the descriptor number is free for reuse even
    // when the copy fails.
    state.open.erase(found);
    std::string inner;
    ImageDrive* drive = drive_holding(open.host_path, &inner);
    if (drive == nullptr || !open.written)
        return true;
    std::string why;
    const bool copied = disks::copy_file_into_image(drive->image, open.host_path, inner, &why);
    // Only a successful copy changes the recorded size, but the free space is asked for again
    // either way.
    if (copied)
        drive->sizes[inner] = host_size(open.host_path);
    refresh_free(*drive);
    if (!copied) {
        errno = why.find("full") != std::string::npos ? ENOSPC : EIO;
        return false;
    }
    return true;
}

bool image_drive_removing(const std::string& host_path) {
    std::string inner;
    ImageDrive* drive = drive_holding(host_path, &inner);
    if (drive == nullptr)
        return true;
    std::string why;
    // The image comes first: when the deletion fails, the caller learns it before the host file is
    // gone, and the recorded size stays.
    if (!disks::delete_from_image(drive->image, inner, &why)) {
        errno = EIO;
        return false;
    }
    drive->sizes.erase(inner);
    refresh_free(*drive);
    return true;
}
