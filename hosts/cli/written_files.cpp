// SPDX-License-Identifier: GPL-3.0-or-later
// The files a job wrote, found by comparing its watched directories before and after it, and
// their SHA-256.
#include "hosts/cli/written_files.h"

#include <openssl/evp.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <span>

#include "platform/host_services.h"
#include "romid/hashes.h"

namespace {

// A directory that can't be read gives an empty map, the same as one with no files. If that
// happens before the job, each regular file found afterwards counts as new; if it happens after,
// nothing is reported for it.
DirSnapshot snapshot(const std::string& dir) {
    DirSnapshot files;
    std::vector<hostfs::DirItem> items;
    if (!hostfs::read_dir(dir, &items)) {
        return files;
    }
    for (const hostfs::DirItem& item : items) {
        hostfs::Status st;
        // An entry whose status can't be had, such as one deleted since the listing, is left out
        // rather than failing the snapshot.
        if (item.directory || !hostfs::status(host_child(dir, item.name), &st) || !st.regular) {
            continue;
        }
        files[item.name] = FileStamp{st.size, st.mtime_ns, st.inode};
    }
    return files;
}

// The inode catches a file replaced by another of equal size and time, as a rename into place can
// do.
bool same(const FileStamp& a, const FileStamp& b) {
    return a.size == b.size && a.mtime_ns == b.mtime_ns && a.inode == b.inode;
}

} // namespace

std::vector<DirSnapshot> snapshot_watched(const Job& job) {
    std::vector<DirSnapshot> all;
    for (const Job::Watched& w : job.watched) {
        all.push_back(snapshot(w.host_dir));
    }
    return all;
}

void collect_written(const std::vector<DirSnapshot>& before, Job* job) {
    // Snapshots and watched directories are paired by index, so job->watched must keep its order
    // between the two calls.
    for (std::size_t i = 0; i < job->watched.size() && i < before.size(); ++i) {
        const Job::Watched& w = job->watched[i];
        bool seen_before = false;
        for (std::size_t j = 0; j < i; ++j) {
            seen_before = seen_before || job->watched[j].host_dir == w.host_dir;
        }
        if (seen_before) {
            continue; // the same directory watched twice reports its files once
        }
        // Walking only the later snapshot means that a file the job deleted is not reported.
        for (const auto& [name, stamp] : snapshot(w.host_dir)) {
            const auto old = before[i].find(name);
            if (old != before[i].end() && same(old->second, stamp)) {
                continue;
            }
            const std::string shown =
                w.shown_dir.empty() || w.shown_dir == "." ? name : host_child(w.shown_dir, name);
            // A file that can't be read is still listed, with "" as its hash.
            job->files.push_back(
                WrittenFile{shown, stamp.size, sha256_of_file(host_child(w.host_dir, name))});
        }
    }
}

std::string sha256_of_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return "";
    }
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                    EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) {
        return "";
    }
    std::vector<char> block(1 << 16);
    // The last, short read sets the stream's fail state but still delivers bytes, so gcount
    // decides what is hashed: 70000 bytes go in as 65536 and then 4464.
    while (in) {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        const std::streamsize got = in.gcount();
        if (got > 0 &&
            EVP_DigestUpdate(context.get(), block.data(), static_cast<size_t>(got)) != 1) {
            return "";
        }
    }
    // Reaching the end also leaves the stream failed, so only bad() tells a read error, which must
    // not yield the digest of a partial file.
    if (in.bad()) {
        return "";
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context.get(), digest, &length) != 1) {
        return "";
    }
    return romid::to_hex(std::span<const std::uint8_t>(digest, length));
}
